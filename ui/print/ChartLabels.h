#pragma once

#include <QList>
#include <QRectF>

namespace quellmaro {

// Which labels of a chart are drawn, out of one wanted at each place in `places`: none
// meets an obstacle, and no two come closer than `gap`. The first has room where it meets
// no obstacle, then the last, then each of the others in order. Their indexes, ascending.
QList<qsizetype> LabelsWithRoom(const QList<QRectF>& places, const QList<QRectF>& obstacles,
                                qreal gap);

} // namespace quellmaro

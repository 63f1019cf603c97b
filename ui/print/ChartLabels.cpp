#include "ui/print/ChartLabels.h"

#include <algorithm>

namespace quellmaro {

QList<qsizetype> LabelsWithRoom(const QList<QRectF>& places, const QList<QRectF>& obstacles,
                                qreal gap) {
    // Half the gap around each label: two labels apart by less than the gap meet.
    QList<QRectF> spaced;
    for (const QRectF& place : places) {
        spaced << place.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2);
    }
    QList<qsizetype> drawn;
    const auto hasRoom = [&](qsizetype candidate) {
        const auto meets = [&](const QRectF& other) { return places[candidate].intersects(other); };
        return !drawn.contains(candidate) && std::ranges::none_of(obstacles, meets) &&
               std::ranges::none_of(drawn, [&](qsizetype other) {
                   return spaced[candidate].intersects(spaced[other]);
               });
    };
    const qsizetype last = places.size() - 1;
    for (const qsizetype candidate : {qsizetype{0}, last}) {
        if (candidate >= 0 && hasRoom(candidate)) {
            drawn << candidate;
        }
    }
    for (qsizetype candidate = 1; candidate < last; ++candidate) {
        if (hasRoom(candidate)) {
            drawn << candidate;
        }
    }
    std::ranges::sort(drawn);
    return drawn;
}

} // namespace quellmaro

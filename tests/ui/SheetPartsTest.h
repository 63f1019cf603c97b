#pragma once

#include <QObject>

namespace quellmaro::test {

// The parts a brew sheet is drawn with, each on its own: the table's rules, the rests put on
// pages, the chart's labels on a crowded chart.
class SheetPartsTest : public QObject {
    Q_OBJECT

private slots:
    void rulesWhereATableDrawsThem_data();
    void rulesWhereATableDrawsThem();
    void rulesShowWhenDrawnSmall();
    void restsPutOnPages_data();
    void restsPutOnPages();
    void labelsOnACrowdedChart();
};

} // namespace quellmaro::test

#pragma once

#include <QObject>

namespace quellmaro::test {

// The full heat balance chosen in the window beside the given relation.
class HeatModelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void checkBoxInPlace();
    void switchingGreysAndFreshens();
    void calculatesByTheChosenModel_data();
    void calculatesByTheChosenModel();
    void cardPasteRoundTrip();
    void cardOfRestsAloneKeepsTheBox();
};

} // namespace quellmaro::test

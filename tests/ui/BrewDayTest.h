#pragma once

#include <QObject>

namespace quellmaro::test {

// What the window adds for brew day: copying the schedule, warnings on rows that cannot
// work, and results greyed once what they were calculated from has changed.
class BrewDayTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void copyCell_data();
    void copyCell();
    void pastedRestIsStored_data();
    void pastedRestIsStored();
    void copySchedule_data();
    void copySchedule();
    void copyScheduleFromAnywhere_data();
    void copyScheduleFromAnywhere();
    void cardCarriesWarnings();
    void finalTemperatureOverruled();
    void currentCellKeepsItsWarningAndStaleColours();
    void longNumbersKeepTheirExponent();
    void warnings_data();
    void warnings();
    void staleAfterEachKindOfChange_data();
    void staleAfterEachKindOfChange();
    void plusRightBeforeACommand_data();
    void plusRightBeforeACommand();
    void balloonGoesWithItsResults();
    void balloonNamesFiveRows_data();
    void balloonNamesFiveRows();
    void balloonOfALongScheduleFitsTheWindow();
    void noWaterToHeatWithANegativePour();
};

} // namespace quellmaro::test

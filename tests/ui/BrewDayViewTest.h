#pragma once

#include <QObject>

namespace quellmaro::test {

// The brew-day view: recording what was poured and measured at a rest, the correction and
// the later pours worked out anew, undo and redo of each entry, and the card and the sheet
// that carry them.
class BrewDayViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void recordAndCorrect_data();
    void recordAndCorrect();
    void refusesWhatNoMashCanHave_data();
    void refusesWhatNoMashCanHave();
    void secondReadingAfterTheCorrection();
    void entriesStayWithTheirRests();
    void entriesUndoAndRedoOneByOne();
    void calculateStartsTheEntriesAnew();
    void changedRestGreysPlanAndReplan();
    void cardCarriesEntriesAndPastesBackAsPlan();
    void sheetCarriesEntries();
    void everyEntryIsNamed();
    void correctionIsSaid();
};

} // namespace quellmaro::test

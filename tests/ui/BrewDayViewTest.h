#pragma once

#include <QObject>

namespace quellmaro::test {

// The brew-day view: recording what was poured and measured at a rest, the correction and
// the later pours worked out anew, undo and redo of each entry, and the card and the sheet
// that carry them; the view as read and typed at the kettle.
class BrewDayViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void recordAndCorrect_data();
    void recordAndCorrect();
    void refusesWhatNoMashCanHave_data();
    void refusesWhatNoMashCanHave();
    void refusalIsSaid();
    void secondReadingAfterTheCorrection();
    void entriesStayWithTheirRests();
    void entriesUndoAndRedoOneByOne();
    void waterPrefilledFromThePlanInForce();
    void learnedTunTakenFromTheView_data();
    void learnedTunTakenFromTheView();
    void tunEditedFromTheView();
    void pourPastTheTunIsAsked_data();
    void pourPastTheTunIsAsked();
    void calculateStartsTheEntriesAnew();
    void changedRestGreysPlanAndReplan();
    void cardCarriesEntriesAndPastesBackAsPlan();
    void sheetCarriesEntries();
    void everyEntryIsNamed();
    void correctionIsSaid();
    void fortyRestsFitTheScreenAndTabReachesEveryEntry();
    void widthHoldsAsAdviceComes_data();
    void widthHoldsAsAdviceComes();
    void strikeWaterAndNextRestShown();
    void numbersToActOnAreLarge();
    void printKeyPreviewsTheSheet();
    void copyKeyCopiesTheCard();
    void whatFormsNoNumberIsRefused_data();
    void whatFormsNoNumberIsRefused();
    void escTakesBackTyping();
    void closingRecordsNothingHalfTyped_data();
    void closingRecordsNothingHalfTyped();
    void typingStaysTypingUntilEnter_data();
    void typingStaysTypingUntilEnter();
    void warnedPlanOpensInSilence();
    void pourWhileAnUntouchedRowStandsAbove();
    void restHalfTypedInTheGridStaysTheGrids();
    void finalRestReadThenCalculated();
    void staleGreysEveryLabel();
    void closingGivesTheFocusBack();
    void twoRestsReadInTurnSayTheSecond();
};

} // namespace quellmaro::test

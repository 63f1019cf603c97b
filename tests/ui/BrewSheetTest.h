#pragma once

#include <QLocale>
#include <QObject>
#include <QTemporaryDir>

namespace quellmaro::test {

// The brew sheet as paper would show it: printed as a PDF, read back with poppler's tools
// (its text, its page size, its pixels), for schedules made in the window.
class BrewSheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void workedSchedule_data();
    void workedSchedule();
    void warningsInWords();
    void staleScheduleHoldsTheRestsAlone();
    void heatBalanceNamedUnderTheMode();
    void tickBoxBesideEachRest_data();
    void tickBoxBesideEachRest();
    void longSchedule_data();
    void longSchedule();
    void longRampCostsNoMorePerRest();
    void warningsUnderTheirRest_data();
    void warningsUnderTheirRest();
    void pageRangeOfThePrintDialog();
    void writeInColumns_data();
    void writeInColumns();
    void brewDayInTheCard();
    void planInForceAsPlainAsThePlan();
    void wordsWholeOnAnyPaper_data();
    void wordsWholeOnAnyPaper();
    void restsHeadingWithItsRests_data();
    void restsHeadingWithItsRests();
    void labelsWithRoom_data();
    void labelsWithRoom();
    void chartLabelsHaveRoom_data();
    void chartLabelsHaveRoom();
    void sheetFollowsTheLocale_data();
    void sheetFollowsTheLocale();
    void blackOnWhiteUnderTheDarkStyle();
    void previewBlackOnWhiteUnderTheDarkStyle();
    void previewShowsTheSheet();
    void printKey_data();
    void printKey();

private:
    QLocale locale_;
    QTemporaryDir folder_;
};

} // namespace quellmaro::test

/*
 * Declares a test object whose private slots Qt Test finds through the meta-object and runs in the
 * order they stand here. A slot ending in _data is no test itself: it fills the table for the slot
 * of the same name, which then runs once per row.
 */
#pragma once

#include <QObject>

namespace quellmaro::test {

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test knows this name and calls it before each test function, and before every row of
    // those with data.
    void init();
    void controlsAsCreated_data();
    void controlsAsCreated();
    void captionsStandAboveTheirFields();
    void fontsAndHints();
    void frame();
    void modeSwitch();
    void tabOrder();
    void keystrokeFilters_data();
    void keystrokeFilters();
    void keyCombinationsDoNothing();
    void controlKeysInFields();
    void separatorFollowsLocaleChange();
    void balloonPlacement_data();
    void balloonPlacement();
    void balloonBelongsToItsWindow_data();
    void balloonBelongsToItsWindow();
    void balloonTiming();
    void balloonFadeSteps();
    void missingStyleIsReported();
    void accessibleNames_data();
    void accessibleNames();
    void everyControlHasANameOfItsOwn();
    void gridDescribesItsCurrentRow();
    void balloonIsAnnounced();
    void toolkitSpeaksRussian();
    void inputMethodsAreFiltered_data();
    void inputMethodsAreFiltered();
    void captionsGreyWithTheirBoxes();
    void messageBoxes();
    void fixedCellsAreRaised();
    void groupCaptionsSitOnTheFrame();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
};

} // namespace quellmaro::test

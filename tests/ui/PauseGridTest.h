/*
 * Declares a Qt Test class whose private slots the framework finds through the meta-object and
 * runs itself. A slot ending in _data runs before its namesake and supplies the rows that one is
 * repeated for, so the two names must stay paired.
 */
#pragma once

#include <QObject>

namespace quellmaro::test {

class PauseGridTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function, once per data row.
    void init();
    void wholeRoad_data();
    void wholeRoad();
    void commandMessages();
    void badInputLeavesEverythingAlone_data();
    void badInputLeavesEverythingAlone();
    void readingOrderDecidesTheError_data();
    void readingOrderDecidesTheError();
    void errorMessageFullStop_data();
    void errorMessageFullStop();
    void errorsByKind();
    void typedRestCountsForEveryCommand_data();
    void typedRestCountsForEveryCommand();
    void refusedTextKeepsTheClickedControlUnpressed_data();
    void refusedTextKeepsTheClickedControlUnpressed();
    void keys_data();
    void keys();
    void cellEditorFiltersAndRefuses();
    void keyboardLeavesTheGrid_data();
    void keyboardLeavesTheGrid();
    void indicatorWidthFollowsRowCount();
    void movedColumnsKeepTheirPlace();
    void findMovesToTheNextMatch();
    void randomUseKeepsViewAndTableAgreed();
};

} // namespace quellmaro::test

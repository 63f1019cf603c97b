/*
 * Declares a Qt Test class: the framework runs init() before each test function, and a slot ending
 * in _data fills the rows its namesake is run with.
 */
#pragma once

#include <QObject>

namespace quellmaro::test {

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void eachCommandComesBack_data();
    void eachCommandComesBack();
    void randomHistoryUnwindsAndReplays();
    void shortcutsByFocus_data();
    void shortcutsByFocus();
    void menuNamesTheChange();
    void newChangeDropsTheRedoHistory();
    void redoRemembersWhereTheUserStood();
    void oneActionOneStep_data();
    void oneActionOneStep();
    void randomEventsComeBackStepForStep();
};

} // namespace quellmaro::test

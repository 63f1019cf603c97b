#pragma once

#include <QObject>

class QPointingDevice;

namespace quellmaro::test {

// The program on the Raspberry Pi's 7" touch screen, 800 x 480 with no keyboard: the brew-day
// view full screen, read from a step away and worked by a finger; the long press for the
// right button; the window and the print preview within the screen.
class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void kettleViewReadsFromAStepAway();
    void sizesGrowWithTheScreen_data();
    void sizesGrowWithTheScreen();
    void longPressOpensTheGridMenu_data();
    void longPressOpensTheGridMenu();
    void padTypesThroughTheEntry_data();
    void padTypesThroughTheEntry();
    void padNeverCoversItsEntry();
    void undoAndRedoByTheViewsButtons();
    void aFingerScrollsTheSteps();
    void windowPlace_data();
    void windowPlace();
    void windowKeepsItsCalculateButtonOnScreen();
    void previewShowsEveryAction();

private:
    QPointingDevice* touch_ = nullptr;
};

} // namespace quellmaro::test

// Runs every window test class in one application, as the program itself starts up.
#include "MainWindowTest.h"
#include "PauseGridTest.h"
#include "QuellmaroApplication.h"
#include "VisualStyle.h"

#include <QtTest>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    quellmaro::QuellmaroApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    quellmaro::SetUpApplicationStyle(quellmaro::kCharcoalDarkSlate);

    int failures = 0;
    quellmaro::test::MainWindowTest mainWindow;
    failures += QTest::qExec(&mainWindow, argc, argv);
    quellmaro::test::PauseGridTest pauseGrid;
    failures += QTest::qExec(&pauseGrid, argc, argv);
    return failures == 0 ? 0 : 1;
}

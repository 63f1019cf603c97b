#include "UiTestSupport.h"

#include "QuellmaroApplication.h"
#include "VisualStyle.h"
#include "grid/PauseTableModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QRegularExpression>

namespace quellmaro::test {

DialogRecorder::DialogRecorder() {
    Dialogs::SetHandler([this](const DialogRequest& request) {
        requests_.append(request);
        return answers_.isEmpty() ? true : answers_.takeFirst();
    });
}

DialogRecorder::~DialogRecorder() {
    Dialogs::SetHandler({});
}

QStringList DialogRecorder::Texts() const {
    QStringList texts;
    for (const DialogRequest& request : requests_) {
        texts.append(request.text);
    }
    return texts;
}

std::unique_ptr<TForm2> MakeWindow(const QString& decimalSymbol) {
    auto window = std::make_unique<TForm2>([decimalSymbol] { return decimalSymbol; });
    new QAbstractItemModelTester(
        window->PauseModel, QAbstractItemModelTester::FailureReportingMode::QtTest, window.get());
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("window did not become active");
    }
    return window;
}

void FailOnUncaughtErrors() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^Uncaught exception")));
}

int RunTestClass(QObject& tests, int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QuellmaroApplication application(argc, argv);
    SetUpApplicationStyle(kCharcoalDarkSlate);
    return QTest::qExec(&tests, argc, argv);
}

void TypeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* widget = QApplication::focusWidget();
        if (widget == nullptr) {
            qFatal("nothing has the focus to type into");
        }
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

} // namespace quellmaro::test

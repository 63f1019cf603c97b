/*
 * Drives a TForm2 as a user would and reads it back as text, for the tests of the window. A script
 * is split into tokens, each sent as key or mouse events to the focused or named widget, with the
 * event loop spun after it, and the grid is then written out as one line to compare. Dialogs,
 * critical messages and accessibility alerts are caught by process-wide handlers whose state lies
 * in statics, so each catcher works for as long as its object lives and only one of a kind may
 * live at a time. The application has to exist before a window is made or alerts are heard.
 */
#include "tests/ui/UiTestSupport.h"

#include "ui/app/QuellmaroApplication.h"
#include "ui/app/VisualStyle.h"
#include "ui/grid/PauseGrid.h"
#include "ui/grid/PauseIndicator.h"
#include "ui/grid/PauseTableModel.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <optional>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace quellmaro::test {

DialogRecorder::DialogRecorder() {
    // The handler captures this, so the destructor has to take it out again before the recorder is
    // gone.
    Dialogs::SetHandler([this](const DialogRequest& request) {
        requests_.append(request);
        if (whileOpen_) {
            // The nested loop stands in for the one a modal dialog runs: the zero timer fires only
            // once exec() has started, so whileOpen_ acts while the caller is still waiting for
            // its answer. The references to loop hold because exec() does not return before
            // quit().
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [this, &loop] {
                whileOpen_();
                loop.quit();
            });
            loop.exec();
        }
        // Prepared answers are used up one per request, in order; once they run out, each request
        // is answered true.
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
    // The tester is a child of the window and goes with it. It watches the model through the whole
    // test and reports a breach of the item model rules as a test failure.
    new QAbstractItemModelTester(
        window->PauseModel, QAbstractItemModelTester::FailureReportingMode::QtTest, window.get());
    window->show();
    window->activateWindow();
    // Keys are sent to QApplication::focusWidget(), which is null while no window of the
    // application is active. The warning explains a later "nothing has the focus".
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("window did not become active");
    }
    return window;
}

PauseGrid* Grid(const TForm2& window) {
    auto* grid = window.findChild<PauseGrid*>(QStringLiteral("DBGridEh1"));
    if (grid == nullptr) {
        qFatal("no grid named DBGridEh1"); // every test of the grid would fail with it
    }
    return grid;
}

QWidget* Focused() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        qFatal("nothing has the focus");
    }
    return focus;
}

void Click(const TForm2& window, const char* name) {
    QTest::mouseClick(Find<QWidget>(window, name), Qt::LeftButton);
}

// Tokens are parted by spaces, so quoted text cannot hold a space itself. "Down '52' Enter" is
// three steps: a key, two typed characters, a key. An unknown token aborts the run, so a misspelt
// step cannot pass unnoticed.
void Play(const TForm2& window, const QString& script) {
    // Shift+Tab is given as Key_Backtab because that is the key Qt reports for it.
    static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
        {"Down", {Qt::Key_Down, {}}},
        {"Up", {Qt::Key_Up, {}}},
        {"Ins", {Qt::Key_Insert, {}}},
        {"Esc", {Qt::Key_Escape, {}}},
        {"Tab", {Qt::Key_Tab, {}}},
        {"S-Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"C-Tab", {Qt::Key_Tab, Qt::ControlModifier}},
        {"C-S-Tab", {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}},
        {"Home", {Qt::Key_Home, {}}},
        {"End", {Qt::Key_End, {}}},
        {"C-Home", {Qt::Key_Home, Qt::ControlModifier}},
        {"C-End", {Qt::Key_End, Qt::ControlModifier}},
        {"C-Del", {Qt::Key_Delete, Qt::ControlModifier}},
        {"Del", {Qt::Key_Delete, {}}},
        {"Enter", {Qt::Key_Return, {}}},
        {"F2", {Qt::Key_F2, {}}},
        {"Left", {Qt::Key_Left, {}}},
        {"PgDn", {Qt::Key_PageDown, {}}},
        {"PgUp", {Qt::Key_PageUp, {}}},
        {"Right", {Qt::Key_Right, {}}},
        {"BS", {Qt::Key_Backspace, {}}},
        {"Space", {Qt::Key_Space, {}}},
        {"C-Z", {Qt::Key_Z, Qt::ControlModifier}},
        {"C-S-Z", {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}},
        {"C-Y", {Qt::Key_Y, Qt::ControlModifier}},
        {"C-S-C", {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier}},
        {"C-V", {Qt::Key_V, Qt::ControlModifier}},
    };
    static const QHash<QString, const char*> buttons{
        {"Add", "BitBtn2"},        {"Remove", "BitBtn1"},       {"Clear", "BitBtn3"},
        {"Calc", "Button1"},       {"Leave", "LabeledEdit1"},   {"Mode2", "RadioButton2"},
        {"Mode1", "RadioButton1"}, {"Heat", "HeatBalanceCheck"}};
    for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char('\''))) {
            // Cuts the quote at either end: '52' has four characters, and mid(1, 2) leaves 52.
            TypeText(token.mid(1, token.size() - 2));
        } else if (keys.contains(token)) {
            const auto [key, modifiers] = keys.value(token);
            // The focus is looked up afresh for each key, since the step before may have moved it,
            // for instance into a cell's editor.
            QTest::keyClick(Focused(), key, modifiers);
        } else if (token == QLatin1String("Grid")) {
            Grid(window)->setFocus();
        } else if (token.startsWith(QLatin1Char('@'))) {
            Find<QWidget>(window, qPrintable(token.mid(1)))->setFocus();
        } else if (buttons.contains(token)) {
            Click(window, buttons.value(token));
        } else if (const qsizetype colon = token.indexOf(QLatin1Char(':'));
                   colon > 0 && buttons.contains(token.mid(colon + 1))) {
            // A press held, slid off the control and let go there: no click.
            auto* control = Find<QWidget>(window, buttons.value(token.mid(colon + 1)));
            // 20 pixels past the right edge at half height. Hold, SlideOff and LetGo are separate
            // tokens, as in "Hold:Calc SlideOff:Calc LetGo:Calc", so the event loop runs between
            // them with the button still down.
            const QPoint outside(control->width() + 20, control->height() / 2);
            const QString gesture = token.left(colon);
            if (gesture == QLatin1String("Hold")) {
                QTest::mousePress(control, Qt::LeftButton);
            } else if (gesture == QLatin1String("SlideOff")) {
                QTest::mouseMove(control, outside);
            } else if (gesture == QLatin1String("LetGo")) {
                QTest::mouseRelease(control, Qt::LeftButton, {}, outside);
            } else {
                qFatal("unknown gesture %s", qPrintable(token));
            }
        } else {
            qFatal("unknown step %s", qPrintable(token));
        }
        // Work the step has queued, deletions included, is done before the next token looks for
        // its widget.
        SpinEventLoop();
    }
}

void SpinEventLoop() {
    // Ordinary events go first, as handling them may call deleteLater; the second call then
    // carries out those deletions too.
    QCoreApplication::processEvents();
    // Outside a running loop deleteLater waits for ever; the real loop deletes at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// For a _data function: the rows name the widget to focus and whether the shortcut is expected to
// reach from there. Only the two input fields expect false.
void AddShortcutPlaces() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("grid") << "DBGridEh1" << true;
    QTest::newRow("add button") << "BitBtn2" << true;
    QTest::newRow("calculate button") << "Button1" << true;
    QTest::newRow("mode switch") << "RadioButton2" << true;
    QTest::newRow("result field") << "Edit1" << true;
    QTest::newRow("input field") << "LabeledEdit1" << false;
    QTest::newRow("temperature field") << "LabeledEdit4" << false;
}

// The grid needs the focus first, because Play sends keys to whatever has it. Each rest passes
// through a script, so it may not contain a space. An empty list only focuses the grid and presses
// Ctrl+Home.
void EnterRests(const TForm2& window, const QStringList& rests) {
    Grid(window)->setFocus();
    for (const QString& rest : rests) {
        Play(window, QStringLiteral("Down '%1' Enter").arg(rest));
    }
    Play(window, QStringLiteral("C-Home"));
}

namespace {

// Null until FailOnUncaughtErrors has installed FailOnCritical, so it also tells whether that was
// done.
QtMessageHandler& TestLogHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

std::optional<QStringList>& HeldCriticals() {
    static std::optional<QStringList> held; // while a CriticalMessages lives
    return held;
}

void FailOnCritical(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg) {
        // A held message stops here: it neither fails the test nor reaches the log.
        if (HeldCriticals()) {
            HeldCriticals()->append(message);
            return;
        }
        // Qt leaves context.file null when built without message context, and qFail needs a
        // string.
        QTest::qFail(qPrintable(message), context.file != nullptr ? context.file : "",
                     context.line);
    }
    TestLogHandler()(type, context, message);
}

} // namespace

// The grid as a brewer reads it: the corner, then each line's number as the row header
// says it (- for none), the current line's state mark and column, and the three cells.
QString Render(const TForm2& window) {
    const PauseGrid* grid = Grid(window);
    // The cast is unchecked: the grid must show a PauseTableModel directly, with no proxy model
    // between.
    const auto* model = static_cast<const PauseTableModel*>(grid->model());
    const PauseTable& table = window.Table();
    QStringList lines{QStringLiteral("[%1]").arg(model->CornerText())};
    for (int line = 0; line < grid->verticalHeader()->count(); ++line) {
        const QVariant number =
            grid->verticalHeader()->model()->headerData(line, Qt::Vertical, Qt::DisplayRole);
        QString text = number.isValid() ? number.toString() : QStringLiteral("-");
        if (line == table.CurrentLine()) {
            const char mark = table.State() == RowState::Adding    ? '*'
                              : table.State() == RowState::Editing ? 'I'
                                                                   : '>';
            text += QLatin1Char(mark) + QString::number(grid->currentIndex().column());
            // The table and the view each keep a current line. A difference is written into the
            // text, so a comparison with the expected line fails on it.
            if (grid->currentIndex().row() != line) {
                text += QStringLiteral("(view on line %1)").arg(grid->currentIndex().row());
            }
        }
        text += QLatin1Char('=') + model->CellText(line, PauseTableModel::ColumnTP);
        for (const int column : {PauseTableModel::ColumnVD, PauseTableModel::ColumnTD}) {
            if (const QString cell = model->CellText(line, column); !cell.isEmpty()) {
                text += QLatin1Char('/') + cell;
            }
        }
        lines.append(text);
    }
    return lines.join(QLatin1Char(' '));
}

void FailOnUncaughtErrors() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^Uncaught exception")));
    // Nothing is asked of the platform that it cannot do.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("does not support setting window opacity")));
    // In front of the test log's own handler, which the test run installs first.
    if (TestLogHandler() == nullptr) {
        // Installed once only, though test classes call this from init() before each test. A
        // second installation would return FailOnCritical as the earlier handler, and it would
        // then call itself without end.
        TestLogHandler() = qInstallMessageHandler(FailOnCritical);
    }
}

// Starts with an empty list. From here until the destructor, critical messages are collected
// instead of failing the test.
CriticalMessages::CriticalMessages() {
    HeldCriticals().emplace();
}

CriticalMessages::~CriticalMessages() {
    HeldCriticals().reset();
}

QStringList CriticalMessages::Texts() const {
    return HeldCriticals().value_or(QStringList());
}

namespace {

std::optional<QStringList>& HeardAlerts() {
    static std::optional<QStringList> heard; // while an AlertsHeard lives
    return heard;
}

QAccessible::UpdateHandler& EarlierUpdateHandler() {
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

// Orca speaks an object with the notification role when it is shown, wherever the focus.
void HearAlert(QAccessibleEvent* event) {
    if (event->type() == QAccessible::ObjectShow && HeardAlerts()) {
        const QAccessibleInterface* accessible = event->accessibleInterface();
        if (accessible != nullptr && accessible->role() == QAccessible::Notification) {
            HeardAlerts()->append(event->object()->objectName() + QStringLiteral(": ") +
                                  accessible->text(QAccessible::Name));
        }
    }
    // Every event is passed on, heard or not, so the handler installed before keeps working.
    if (EarlierUpdateHandler() != nullptr) {
        EarlierUpdateHandler()(event);
    }
}

// What a screen reader turns on: without it Qt tells nobody of any change. The offscreen
// platform has no screen reader to do it.
QPlatformAccessibility& PlatformAccessibility() {
    // Reached through Qt's private headers, and the platform integration exists only once the
    // application has been constructed.
    QPlatformAccessibility* accessibility =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (accessibility == nullptr) {
        qFatal("the platform has no accessibility");
    }
    return *accessibility;
}

} // namespace

// The state is read before the body switches accessibility on, so that the destructor can restore
// it. A second object alive at once would store HearAlert as its own predecessor, which would then
// recurse.
AlertsHeard::AlertsHeard() : wasActive_(PlatformAccessibility().isActive()) {
    HeardAlerts().emplace();
    EarlierUpdateHandler() = QAccessible::installUpdateHandler(HearAlert);
    PlatformAccessibility().setActive(true);
}

AlertsHeard::~AlertsHeard() {
    PlatformAccessibility().setActive(wasActive_);
    QAccessible::installUpdateHandler(EarlierUpdateHandler());
    HeardAlerts().reset();
}

QStringList AlertsHeard::Texts() const {
    return HeardAlerts().value_or(QStringList());
}

int RunTestClass(QObject& tests, int argc, char** argv) {
    // Set before the application is constructed, as that is when Qt loads its platform plugin. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QuellmaroApplication application(argc, argv);
    SetUpApplicationStyle(kCharcoalDarkSlate);
    return QTest::qExec(&tests, argc, argv);
}

void TypeText(const QString& text) {
    for (const QChar c : text) {
        // Asked again for each character, because the first one typed may open an editor that
        // takes the focus for the rest.
        QWidget* widget = QApplication::focusWidget();
        if (widget == nullptr) {
            qFatal("nothing has the focus to type into");
        }
        // An ASCII character such as 7 has a key code that keyClick can derive. Others, such as
        // the Cyrillic л, are sent as an unknown key that carries the character as its text.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

} // namespace quellmaro::test

#include "tests/ui/PauseGridTest.h"

#include "calc/CalcErrors.h"
#include "calc/NumberText.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/app/ErrorReporting.h"
#include "ui/grid/PauseFind.h"
#include "ui/grid/PauseGrid.h"
#include "ui/grid/PauseIndicator.h"
#include "ui/grid/RestEditor.h"
#include "ui/window/BalloonHint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

namespace quellmaro::test {

namespace {

const QString kNoPause = QStringLiteral("Нет ни одной паузы, введите данные и повторите рассчет.");
const QString kMissingInput =
    QStringLiteral("Заполните все недостающие \"Начальные данные\" и повторите рассчет.");
const QString kTypeRestFirst =
    QStringLiteral("Введите tº текущей паузы, затем добавляйте следующую.");

QString ResultText(const TForm2& window) {
    return Find<QLineEdit>(window, "Edit1")->text();
}

} // namespace

void PauseGridTest::init() {
    FailOnUncaughtErrors();
    // The view complains when it is asked to close an editor it no longer has.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QAbstractItemView")));
}

void PauseGridTest::wholeRoad_data() {
    QTest::addColumn<bool>("byFirstAddition");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("result");
    QTest::newRow("by final volume")
        << false << "[4] 1>0=52/8,1/60,6 2=63/3,2/95 3=72/4,3/95 4=78/5,2/95"
        << "25";
    QTest::newRow("by first addition")
        << true << "[4] 1=52/12/57,8 2=63/4,1/95 3=72/5,7/95 4>0=78/6,8/95"
        << "32,8";
}

void PauseGridTest::wholeRoad() {
    QFETCH(bool, byFirstAddition);
    QFETCH(QString, lines);
    QFETCH(QString, result);

    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    if (byFirstAddition) {
        Play(*window, QStringLiteral("Mode2"));
    }
    Grid(*window)->setFocus();
    // Typed as a brewer would: each rest written with Enter, the next row opened with Down;
    // the last one is still pending when the button is pressed.
    Play(*window, QStringLiteral("Down '52' Enter Down '63' Enter Down '72' Enter Calc"));
    QCOMPARE(dialogs.Texts(), QStringList());
    QCOMPARE(Render(*window), lines);
    QCOMPARE(ResultText(*window), result);

    // A second run appends nothing and gives the same.
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(Render(*window), lines);
    QCOMPARE(ResultText(*window), result);
}

void PauseGridTest::commandMessages() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    auto* finalTemperature = Find<QLineEdit>(*window, "LabeledEdit4");

    // The missing-input check runs before the no-pause check.
    finalTemperature->clear();
    Play(*window, QStringLiteral("Calc"));
    finalTemperature->setText(QStringLiteral("78"));
    Play(*window, QStringLiteral("Calc"));
    // A text of blanks counts as filled; the volume field of the other mode is not needed.
    Find<QLineEdit>(*window, "LabeledEdit6")->clear();
    Play(*window, QStringLiteral("Add Add"));
    QCOMPARE(dialogs.Texts(), (QStringList{kMissingInput, kNoPause, kTypeRestFirst}));
    for (const DialogRequest& request : dialogs.Requests()) {
        QCOMPARE(request.kind, DialogKind::Message);
        QCOMPARE(request.caption, QString());
    }
    QCOMPARE(Render(*window), QStringLiteral("[] -*0="));

    // Calculate right after add: the untouched row is no rest, and goes before the check.
    dialogs.Clear();
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(dialogs.Texts(), QStringList{kNoPause});
    QCOMPARE(Render(*window), QStringLiteral("[]"));
    QCOMPARE(ResultText(*window), QString());
    dialogs.Clear();

    // Clear empties the table and the result, and deleting from an empty table does nothing.
    Play(*window, QStringLiteral("Clear Remove"));
    QCOMPARE(Render(*window), QStringLiteral("[]"));
    QCOMPARE(ResultText(*window), QString());

    // With the focus in the grid on an untouched new row, the row goes when the grid loses
    // the focus, before the button acts.
    Grid(*window)->setFocus();
    Play(*window, QStringLiteral("Down Calc"));
    QCOMPARE(dialogs.Texts(), QStringList{kNoPause});
    QCOMPARE(Render(*window), QStringLiteral("[]"));
}

void PauseGridTest::badInputLeavesEverythingAlone_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Pasted text reaches the fields unfiltered; the calculation reads it, LabeledEdit2 first.
    QTest::newRow("heat capacity") << "LabeledEdit2"
                                   << " 0.4"
                                   << "' 0.4' is not a valid floating point value.";
    QTest::newRow("malt mass read last") << "LabeledEdit1"
                                         << "6кг"
                                         << "'6кг' is not a valid floating point value.";
    QTest::newRow("overflowing mass") << "LabeledEdit1"
                                      << "1E400"
                                      << "Floating point overflow.";
    // Water at the first rest's temperature: the next addition divides 0 by 0.
    QTest::newRow("zero divisor") << "LabeledEdit7"
                                  << "52"
                                  << "Invalid floating point operation.";
}

void PauseGridTest::badInputLeavesEverythingAlone() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    Play(*window, QStringLiteral("Mode2"));
    EnterRests(*window, {"52", "52"});
    Play(*window, QStringLiteral("Calc"));
    const QString before = Render(*window);
    const QString result = ResultText(*window);
    QVERIFY(!result.isEmpty());

    // The rests that could not work were named after that calculation; this one names none.
    QCOMPARE(window->BalloonHint1->Description(),
             QStringLiteral("Пауза 2 не получится: подробности в подсказке строки"));
    Find<QLineEdit>(*window, field.toLatin1().constData())->setText(text);
    int balloonSteps = 0;
    connect(window->BalloonHint1, &BalloonHint::stepped, window.get(), [&] { ++balloonSteps; });
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(balloonSteps, 0);
    QCOMPARE(dialogs.Texts(), QStringList{message});
    QCOMPARE(dialogs.Requests().front().kind, DialogKind::Error);
    QCOMPARE(dialogs.Requests().front().caption, QString());
    QCOMPARE(Render(*window), before);
    QCOMPARE(ResultText(*window), result);
}

void PauseGridTest::readingOrderDecidesTheError_data() {
    QTest::addColumn<bool>("byFirstAddition");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Each pair in the order the command reads the fields; the first one's error is shown.
    const char* const order[] = {"LabeledEdit2", "LabeledEdit3", "LabeledEdit7", "LabeledEdit8",
                                 "LabeledEdit5", "LabeledEdit4", "LabeledEdit1"};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QTest::addRow("%s before %s", order[i], order[i + 1]) << false << order[i] << order[i + 1];
    }
    QTest::newRow("LabeledEdit8 before LabeledEdit6") << true << "LabeledEdit8"
                                                      << "LabeledEdit6";
    QTest::newRow("LabeledEdit6 before LabeledEdit4") << true << "LabeledEdit6"
                                                      << "LabeledEdit4";
}

void PauseGridTest::readingOrderDecidesTheError() {
    QFETCH(bool, byFirstAddition);
    QFETCH(QString, first);
    QFETCH(QString, second);

    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    if (byFirstAddition) {
        Play(*window, QStringLiteral("Mode2"));
    }
    EnterRests(*window, {"52"});
    // Set the later field first, so that the order of setting cannot be what decides.
    Find<QLineEdit>(*window, second.toLatin1().constData())->setText(QStringLiteral("b"));
    Find<QLineEdit>(*window, first.toLatin1().constData())->setText(QStringLiteral("a"));
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(dialogs.Texts(), QStringList{"'a' is not a valid floating point value."});
    QCOMPARE(window->Table().Line(0).VD, std::nullopt);
}

void PauseGridTest::errorMessageFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A full stop is added after any character coded above "." (0x2E) and after no other.
    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("slash, just above") << "a/"
                                       << "a/.";
    QTest::newRow("full stop itself") << "a."
                                      << "a.";
    QTest::newRow("hyphen, just below") << "a-"
                                        << "a-";
    QTest::newRow("quote") << "field 'TP'"
                           << "field 'TP'";
    QTest::newRow("empty") << ""
                           << "";
}

void PauseGridTest::errorMessageFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    DialogRecorder dialogs;
    Dialogs::ShowError(message);
    QCOMPARE(dialogs.Texts(), QStringList{shown});
}

// An error of the calculation is the user's: the box and nothing more. Anything else is a
// bug: the box still comes, so that the window stays usable, and the log says so.
void PauseGridTest::errorsByKind() {
    DialogRecorder dialogs;
    CriticalMessages criticals;
    QVERIFY(RunReportingErrors([] {}));
    QVERIFY(!RunReportingErrors([] { throw ConversionError("1x"); }));
    QVERIFY(!RunReportingErrors([] { throw FloatDivisionByZeroError(); }));
    QCOMPARE(criticals.Texts(), QStringList());
    QVERIFY(!RunReportingErrors([] { throw std::out_of_range("PauseTable line out of range"); }));
    QCOMPARE(criticals.Texts(), QStringList{"Programming error: PauseTable line out of range"});
    QCOMPARE(dialogs.Texts(),
             (QStringList{"'1x' is not a valid floating point value.",
                          "Floating point division by zero.", "PauseTable line out of range."}));
}

void PauseGridTest::typedRestCountsForEveryCommand_data() {
    QTest::addColumn<QStringList>("rests");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("result");
    // A rest typed into a new row and not yet written, the focus still in the grid.
    QTest::newRow("calculate") << QStringList{"52", "63"} << "Button1Click"
                               << "[4] 1>0=52/8,1/60,6 2=63/3,2/95 3=72/4,3/95 4=78/5,2/95"
                               << "25";
    QTest::newRow("add") << QStringList{"52"} << "BitBtn2Click"
                         << "[] 1=52 2=72 -*0="
                         << "";
    QTest::newRow("delete") << QStringList{"52", "63"} << "BitBtn1Click"
                            << "[2] 1=52 2>0=63"
                            << "";
}

void PauseGridTest::typedRestCountsForEveryCommand() {
    QFETCH(QStringList, rests);
    QFETCH(QString, command);
    QFETCH(QString, lines);
    QFETCH(QString, result);

    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, rests);
    Play(*window, QStringLiteral("C-End Down '72'"));
    QVERIFY(Grid(*window)->Editor() != nullptr);
    QCOMPARE(window->Table().PendingWritten(), false);
    // The handler runs as a shortcut or a script would run it: the grid keeps the focus.
    QVERIFY(QMetaObject::invokeMethod(window.get(), [&] {
        const QHash<QString, void (TForm2::*)()> handlers{{"Button1Click", &TForm2::Button1Click},
                                                          {"BitBtn2Click", &TForm2::BitBtn2Click},
                                                          {"BitBtn1Click", &TForm2::BitBtn1Click}};
        (window.get()->*handlers.value(command))();
    }));
    QCOMPARE(dialogs.Texts(), QStringList());
    QCOMPARE(Render(*window), lines);
    QCOMPARE(ResultText(*window), result);
}

void PauseGridTest::keys_data() {
    QTest::addColumn<QStringList>("rests");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QStringList>("messages");

    const auto row = [](const char* name, const QStringList& rests, const char* script,
                        const char* lines, const QStringList& messages = {},
                        const QList<bool>& answers = {}) {
        QTest::newRow(name) << rests << QString::fromUtf8(script) << answers
                            << QString::fromUtf8(lines) << messages;
    };
    row("down in an empty grid appends", {}, "Down", "[] -*0=");
    row("down on an untouched last new row does nothing", {}, "Down Down", "[] -*0=");
    row("down after typing appends the next", {}, "Down '52' Enter Down", "[] 1=52 -*0=");
    row("up discards an untouched new row", {"52", "63"}, "C-End Down Up", "[2] 1=52 2>0=63");
    row("up from an untouched row inserted in the middle goes above", {"52", "63", "72"},
        "Down Ins Up", "[3] 1>0=52 2=63 3=72");
    // The grid shows six lines; a page moves by five, keeping one in sight.
    row("page down moves by a page", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "PgDn",
        "[9] 1=1 2=2 3=3 4=4 5=5 6>0=6 7=7 8=8 9=9");
    row("page up moves back by a page", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "C-End PgUp",
        "[9] 1=1 2=2 3=3 4>0=4 5=5 6=6 7=7 8=8 9=9");
    row("down discards an untouched inserted row", {"52", "63"}, "Ins Down", "[2] 1>0=52 2=63");
    row("insert goes before the current row", {"52", "72"}, "Down Ins '63' Enter C-Home",
        "[3] 1>0=52 2=63 3=72");
    row("esc reverts the cell text", {"52"}, "'60' Esc", "[1] 1I0=52");
    row("esc twice cancels the edit", {"52"}, "'60' Esc Esc", "[1] 1>0=52");
    row("esc after enter restores the row", {"52"}, "'60' Enter Esc", "[1] 1>0=52");
    row("moving commits an edit", {"52", "63"}, "'50' Enter Down", "[2] 1=50 2>0=63");
    row("F2 opens the cell with its text selected", {"52"}, "F2 '5' Enter C-End", "[1] 1>0=5");
    row("F2 then End appends to the text", {"52"}, "F2 End '5' Enter C-End", "[1] 1>0=525");
    // The full stop the editor turns into the separator counts as typed.
    row("a typed full stop is written", {"52"}, "F2 '65.' Enter", "[1] 1I0=65");
    row("ctrl+delete asks and deletes", {"52", "63"}, "C-Del", "[1] 1>0=63", {}, {true});
    row("ctrl+delete cancelled", {"52", "63"}, "C-Del", "[2] 1>0=52 2=63", {}, {false});
    row("ctrl+delete on an empty grid asks nothing", {}, "C-Del", "[]");
    row("ctrl+delete while typing asks and deletes", {"52", "63"}, "'60' C-Del", "[1] 1>0=63", {},
        {true});
    row("ctrl+delete while typing cancelled keeps the text", {"52", "63"}, "'60' C-Del Enter",
        "[2] 1I0=60 2=63", {}, {false});
    row("typing into an empty grid starts a rest", {}, "'52' Enter", "[] -*0=52");
    row("a key the editor refuses still starts the rest", {}, "'x5' Enter", "[] -*0=5");
    row("F2 in an empty grid opens nothing", {}, "F2 '5'", "[] -*0=");
    row("Enter in an empty grid opens nothing", {}, "Enter", "[]");
    row("delete alone does nothing", {"52"}, "Del", "[1] 1>0=52");
    row("ctrl+end and ctrl+home", {"52", "63", "72"}, "C-End", "[3] 1=52 2=63 3>0=72");
    row("home and end move between columns", {"52"}, "End", "[1] 1>2=52");
    row("tab moves across the row", {"52", "63"}, "Tab Tab Tab", "[2] 1=52 2>0=63");
    row("shift+tab goes back a row", {"52", "63"}, "Down S-Tab", "[2] 1>2=52 2=63");
    row("tab from the last cell appends", {"52"}, "End Tab", "[] 1=52 -*0=");
    row("typing into VD opens nothing", {"52"}, "Right '7'", "[1] 1>1=52");
    row("leaving the grid discards an untouched new row", {"52"}, "C-End Down Leave", "[1] 1>0=52");
    row("leaving the grid writes unfinished text", {"52"}, "C-End Down '63' Leave",
        "[] 1=52 -*0=63");
    row("delete right after add removes the new row", {"52"}, "Add Remove", "[1] 1>0=52");
    // Leaving the grid for the button discards the new row, the line the user saw as
    // current; the click removes nothing more.
    row("delete with the grid on an untouched new row", {"52", "63"}, "C-End Down Remove",
        "[2] 1=52 2>0=63");
    row("delete again after that", {"52", "63"}, "C-End Down Remove Remove", "[1] 1>0=52");
    // The press that discarded the new row ended without a click: the next click deletes.
    row("a click after a press slid off the button", {"52", "63"},
        "C-End Down Hold:Remove SlideOff:Remove LetGo:Remove Remove", "[1] 1>0=52");
    row("delete with the grid on a stored row", {"52", "63"}, "C-End Remove", "[1] 1>0=52");
    row("add twice without a temperature", {}, "Add Add", "[] -*0=", {kTypeRestFirst});
    row("add after a typed temperature", {}, "Add Grid '52' Add", "[] 1=52 -*0=");
    // "+" keeps the focus: a rest typed next goes into the new row, in its TP cell, and the
    // grid keeps the focus afterwards (Down appends).
    row("typing after add starts the rest", {}, "Add '72' Enter", "[] -*0=72");
    row("typing after add from another column", {"52"}, "End Add '72' Enter Down",
        "[] 1=52 2=72 -*0=");
    row("a sign after add", {"52"}, "Add '-5' Enter", "[] 1=52 -*0=-5");
    row("a full stop after add is the separator", {"52"}, "Add '.5' Enter", "[] 1=52 -*0=0,5");
    // Other keys stay the button's: Space clicks it again, a letter (even the exponent mark
    // the cell would take) and Enter do nothing, Tab moves on.
    row("space on add clicks it", {"52"}, "Add Space", "[] 1=52 -*0=", {kTypeRestFirst});
    row("a letter after add does nothing", {"52"}, "Add 'e' Enter Space",
        "[] 1=52 -*0=", {kTypeRestFirst});
    row("tab after add moves on", {"52"}, "Add Tab '5' Enter", "[] 1=52 -*0=");
    row("digits on add with a stored row current", {"52"}, "@BitBtn2 '5' Space", "[] 1=52 -*0=");
}

void PauseGridTest::refusedTextKeepsTheClickedControlUnpressed_data() {
    QTest::addColumn<QString>("control");
    for (const char* control :
         {"BitBtn1", "BitBtn2", "BitBtn3", "Button1", "RadioButton1", "RadioButton2"}) {
        QTest::newRow(control) << QString::fromLatin1(control);
    }
}

// A cell text that is no number, and a press on a control that would take the focus: the
// error box opens once the press is over, never between the press and its release; the
// control is not left pressed and does not act; the focus is back in the cell editor.
void PauseGridTest::refusedTextKeepsTheClickedControlUnpressed() {
    QFETCH(QString, control);
    DialogRecorder dialogs;
    bool released = false;
    // Let go while the box is up, the release reaches the box and not the control.
    dialogs.RunModalLoops([&released] { released = true; });
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63"});
    Play(*window, QStringLiteral("Grid C-End '5-'"));
    const QString before = Render(*window);
    auto* clicked = qobject_cast<QAbstractButton*>(Find<QWidget>(*window, qPrintable(control)));
    QVERIFY(clicked != nullptr);
    QTest::mousePress(clicked, Qt::LeftButton);
    SpinEventLoop();
    if (!released) {
        QTest::mouseRelease(clicked, Qt::LeftButton);
    }
    SpinEventLoop();
    QCOMPARE(dialogs.Texts(), QStringList{QStringLiteral(
                                  "'5-' is not a valid floating point value for field 'TP'")});
    QVERIFY(!clicked->isDown());
    QCOMPARE(Focused(), static_cast<QWidget*>(Grid(*window)->Editor()));
    QCOMPARE(Grid(*window)->Editor()->text(), QStringLiteral("5-"));
    QCOMPARE(Render(*window), before);
    QCOMPARE(window->Mode(), CalculationMode::ByFinalVolume);
}

void PauseGridTest::keys() {
    QFETCH(QStringList, rests);
    QFETCH(QString, script);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, lines);
    QFETCH(QStringList, messages);

    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, rests);
    for (const bool answer : answers) {
        dialogs.QueueAnswer(answer);
    }
    Grid(*window)->setFocus();
    Play(*window, script);
    QCOMPARE(Render(*window), lines);
    QStringList texts = dialogs.Texts();
    if (!answers.isEmpty()) {
        QCOMPARE(dialogs.Requests().front().kind, DialogKind::Confirm);
        QCOMPARE(dialogs.Requests().front().caption, QStringLiteral("Confirm"));
        QCOMPARE(texts.takeFirst(), QStringLiteral("Delete record?"));
    }
    QCOMPARE(texts, messages);
}

void PauseGridTest::cellEditorFiltersAndRefuses() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    PauseGrid* grid = Grid(*window);
    grid->setFocus();
    Play(*window, QStringLiteral("Down '5x.2'"));
    QVERIFY(grid->Editor() != nullptr);
    QCOMPARE(grid->Editor()->text(), QStringLiteral("5,2")); // x dropped, '.' made the separator

    // Text an input method commits follows the same rule.
    grid->Editor()->clear();
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("5é.5"));
    QApplication::sendEvent(grid->Editor(), &committed);
    QCOMPARE(grid->Editor()->text(), QStringLiteral("5,5"));

    // A paste is read as a pasted rest is: one that starts with words is refused whole,
    // never cut down to the characters a rest can have.
    grid->Editor()->setText(QStringLiteral("5"));
    QApplication::clipboard()->setText(QStringLiteral("a-1b.5е2"));
    QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid->Editor()->text(), QStringLiteral("5"));
    QApplication::clipboard()->setText(QStringLiteral("-1.5e1 °C"));
    QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid->Editor()->text(), QStringLiteral("5-15"));

    // A text that is no number is refused with the field's message (ending in a quote, it gets
    // no full stop); the editor stays open.
    grid->Editor()->setText(QStringLiteral("5-5"));
    Play(*window, QStringLiteral("Enter"));
    QCOMPARE(dialogs.Texts(),
             QStringList{"'5-5' is not a valid floating point value for field 'TP'"});
    QVERIFY(grid->Editor() != nullptr);
    QVERIFY(grid->HasFocusInside());

    // Leaving for a button does not happen either, and the button does nothing.
    dialogs.Clear();
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(dialogs.Texts(),
             QStringList{"'5-5' is not a valid floating point value for field 'TP'"});
    QVERIFY(grid->HasFocusInside());
    QCOMPARE(ResultText(*window), QString());

    // An empty text empties TP; a new row emptied is as untouched as before.
    grid->Editor()->clear();
    Play(*window, QStringLiteral("Enter"));
    QCOMPARE(Render(*window), QStringLiteral("[] -*0="));
    QVERIFY(!window->Table().PendingWritten());
}

void PauseGridTest::keyboardLeavesTheGrid_data() {
    QTest::addColumn<QStringList>("rests");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("lines");
    QTest::newRow("ctrl+tab from an empty grid") << QStringList{} << "C-Tab"
                                                 << "BitBtn3"
                                                 << "[]";
    QTest::newRow("ctrl+shift+tab") << QStringList{"52"} << "C-S-Tab"
                                    << "Button1"
                                    << "[1] 1>0=52";
    QTest::newRow("ctrl+tab writes the cell being typed") << QStringList{"52"} << "'60' C-Tab"
                                                          << "BitBtn3"
                                                          << "[1] 1I0=60";
    QTest::newRow("ctrl+tab discards an untouched new row")
        << QStringList{"52"} << "C-End Down C-Tab"
        << "BitBtn3"
        << "[1] 1>0=52";
}

void PauseGridTest::keyboardLeavesTheGrid() {
    QFETCH(QStringList, rests);
    QFETCH(QString, script);
    QFETCH(QString, focus);
    QFETCH(QString, lines);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, rests);
    Play(*window, QStringLiteral("Grid ") + script);
    QCOMPARE(Focused()->objectName(), focus);
    QCOMPARE(Render(*window), lines);
}

void PauseGridTest::indicatorWidthFollowsRowCount() {
    const auto window = MakeWindow(QStringLiteral(","));
    const PauseIndicator& indicator = Grid(*window)->Indicator();
    const QStringList nine{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    EnterRests(*window, nine);
    const int digit = indicator.sizeHint().width() - PauseIndicator::kMarkWidth - 2;
    QVERIFY(digit > 0);
    Play(*window, QStringLiteral("C-End Down '10' Enter C-Home"));
    QCOMPARE(window->Table().RowCount(), 10);
    QCOMPARE(indicator.sizeHint().width(), PauseIndicator::kMarkWidth + 2 * digit + 2);
    QCOMPARE(Grid(*window)->verticalHeader()->width(), indicator.sizeHint().width());
}

// A column dragged to another place is in that place for every key and for find.
void PauseGridTest::movedColumnsKeepTheirPlace() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63"});
    Play(*window, QStringLiteral("Calc"));
    PauseGrid* grid = Grid(*window);
    grid->horizontalHeader()->moveSection(PauseTableModel::ColumnTD, 0); // TD, TP, VD
    grid->setFocus();
    const auto column = [&] { return grid->currentIndex().column(); };
    Play(*window, QStringLiteral("C-Home Home"));
    QCOMPARE(column(), int(PauseTableModel::ColumnTD));
    Play(*window, QStringLiteral("Tab"));
    QCOMPARE(column(), int(PauseTableModel::ColumnTP));
    Play(*window, QStringLiteral("End"));
    QCOMPARE(column(), int(PauseTableModel::ColumnVD));
    Play(*window, QStringLiteral("Tab"));
    QCOMPARE(Render(*window), QStringLiteral("[3] 1=52/9,3/59,5 2>2=63/3,5/95 3=78/8/95"));
    Play(*window, QStringLiteral("S-Tab"));
    QCOMPARE(Render(*window), QStringLiteral("[3] 1>1=52/9,3/59,5 2=63/3,5/95 3=78/8/95"));

    // From the strike volume on, the next "5" as the grid shows the cells is the second
    // row's water temperature: the strike temperature now stands before the rest.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<PauseFindDialog*>(QApplication::activeModalWidget())) {
            dialog->findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(QStringLiteral("5"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("FindNext")),
                              Qt::LeftButton);
            dialog->reject();
        }
    });
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(Render(*window), QStringLiteral("[3] 1=52/9,3/59,5 2>2=63/3,5/95 3=78/8/95"));
}

void PauseGridTest::findMovesToTheNextMatch() {
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    const auto* model = static_cast<const PauseTableModel*>(Grid(*window)->model());

    const QList<int> order{0, 1, 2};
    QCOMPARE(FindCell(*model, {0, 0}, {"7", std::nullopt, true}, order), (CellPosition{2, 0}));
    QCOMPARE(FindCell(*model, {2, 0}, {"5", std::nullopt, true}, order),
             (CellPosition{0, 0})); // wraps
    QCOMPARE(FindCell(*model, {2, 0}, {"6", std::nullopt, false}, order), (CellPosition{1, 0}));
    QCOMPARE(FindCell(*model, {0, 0}, {"52", 1, true}, order), std::nullopt);
    QCOMPARE(FindCell(*model, {0, 0}, {"", std::nullopt, true}, order), std::nullopt);

    // Ctrl+F opens the modal dialog; Find next moves the grid to the match.
    bool sawDialog = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PauseFindDialog*>(QApplication::activeModalWidget());
        sawDialog = dialog != nullptr;
        if (dialog != nullptr) {
            dialog->findChild<QLineEdit*>(QStringLiteral("FindText"))
                ->setText(QStringLiteral("72"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("FindNext")),
                              Qt::LeftButton);
            dialog->reject();
        }
    });
    Grid(*window)->setFocus();
    QTest::keyClick(Grid(*window), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(sawDialog);
    QCOMPARE(Render(*window), QStringLiteral("[3] 1=52 2=63 3>0=72"));
}

// A few thousand random keys and clicks, every box answered at random: the program keeps
// running and the grid shows exactly what the table holds.
void PauseGridTest::randomUseKeepsViewAndTableAgreed() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    PauseGrid* grid = Grid(*window);
    const auto* model = static_cast<const PauseTableModel*>(grid->model());
    QRandomGenerator random(20261215);
    const Qt::Key keys[] = {Qt::Key_Down,  Qt::Key_Up,      Qt::Key_Insert,   Qt::Key_Escape,
                            Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Return,   Qt::Key_F2,
                            Qt::Key_Home,  Qt::Key_End,     Qt::Key_Delete,   Qt::Key_Left,
                            Qt::Key_Right, Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_Backspace};
    const char* const texts[] = {"5", "7", "0", "-", "e", ",", ".", "x", "+"};
    const char* const buttons[] = {"BitBtn1", "BitBtn2",      "BitBtn3",
                                   "Button1", "RadioButton1", "RadioButton2"};

    QElapsedTimer clock;
    clock.start();
    QStringList recent; // the last steps, to say how a disagreement came about
    for (int step = 0; step < 3000 && clock.elapsed() < 60'000; ++step) {
        for (int i = 0; i < 3; ++i) {
            dialogs.QueueAnswer(random.bounded(2) == 0);
        }
        const int choice = random.bounded(10);
        QString done;
        if (choice < 5) {
            const Qt::KeyboardModifiers modifiers =
                random.bounded(8) == 0 ? Qt::ControlModifier : Qt::NoModifier;
            const Qt::Key key = keys[random.bounded(int(std::size(keys)))];
            done = QKeySequence(key | modifiers).toString();
            QTest::keyClick(Focused(), key, modifiers);
        } else if (choice < 8) {
            done = QString::fromLatin1(texts[random.bounded(int(std::size(texts)))]);
            TypeText(done);
        } else if (choice < 9) {
            done = QString::fromLatin1(buttons[random.bounded(int(std::size(buttons)))]);
            Click(*window, done.toLatin1().constData());
        } else {
            const QPoint point(random.bounded(grid->viewport()->width()),
                               random.bounded(grid->viewport()->height()));
            done = QStringLiteral("click on line %1").arg(grid->rowAt(point.y()));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
            grid->setFocus();
        }
        const RestEditor* editor = grid->Editor();
        recent << QStringLiteral("%1 -> %2, editor %3")
                      .arg(done, Render(*window),
                           editor != nullptr ? editor->text() : QStringLiteral("closed"));
        if (recent.size() > 12) {
            recent.removeFirst();
        }
        // What the view shows, not what the model restates: its row headers and current cell.
        const PauseTable& now = window->Table();
        QVERIFY2(grid->verticalHeader()->count() == now.LineCount() &&
                     (now.CurrentLine() < 0 || grid->currentIndex().row() == now.CurrentLine()),
                 qPrintable(recent.join(QLatin1Char('\n'))));
    }
    // Random keys can make a text no number; nothing else may come to an error box.
    static const QRegularExpression kCalculationMessage(QStringLiteral(
        "(is not a valid floating point value|^Floating point|^Invalid floating point)"));
    for (const DialogRequest& request : dialogs.Requests()) {
        if (request.kind == DialogKind::Error) {
            QVERIFY2(kCalculationMessage.match(request.text).hasMatch(), qPrintable(request.text));
        }
    }
    const PauseTable& table = window->Table();
    for (int line = 0; line < table.LineCount(); ++line) {
        const auto& tp = table.Line(line).TP;
        QCOMPARE(model->CellText(line, PauseTableModel::ColumnTP),
                 tp ? QString::fromStdString(FormatNumber(*tp, U',')) : QString());
    }
    if (table.CurrentLine() >= 0) {
        QCOMPARE(grid->currentIndex().row(), table.CurrentLine());
    }
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::PauseGridTest)

#include "tests/ui/UndoTest.h"

#include "calc/CalcErrors.h"
#include "tests/ui/ScheduleAsShown.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/app/VisualStyle.h"
#include "ui/grid/PauseGrid.h"
#include "ui/grid/PauseTableModel.h"
#include "ui/grid/RestEditor.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"
#include "ui/window/BrewDayView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace quellmaro::test {

namespace {

// What a line's rest cell shows: the open editor's text on its line.
QString RestShown(const TForm2& window, int line) {
    const PauseGrid* grid = Grid(window);
    const QModelIndex current = grid->currentIndex();
    if (grid->Editor() != nullptr && current.row() == line &&
        current.column() == PauseTableModel::ColumnTP) {
        return grid->Editor()->text();
    }
    return window.PauseModel->CellText(line, PauseTableModel::ColumnTP);
}

int EmptyRests(const TForm2& window, bool numberedOnly = false) {
    int empty = 0;
    for (int line = 0; line < window.PauseModel->rowCount(); ++line) {
        const bool numbered =
            window.PauseModel->headerData(line, Qt::Vertical, Qt::DisplayRole).isValid();
        empty += RestShown(window, line).isEmpty() && (numbered || !numberedOnly) ? 1 : 0;
    }
    return empty;
}

int NumberedEmptyRests(const TForm2& window) {
    return EmptyRests(window, true);
}

QString Freshness(const TForm2& window) {
    if (window.Schedule->Results() == nullptr) {
        return QStringLiteral("none");
    }
    return window.Schedule->Fresh() ? QStringLiteral("fresh") : QStringLiteral("stale");
}

// The inputs as the fields show them, and the mode.
QString Inputs(const TForm2& window) {
    QStringList texts;
    for (const QLineEdit* field :
         {window.LabeledEdit1, window.LabeledEdit2, window.LabeledEdit3, window.LabeledEdit4,
          window.LabeledEdit5, window.LabeledEdit6, window.LabeledEdit7, window.LabeledEdit8}) {
        texts << field->text();
    }
    return texts.join(QLatin1Char(';')) + QStringLiteral(" mode %1").arg(int(window.Mode()));
}

// All the window shows of the schedule: the grid with its current cell, the final volume,
// whether the results are fresh, each cell's warning or stale colour with the tooltips, and
// the inputs.
QString Shown(const TForm2& window) {
    const PauseTableModel& model = *window.PauseModel;
    QStringList colours;
    for (int line = 0; line < model.rowCount(); ++line) {
        QString cells;
        for (int column = 0; column < PauseTableModel::ColumnCount; ++column) {
            const QVariant colour = model.index(line, column).data(Qt::ForegroundRole);
            cells += !colour.isValid() ? '.' : colour.value<QColor>() == WarningColor() ? 'w' : 's';
        }
        colours << cells + QLatin1Char('/') +
                       model.index(line, 0).data(Qt::ToolTipRole).toString().left(12);
    }
    return QStringLiteral("%1 | V=%2 | %3 | %4 | %5 | %6")
        .arg(Render(window), window.Edit1->text(), Freshness(window),
             colours.join(QLatin1Char(' ')), Inputs(window), BrewDayAsShown(window));
}

// The same without the current cell, which moves between the changes without being one.
QString Content(const TForm2& window) {
    static const QRegularExpression kCurrent(QStringLiteral("[>I*]\\d+(\\(view on line \\d+\\))?"));
    return Shown(window).remove(kCurrent);
}

void Undo(TForm2& window) {
    window.UndoScheduleChange();
    SpinEventLoop();
}

void Redo(TForm2& window) {
    window.RedoScheduleChange();
    SpinEventLoop();
}

} // namespace

void UndoTest::init() {
    FailOnUncaughtErrors();
}

void UndoTest::eachCommandComesBack_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("step");
    const auto row = [](const char* name, const char* setup, const char* command,
                        const char* step) {
        QTest::newRow(name) << QString::fromUtf8(setup) << QString::fromUtf8(command)
                            << QString::fromUtf8(step);
    };
    row("add by button", "", "Add Grid '72' Add Grid Up", "добавление паузы 72 °C");
    // Down stores the rest and opens the next row, which Up drops again: a step ends settled.
    row("add by down", "Grid C-End", "Down '72' Enter Down Up", "добавление паузы 72 °C");
    row("add by tab", "Grid C-End End", "Tab '72' Enter Up", "добавление паузы 72 °C");
    row("insert", "Grid Down", "Ins '57' Enter Up", "добавление паузы 57 °C");
    row("changed rest", "Grid Down", "'65' Enter Up", "изменение паузы 65 °C");
    row("delete by button", "Grid Down", "Remove", "удаление паузы 63 °C");
    row("ctrl+delete", "Grid C-End", "C-Del", "удаление паузы 63 °C");
    row("clear", "Calc", "Clear", "очистка пауз");
    row("calculate by final volume", "", "Calc", "расчет");
    row("calculate by first addition", "Mode2", "Calc", "расчет");
    // A warned schedule, recalculated after an input made it stale.
    row("calculate again", "Calc Leave '0'", "Calc", "расчет");
}

// Each command undone shows what the window showed before it, and redone what it showed
// after it: rows, cells, current cell, final volume, stale or fresh, warnings.
void UndoTest::eachCommandComesBack() {
    QFETCH(QString, setup);
    QFETCH(QString, command);
    QFETCH(QString, step);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63"});
    Play(*window, setup);
    const QString before = Shown(*window);
    Play(*window, command);
    const QString after = Shown(*window);
    QVERIFY(after != before);
    for (const DialogRequest& request : dialogs.Requests()) {
        QCOMPARE(request.kind, DialogKind::Confirm); // Ctrl+Delete's question, answered OK
    }

    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить: ") + step);
    Undo(*window);
    QCOMPARE(Shown(*window), before);
    QCOMPARE(window->RedoAction->text(), QStringLiteral("Повторить: ") + step);
    Redo(*window);
    QCOMPARE(Shown(*window), after);
}

// Two hundred random commands and edits, then undo all the way back through every state in
// reverse to the empty grid, and redo all the way forward to the last.
void UndoTest::randomHistoryUnwindsAndReplays() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    QRandomGenerator random(2027);
    // Each ends on a settled row (Ctrl+Home and Ctrl+End always settle): undo settles a
    // pending one before it steps back. The current cell moves between changes without
    // being one, so the states compared are the rows, cells, final volume, stale or fresh,
    // and warnings. The inputs and the mode are no steps, so they stay as they are.
    const char* const moves[] = {"Add Grid '%1' Enter C-Home",
                                 "Grid C-End Down '%1' Enter C-Home",
                                 "Grid C-Home Ins '%1' Enter C-End",
                                 "Grid C-Home F2 '%1' Enter C-End",
                                 "Remove",
                                 "Grid C-End C-Del",
                                 "Calc",
                                 "Clear",
                                 "Leave"};
    const QUndoStack& stack = window->Schedule->History();
    // What the window showed once each step was taken; a move may take two (a typed rest
    // stored, then its own), and only the last is seen whole.
    QMap<int, QString> states{{0, Content(*window)}};
    for (int i = 0; i < 200; ++i) {
        dialogs.QueueAnswer(true);
        const QString move = QString::fromLatin1(moves[random.bounded(int(std::size(moves)))])
                                 .arg(40 + random.bounded(40));
        const int before = stack.index();
        Play(*window, move);
        if (stack.index() > before) {
            states[stack.index()] = Content(*window);
        }
    }
    QVERIFY(states.size() > 100);
    for (int index = stack.index() - 1; index >= 0; --index) {
        Undo(*window);
        QCOMPARE(stack.index(), index);
        if (states.contains(index)) {
            QCOMPARE(Content(*window), states[index]);
        }
    }
    QVERIFY(!window->UndoAction->isEnabled());
    QCOMPARE(Render(*window), QStringLiteral("[]"));
    while (window->RedoAction->isEnabled()) {
        Redo(*window);
    }
    QCOMPARE(Content(*window), states.last());
}

void UndoTest::shortcutsByFocus_data() {
    AddShortcutPlaces();
}

// Ctrl+Z undoes from the grid, the buttons and the mode switches; an input field refuses
// it with the balloon; an open cell editor undoes only its own text.
void UndoTest::shortcutsByFocus() {
    QFETCH(QString, focus);
    QFETCH(bool, reaches);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63"});
    Play(*window, QStringLiteral("Grid C-End C-Del"));
    dialogs.QueueAnswer(true);
    auto* target = Find<QWidget>(*window, focus.toLatin1().constData());
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(window->Table().RowCount(), reaches ? 2 : 1);
    QCOMPARE(window->BalloonHint1->Phase() == BalloonPhase::Waiting, !reaches);
    if (reaches) {
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window->Table().RowCount(), 1);
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(window->Table().RowCount(), 1);
    }

    // In the cell editor, Ctrl+Z takes back the typing and nothing else.
    Play(*window, QStringLiteral("Grid C-Home F2 '7'"));
    PauseGrid* grid = Grid(*window);
    QVERIFY(grid->Editor() != nullptr);
    // The menu's entries grey while Ctrl+Z is the editor's.
    QVERIFY(!window->UndoAction->isEnabled());
    QVERIFY(!window->RedoAction->isEnabled());
    const int rows = window->Table().RowCount();
    QTest::keyClick(grid->Editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(grid->Editor()->text(), QStringLiteral("52"));
    QCOMPARE(window->Table().RowCount(), rows);
}

void UndoTest::menuNamesTheChange() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить"));
    QCOMPARE(window->RedoAction->text(), QStringLiteral("Повторить"));
    QVERIFY(!window->UndoAction->isEnabled());
    QVERIFY(!window->RedoAction->isEnabled());
    const QList<QAction*> menu = Grid(*window)->actions();
    QCOMPARE(menu.value(0), window->UndoAction);
    QCOMPARE(menu.value(1), window->RedoAction);

    EnterRests(*window, {"52", "63"});
    Play(*window, QStringLiteral("Grid Down Remove"));
    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить: удаление паузы 63 °C"));
    QVERIFY(window->UndoAction->isEnabled());
    Play(*window, QStringLiteral("Clear"));
    Undo(*window);
    QCOMPARE(window->RedoAction->text(), QStringLiteral("Повторить: очистка пауз"));
    QVERIFY(window->RedoAction->isEnabled());
    QVERIFY(window->Schedule->History().undoLimit() >= 100);
}

void UndoTest::newChangeDropsTheRedoHistory() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63"});
    Play(*window, QStringLiteral("Grid Down Remove"));
    Undo(*window);
    QVERIFY(window->RedoAction->isEnabled());
    // A rest typed and not stored would go under a redo: redo waits until it is stored, which
    // drops the redo history, or taken back.
    Play(*window, QStringLiteral("Grid C-Home '50' Enter"));
    QVERIFY(!window->RedoAction->isEnabled());
    Play(*window, QStringLiteral("Esc"));
    QVERIFY(window->RedoAction->isEnabled());
    Play(*window, QStringLiteral("'50' Enter Down"));
    QVERIFY(!window->RedoAction->isEnabled());
    QCOMPARE(window->RedoAction->text(), QStringLiteral("Повторить"));
}

// Redo notes where the user stood before it, so that undoing it again lands there, not
// where the step was first taken.
void UndoTest::redoRemembersWhereTheUserStood() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Grid Down Remove"));
    Undo(*window);
    QCOMPARE(window->Table().CurrentLine(), 1);
    Play(*window, QStringLiteral("Grid C-End"));
    Redo(*window);
    Undo(*window);
    QCOMPARE(Render(*window), QStringLiteral("[3] 1=52 2=63 3>0=72"));
}

void UndoTest::oneActionOneStep_data() {
    QTest::addColumn<QStringList>("rests");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");
    const QString worked = QStringLiteral("1>0=52/8,1/60,6 2=63/3,2/95 3=72/4,3/95 4=78/5,2/95");
    // Redo after undoing a calculation that stored the rest still being typed.
    QTest::newRow("calculation redone")
        << QStringList{} << "Grid Down '50' Enter Down '60' Calc C-Z C-S-Z"
        << "[3] 1>0=50/9,3/57 2=60/3/95 3=78/8,5/95 V=25 fresh "
           "| Отменить: расчет";
    QTest::newRow("no empty row comes back")
        << QStringList{} << "Grid Down '52' Enter Down Up C-Z C-S-Z"
        << "[1] 1>0=52 V= none | Отменить: добавление паузы 52 °C";
    QTest::newRow("results redone after an input changed")
        << QStringList{"52", "63", "72"} << "Calc Leave '1' Grid C-Z C-Y"
        << "[4] " + worked + " V=25 stale | Отменить: расчет";
    QTest::newRow("a typed rest survives the brush")
        << QStringList{"52", "63"} << "Grid C-End '65' Enter Clear C-Z"
        << "[2] 1=52 2>0=65 V= none | Отменить: изменение паузы 65 °C";
    QTest::newRow("a typed rest outlives undoing the calculation")
        << QStringList{"52", "63"} << "Grid C-Home '50' Enter Calc C-Z"
        << "[2] 1>0=50 2=63 V= none | Отменить: изменение паузы 50 °C";
    QTest::newRow("a second calculation is no step")
        << QStringList{"52", "63"} << "Calc Calc C-Z"
        << "[2] 1>0=52 2=63 V= none | Отменить: добавление паузы 63 °C";
    QTest::newRow("a rest retyped as it was is no step")
        << QStringList{"52", "63"} << "Grid C-Home '52' Enter Down C-Z"
        << "[1] 1>0=52 V= none | Отменить: добавление паузы 52 °C";
    QTest::newRow("down past the last rest and back")
        << QStringList{"52", "63", "72"} << "Calc Grid C-End Down Up"
        << "[4] " + QString(worked).replace("1>0", "1").replace("4=78", "4>0=78") +
               " V=25 fresh | Отменить: расчет";
    // Typed and left unstored, then undone from a button: the typing is a step of its own.
    QTest::newRow("typing undone from a button")
        << QStringList{"52", "63"} << "Grid C-End '65' Enter @BitBtn2 C-Z"
        << "[2] 1=52 2>0=63 V= none | Отменить: добавление паузы 63 °C";
    QTest::newRow("typing redone from a button")
        << QStringList{"52", "63"} << "Grid C-End '65' Enter @BitBtn2 C-Z C-S-Z"
        << "[2] 1=52 2>0=65 V= none | Отменить: изменение паузы 65 °C";
    // Ctrl+Delete stores a written rest first, as "−" does: undo gives back what was shown.
    QTest::newRow("ctrl+delete of a new rest typed")
        << QStringList{"52", "63"} << "Grid C-End Down '80' Enter C-Del C-Z"
        << "[3] 1=52 2=63 3>0=80 V= none | Отменить: добавление паузы 80 °C";
    QTest::newRow("ctrl+delete of a rest typed over")
        << QStringList{"52", "63"} << "Grid C-End '80' Enter C-Del C-Z"
        << "[2] 1=52 2>0=80 V= none | Отменить: изменение паузы 80 °C";
}

// One brewer's action is one step, no step changes nothing, and undo and redo bring back
// what was shown: the rows, the results with their freshness, and the current row.
void UndoTest::oneActionOneStep() {
    QFETCH(QStringList, rests);
    QFETCH(QString, script);
    QFETCH(QString, shown);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, rests);
    Play(*window, script);
    for (const DialogRequest& request : dialogs.Requests()) {
        QCOMPARE(request.kind, DialogKind::Confirm); // Ctrl+Delete's question, answered OK
    }
    QCOMPARE(QStringLiteral("%1 V=%2 %3 | %4")
                 .arg(Render(*window), window->Edit1->text(), Freshness(*window),
                      window->UndoAction->text()),
             shown);
}

// Random events of every kind a brewer makes (keys in the grid and its editor, the buttons,
// the fields, the mode switches, pastes, undo and redo); after each the grid shows the
// table, and at random settled points n undos and n redos come back step for step.
// QUELLMARO_PROPERTY_EVENTS sets the length; CI runs the default.
void UndoTest::randomEventsComeBackStepForStep() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    PauseGrid* grid = Grid(*window);
    const int events = qEnvironmentVariableIsSet("QUELLMARO_PROPERTY_EVENTS")
                           ? qEnvironmentVariableIntValue("QUELLMARO_PROPERTY_EVENTS")
                           : 2000;
    const QStringList kinds{"Grid",
                            "Down",
                            "Up",
                            "Ins",
                            "Esc",
                            "Tab",
                            "S-Tab",
                            "C-Home",
                            "C-End",
                            "Enter",
                            "F2",
                            "PgDn",
                            "Home",
                            "End",
                            "C-Del",
                            "BS",
                            "'5'",
                            "'7'",
                            "','",
                            "'-'",
                            "'x'",
                            "C-Z",
                            "C-S-Z",
                            "C-Y",
                            "Add",
                            "Remove",
                            "Clear",
                            "Calc",
                            "Mode1",
                            "Mode2",
                            "Leave '1'",
                            "Leave BS",
                            "paste",
                            "undo",
                            "copy",
                            "print",
                            "measure",
                            "pour",
                            "unmeasure",
                            "unpour",
                            "topped up",
                            "Grid '6' Enter Down",
                            "Grid C-End Down '8' Enter C-Home",
                            "Heat",
                            "Add Calc",
                            "Add Mode1",
                            "Add Mode2",
                            "Add Heat"};
    // What a brewer types into the brew-day view, an entry cleared with "unmeasure" or
    // "unpour"; "topped up" says a correction the view asked for went in.
    const QMap<QString, QStringList> entries{{"measure", {"50", "52", "61,5", "80", "x"}},
                                             {"pour", {"12", "4,5", "0", "-3"}},
                                             {"unmeasure", {""}},
                                             {"unpour", {""}},
                                             {"topped up", {}}};
    int recorded = 0;
    const QStringList pastes{"65,5 °C", "7", "abc", "-1e1", "", "1. Пауза 52 °C\n2. Пауза 60 °C"};
    QRandomGenerator random(2027);
    QStringList recent;
    int roundTrips = 0;
    QTemporaryDir folder;
    const QString nothingCopied = QStringLiteral("nothing copied");
    int calculatedSheets = 0; // printed with their water, not the rests alone
    int corrections = 0;      // told the view went in
    for (int event = 0; event < events; ++event) {
        const QString& kind = kinds.at(random.bounded(int(kinds.size())));
        recent = (recent << kind).mid(qMax(0, int(recent.size()) - 11));
        dialogs.QueueAnswer(random.bounded(2) == 0);
        if (kind == QLatin1String("paste")) {
            QApplication::clipboard()->setText(pastes.at(random.bounded(int(pastes.size()))));
            QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
            SpinEventLoop();
        } else if (entries.contains(kind)) {
            // Into the view, opened by its key, at a rest picked at random; then back to the
            // window, the view closed. A correction comes of a calculation.
            if (kind == QLatin1String("topped up") && !window->Schedule->Fresh()) {
                Play(*window, QStringLiteral("Calc"));
            }
            QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
            SpinEventLoop();
            const QString name = kind.endsWith(QLatin1String("pour"))
                                     ? QStringLiteral("Poured%1")
                                     : QStringLiteral("Measured%1");
            const int rest = random.bounded(5) + 1;
            auto* entry = window->BrewDay == nullptr
                              ? nullptr
                              : window->BrewDay->findChild<QLineEdit*>(name.arg(rest));
            if (kind == QLatin1String("topped up")) {
                // Read low at the rest, then tell the view its correction went in.
                auto* measured = window->BrewDay == nullptr
                                     ? nullptr
                                     : window->BrewDay->findChild<QLineEdit*>(
                                           QStringLiteral("Measured%1").arg(rest));
                auto* toppedUp = window->BrewDay == nullptr
                                     ? nullptr
                                     : window->BrewDay->findChild<QPushButton*>(
                                           QStringLiteral("CorrectionPoured%1").arg(rest));
                if (measured != nullptr && measured->isEnabled()) {
                    measured->selectAll();
                    QTest::keyClicks(measured, QStringLiteral("1"));
                    QTest::keyClick(measured, Qt::Key_Return);
                    SpinEventLoop();
                }
                if (toppedUp != nullptr && toppedUp->isVisible()) {
                    toppedUp->click();
                    SpinEventLoop();
                    ++recorded;
                    ++corrections;
                }
            } else if (entry != nullptr && entry->isEnabled()) {
                const QStringList& texts = entries[kind];
                entry->selectAll();
                QTest::keyClick(entry, Qt::Key_Delete);
                QTest::keyClicks(entry, texts.at(random.bounded(int(texts.size()))));
                QTest::keyClick(entry, Qt::Key_Return);
                SpinEventLoop();
                ++recorded;
            }
            if (window->BrewDay != nullptr) {
                window->BrewDay->close();
            }
            window->activateWindow();
            QApplication::setActiveWindow(window.get());
            SpinEventLoop();
        } else if (kind == QLatin1String("undo")) {
            Undo(*window);
        } else if (kind == QLatin1String("copy")) {
            // The card copied is what the grid and the fields show (an input field refuses
            // the keys, and a cell text that is no number is refused with its box).
            QApplication::clipboard()->setText(nothingCopied);
            QTest::keyClick(Focused(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            SpinEventLoop();
            if (const QString copied = QApplication::clipboard()->text(); copied != nothingCopied) {
                QVERIFY2(copied == CardAsShown(*window),
                         qPrintable(recent.join(QLatin1Char(' ')) + QStringLiteral(":\n") + copied +
                                    QStringLiteral("not\n") + CardAsShown(*window)));
            }
        } else if (kind == QLatin1String("print")) {
            // So is the sheet printed: its rows, and whether it says they are not calculated.
            QStringList printed;
            try {
                printed = PrintedSheetLines(*window, folder.path());
            } catch (const CalcError&) {
                continue; // a cell text that is no number: the window shows the error box
            }
            const QStringList rows = SheetRowsAsShown(*window);
            const bool calculated = !window->Edit1->text().isEmpty() && window->Schedule->Fresh();
            for (const QString& row : rows) {
                QVERIFY2(printed.contains(row),
                         qPrintable(recent.join(QLatin1Char(' ')) + QStringLiteral(": no row ") +
                                    row + QStringLiteral(" in\n") +
                                    printed.join(QLatin1Char('\n'))));
            }
            QCOMPARE(printed.filter(QStringLiteral("не рассчитаны")).isEmpty(), calculated);
            calculatedSheets += calculated ? 1 : 0;
        } else {
            // A rest nobody typed is never calculated: the rows shown empty after a
            // calculation are the stored ones that were shown empty, with their numbers, before.
            const int emptyBefore = NumberedEmptyRests(*window);
            Play(*window, kind);
            if (kind.endsWith(QLatin1String("Calc")) && window->Schedule->Fresh()) {
                QVERIFY2(EmptyRests(*window) == emptyBefore,
                         qPrintable(recent.join(QLatin1Char(' ')) + QStringLiteral(" -> ") +
                                    Render(*window)));
            }
        }
        const QString shown = Render(*window);
        QVERIFY2(!shown.contains(QStringLiteral("view on")) &&
                     grid->model()->rowCount() == window->Table().LineCount(),
                 qPrintable(recent.join(QLatin1Char(' ')) + QStringLiteral(" -> ") + shown));

        const bool settled =
            grid->Editor() == nullptr && window->Table().State() == RowState::Browsing;
        if (!settled || random.bounded(15) != 0) {
            continue;
        }
        const int count = random.bounded(qMin(window->Schedule->History().index(), 12) + 1);
        QStringList seen{Shown(*window)};
        for (int step = 0; step < count; ++step) {
            Undo(*window);
            seen << Shown(*window);
        }
        for (int step = count - 1; step >= 0; --step) {
            Redo(*window);
            QVERIFY2(
                Shown(*window) == seen.at(step),
                qPrintable(recent.join(QLatin1Char(' ')) +
                           QStringLiteral("\n(event %5) %1 undos, redo to %2:\n  %3\nnot\n  %4")
                               .arg(count)
                               .arg(step)
                               .arg(Shown(*window), seen.at(step))
                               .arg(event)));
        }
        ++roundTrips;
    }
    QVERIFY(roundTrips > events / 100);
    QVERIFY(calculatedSheets > 0);
    QVERIFY(corrections > 0);
    QVERIFY(recorded > 0);
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::UndoTest)

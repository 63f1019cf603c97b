/*
 * Drives a real window through a brew day with QtTest and checks what the user gets back:
 * clipboard text, cell colours, tooltips, the card, the printed sheet and the balloon. A window
 * test builds a window, usually enters rests, plays a script of commands and key presses, then
 * compares the window's state with literal Russian text. A function ending in _data fills a table,
 * and the function of the same name runs once for each of its rows. With the default inputs,
 * calculating 52, 63 and 72 adds a last rest at 78 °C, so three rests entered give four lines of
 * results. The clipboard is shared by all the tests, so one that reads it first clears it or puts
 * known text there.
 */
#include "tests/ui/BrewDayTest.h"

#include "tests/common/CardInputs.h"
#include "tests/ui/ScheduleAsShown.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/app/VisualStyle.h"
#include "ui/grid/PauseCellDelegate.h"
#include "ui/grid/PauseGrid.h"
#include "ui/grid/PauseTableModel.h"
#include "ui/schedule/BrewCard.h"
#include "ui/window/BalloonHint.h"
#include "ui/window/UnworkableRests.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace quellmaro::test {

namespace {

const PauseTableModel& Model(const TForm2& window) {
    return *window.PauseModel;
}

// The foreground of the VD and TD cells of every line: "." plain, "w" warning, "s" stale.
QString Colours(const TForm2& window) {
    // One group of two characters per row, the groups joined by spaces, so "w. .." means two rows
    // with a warning in the first row's first cell. An invalid QVariant means the model sets no
    // colour of its own and the cell is plain. A colour that is neither of the two expected ones
    // gives "?", which makes the comparison fail instead of passing as plain.
    const PauseTableModel& model = Model(window);
    QStringList lines;
    for (int line = 0; line < model.rowCount(); ++line) {
        QString cells;
        for (const int column : {PauseTableModel::ColumnVD, PauseTableModel::ColumnTD}) {
            const QVariant colour = model.index(line, column).data(Qt::ForegroundRole);
            cells += !colour.isValid()                          ? '.'
                     : colour.value<QColor>() == WarningColor() ? 'w'
                     : colour.value<QColor>() == StaleColor()   ? 's'
                                                                : '?';
        }
        lines << cells;
    }
    return lines.join(QLatin1Char(' '));
}

// The result field shows staleness through its palette, not its text, so tests compare this colour
// with StaleColor() or with the colour read just after a calculation.
QColor Edit1Text(const TForm2& window) {
    return window.Edit1->palette().color(QPalette::Text);
}

// Reads every row the model counts, so a new row left behind by a command makes the list longer
// than expected and fails the comparison.
QStringList RestsShown(const TForm2& window) {
    QStringList rests;
    for (int line = 0; line < Model(window).rowCount(); ++line) {
        rests << Model(window).CellText(line, PauseTableModel::ColumnTP);
    }
    return rests;
}

} // namespace

// QtTest calls this before every test function, and for a test with data before every row, so the
// error check is set up again for each run.
void BrewDayTest::init() {
    FailOnUncaughtErrors();
}

// Values streamed into a row must follow the order and types of the columns added here, and QFETCH
// finds them by the column's name. A plain string literal is stored as a QString. The copied
// numbers are those of the worked schedule: rest 52, strike water of 8,1 litres at 60,6 °C,
// written with the row's decimal symbol.
void BrewDayTest::copyCell_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("copied");
    QTest::newRow("rest, comma") << ","
                                 << "C-Home"
                                 << "52";
    QTest::newRow("strike water, comma") << ","
                                         << "C-Home End"
                                         << "60,6";
    QTest::newRow("strike volume, full stop") << "."
                                              << "C-Home Right"
                                              << "8.1";
}

void BrewDayTest::copyCell() {
    QFETCH(QString, symbol);
    QFETCH(QString, keys);
    QFETCH(QString, copied);
    DialogRecorder dialogs;
    const auto window = MakeWindow(symbol);
    EnterRests(*window, {"52", "63", "72"});
    // The calculation comes first, since there is no water to copy before it. The keys of the row
    // then move the current cell: C-Home reaches the first rest, Right the cell beside it and End
    // the last cell of that row.
    Play(*window, QStringLiteral("Calc Grid ") + keys);
    QApplication::clipboard()->clear();
    QTest::keyClick(Grid(*window), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), copied);

    // The grid's right-click menu holds both copies, after undo and redo.
    QStringList menu;
    for (const QAction* action : Grid(*window)->actions()) {
        menu << action->text();
    }
    // The undo entry names the step it would take back, here the calculation just played. Nothing
    // has been undone yet, so the redo entry has no name after it. The comparison covers the order
    // of the entries too, so adding or moving a menu action means changing this list.
    QCOMPARE(menu,
             (QStringList{"Отменить: расчет", "Повторить", "Копировать", "Копировать расписание",
                          "Вставить расписание", "Печать…", "Ход варки…", "Заторник…"}));
}

// Each row gives the text on the clipboard, the way it is pasted, the key that then writes the
// row, and the one text expected both in the editor and in the stored cell. Enter and Down both
// write the row, the first by confirming it and the second by leaving it.
void BrewDayTest::pastedRestIsStored_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unit, ctrl+v, enter") << ","
                                         << "65,5 °C" << false << "Enter"
                                         << "65,5";
    QTest::newRow("trailing space, menu, enter") << ","
                                                 << "70 " << true << "Enter"
                                                 << "70";
    QTest::newRow("unit, menu, leaving the row") << ","
                                                 << "67 °C" << true << "Down"
                                                 << "67";
    // The decimal comma of the pasted text differs from the window's symbol, so it has to come out
    // as the window writes it: "65,5 °C" becomes "65.5".
    QTest::newRow("full stop locale, ctrl+v, leaving the row") << "."
                                                               << "65,5 °C" << false << "Down"
                                                               << "65.5";
    QTest::newRow("plain number") << ","
                                  << "65,5" << false << "Enter"
                                  << "65,5";
    QTest::newRow("a spreadsheet's rest and minutes") << ","
                                                      << "63,5 °C\t20 мин" << false << "Enter"
                                                      << "63,5";
    QTest::newRow("rest and minutes, menu") << ","
                                            << "72 15 мин" << true << "Enter"
                                            << "72";
    // The pasted sign is the typographic minus U+2212, while the expected one is the ASCII hyphen
    // that number text uses. The two look alike in many fonts, so take care when editing this row.
    QTest::newRow("minus sign") << ","
                                << "−5" << false << "Enter"
                                << "-5";
    QTest::newRow("full-width digits") << "."
                                       << "６５．５" << true << "Enter"
                                       << "65.5";
    // Text that is no one rest leaves the cell as it was, 52 selected.
    QTest::newRow("two lines refused") << ","
                                       << "52\n63" << false << "Enter"
                                       << "52";
    QTest::newRow("words first refused") << ","
                                         << "Шаг 1: 65 °C" << true << "Enter"
                                         << "52";
}

// What the editor shows once a paste has lost what it would not take is what the row
// stores, by either way of pasting and either way of writing.
void BrewDayTest::pastedRestIsStored() {
    QFETCH(QString, symbol);
    QFETCH(QString, pasted);
    QFETCH(bool, byMenu);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    DialogRecorder dialogs;
    const auto window = MakeWindow(symbol);
    EnterRests(*window, {"52", "63"});
    PauseGrid* grid = Grid(*window);
    Play(*window, QStringLiteral("Grid C-Home F2"));
    QVERIFY(grid->Editor() != nullptr);
    QApplication::clipboard()->setText(pasted);
    // The cell already holds 52. With all of it selected an accepted paste replaces it, where
    // otherwise the new text would be joined to the old. For the refused rows it also shows that a
    // refusal does not delete the selection.
    grid->Editor()->selectAll();
    if (byMenu) {
        // The editor's own right-click menu, and its paste entry in any language, named as
        // later Qt versions name it.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                  grid->Editor()->mapToGlobal(QPoint(2, 2)));
        // sendEvent delivers the event before it returns, so the event can live on the stack and
        // the menu is already the active popup on the next line.
        QApplication::sendEvent(grid->Editor(), &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste != nullptr);
        paste->trigger();
        menu->close();
    } else {
        QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
    }
    // Checked before the row is written, so a failure here points at the paste itself and a
    // failure in the last comparison at the storing of the row.
    QCOMPARE(grid->Editor()->text(), shown);
    Play(*window, written);
    QCOMPARE(dialogs.Texts(), QStringList());
    QCOMPARE(Model(*window).CellText(0, PauseTableModel::ColumnTP), shown);
}

void BrewDayTest::copySchedule_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("inHtml");
    // The water to heat follows from the pours on the card: the strike is 8,1 litres, and the
    // three later pours, all at 95 °C, are 3,2 + 4,3 + 5,2 = 12,7 litres.
    const QString worked =
        QString::fromUtf8(testing_support::kWorkedCard) +
        QStringLiteral("Нагреть: 8,1 л воды до 60,6 °C и 12,7 л воды до 95 °C\n");
    // Without fresh results the card lists the rests alone, with neither inputs nor water. The
    // fourth rest is still there because the earlier calculation put 78 °C into the table, and it
    // stays when the results go stale.
    const QString restsAlone = QStringLiteral("1. Пауза 52 °C\n2. Пауза 63 °C\n"
                                              "3. Пауза 72 °C\n4. Пауза 78 °C\n");
    QTest::newRow("calculated, comma") << ","
                                       << "Calc" << worked
                                       << QStringList{"<td>60,6</td>", "<th>V долива (л.)</th>",
                                                      "<td>0,4</td>", "Конечный V: 25 л"};
    // The empty text tells the test to skip comparing the plain text, so this row checks only that
    // the HTML uses the full stop.
    QTest::newRow("calculated, full stop")
        << "."
        << "Calc" << QString() << QStringList{"<td>8.1</td>", "<td>0.7 л/кг</td>"};
    QTest::newRow("before a calculation") << ","
                                          << ""
                                          << "1. Пауза 52 °C\n"
                                             "2. Пауза 63 °C\n"
                                             "3. Пауза 72 °C\n"
                                          << QStringList{"<th>tº паузы</th>", "<td>72</td>"};
    // A rest typed back where one was deleted has no water yet: the results are stale.
    QTest::newRow("a rest without water") << ","
                                          << "Calc Grid Down Remove Grid Ins '63' Enter Up"
                                          << restsAlone << QStringList{"<td>63</td>"};
    // The rest being typed is part of the schedule copied.
    QTest::newRow("a rest being typed")
        << ","
        << "Calc Grid C-Home '55'" << QString(restsAlone).replace("52", "55")
        << QStringList{"<td>55</td>"};
    // Moving down from the last row opens a new row. As nothing is typed into it, the results stay
    // fresh and the copy still has all its water and no fifth rest.
    QTest::newRow("an untouched new row")
        << ","
        << "Calc Grid C-End Down" << worked << QStringList{"<td>60,6</td>"};
}

void BrewDayTest::copySchedule() {
    QFETCH(QString, symbol);
    QFETCH(QString, script);
    QFETCH(QString, text);
    QFETCH(QStringList, inHtml);
    DialogRecorder dialogs;
    const auto window = MakeWindow(symbol);
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Grid ") + script);
    QApplication::clipboard()->clear();
    // The keys go to whichever widget has the focus and not to the grid by name, because the
    // script may end with a cell still being typed in.
    QTest::keyClick(Focused(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The order matters: a null pointer ends the check before the two calls through it. Both
    // formats must be offered, as a text editor takes the plain text and a spreadsheet can take
    // the HTML table.
    QVERIFY(data != nullptr && data->hasText() && data->hasHtml());
    if (!text.isEmpty()) {
        QCOMPARE(data->text(), text);
    }
    for (const QString& part : inHtml) {
        QVERIFY2(data->html().contains(part), qPrintable(part));
    }
    // Ties the water columns to the state of the schedule in both directions: they must be there
    // when the results are fresh and absent when there are none or they are stale. The warnings
    // column must be missing in every row, since none of these schedules has a warning.
    QCOMPARE(data->html().contains(QStringLiteral("V долива")), window->Schedule->Fresh());
    QVERIFY(!data->html().contains(QStringLiteral("Предупреждения")));
}

void BrewDayTest::copyScheduleFromAnywhere_data() {
    // The rows come from a shared helper. The test fetches `focus`, the name of the widget to look
    // up, and `reaches`, whether the shortcut gets through from there, so the helper has to supply
    // both columns under these names.
    AddShortcutPlaces();
}

// Ctrl+Shift+C copies the schedule wherever the focus is, but an input field refuses the
// combination with its balloon and stays as it was.
void BrewDayTest::copyScheduleFromAnywhere() {
    QFETCH(QString, focus);
    QFETCH(bool, reaches);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Calc"));
    auto* target = Find<QWidget>(*window, focus.toLatin1().constData());
    target->setFocus();
    const QString before = window->LabeledEdit1->text();
    // Known text, so that a shortcut that does nothing leaves something that cannot be mistaken
    // for a copied schedule. One flag then decides both outcomes: either the card is on the
    // clipboard and no balloon is waiting, or the balloon waits and the card was not copied.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied.contains(QStringLiteral("4. Пауза 78 °C: долить 5,2 л воды 95 °C")), reaches);
    QCOMPARE(window->BalloonHint1->Phase() == BalloonPhase::Waiting, !reaches);
    QCOMPARE(window->LabeledEdit1->text(), before);
}

void BrewDayTest::cardCarriesWarnings() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    // Water at 70 °C is colder than the rests at 72 and 78. The last step takes 37,5 litres of a
    // 25 litre mash, which leaves 25 − 37,5 = −12,5 for what comes before, so the third rest gets
    // a pour of -7 litres. That rest has both faults, which lets the test check how two sentences
    // are put together: on indented lines in the plain text, and with a line break inside one cell
    // in the HTML.
    window->LabeledEdit7->setText(QStringLiteral("70"));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Calc"));
    const BrewCard card = window->ScheduleCard();
    const QString volume = QStringLiteral(
        "Объем долива не больше нуля: пауза ниже предыдущей или конечный объем мал для засыпи.");
    const QString cold = QStringLiteral("Вода долива не горячее паузы, которую она должна дать.");
    QVERIFY2(card.PlainText().contains(
                 QStringLiteral("3. Пауза 72 °C: долить -7 л воды 70 °C\n    ") + volume +
                 QStringLiteral("\n    ") + cold + QStringLiteral("\n4. Пауза 78 °C")),
             qPrintable(card.PlainText()));
    const QString html = card.Html();
    QVERIFY(html.contains(QStringLiteral("<th>Предупреждения</th>")));
    QVERIFY2(html.contains(QStringLiteral("<td style=\"color:#ffb040\">") + volume +
                           QStringLiteral("<br>") + cold + QStringLiteral("</td>")),
             qPrintable(html));
}

// A last rest above the field's final temperature is where the mash ends: the row says so
// in amber, and the card keeps the field as entered with the reason under the rest, so that
// the card pasted back and calculated again says the same.
void BrewDayTest::finalTemperatureOverruled() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Calc"));
    // The first calculation has already stored a rest at 78 °C. Lowering the field to 76 leaves
    // that rest above it, and the second calculation must keep 78 as the end of the mash without
    // adding another rest.
    window->LabeledEdit4->setText(QStringLiteral("76"));
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(dialogs.Texts(), QStringList());
    const QString reason = QStringLiteral(
        "Последняя пауза выше конечной tº затора (76 °C): затор доводится до 78 °C.");
    const QModelIndex last = Model(*window).index(3, PauseTableModel::ColumnTP);
    QCOMPARE(last.data(Qt::ToolTipRole).toString(), reason);
    QCOMPARE(last.data(Qt::ForegroundRole).value<QColor>(), WarningColor());
    // The amber sits on the rest's own cell, which Colours() does not read, so all its groups stay
    // plain and no pour is marked as wrong.
    QCOMPARE(Colours(*window), QStringLiteral(".. .. .. .."));
    const QString text = window->ScheduleCard().PlainText();
    QVERIFY2(text.contains(QStringLiteral("Конечная tº затора: 76 °C\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("4. Пауза 78 °C: долить 5,2 л воды 95 °C\n    ") +
                           reason + QLatin1Char('\n')),
             qPrintable(text));
}

namespace {

// The pixels of one cell as the grid paints it.
QImage CellPixels(PauseGrid& grid, int line, int column) {
    // Repaints at once instead of waiting for the event loop, so that the picture shows the
    // colours of the latest change. Only the cell's rectangle is grabbed, which keeps the text of
    // neighbouring cells out of the count.
    grid.viewport()->repaint();
    return grid.viewport()->grab(grid.visualRect(grid.model()->index(line, column))).toImage();
}

// Pixels of the text drawn in a warm colour (amber), in a light grey, and in white.
struct TextPixels {
    int warm = 0;
    int grey = 0;
    int white = 0;
};

// Sorts pixels by simple thresholds, as smoothed text has few pixels of its exact colour. An amber
// such as #ffb040 has red 255 and blue 64, a difference of 191, well over 80. White is tested
// before grey because it too has three equal channels. Grey has to be clearly lighter than the
// highlight, so that the highlighted background is not counted as text. Pixels that fit no class
// are ignored.
TextPixels Classify(const QImage& image, const QColor& highlight) {
    TextPixels pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() - c.blue() > 80) {
                ++pixels.warm;
            } else if (c.lightness() > 240) {
                ++pixels.white;
            } else if (c.red() == c.green() && c.green() == c.blue() &&
                       c.lightness() > highlight.lightness() + 40) {
                ++pixels.grey;
            }
        }
    }
    return pixels;
}

} // namespace

// The current cell keeps the highlight, and its text the amber or grey that it has
// elsewhere, readable against the highlight.
void BrewDayTest::currentCellKeepsItsWarningAndStaleColours() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    window->LabeledEdit5->setText(QStringLiteral("5")); // too small: the strike volume is -1,7
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Calc Grid C-Home Right"));
    PauseGrid* grid = Grid(*window);
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, PauseTableModel::ColumnVD));
    const TextPixels warned = Classify(CellPixels(*grid, 0, PauseTableModel::ColumnVD), highlight);
    // A handful of pixels is enough to show that text was drawn in amber. No white at all means
    // that the text did not switch to the usual colour for selected text.
    QVERIFY2(warned.warm > 5 && warned.white == 0,
             qPrintable(QStringLiteral("%1 warm, %2 white").arg(warned.warm).arg(warned.white)));

    // Typing in an input field makes the results stale, and going back to the grid leaves the same
    // cell current. Its volume is still negative, yet no warm pixel may remain: grey for stale
    // replaces the amber.
    Play(*window, QStringLiteral("Leave '1' Grid"));
    QVERIFY(window->Schedule->Stale());
    const TextPixels stale = Classify(CellPixels(*grid, 0, PauseTableModel::ColumnVD), highlight);
    QVERIFY2(stale.grey > 5 && stale.white == 0 && stale.warm == 0,
             qPrintable(QStringLiteral("%1 grey, %2 white").arg(stale.grey).arg(stale.white)));
}

// A number too long for its cell keeps its exponent in sight, and its tooltip has it whole.
void BrewDayTest::longNumbersKeepTheirExponent() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    window->LabeledEdit1->setText(QStringLiteral("123456789012345678901234567890"));
    EnterRests(*window, {"1,2345678901234567E28", "63"});
    Play(*window, QStringLiteral("Calc"));
    PauseGrid* grid = Grid(*window);
    // The cast is unchecked and relies on the grid having a PauseCellDelegate installed. The
    // delegate is asked directly for its text and tooltip, with the option carrying the viewport's
    // settings and the cell's rectangle, as what fits depends on them.
    auto* delegate = static_cast<PauseCellDelegate*>(grid->itemDelegate());
    const auto cell = [&](int line, int column) {
        const QModelIndex index = grid->model()->index(line, column);
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.rect = grid->visualRect(index);
        option.widget = grid;
        return std::pair(delegate->ShownText(index, option), delegate->ToolTip(index, option));
    };
    // The middle is cut out, not the end: without "E28" the cell would read as a number near one.
    // The rest was typed with 17 digits and the tooltip has it as stored text with 15, so
    // 1,2345678901234567 is rounded up to 1,23456789012346.
    const auto [rest, restTip] = cell(0, PauseTableModel::ColumnTP);
    QVERIFY2(rest.startsWith(QStringLiteral("1,23")) && rest.endsWith(QStringLiteral("…E28")),
             qPrintable(rest));
    // The row's warning stays, the whole number under it.
    QVERIFY2(restTip.startsWith(Model(*window).WarningText(0) + QLatin1Char('\n')) &&
                 restTip.endsWith(QStringLiteral("\n1,23456789012346E28")),
             qPrintable(restTip));
    const auto [volume, volumeTip] = cell(0, PauseTableModel::ColumnVD);
    QVERIFY2(volume.startsWith(QLatin1Char('-')) && volume.contains(QStringLiteral("…E")),
             qPrintable(volume));
    QVERIFY2(volumeTip.endsWith(Model(*window).CellText(0, PauseTableModel::ColumnVD)),
             qPrintable(volumeTip));
    // A number that fits is shown whole, with no tooltip of its own.
    const auto [small, smallTip] = cell(1, PauseTableModel::ColumnTP);
    QCOMPARE(small, QStringLiteral("63"));
    QCOMPARE(smallTip, Model(*window).WarningText(1));
}

// The `colours` column is in the notation of Colours(), one group for each row including the added
// rest at 78 °C, and `tooltips` has one entry for each of the same rows. An empty `balloon` means
// that nothing may be said.
void BrewDayTest::warnings_data() {
    QTest::addColumn<QStringList>("rests");
    QTest::addColumn<QString>("waterTemperature");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QStringList>("tooltips");
    QTest::addColumn<QString>("balloon"); // said at the grid after the calculation
    const QString details = QStringLiteral(": подробности в подсказке строки");
    QTest::newRow("sound") << QStringList{"52", "63", "72"} << "95"
                           << ".. .. .. .." << QStringList{"", "", "", ""} << QString();
    QTest::newRow("falling rest")
        << QStringList{"52", "45", "72"} << "95"
        << ".. w. .. .."
        << QStringList{"",
                       "Объем долива не больше нуля: пауза ниже предыдущей или конечный "
                       "объем мал для засыпи.",
                       "", ""}
        << QStringLiteral("Пауза 2 не получится") + details;
    // The first row stays plain because the temperature of the strike water is worked out, not
    // taken from the field. The rest at 63 and the added one at 78 both use water at 105 °C, hence
    // rows 2 and 3.
    QTest::newRow("water above boiling") << QStringList{"52", "63"} << "105"
                                         << ".. .w .w"
                                         << QStringList{"", "Вода горячее кипятка (выше 100 °C).",
                                                        "Вода горячее кипятка (выше 100 °C)."}
                                         << QStringLiteral("Паузы 2 и 3 не получатся") + details;
    // Backwards from 25 litres with water at 70: the step to 78 takes 37.5 litres, which
    // leaves too little for every addition before it.
    const QString volume = QStringLiteral(
        "Объем долива не больше нуля: пауза ниже предыдущей или конечный объем мал для засыпи.");
    const QString cold = QStringLiteral("Вода долива не горячее паузы, которую она должна дать.");
    // Only the last pour is positive, so row 4 has just the sentence about cold water. Row 3 has
    // both, as 70 is also below its 72. Rows 1 and 2 are at 52 and 63, below the water's 70, and
    // have only the sentence about volume.
    QTest::newRow("water not hotter than its rest")
        << QStringList{"52", "63", "72"} << "70"
        << "w. w. ww .w" << QStringList{volume, volume, volume + QLatin1Char('\n') + cold, cold}
        << QStringLiteral("Паузы 1, 2, 3 и 4 не получатся") + details;
}

void BrewDayTest::warnings() {
    QFETCH(QStringList, rests);
    QFETCH(QString, waterTemperature);
    QFETCH(QString, colours);
    QFETCH(QStringList, tooltips);
    QFETCH(QString, balloon);
    DialogRecorder dialogs;
    const AlertsHeard alerts;
    const auto window = MakeWindow(QStringLiteral(","));
    window->LabeledEdit7->setText(waterTemperature);
    EnterRests(*window, rests);
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(dialogs.Texts(), QStringList());
    QCOMPARE(Colours(*window), colours);
    QStringList shown;
    for (int line = 0; line < Model(*window).rowCount(); ++line) {
        const QModelIndex cell = Model(*window).index(line, PauseTableModel::ColumnTP);
        shown << cell.data(Qt::ToolTipRole).toString();
        // The accessible description must equal the tooltip, so that a screen reader gets the same
        // reason as someone who points at the row.
        QCOMPARE(cell.data(Qt::AccessibleDescriptionRole), cell.data(Qt::ToolTipRole));
    }
    QCOMPARE(shown, tooltips);

    // The rows that cannot work are named aloud, in the balloon at the grid.
    const BalloonHint& hint = *window->BalloonHint1;
    if (balloon.isEmpty()) {
        QCOMPARE(hint.Phase(), BalloonPhase::Hidden);
        QCOMPARE(alerts.Texts(), QStringList());
        return;
    }
    QCOMPARE(hint.Description(), balloon);
    // The balloon does not show at once: after the calculation it is waiting, and the alert is
    // heard only later. The test therefore polls for up to two seconds instead of comparing
    // straight away.
    QCOMPARE(hint.Phase(), BalloonPhase::Waiting);
    const PauseGrid* grid = Grid(*window);
    QVERIFY(QRect(grid->mapToGlobal(QPoint()), grid->size()).contains(hint.Target()));
    QTRY_COMPARE_WITH_TIMEOUT(alerts.Texts(),
                              QStringList{QStringLiteral("BalloonHint1: ") + balloon}, 2000);
    QVERIFY(hint.isVisible());
}

void BrewDayTest::staleAfterEachKindOfChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("stale");
    QTest::newRow("input field") << "Leave '1'" << true;
    QTest::newRow("mode") << "Mode2" << true;
    QTest::newRow("a rest's temperature") << "Grid C-Home '50' Enter Down" << true;
    QTest::newRow("added row") << "Add Grid '80' Enter" << true;
    QTest::newRow("inserted row") << "Grid C-Home Ins '50' Enter" << true;
    QTest::newRow("deleted row") << "Grid C-Home Remove" << true;
    QTest::newRow("a rest deleted and typed back")
        << "Grid Down Remove Grid Ins '63' Enter Up" << true;
    // Nothing the results depend on: moving about, opening a cell and leaving it as it was,
    // or typing a rest's own value over it.
    QTest::newRow("moving and looking") << "Grid C-End C-Home F2 Esc Esc Tab" << false;
    QTest::newRow("a rest retyped as it was") << "Grid C-Home F2 '52' Enter Down" << false;
    // A new row nothing was written into is no rest yet.
    QTest::newRow("untouched new rows") << "Add Grid C-Home Ins" << false;
}

void BrewDayTest::staleAfterEachKindOfChange() {
    QFETCH(QString, change);
    QFETCH(bool, stale);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Calc"));
    // Taken from the fresh result and not written as a constant, because the normal text colour
    // belongs to the palette in use. The stale colour is compared with StaleColor(), and the
    // return to fresh with this one.
    const QColor freshText = Edit1Text(*window);
    QCOMPARE(Colours(*window), QStringLiteral(".. .. .. .."));

    Play(*window, change);
    QCOMPARE(window->Schedule->Stale(), stale);
    if (stale) {
        // Only the first two rows are compared because the changes leave different numbers of
        // rows: after the calculation there are four, a deletion leaves three and an addition
        // makes five.
        QVERIFY(Colours(*window).startsWith(QStringLiteral("ss ss")));
        QCOMPARE(Edit1Text(*window), StaleColor());
        // The rests are what the user typed: they never grey.
        for (int line = 0; line < Model(*window).rowCount(); ++line) {
            QCOMPARE(Model(*window).index(line, PauseTableModel::ColumnTP).data(Qt::ForegroundRole),
                     QVariant());
        }
    } else {
        QVERIFY(!Colours(*window).contains(QLatin1Char('s')));
        QCOMPARE(Edit1Text(*window), freshText);
    }
    QCOMPARE(window->Edit1->text(), QStringLiteral("25")); // the value itself stays

    // The next calculation makes everything fresh again.
    Play(*window, QStringLiteral("Calc"));
    QVERIFY(!window->Schedule->Stale());
    QVERIFY(!Colours(*window).contains(QLatin1Char('s')));
    QCOMPARE(Edit1Text(*window), freshText);
}

// `shown` is the grid after the whole script, so it has the added 78 wherever a calculation
// succeeds. `result` is the final volume, empty where nothing was calculated, and `messages` lists
// the dialogs expected, which only the empty grid raises.
void BrewDayTest::plusRightBeforeACommand_data() {
    QTest::addColumn<QStringList>("rests");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("shown"); // the rests the grid shows after it
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("messages");
    const QStringList worked{"52", "63", "72", "78"};
    const QString noRest =
        QStringLiteral("Нет ни одной паузы, введите данные и повторите рассчет.");
    QTest::newRow("plus, calculate")
        << QStringList{"52", "63", "72"} << "Add Calc" << worked << "25" << QStringList{};
    QTest::newRow("plus, mode switch, calculate")
        << QStringList{"52", "63", "72"} << "Add Mode2 Calc" << worked << "32,8" << QStringList{};
    QTest::newRow("plus, heat balance box, calculate")
        << QStringList{"52", "63", "72"} << "Add Heat Calc" << worked << "25" << QStringList{};
    QTest::newRow("plus on an empty grid, calculate")
        << QStringList{} << "Add Calc" << QStringList{} << "" << QStringList{noRest};
    QTest::newRow("plus, copy") << QStringList{"52", "63"} << "Add C-S-C" << QStringList{"52", "63"}
                                << "" << QStringList{};
    QTest::newRow("plus, paste a column") << QStringList{"52", "63"} << "Add C-V"
                                          << QStringList{"52", "63", "80"} << "" << QStringList{};
    QTest::newRow("plus in the grid, calculate")
        << QStringList{"52", "63", "72"} << "Grid C-End Down Calc" << worked << "25"
        << QStringList{};
}

// A new row nothing was typed into is no rest, whatever the command that follows "+": it is
// never calculated as a rest at 0 °C.
void BrewDayTest::plusRightBeforeACommand() {
    QFETCH(QStringList, rests);
    QFETCH(QString, script);
    QFETCH(QStringList, shown);
    QFETCH(QString, result);
    QFETCH(QStringList, messages);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, rests);
    // Set for every row although only the one that pastes uses it. In the row that copies, the
    // card has to replace it, and the two lines expected there show that the empty row did not
    // become a third rest.
    QApplication::clipboard()->setText(QStringLiteral("80"));
    Play(*window, script);
    QCOMPARE(dialogs.Texts(), messages);
    QCOMPARE(RestsShown(*window), shown);
    QCOMPARE(window->Edit1->text(), result);
    if (script.endsWith(QLatin1String("C-S-C"))) {
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("1. Пауза 52 °C\n2. Пауза 63 °C\n"));
    }
}

// The balloon about a calculation's results goes with them: undone before it shows, it never
// shows; a field's refusal since asked for stays.
void BrewDayTest::balloonGoesWithItsResults() {
    DialogRecorder dialogs;
    const AlertsHeard alerts;
    const auto window = MakeWindow(QStringLiteral(","));
    const BalloonHint& hint = *window->BalloonHint1;
    EnterRests(*window, {"52", "45", "72"});
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(hint.Phase(), BalloonPhase::Waiting);
    Play(*window, QStringLiteral("C-Z"));
    QCOMPARE(hint.Phase(), BalloonPhase::Hidden);
    // Gives a balloon that was still pending time to come up in spite of the undo. The empty list
    // of alerts afterwards shows that it was not announced in the meantime either.
    QTest::qWait(700);
    QCOMPARE(hint.Phase(), BalloonPhase::Hidden);
    QCOMPARE(alerts.Texts(), QStringList());

    // "+" adds a row nothing was typed into, which changes no result: the balloon stays.
    Play(*window, QStringLiteral("Calc Add"));
    QVERIFY(window->Schedule->Fresh());
    QCOMPARE(hint.Phase(), BalloonPhase::Waiting);
    QTRY_COMPARE_WITH_TIMEOUT(hint.Phase(), BalloonPhase::Visible, 2000);
    Play(*window, QStringLiteral("C-Z"));

    // Shown, it goes once the results go stale.
    Play(*window, QStringLiteral("Calc"));
    QTRY_COMPARE_WITH_TIMEOUT(hint.Phase(), BalloonPhase::Visible, 2000);
    Play(*window, QStringLiteral("Grid C-Home '50' Enter Down"));
    QVERIFY(window->Schedule->Stale());
    QCOMPARE(hint.Phase(), BalloonPhase::Hidden);

    // A field's balloon is not the results', and stays through their change.
    Play(*window, QStringLiteral("Calc"));
    // A letter typed into a number field is refused, and the refusal takes over the same balloon.
    // Its text is kept so that the check after the undo can tell it from a balloon about rests.
    Play(*window, QStringLiteral("@LabeledEdit7 'x'"));
    const QString refusal = hint.Description();
    QVERIFY(refusal.startsWith(QStringLiteral("Здесь можно ввести только цифры")));
    Play(*window, QStringLiteral("Grid C-Z"));
    QVERIFY(!window->Schedule->Fresh());
    QCOMPARE(hint.Description(), refusal);
    QVERIFY(hint.Phase() != BalloonPhase::Hidden);
}

void BrewDayTest::balloonNamesFiveRows_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("sentence");
    const QString details = QStringLiteral(" не получатся: подробности в подсказке строки");
    // Five rows are all named, with "и" before the last. From the sixth on the rest are only
    // counted: for 1, 2, 3, 4, 5 and 9 the row 9 becomes "еще 1", and a thousand rows leave 1000 −
    // 5 = 995.
    QTest::newRow("five") << QList<int>{2, 3, 4, 5, 6}
                          << QStringLiteral("Паузы 2, 3, 4, 5 и 6") + details;
    QTest::newRow("six") << QList<int>{1, 2, 3, 4, 5, 9}
                         << QStringLiteral("Паузы 1, 2, 3, 4, 5 и еще 1") + details;
    QList<int> thousand;
    for (int row = 1; row <= 1000; ++row) {
        thousand << row;
    }
    QTest::newRow("a thousand") << thousand
                                << QStringLiteral("Паузы 1, 2, 3, 4, 5 и еще 995") + details;
}

// A long schedule of rests that cannot work names the first five and counts the others.
void BrewDayTest::balloonNamesFiveRows() {
    QFETCH(QList<int>, rows);
    QFETCH(QString, sentence);
    QCOMPARE(UnworkableRests::Sentence(rows), sentence);
}

// Shown, the balloon of a long schedule stays within the window's width.
void BrewDayTest::balloonOfALongScheduleFitsTheWindow() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    QStringList falling; // each rest below the one before
    // From 79 down to 40 there are 40 rests. Each but the first is lower than the one before it,
    // so 39 fail: rows 2 to 6 are named and 39 − 5 = 34 are counted.
    for (int rest = 79; rest >= 40; --rest) {
        falling << QString::number(rest);
    }
    EnterRests(*window, falling);
    Play(*window, QStringLiteral("Calc"));
    const BalloonHint& hint = *window->BalloonHint1;
    QCOMPARE(hint.Description(),
             QStringLiteral(
                 "Паузы 2, 3, 4, 5, 6 и еще 34 не получатся: подробности в подсказке строки"));
    QTRY_VERIFY_WITH_TIMEOUT(hint.isVisible(), 2000);
    QVERIFY2(hint.width() <= window->width(), qPrintable(QString::number(hint.width())));
}

// A pour of no water or less cannot be heated: the card and the sheet leave the water to heat
// out, and the warnings under the rests say why.
void BrewDayTest::noWaterToHeatWithANegativePour() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    // The rest at 36 is below the 52 before it, so its pour is not positive. The schedule still
    // counts as calculated, which separates this case from a card that has no results at all.
    EnterRests(*window, {"52", "36", "72"});
    Play(*window, QStringLiteral("Calc"));
    const BrewCard card = window->ScheduleCard();
    QVERIFY(card.Calculated());
    QVERIFY2(!card.PlainText().contains(QStringLiteral("Нагреть")), qPrintable(card.PlainText()));
    QVERIFY(!card.Html().contains(QStringLiteral("Нагреть")));
    QVERIFY(card.PlainText().contains(QStringLiteral("Объем долива не больше нуля")));
    // The folder is deleted with this object, so it has to outlive the printing and the reading of
    // the sheet.
    const QTemporaryDir folder;
    const QStringList sheet = PrintedSheetLines(*window, folder.path());
    QVERIFY(sheet.filter(QStringLiteral("Нагреть")).isEmpty());
    // Finding the final volume shows that the sheet was printed and read with its results.
    // Otherwise an empty sheet would pass the check above it.
    QVERIFY(!sheet.filter(QStringLiteral("Конечный V")).isEmpty());

    // Typed back in order, the water to heat is there again.
    Play(*window, QStringLiteral("Grid C-Home Down F2 '63' Enter Up Calc"));
    QVERIFY(window->ScheduleCard().PlainText().contains(QStringLiteral("Нагреть: ")));
}

} // namespace quellmaro::test

// Stands outside the namespace, so the class is named in full.
QUELLMARO_TEST_MAIN(quellmaro::test::BrewDayTest)

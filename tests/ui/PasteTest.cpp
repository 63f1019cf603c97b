/*
 * Pastes text into the schedule grid through the clipboard and Ctrl+V, then checks what became of
 * the grid, the input fields, the mode, the results and the undo history. Each test builds its own
 * window and starts recording dialogs before it does so. The clipboard belongs to the whole
 * application, so it is set anew before every paste.
 */
#include "tests/ui/PasteTest.h"

#include "calc/NumberText.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/grid/PauseGrid.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>

namespace quellmaro::test {

namespace {

// The key goes to the grid itself, so it does not matter which control had the focus before. The
// event loop runs before the return, so that callers check the state after queued events.
void PasteInGrid(const TForm2& window, const QString& text) {
    QApplication::clipboard()->setText(text);
    Grid(window)->setFocus();
    QTest::keyClick(Grid(window), Qt::Key_V, Qt::ControlModifier);
    SpinEventLoop();
}

// Input lines, a blank line, numbered rests and a total, with an indented warning among the rests
// that the paste has to step over. The volumes add up: 14 + 9,2 + 8,2 l of water and 5 kg at 0,8
// l/kg make 35,4 l.
const QString kWorkedCard = QStringLiteral("Масса солода, кг.: 5\n"
                                           "tº солода: 20 °C\n"
                                           "tº долив. воды: 90 °C\n"
                                           "Конечная tº затора: 77 °C\n"
                                           "Коэф. V помола: 0,8 л/кг\n"
                                           "Относ. теплоемкость солода: 0,38\n"
                                           "Объем первого долива, л.: 14\n"
                                           "Тип расчета: По V первого долива\n"
                                           "\n"
                                           "1. Пауза 50 °C: залить 14 л воды 59,4 °C\n"
                                           "2. Пауза 66,5 °C: долить 9,2 л воды 90 °C\n"
                                           "    Вода горячее кипятка (выше 100 °C).\n"
                                           "3. Пауза 77 °C: долить 8,2 л воды 90 °C\n"
                                           "Конечный V: 35,4 л\n");

} // namespace

void PasteTest::init() {
    FailOnUncaughtErrors();
}

// "rests" are entered before the paste; the other columns after "text" are what must stand
// afterwards. Bare numbers are added below the rests already there, while numbered rest lines
// replace them, with or without the input lines above.
void PasteTest::pastes_data() {
    QTest::addColumn<QStringList>("rests");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("message");
    // The eight fields in order and the mode number, as they stand when a paste leaves the inputs
    // alone.
    const QString defaults = QStringLiteral("6 0,4 23 78 25 12 95 0,7 mode 1");
    QTest::newRow("column into an empty grid") << QStringList{} << "52\n63,5 °C\n72\t15 мин\n"
                                               << "[3] 1=52 2=63,5 3>0=72" << defaults << "";
    // After the last rest, as "+" adds, wherever the current row is.
    QTest::newRow("column after the last rest, either mark, blank lines")
        << QStringList{"40", "78"} << "\n57.5\n\r\n65,5\n"
        << "[4] 1=40 2=78 3=57,5 4>0=65,5" << defaults << "";
    // The 40 is gone, not kept above the new rests. The fifth field stays at 25, because the card
    // has no line for it.
    QTest::newRow("a whole card") << QStringList{"40"} << kWorkedCard << "[3] 1>0=50 2=66,5 3=77"
                                  << "5 0,38 20 77 25 14 90 0,8 mode 2"
                                  << "";
    QTest::newRow("the rests alone, as copied before a calculation")
        << QStringList{"40"} << "1. Пауза 52 °C\n2. Пауза 63 °C\n"
        << "[2] 1>0=52 2=63" << defaults << "";
    // The first line is readable and would make the mass 5, yet the field must stay at 6: one bad
    // line refuses the whole text.
    QTest::newRow("a card cut in a line")
        << QStringList{"40"} << "Масса солода, кг.: 5\ntº сол"
        << "[1] 1>0=40" << defaults << "Не удалось прочитать расписание: строка 2 «tº сол».";
    QTest::newRow("no number at all")
        << QStringList{"40"} << "пиво\nещё пиво"
        << "[1] 1>0=40" << defaults << "Не удалось прочитать расписание: строка 1 «пиво».";
    QTest::newRow("nothing") << QStringList{"40"} << ""
                             << "[1] 1>0=40" << defaults << "В буфере обмена нет ни одной паузы.";
}

// What each pasted text gives: the grid, the inputs and the mode, or a message naming the
// first line that could not be read and nothing changed.
void PasteTest::pastes() {
    QFETCH(QStringList, rests);
    QFETCH(QString, text);
    QFETCH(QString, grid);
    QFETCH(QString, inputs);
    QFETCH(QString, message);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, rests);
    Play(*window, QStringLiteral("Grid C-End"));
    // Counted after the setup, so that the steps made by entering the rests are left out of the
    // comparison.
    const int steps = window->Schedule->History().count();
    PasteInGrid(*window, text);
    QCOMPARE(Render(*window), grid);
    QStringList fields;
    for (const QLineEdit* field :
         {window->LabeledEdit1, window->LabeledEdit2, window->LabeledEdit3, window->LabeledEdit4,
          window->LabeledEdit5, window->LabeledEdit6, window->LabeledEdit7, window->LabeledEdit8}) {
        fields << field->text();
    }
    QCOMPARE(fields.join(QLatin1Char(' ')) + QStringLiteral(" mode %1").arg(int(window->Mode())),
             inputs);
    // The whole list is compared, so a second dialog fails the test as surely as a missing one.
    QCOMPARE(dialogs.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // A paste is one step, and a refused one none.
    QCOMPARE(window->Schedule->History().count(), steps + (message.isEmpty() ? 1 : 0));
}

void PasteTest::cardRoundTrip_data() {
    QTest::addColumn<QString>("symbol");
    QTest::newRow("comma") << ",";
    QTest::newRow("full stop") << ".";
    // Any one character a locale may give: the card is read back with it too.
    QTest::newRow("apostrophe") << "'";
    QTest::newRow("arabic decimal separator") << "٫";
}

// For random schedules: the card copied, the grid cleared, the card pasted and calculated
// again gives the same card; and one undo gives back the schedule before the paste.
void PasteTest::cardRoundTrip() {
    QFETCH(QString, symbol);
    DialogRecorder dialogs;
    const auto window = MakeWindow(symbol);
    const char32_t separator = window->DecimalSeparator();
    // The seed comes from the symbol, not from the clock, so each row draws its own sequence and
    // does not change it from one run to the next.
    QRandomGenerator random(qHash(symbol));
    // The range bounds only the whole part, both ends included; the decimals are added on top. So
    // number(3, 9, 1) may draw 5 and then 4 for 5,4, and can reach 9,9, while number(0, 0, 2)
    // gives 0 to 0,99.
    const auto number = [&](int low, int high, int decimals) {
        double value = low + random.bounded(high - low + 1);
        for (int place = 0; place < decimals; ++place) {
            value += random.bounded(10) * std::pow(10.0, -(place + 1));
        }
        return NumberToText(value, separator);
    };
    for (int round = 0; round < 40; ++round) {
        window->LabeledEdit1->setText(number(3, 9, 1));
        window->LabeledEdit2->setText(number(0, 0, 2));
        window->LabeledEdit3->setText(number(10, 30, 0));
        window->LabeledEdit4->setText(number(70, 80, 0));
        window->LabeledEdit5->setText(number(20, 40, 1));
        window->LabeledEdit6->setText(number(8, 20, 1));
        window->LabeledEdit7->setText(number(85, 99, 0));
        window->LabeledEdit8->setText(number(0, 0, 2));
        Play(*window, random.bounded(2) == 0 ? QStringLiteral("Mode1") : QStringLiteral("Mode2"));
        QStringList rests;
        // One to twelve rests, each whole or with one decimal, in no order and possibly repeated.
        for (int rest = 1 + random.bounded(12); rest > 0; --rest) {
            rests << number(35, 79, random.bounded(2));
        }
        Play(*window, QStringLiteral("Clear"));
        EnterRests(*window, rests);
        Play(*window, QStringLiteral("Calc"));
        const QString card = window->ScheduleCard().PlainText();

        Play(*window, QStringLiteral("Clear"));
        // The mass drawn above is never below 3, so 1 always differs from the card's. The cards
        // can match again only if the paste writes this field, and in the rounds played in Mode2
        // it must switch the mode back too.
        window->LabeledEdit1->setText(QStringLiteral("1"));
        Play(*window, QStringLiteral("Mode1"));
        PasteInGrid(*window, card);
        Play(*window, QStringLiteral("Calc"));
        QCOMPARE(window->ScheduleCard().PlainText(), card);

        // Two presses take back the calculation and the paste and stop there: the empty grid, the
        // mass of 1 and the mode set just before the paste must all return.
        Play(*window, QStringLiteral("C-Z C-Z"));
        QCOMPARE(Render(*window), QStringLiteral("[]"));
        QCOMPARE(window->LabeledEdit1->text(), QStringLiteral("1"));
        QCOMPARE(window->Mode(), CalculationMode::ByFinalVolume);
        QCOMPARE(window->Edit1->text(), QString());
    }
    QCOMPARE(dialogs.Texts(), QStringList());
}

// A pasted card's rests are not what the results were calculated from: none are left, not
// even stale ones, until the next calculation.
void PasteTest::pastedCardLeavesNoResults() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    // The same rests and mass as in the card, so the results must go even though the paste leaves
    // the rests as they were.
    EnterRests(*window, {"50", "66,5", "77"});
    window->LabeledEdit1->setText(QStringLiteral("5"));
    Play(*window, QStringLiteral("Calc"));
    // Without results at this point the null check after the paste would prove nothing.
    QVERIFY(window->Schedule->Results() != nullptr);
    PasteInGrid(*window, kWorkedCard);
    QCOMPARE(window->Schedule->Results(), nullptr);
    QCOMPARE(window->Edit1->text(), QString());
    QCOMPARE(Render(*window), QStringLiteral("[3] 1>0=50 2=66,5 3=77"));
}

// The shared rows must provide the columns "focus", a widget's name, and "reaches", whether the
// shortcut gets through from there.
void PasteTest::keys_data() {
    AddShortcutPlaces();
}

// Ctrl+V pastes a schedule from the grid, the buttons and the switches; an input field
// refuses it with the balloon, and an open cell editor pastes into itself.
void PasteTest::keys() {
    QFETCH(QString, focus);
    QFETCH(bool, reaches);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    QApplication::clipboard()->setText(QStringLiteral("52\n63"));
    auto* target = Find<QWidget>(*window, qPrintable(focus));
    target->setFocus();
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    SpinEventLoop();
    QCOMPARE(window->Table().RowCount(), reaches ? 2 : 0);
    // The balloon must be waiting exactly when the paste was refused, and must not show up after
    // one that worked.
    QCOMPARE(window->BalloonHint1->Phase() == BalloonPhase::Waiting, !reaches);
    QCOMPARE(window->LabeledEdit1->text(), QStringLiteral("6"));

    // Typing 7 opens the cell editor, which then has the focus, so the key is sent there and not
    // to the grid. The pasted 5,5 joins the 7 as 75,5 without its unit, and the row count shows
    // that no schedule was pasted.
    Play(*window, QStringLiteral("Grid '7'"));
    QApplication::clipboard()->setText(QStringLiteral("5,5 °C"));
    QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Grid(*window)->Editor()->text(), QStringLiteral("75,5"));
    QCOMPARE(window->Table().RowCount(), reaches ? 2 : 0);
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::PasteTest)

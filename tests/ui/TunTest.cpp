#include "tests/ui/TunTest.h"

#include "tests/ui/ScheduleAsShown.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/grid/PauseTableModel.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/TunDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace quellmaro::test {

namespace {

// Opens "Заторник…" from the grid's menu, types the two values and presses OK: the dialog
// when it stays open, refusing them, else none.
TunDialog* TypeTun(const TForm2& window, const QString& heat, const QString& volume) {
    Find<QAction>(window, "EditTun")->trigger();
    const QPointer<TunDialog> dialog = window.findChild<TunDialog*>(QStringLiteral("TunDialog"));
    if (dialog == nullptr) {
        QTest::qFail("no tun dialog", __FILE__, __LINE__);
        return nullptr;
    }
    dialog->Heat()->setText(heat);
    dialog->Volume()->setText(volume);
    dialog->accept();
    SpinEventLoop(); // a dialog closed is gone
    return dialog != nullptr && dialog->isVisible() ? dialog.data() : nullptr;
}

QString TunShown(const TForm2& window) {
    return Find<QLabel>(window, "TunLabel")->text();
}

// The worked card by the strike water under the heat balance, its tun's lines included.
const QString kTunCard = QStringLiteral("Масса солода, кг.: 6\n"
                                        "tº солода: 23 °C\n"
                                        "tº долив. воды: 95 °C\n"
                                        "Конечная tº затора: 78 °C\n"
                                        "Коэф. V помола: 0,7 л/кг\n"
                                        "Относ. теплоемкость солода: 0,4\n"
                                        "Объем первого долива, л.: 12\n"
                                        "Заторник: 1,5 л воды\n"
                                        "Объем заторника: 40 л\n"
                                        "Тип расчета: По V первого долива\n"
                                        "Модель расчета: Полный тепловой баланс\n"
                                        "\n"
                                        "1. Пауза 52 °C\n"
                                        "2. Пауза 63 °C\n"
                                        "3. Пауза 72 °C\n");

void Paste(const TForm2& window, const QString& text) {
    QApplication::clipboard()->setText(text);
    Play(window, QStringLiteral("Grid"));
    QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
}

} // namespace

void TunTest::init() {
    FailOnUncaughtErrors();
}

// Typed, the tun greys the results and makes no step; "Рассчет" counts it at the strike
// (the given relation's later additions stay as they were); cleared, it is gone from the
// window and the numbers are those without it.
void TunTest::dialogSetsTheTunAsAnInput() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Calc"));
    const QString withoutTun = Render(*window);
    QCOMPARE(TunShown(*window), QString());
    const int steps = window->Schedule->History().count();

    QCOMPARE(TypeTun(*window, QStringLiteral("1,5"), QStringLiteral("40")), nullptr);
    QCOMPARE(TunShown(*window), QStringLiteral("Заторник: 1,5 л воды\nОбъем заторника: 40 л"));
    QVERIFY(window->Schedule->Stale());
    QCOMPARE(window->Schedule->History().count(), steps);
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(Render(*window),
             QStringLiteral("[4] 1>0=52/8,1/66 2=63/3,2/95 3=72/4,3/95 4=78/5,2/95"));
    const QString card = window->ScheduleCard().PlainText();
    QVERIFY2(card.contains(QStringLiteral(
                 "Объем затора, л.: 25\nЗаторник: 1,5 л воды\nОбъем заторника: 40 л\n")),
             qPrintable(card));
    QVERIFY(window->ScheduleCard().Html().contains(QStringLiteral("Объем заторника")));

    // The dialog opens on the tun as it stands; empty fields clear it.
    Find<QAction>(*window, "EditTun")->trigger();
    auto* dialog = window->findChild<TunDialog*>(QStringLiteral("TunDialog"));
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->Heat()->text(), QStringLiteral("1,5"));
    QCOMPARE(dialog->Volume()->text(), QStringLiteral("40"));
    dialog->reject();
    SpinEventLoop();
    QCOMPARE(TypeTun(*window, QString(), QString()), nullptr);
    QCOMPARE(TunShown(*window), QString());
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(Render(*window), withoutTun);
    QVERIFY(!window->ScheduleCard().PlainText().contains(QStringLiteral("Заторник")));
    QCOMPARE(dialogs.Texts(), QStringList());
}

void TunTest::dialogRefusesWhatNoTunCanBe_data() {
    QTest::addColumn<QString>("heat");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("words");
    QTest::newRow("heat below zero")
        << "-0,5"
        << "40"
        << "Заторник не может забрать меньше нуля тепла: укажите 0 л воды или больше.";
    QTest::newRow("heat no number") << "много"
                                    << ""
                                    << "Заторник: здесь нужно число.";
    QTest::newRow("volume of zero") << "1"
                                    << "0"
                                    << "Объем заторника должен быть больше нуля.";
    QTest::newRow("volume below zero") << ""
                                       << "-40"
                                       << "Объем заторника должен быть больше нуля.";
    QTest::newRow("volume no number") << ""
                                      << "40 л"
                                      << "Объем заторника: здесь нужно число.";
}

void TunTest::dialogRefusesWhatNoTunCanBe() {
    QFETCH(QString, heat);
    QFETCH(QString, volume);
    QFETCH(QString, words);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Calc"));
    TunDialog* dialog = TypeTun(*window, heat, volume);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->Refusal()->isVisible());
    QCOMPARE(dialog->Refusal()->text(), words);
    QCOMPARE(window->Schedule->Entries().tun, MashTun{});
    QVERIFY(window->Schedule->Fresh());
    QCOMPARE(TunShown(*window), QString());
    dialog->reject();
}

// A pasted card's tun goes with the paste's step, as its inputs do; one that lists the
// inputs without the tun's lines has none; one of the rests alone keeps the tun.
void TunTest::pastedCardBringsItsTunWithItsStep() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52"});
    Paste(*window, kTunCard);
    QCOMPARE(window->Schedule->Entries().tun, (MashTun{1.5, 40}));
    QCOMPARE(TunShown(*window), QStringLiteral("Заторник: 1,5 л воды\nОбъем заторника: 40 л"));
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(Render(*window),
             QStringLiteral("[4] 1=52/12/61,4 2=63/5,5/95 3=72/8,4/95 4>0=78/10,5/95"));
    Play(*window, QStringLiteral("C-Z C-Z"));
    QCOMPARE(window->Schedule->Entries().tun, MashTun{});
    QCOMPARE(TunShown(*window), QString());
    Play(*window, QStringLiteral("C-Y"));
    QCOMPARE(window->Schedule->Entries().tun, (MashTun{1.5, 40}));

    Paste(*window, QStringLiteral("1. Пауза 52 °C\n2. Пауза 63 °C\n"));
    QCOMPARE(window->Schedule->Entries().tun, (MashTun{1.5, 40}));
    Paste(*window, QString(kTunCard).remove(QStringLiteral("Заторник: 1,5 л воды\n")));
    QCOMPARE(window->Schedule->Entries().tun, (MashTun{std::nullopt, 40}));
    Paste(*window, QString(kTunCard)
                       .remove(QStringLiteral("Заторник: 1,5 л воды\n"))
                       .remove(QStringLiteral("Объем заторника: 40 л\n")));
    QCOMPARE(window->Schedule->Entries().tun, MashTun{});
    QCOMPARE(dialogs.Texts(), QStringList());
}

// The worked tun of 40 L cannot hold the 40,6 L the last rest makes: its row is amber with
// the reason in its tooltip, and the card says it under the rest.
void TunTest::tunTooSmallIsWarned() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    Paste(*window, kTunCard);
    Play(*window, QStringLiteral("Calc"));
    const QString reason = QStringLiteral("не поместится: затор 40,6 л, заторник 40 л");
    for (int line = 0; line < 3; ++line) {
        QVERIFY(!window->Schedule->WarningsOf(line).Any());
    }
    QCOMPARE(window->PauseModel
                 ->data(window->PauseModel->index(3, PauseTableModel::ColumnVD), Qt::ToolTipRole)
                 .toString(),
             reason);
    QVERIFY(window->ScheduleCard().PlainText().contains(
        QStringLiteral("4. Пауза 78 °C: долить 10,5 л воды 95 °C\n    ") + reason + "\n"));
    // The sheet lists the tun with the inputs, and the reason under the rest.
    QTemporaryDir folder;
    const QString sheet = PrintedSheetLines(*window, folder.path()).join(QLatin1Char('\n'));
    for (const QString& text :
         {QStringLiteral("Заторник"), QStringLiteral("1,5 л воды"),
          QStringLiteral("Объем заторника"), QStringLiteral("40 л"), reason}) {
        QVERIFY2(sheet.contains(text), qPrintable(sheet));
    }
    // A larger tun holds it.
    QCOMPARE(TypeTun(*window, QStringLiteral("1,5"), QStringLiteral("41")), nullptr);
    Play(*window, QStringLiteral("Calc"));
    QVERIFY(!window->Schedule->WarningsOf(3).Any());
}

// Water typed at a rest re-plans that pour and the later ones; it is one step, which undo
// takes back to the plan; water no kettle gives is refused and changes nothing.
void TunTest::waterAtARestIsOneStep() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Mode2"));
    QTest::mouseClick(Find<QCheckBox>(*window, "HeatBalanceCheck"), Qt::LeftButton);
    Play(*window, QStringLiteral("Calc"));
    ScheduleDocument& schedule = *window->Schedule;
    const double planned = schedule.BrewDayNow()->Rests()[1].pourInForce;
    const int steps = schedule.History().count();
    schedule.Log().RecordWater(1, 90);
    QCOMPARE(schedule.History().count(), steps + 1);
    QCOMPARE(schedule.UndoText(), QStringLiteral("вода 90 °C у паузы 63 °C"));
    QCOMPARE(schedule.BrewDayNow()->Rests()[1].waterTemperature, 90.0);
    QVERIFY(schedule.BrewDayNow()->Rests()[1].pourInForce > planned);
    QVERIFY(schedule.Fresh());
    for (const double impossible : {0.0, -5.0, 100.5}) {
        schedule.Log().RecordWater(1, impossible);
        QCOMPARE(schedule.History().count(), steps + 1);
    }
    schedule.Log().RecordWater(1, 100);
    QCOMPARE(schedule.History().count(), steps + 2);
    Play(*window, QStringLiteral("C-Z C-Z"));
    QCOMPARE(schedule.BrewDayNow()->Rests()[1].pourInForce, planned);
    QCOMPARE(schedule.BrewDayNow()->Rests()[1].waterTemperature, 95.0);
    QCOMPARE(dialogs.Texts(), QStringList());
}

// The tun the strike measured goes into the calculation only when the brewer says so: then
// it is the window's tun, the volume kept, and the results go grey as for any input.
void TunTest::learnedTunUsedFromNowOn() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    Paste(*window, QString(kTunCard).remove(QStringLiteral("Заторник: 1,5 л воды\n")));
    Play(*window, QStringLiteral("Calc"));
    ScheduleDocument& schedule = *window->Schedule;
    Find<QAction>(*window, "EditTun")->trigger();
    auto* before = window->findChild<TunDialog*>(QStringLiteral("TunDialog"));
    QVERIFY(before != nullptr && before->Measured() == nullptr);
    before->reject();
    SpinEventLoop();
    schedule.UseLearnedTun(); // nothing measured yet
    QCOMPARE(schedule.Entries().tun, (MashTun{std::nullopt, 40}));
    schedule.Log().RecordReading(0, 49.3);
    QCOMPARE(schedule.BrewDayNow()->LearnedTun(), 1.5);
    QCOMPARE(schedule.Entries().tun, (MashTun{std::nullopt, 40}));
    QVERIFY(window->ScheduleCard().PlainText().contains(QStringLiteral("Заторник: 1,5 л воды\n")));
    const int steps = schedule.History().count();
    // The dialog offers what the strike measured.
    Find<QAction>(*window, "EditTun")->trigger();
    auto* dialog = window->findChild<TunDialog*>(QStringLiteral("TunDialog"));
    QVERIFY(dialog != nullptr && dialog->Measured() != nullptr);
    QCOMPARE(dialog->Measured()->text(), QStringLiteral("Как на затирании: 1,5 л воды"));
    dialog->Measured()->click();
    QCOMPARE(dialog->Heat()->text(), QStringLiteral("1,5"));
    dialog->reject();
    SpinEventLoop();
    QCOMPARE(schedule.Entries().tun, (MashTun{std::nullopt, 40}));
    schedule.UseLearnedTun();
    QCOMPARE(schedule.Entries().tun, (MashTun{1.5, 40}));
    QCOMPARE(TunShown(*window), QStringLiteral("Заторник: 1,5 л воды\nОбъем заторника: 40 л"));
    QVERIFY(schedule.Stale());
    QCOMPARE(schedule.History().count(), steps);
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(Render(*window),
             QStringLiteral("[4] 1=52/12/61,4 2=63/5,5/95 3=72/8,4/95 4>0=78/10,5/95"));
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::TunTest)

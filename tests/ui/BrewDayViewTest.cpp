#include "tests/ui/BrewDayViewTest.h"

#include "calc/MashProfile.h"
#include "tests/ui/PdfText.h"
#include "tests/ui/ScheduleAsShown.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/grid/PauseGrid.h"
#include "ui/print/BrewSheet.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace quellmaro::test {

namespace {

// The defaults, the rests 52, 63 and 72, calculated in the chosen mode and model, with the
// brew-day view open.
std::unique_ptr<TForm2> Calculated(const QString& mode, bool heatBalance) {
    auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    if (heatBalance) {
        window->HeatBalanceCheck->click();
    }
    Play(*window, mode + QStringLiteral(" Calc"));
    QTest::keyClick(Grid(*window), Qt::Key_B, Qt::ControlModifier);
    SpinEventLoop();
    return window;
}

const QWidget& View(const TForm2& window) {
    return *Find<QDialog>(window, "BrewDayView");
}

QLineEdit* Entry(const TForm2& window, const char* what, int rest) {
    return View(window).findChild<QLineEdit*>(QLatin1String(what) + QString::number(rest));
}

// Types into an entry as a brewer does, and records it with Enter.
void Record(const TForm2& window, const char* what, int rest, const QString& text) {
    QLineEdit* entry = Entry(window, what, rest);
    QVERIFY(entry != nullptr && entry->isEnabled());
    entry->setFocus();
    entry->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(entry, Qt::Key_Delete);
    } else {
        QTest::keyClicks(entry, text);
    }
    QTest::keyClick(entry, Qt::Key_Return);
    SpinEventLoop();
}

// The brewer turns from the view to the window.
void BackToWindow(TForm2& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    SpinEventLoop();
}

} // namespace

void BrewDayViewTest::init() {
    FailOnUncaughtErrors();
}

void BrewDayViewTest::recordAndCorrect_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("heatBalance");
    QTest::addColumn<QStringList>("entries"); // what, rest, text
    QTest::addColumn<QString>("shown");
    QTest::newRow("strike measured two degrees short")
        << "Mode2" << true << QStringList{"Measured", "1", "50"}
        << "12/50: долить еще 0,7 л воды 95 °C | 5/: долить 5,2 л | 7,6/: долить 7,9 л | "
           "9,5/: долить 10 л || Конечный V: 40 л (по плану 38,3 л)";
    QTest::newRow("second rest measured two degrees short")
        << "Mode2" << true << QStringList{"Measured", "2", "61"}
        << "12/: | 5/61: долить еще 1,2 л воды 95 °C | 7,6/: долить 8,1 л | 9,5/: долить "
           "10,1 л || Конечный V: 40,6 л (по плану 38,3 л)";
    QTest::newRow("strike measured too hot, waits")
        << "Mode2" << true << QStringList{"Measured", "1", "54"}
        << "12/54: подождите, пока затор остынет до 52 °C | 5/: долить 5 л | 7,6/: долить 7,6 "
           "л | 9,5/: долить 9,5 л || Конечный V: 38,3 л (по плану 38,3 л)";
    QTest::newRow("strike measured short, by the given relation")
        << "Mode2" << false << QStringList{"Measured", "1", "50"}
        << "12/50: долить еще 0,7 л воды 95 °C | 4,1/: долить 4,3 л | 5,7/: долить 6 л | "
           "6,8/: долить 7,1 л || Конечный V: 34,3 л (по плану 32,8 л)";
    QTest::newRow("measured as planned, nothing changes")
        << "Mode2" << false << QStringList{"Poured", "1", "12", "Measured", "1", "52"}
        << "12/52: | 4,1/: | 5,7/: | 6,8/: || Конечный V: 32,8 л";
    QTest::newRow("measured with a fraction")
        << "Mode2" << true << QStringList{"Measured", "1", "51,5"}
        << "12/51,5: долить еще 0,2 л воды 95 °C | 5/: долить 5 л | 7,6/: долить 7,7 л | "
           "9,5/: долить 9,6 л || Конечный V: 38,7 л (по плану 38,3 л)";
    QTest::newRow("strike poured short by final volume, new final volume beside the asked")
        << "Mode1" << false << QStringList{"Poured", "1", "7"}
        << "7/: | 3,2/: долить 2,9 л | 4,3/: долить 4 л | 5,2/: долить 4,7 л || Конечный "
           "V: 22,8 л (задан 25 л)";
    QTest::newRow("clearing the measurement brings the plan back")
        << "Mode2" << true << QStringList{"Measured", "1", "50", "Measured", "1", ""}
        << "12/: | 5/: | 7,6/: | 9,5/: || Конечный V: 38,3 л";
}

// Each entry shows its correction and the later pours at once, and the results stay black.
void BrewDayViewTest::recordAndCorrect() {
    QFETCH(QString, mode);
    QFETCH(bool, heatBalance);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    DialogRecorder dialogs;
    const auto window = Calculated(mode, heatBalance);
    const QString finalVolume = window->Edit1->text();
    for (qsizetype i = 0; i + 2 < entries.size(); i += 3) {
        Record(*window, qPrintable(entries[i]), entries[i + 1].toInt(), entries[i + 2]);
    }
    QVERIFY2(BrewDayAsShown(*window) == shown, qPrintable(BrewDayAsShown(*window)));
    QCOMPARE(window->Edit1->text(), finalVolume);
    QVERIFY(window->Schedule->Fresh());
    QVERIFY(dialogs.Requests().isEmpty());
    // The chart and the water to heat follow what the mash gets now.
    const std::vector<MashState> profile = window->Schedule->Profile();
    const QString replanned = Find<QLabel>(View(*window), "NewFinalVolume")->text();
    QVERIFY(replanned.contains(NumberToText(profile.back().volume, U',') + QStringLiteral(" л")));
}

void BrewDayViewTest::entriesUndoAndRedoOneByOne() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const QString planned = BrewDayAsShown(*window);
    Record(*window, "Poured", 1, QStringLiteral("12,5"));
    const QString poured = BrewDayAsShown(*window);
    Record(*window, "Measured", 1, QStringLiteral("50"));
    const QString measured = BrewDayAsShown(*window);
    QVERIFY(planned != poured && poured != measured);
    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить: замер 50 °C у паузы 52 °C"));

    // Ctrl+Z in the view takes one entry back at a time, Ctrl+Y brings it again.
    QWidget* entry = Entry(*window, "Measured", 2);
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    SpinEventLoop();
    QCOMPARE(BrewDayAsShown(*window), poured);
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    SpinEventLoop();
    QCOMPARE(BrewDayAsShown(*window), planned);
    QTest::keyClick(entry, Qt::Key_Y, Qt::ControlModifier);
    SpinEventLoop();
    QCOMPARE(BrewDayAsShown(*window), poured);
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    SpinEventLoop();
    QCOMPARE(BrewDayAsShown(*window), measured);
    // The next undo in the window is the calculation's.
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    SpinEventLoop();
    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить: расчет"));
}

// A new calculation starts the brew day anew; Ctrl+Z brings the entries back.
void BrewDayViewTest::calculateStartsTheEntriesAnew() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const QString planned = BrewDayAsShown(*window);
    Record(*window, "Poured", 2, QStringLiteral("5,5"));
    Record(*window, "Measured", 2, QStringLiteral("62"));
    const QString recorded = BrewDayAsShown(*window);
    BackToWindow(*window);
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(BrewDayAsShown(*window), planned);
    window->UndoScheduleChange();
    SpinEventLoop();
    QCOMPARE(BrewDayAsShown(*window), recorded);
}

// A changed rest greys the plan and the re-plan alike; typed back, both are black again.
void BrewDayViewTest::changedRestGreysPlanAndReplan() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("50"));
    const QString recorded = BrewDayAsShown(*window);
    BackToWindow(*window);
    Play(*window, QStringLiteral("Grid C-Home Down '64' Enter"));
    QVERIFY(window->Schedule->Stale());
    QVERIFY(!Entry(*window, "Measured", 1)->isEnabled());
    QVERIFY(
        Find<QLabel>(View(*window), "BrewDayState")->text().contains(QStringLiteral("Рассчет")));
    QCOMPARE(BrewDayAsShown(*window), recorded); // kept, greyed
    Play(*window, QStringLiteral("Grid C-Home Down '63' Enter"));
    QVERIFY(window->Schedule->Fresh());
    QVERIFY(Entry(*window, "Measured", 1)->isEnabled());
    QCOMPARE(BrewDayAsShown(*window), recorded);
}

// The card says under each rest what was recorded and re-planned there; pasted back it is
// the plan again, calculated as before.
void BrewDayViewTest::cardCarriesEntriesAndPastesBackAsPlan() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const QString planCard = window->ScheduleCard().PlainText();
    Record(*window, "Measured", 1, QStringLiteral("50"));
    window->CopySchedule();
    const QString card = QApplication::clipboard()->text();
    for (const QString& line :
         {QStringLiteral("1. Пауза 52 °C: залить 12 л воды 57,8 °C\n"
                         "    Залито 12 л, замер 50 °C: долить еще 0,7 л воды 95 °C\n"
                         "2. Пауза 63 °C: долить 5 л воды 95 °C\n"
                         "    По новому плану: долить 5,2 л воды 95 °C\n"),
          QStringLiteral("Конечный V: 38,3 л\nНовый конечный V: 40 л\n"),
          QStringLiteral("Нагреть: 12 л воды до 57,8 °C и 23,8 л воды до 95 °C")}) {
        QVERIFY2(card.contains(line), qPrintable(card));
    }
    QCOMPARE(card.split(QLatin1Char('\n')), CardAsShown(*window).split(QLatin1Char('\n')));
    BackToWindow(*window);
    QTest::keyClick(Grid(*window), Qt::Key_V, Qt::ControlModifier);
    SpinEventLoop();
    QVERIFY(dialogs.Requests().isEmpty());
    QVERIFY(window->Schedule->Results() == nullptr);
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(window->ScheduleCard().PlainText(), planCard);
}

void BrewDayViewTest::sheetCarriesEntries() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Poured", 1, QStringLiteral("11"));
    Record(*window, "Measured", 1, QStringLiteral("54"));
    QTemporaryDir folder;
    const QStringList lines = PrintedSheetLines(*window, folder.path());
    for (const QString& line :
         {QStringLiteral("Залито 11 л, замер 54 °C: подождите, пока затор остынет до 52 °C"),
          QStringLiteral("По новому плану: долить 4,6 л воды 95 °C"),
          QStringLiteral("Новый конечный V: 35,6 л")}) {
        QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
    }
    // The plan's rows, with their boxes; the first with what was poured and measured there.
    QStringList rows = SheetRowsAsShown(*window);
    rows.first() += QStringLiteral(" 11 54");
    for (const QString& row : std::as_const(rows)) {
        QVERIFY2(lines.contains(row), qPrintable(row));
    }
}

// A screen reader names every entry by its rest, and says the correction with the entry
// that brought it.
void BrewDayViewTest::everyEntryIsNamed() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("50"));
    QStringList names;
    for (const QLineEdit* entry : View(*window).findChildren<QLineEdit*>()) {
        names << entry->accessibleName();
    }
    names.sort();
    QCOMPARE(names, (QStringList{"Залито у паузы 52 °C, л", "Залито у паузы 63 °C, л",
                                 "Залито у паузы 72 °C, л", "Залито у паузы 78 °C, л",
                                 "Замер у паузы 52 °C, °C", "Замер у паузы 63 °C, °C",
                                 "Замер у паузы 72 °C, °C", "Замер у паузы 78 °C, °C"}));
    QCOMPARE(Entry(*window, "Measured", 1)->accessibleDescription(),
             QStringLiteral("долить еще 0,7 л воды 95 °C"));
}

// A screen reader says the correction once as an entry brings or changes it, the focus left in
// the entry; an entry that leaves the correction as it was says nothing.
void BrewDayViewTest::correctionIsSaid() {
    DialogRecorder dialogs;
    const AlertsHeard alerts;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const QString topUp = QStringLiteral(
        "CorrectionSaid: Затор ушел от плана у паузы 52 °C: долить еще 0,7 л воды 95 °C");
    const QString wait = QStringLiteral("CorrectionSaid: Затор ушел от плана у паузы 52 °C: "
                                        "подождите, пока затор остынет до 52 °C");
    struct Entered {
        const char* what;
        int rest;
        QString text;
        QStringList heard; // all said so far
    };
    for (const Entered& entered : {
             Entered{"Measured", 1, QStringLiteral("50"), {topUp}},
             Entered{"Poured", 1, QStringLiteral("12"), {topUp}}, // the strike as it was
             Entered{"Measured", 1, QStringLiteral("54"), {topUp, wait}},
             Entered{"Measured", 1, QStringLiteral(""), {topUp, wait}}, // cleared
             Entered{"Measured", 1, QStringLiteral("54"), {topUp, wait, wait}},
         }) {
        Record(*window, entered.what, entered.rest, entered.text);
        QCOMPARE(alerts.Texts(), entered.heard);
        QCOMPARE(Focused(), Entry(*window, entered.what, entered.rest));
    }
    QTest::keyClick(Entry(*window, "Measured", 1), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(Entry(*window, "Measured", 1), Qt::Key_Z, Qt::ControlModifier);
    SpinEventLoop();
    QCOMPARE(alerts.Texts(), (QStringList{topUp, wait, wait, wait}));
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::BrewDayViewTest)

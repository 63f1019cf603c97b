#include "tests/ui/BrewDayViewTest.h"

#include "calc/BrewDay.h"
#include "calc/MashProfile.h"
#include "tests/ui/PdfText.h"
#include "tests/ui/ScheduleAsShown.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/VisualStyle.h"
#include "ui/grid/PauseGrid.h"
#include "ui/print/BrewSheet.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"
#include "ui/window/BrewDayView.h"
#include "ui/window/KeystrokeFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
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

// Where a widget lies within another that holds it.
QRect RectIn(const QWidget& widget, const QWidget& holder) {
    return {widget.mapTo(&holder, QPoint(0, 0)), widget.size()};
}

// A plain space before "°C" or "л", where a wrap could leave the unit on a line of its own.
QRegularExpression UnitPartedFromItsNumber() {
    return QRegularExpression(QStringLiteral(" (°C|л(?!\\p{L}))"));
}

int PixelSize(const QFont& font) {
    return QFontInfo(font).pixelSize();
}

// The brewer turns from the view to the window.
void BackToWindow(TForm2& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    SpinEventLoop();
}

// Opens the view again from the window, as Ctrl+B there does.
void OpenView(TForm2& window) {
    BackToWindow(window);
    QTest::keyClick(Grid(window), Qt::Key_B, Qt::ControlModifier);
    SpinEventLoop();
}

// The class of the modal window a Ctrl+key opens, closed again at once; empty for none.
QString ModalOpenedBy(QWidget* widget, Qt::Key key) {
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        }
    });
    QTest::keyClick(widget, key, Qt::ControlModifier);
    SpinEventLoop();
    return opened;
}

} // namespace

void BrewDayViewTest::initTestCase() {
    // The build leaves the print module where the program is; Ctrl+P finds it there too.
    QCoreApplication::addLibraryPath(QStringLiteral(QUELLMARO_PRINT_MODULE_BUILD_DIR));
}

void BrewDayViewTest::init() {
    FailOnUncaughtErrors();
}

void BrewDayViewTest::recordAndCorrect_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("heatBalance");
    QTest::addColumn<QStringList>("entries"); // what, rest, text
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("asked"); // each question and its answer, "Долили 0,7 л?|Нет"
    QTest::newRow("strike measured two degrees short")
        << "Mode2" << true << QStringList{"Measured", "1", "50"}
        << "12/50: долить еще 0,7 л воды 95 °C | 5,6/: долить 5,6 л | 8,5/: долить 8,5 л | "
           "10,7/: долить 10,7 л || Конечный V: 41,7 л (по плану 38,3 л)"
        << QStringList{};
    QTest::newRow("the pour asked for recorded after a correction changes nothing")
        << "Mode2" << true << QStringList{"Measured", "1", "50", "Poured", "2", "5,6"}
        << "12/50: долить еще 0,7 л воды 95 °C | 5,6/: | 8,5/: долить 8,5 л | "
           "10,7/: долить 10,7 л || Конечный V: 41,7 л (по плану 38,3 л)"
        << QStringList{};
    QTest::newRow("a second miss counts the first correction as poured")
        << "Mode2" << true << QStringList{"Measured", "1", "50", "Measured", "2", "61"}
        << "12/50: долить еще 0,7 л воды 95 °C | 5,6/61: долить еще 1,4 л воды 95 °C | "
           "9,1/: долить 9,1 л | 11,4/: долить 11,4 л || Конечный V: 44,4 л (по плану 38,3 л)"
        << QStringList{};
    // The correction asked at the first rest was not poured: the new reading mends a typo.
    QTest::newRow("an earlier reading mended after a later one re-plans from there")
        << "Mode2" << true
        << QStringList{"Measured", "1", "50", "Measured", "2", "61", "Measured", "1", "52"}
        << "12/52: | 5,6/61: долить еще 1,2 л воды 95 °C | 8,3/: долить 8,3 л | 10,4/: долить "
           "10,4 л || Конечный V: 41,7 л (по плану 38,3 л)"
        << QStringList{"Долили 0,7 л?|Нет"};
    QTest::newRow("second rest measured two degrees short")
        << "Mode2" << true << QStringList{"Measured", "2", "61"}
        << "12/: | 5/61: долить еще 1,2 л воды 95 °C | 8,1/: долить 8,1 л | 10,1/: долить "
           "10,1 л || Конечный V: 40,6 л (по плану 38,3 л)"
        << QStringList{};
    QTest::newRow("strike measured too hot, waits and moves nothing")
        << "Mode2" << true << QStringList{"Measured", "1", "54"}
        << "12/54: подождите, пока затор остынет до 52 °C | 5/: | 7,6/: | 9,5/: || Конечный V: "
           "38,3 л"
        << QStringList{};
    QTest::newRow("a tenth above the rest by the final volume moves nothing")
        << "Mode1" << true << QStringList{"Measured", "1", "52.1"}
        << "6,8/52,1: подождите, пока затор остынет до 52 °C | 3,1/: | 4,8/: | 6,1/: || "
           "Конечный V: 25 л"
        << QStringList{};
    QTest::newRow("strike measured short, by the given relation")
        << "Mode2" << false << QStringList{"Measured", "1", "50"}
        << "12/50: долить еще 0,7 л воды 95 °C | 4,3/: долить 4,3 л | 6/: долить 6 л | "
           "7,1/: долить 7,1 л || Конечный V: 34,3 л (по плану 32,8 л)"
        << QStringList{};
    QTest::newRow("given relation by the final volume, the re-planned pour recorded")
        << "Mode1" << false << QStringList{"Measured", "1", "50", "Poured", "2", "3,3"}
        << "8,1/50: долить еще 0,5 л воды 95 °C | 3,3/: | 4,5/: долить 4,5 л | "
           "5,4/: долить 5,4 л || Конечный V: 26 л (задан 25 л)"
        << QStringList{};
    QTest::newRow("measured as planned, nothing changes")
        << "Mode2" << false << QStringList{"Poured", "1", "12", "Measured", "1", "52"}
        << "12/52: | 4,1/: | 5,7/: | 6,8/: || Конечный V: 32,8 л" << QStringList{};
    QTest::newRow("measured with a fraction")
        << "Mode2" << true << QStringList{"Measured", "1", "51,5"}
        << "12/51,5: долить еще 0,2 л воды 95 °C | 5,1/: долить 5,1 л | 7,8/: долить 7,8 л | "
           "9,8/: долить 9,8 л || Конечный V: 39,1 л (по плану 38,3 л)"
        << QStringList{};
    QTest::newRow("a reading with a full stop under a comma locale")
        << "Mode2" << true << QStringList{"Measured", "1", "51.5"}
        << "12/51,5: долить еще 0,2 л воды 95 °C | 5,1/: долить 5,1 л | 7,8/: долить 7,8 л | "
           "9,8/: долить 9,8 л || Конечный V: 39,1 л (по плану 38,3 л)"
        << QStringList{};
    QTest::newRow("strike poured short by final volume, new final volume beside the asked")
        << "Mode1" << false << QStringList{"Poured", "1", "7"}
        << "7/: по расчету 51 °C: долить еще 0,3 л воды 95 °C | 2,9/: долить 2,9 л | 4/: "
           "долить 4 л | 4,8/: долить 4,8 л || Конечный V: 23,2 л (задан 25 л)"
        << QStringList{};
    // Read, pour, read: the second reading where a correction was asked says whether it went in.
    QTest::newRow("read short, poured the correction without Долито, read again: Да")
        << "Mode2" << true << QStringList{"Measured", "1", "50", "Measured", "1", "51,8"}
        << "12/51,8: долито 0,7 л; долить еще 0,1 л воды 95 °C | 5,6/: долить 5,6 л | 8,6/: "
           "долить 8,6 л | 10,8/: долить 10,8 л || Конечный V: 42 л (по плану 38,3 л)"
        << QStringList{"Долили 0,7 л?|Да"};
    QTest::newRow("read short, then the reading mended: Нет")
        << "Mode2" << true << QStringList{"Measured", "1", "50", "Measured", "1", "51,5"}
        << "12/51,5: долить еще 0,2 л воды 95 °C | 5,1/: долить 5,1 л | 7,8/: долить 7,8 л | "
           "9,8/: долить 9,8 л || Конечный V: 39,1 л (по плану 38,3 л)"
        << QStringList{"Долили 0,7 л?|Нет"};
    // A slipped comma is asked about; Нет records nothing.
    QTest::newRow("ten times the pour typed, answered Нет")
        << "Mode2" << true << QStringList{"Poured", "2", "50"}
        << "12/: | 5/: | 7,6/: | 9,5/: || Конечный V: 38,3 л"
        << QStringList{"Залито 50 л, а по плану 5 л?|Нет"};
    QTest::newRow("ten times the pour typed, answered Да")
        << "Mode2" << true << QStringList{"Poured", "2", "50"}
        << "12/: | 50/: по расчету 85,4 °C: подождите, пока затор остынет до 63 °C | 25,2/: "
           "долить 25,2 л | 31,6/: долить 31,6 л || Конечный V: 123 л (по плану 38,3 л)"
        << QStringList{"Залито 50 л, а по плану 5 л?|Да"};
    // The water as poured: the kettle gives 90 °C from the second rest on.
    QTest::newRow("the kettle cooler from the second rest re-plans what follows")
        << "Mode2" << true << QStringList{"Water", "2", "90"}
        << "12/: | 5,9/: | 10,1/: долить 10,1 л | 15,2/: долить 15,2 л || Конечный V: 47,4 л "
           "(по плану 38,3 л)"
        << QStringList{};
    QTest::newRow("the strike water hotter than planned, then read")
        << "Mode2" << true << QStringList{"Water", "1", "60", "Measured", "1", "53"}
        << "12/53: подождите, пока затор остынет до 52 °C | 5/: долить 5 л | 7,6/: долить 7,6 л "
           "| 9,5/: долить 9,5 л || Конечный V: 38,3 л (по плану 38,3 л)"
        << QStringList{};
    QTest::newRow("the water cleared brings the plan back")
        << "Mode2" << true << QStringList{"Water", "2", "90", "Water", "2", ""}
        << "12/: | 5/: | 7,6/: | 9,5/: || Конечный V: 38,3 л" << QStringList{};
    QTest::newRow("clearing the measurement brings the plan back")
        << "Mode2" << true << QStringList{"Measured", "1", "50", "Measured", "1", ""}
        << "12/: | 5/: | 7,6/: | 9,5/: || Конечный V: 38,3 л" << QStringList{};
}

// Each entry shows its correction and the later pours at once, and the results stay black.
void BrewDayViewTest::recordAndCorrect() {
    QFETCH(QString, mode);
    QFETCH(bool, heatBalance);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(QStringList, asked);
    DialogRecorder dialogs;
    QStringList questions;
    for (const QString& question : asked) {
        questions << question.section(QLatin1Char('|'), 0, 0);
        dialogs.QueueAnswer(question.section(QLatin1Char('|'), 1) == QStringLiteral("Да"));
    }
    const auto window = Calculated(mode, heatBalance);
    const QString finalVolume = window->Edit1->text();
    for (qsizetype i = 0; i + 2 < entries.size(); i += 3) {
        Record(*window, qPrintable(entries[i]), entries[i + 1].toInt(), entries[i + 2]);
    }
    QVERIFY2(BrewDayAsShown(*window) == shown, qPrintable(BrewDayAsShown(*window)));
    QCOMPARE(window->Edit1->text(), finalVolume);
    QVERIFY(window->Schedule->Fresh());
    QCOMPARE(dialogs.Texts(), questions);
    // The chart and the water to heat follow what the mash gets now.
    const std::vector<MashState> profile = window->Schedule->Profile();
    const QString replanned = Find<QLabel>(View(*window), "NewFinalVolume")->text();
    QVERIFY(replanned.contains(NumberToText(profile.back().volume, U',') + QStringLiteral(" л")));
}

void BrewDayViewTest::refusesWhatNoMashCanHave_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString reading = QString::fromStdString(*ReadingRefusal(-3));
    QTest::newRow("a reading below freezing") << "Measured"
                                              << "-3" << reading;
    QTest::newRow("a reading at the boil") << "Measured"
                                           << "100" << reading;
    QTest::newRow("a reading of a kettle") << "Measured"
                                           << "150" << reading;
    // A pour below zero or with an exponent cannot be typed at all.
    const QString water = QString::fromStdString(*WaterRefusal(0));
    QTest::newRow("water at freezing") << "Water"
                                       << "0" << water;
    QTest::newRow("water above the boil") << "Water"
                                          << "100,5" << water;
    QTest::newRow("a pour no tun holds")
        << "Poured"
        << "200000" << QString::fromStdString(*PourRefusal(200000));
}

// A value no mash can have is refused in Russian, and nothing is recorded.
void BrewDayViewTest::refusesWhatNoMashCanHave() {
    QFETCH(QString, what);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("50"));
    const QString before = BrewDayAsShown(*window);
    const QString undo = window->UndoAction->text();
    Record(*window, qPrintable(what), 3, typed);
    QCOMPARE(dialogs.Requests().size(), 1);
    QCOMPARE(dialogs.Requests().front().text, message);
    QCOMPARE(BrewDayAsShown(*window), before);
    QCOMPARE(window->UndoAction->text(), undo);
}

// A letter refused in the view is said as the window's refusals are.
void BrewDayViewTest::refusalIsSaid() {
    DialogRecorder dialogs;
    const AlertsHeard alerts;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    QTest::keyClicks(Entry(*window, "Measured", 1), QStringLiteral("a"));
    QTRY_VERIFY_WITH_TIMEOUT(
        alerts.Texts().join(QLatin1Char('\n')).contains(QStringLiteral("только цифры")), 3000);
}

// Told that the correction went in, the view works the next reading from the water then in
// the tun; one undo step takes the word back.
void BrewDayViewTest::secondReadingAfterTheCorrection() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("50"));
    const QString asked = BrewDayAsShown(*window);
    auto* poured = View(*window).findChild<QPushButton*>(QStringLiteral("CorrectionPoured1"));
    QVERIFY(poured != nullptr && poured->isVisible());
    QVERIFY(
        !View(*window).findChild<QPushButton*>(QStringLiteral("CorrectionPoured2"))->isVisible());
    poured->click();
    SpinEventLoop();
    QCOMPARE(Focused(), Entry(*window, "Measured", 1));
    QCOMPARE(
        BrewDayAsShown(*window),
        QStringLiteral("12/: долито 0,7 л, ждем замер | 5,6/: долить 5,6 л | 8,5/: долить "
                       "8,5 л | 10,7/: долить 10,7 л || Конечный V: 41,7 л (по плану 38,3 л)"));
    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить: долито 0,7 л у паузы 52 °C"));
    Record(*window, "Measured", 1, QStringLiteral("51,5"));
    QVERIFY2(BrewDayAsShown(*window).startsWith(
                 QStringLiteral("12/51,5: долито 0,7 л; долить еще 0,2 л воды 95 °C | ")),
             qPrintable(BrewDayAsShown(*window)));
    QVERIFY(!Find<QLabel>(View(*window), "Now1")->text().contains(UnitPartedFromItsNumber()));
    window->CopySchedule();
    QVERIFY2(QApplication::clipboard()->text().contains(QStringLiteral(
                 "Залито 12 л, замер 50 °C, долито 0,7 л, замер 51,5 °C: долить еще 0,2 л воды "
                 "95 °C")),
             qPrintable(QApplication::clipboard()->text()));
    window->UndoScheduleChange();
    window->UndoScheduleChange();
    SpinEventLoop();
    QCOMPARE(BrewDayAsShown(*window), asked);
}

// An entry belongs to its rest: with rests deleted or added the stale view shows each
// reading beside its own rest, and undo brings them back as they were.
void BrewDayViewTest::entriesStayWithTheirRests() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 2, QStringLiteral("60"));
    const QString recorded = BrewDayAsShown(*window);
    BackToWindow(*window);
    dialogs.QueueAnswer(true);
    Play(*window, QStringLiteral("Grid C-Home C-Del"));
    QVERIFY(window->Schedule->Stale());
    QCOMPARE(BrewDayAsShown(*window),
             QStringLiteral("5/60: | 7,6/: | 9,5/: || Конечный V: 38,3 л"));
    window->UndoScheduleChange();
    SpinEventLoop();
    QVERIFY(window->Schedule->Fresh());
    QCOMPARE(BrewDayAsShown(*window), recorded);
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

// Each water entry shows the water its pour is planned at: the strike's, then the kettle's as
// the rest before left it. A kettle changed at a rest is one step, taken back by one undo.
void BrewDayViewTest::waterPrefilledFromThePlanInForce() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const auto waters = [&window] {
        QStringList shown;
        for (int rest = 1; rest <= 4; ++rest) {
            shown << Entry(*window, "Water", rest)->text();
        }
        return shown.join(QLatin1Char(' '));
    };
    QCOMPARE(waters(), QStringLiteral("57,8 95 95 95"));
    const QString planned = BrewDayAsShown(*window);
    Record(*window, "Water", 2, QStringLiteral("90"));
    QCOMPARE(waters(), QStringLiteral("57,8 90 90 90"));
    const QString cooler = BrewDayAsShown(*window);
    QVERIFY(cooler != planned);
    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить: вода 90 °C у паузы 63 °C"));
    QWidget* entry = Entry(*window, "Measured", 2);
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    SpinEventLoop();
    QCOMPARE(waters(), QStringLiteral("57,8 95 95 95"));
    QCOMPARE(BrewDayAsShown(*window), planned);
    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить: расчет"));
    QTest::keyClick(entry, Qt::Key_Y, Qt::ControlModifier);
    SpinEventLoop();
    QCOMPARE(waters(), QStringLiteral("57,8 90 90 90"));
    QCOMPARE(BrewDayAsShown(*window), cooler);
    // The kettle changed again at a later rest carries on from there alone.
    Record(*window, "Water", 3, QStringLiteral("85"));
    QCOMPARE(waters(), QStringLiteral("57,8 90 85 85"));
    QVERIFY(dialogs.Texts().isEmpty());
}

void BrewDayViewTest::learnedTunTakenFromTheView_data() {
    QTest::addColumn<bool>("heatBalance");
    QTest::addColumn<QString>("strikeRead");
    QTest::addColumn<QString>("learned"); // the tun's heat taken; empty: the button not shown
    // 12 L at 57,8 °C read 50 on 6 kg at 23 °C: (7,8 × 12) / (50 − 23) − 6 × 0,4 = 1,07 L.
    QTest::newRow("nothing read yet") << true << QString() << QString();
    QTest::newRow("read short, by the heat balance") << true << "50"
                                                     << "1,1";
    QTest::newRow("read short, by the given relation") << false << "50"
                                                       << "1,1";
}

// "Взять заторник в расчет" is there while the strike measured a tun; it makes that the
// window's tun, as an input changed: no step, and the results grey until "Рассчет".
void BrewDayViewTest::learnedTunTakenFromTheView() {
    QFETCH(bool, heatBalance);
    QFETCH(QString, strikeRead);
    QFETCH(QString, learned);
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), heatBalance);
    if (!strikeRead.isEmpty()) {
        Record(*window, "Measured", 1, strikeRead);
    }
    auto* use = View(*window).findChild<QPushButton*>(QStringLiteral("UseLearnedTun"));
    QVERIFY(use != nullptr);
    QCOMPARE(use->isVisible(), !learned.isEmpty());
    QCOMPARE(use->text(), QStringLiteral("Взять заторник в расчет"));
    if (learned.isEmpty()) {
        return;
    }
    QVERIFY(View(*window).rect().contains(RectIn(*use, View(*window))));
    const QString undo = window->UndoAction->text();
    QTest::mouseClick(use, Qt::LeftButton);
    SpinEventLoop();
    const std::optional<double> heat = window->Schedule->Entries().tun.heat;
    QVERIFY(heat.has_value());
    QCOMPARE(NumberToText(*heat, U','), learned);
    QVERIFY(window->Schedule->Stale());
    QVERIFY(!use->isVisible());
    QVERIFY(!Entry(*window, "Measured", 1)->isEnabled());
    QCOMPARE(window->UndoAction->text(), undo);
    QVERIFY(dialogs.Texts().isEmpty());
}

// "Заторник…" opens over the view the dialog the window's menu opens.
void BrewDayViewTest::tunEditedFromTheView() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    auto* edit = View(*window).findChild<QPushButton*>(QStringLiteral("EditTun"));
    QVERIFY(edit != nullptr && edit->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("Заторник…"));
    QTest::mouseClick(edit, Qt::LeftButton);
    SpinEventLoop();
    auto* dialog = View(*window).findChild<QDialog*>(QStringLiteral("TunDialog"));
    QVERIFY(dialog != nullptr && dialog->isVisible());
    dialog->findChild<QLineEdit*>(QStringLiteral("TunVolume"))->setText(QStringLiteral("30"));
    dialog->accept();
    SpinEventLoop();
    QCOMPARE(window->Schedule->Entries().tun.volume, 30.0);
    QVERIFY(window->Schedule->Stale());
}

void BrewDayViewTest::pourPastTheTunIsAsked_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("poured"); // shown at the rest 63 after the question
    QTest::newRow("answered Нет, nothing recorded") << false << "5";
    QTest::newRow("answered Да, the pour recorded") << true << "9";
}

// In a tun of 25 L the mash of 12 L struck on 4,2 L of grist holds 8,8 L more: 9 L at the rest
// 63 is asked about before it is recorded.
void BrewDayViewTest::pourPastTheTunIsAsked() {
    QFETCH(bool, answer);
    QFETCH(QString, poured);
    DialogRecorder dialogs;
    auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    window->HeatBalanceCheck->click();
    window->Schedule->SetTun({std::nullopt, 25});
    Play(*window, QStringLiteral("Mode2 Calc"));
    QTest::keyClick(Grid(*window), Qt::Key_B, Qt::ControlModifier);
    SpinEventLoop();
    const QString undo = window->UndoAction->text();
    dialogs.QueueAnswer(answer);
    Record(*window, "Poured", 2, QStringLiteral("9"));
    QCOMPARE(dialogs.Texts(), QStringList{QStringLiteral(
                                  "Залито 9 л? Не поместится: затор 25,2 л, заторник 25 л.")});
    QCOMPARE(Entry(*window, "Poured", 2)->text(), poured);
    QCOMPARE(window->UndoAction->text() == undo, !answer);
    // A pour that fits goes in unasked.
    Record(*window, "Poured", 2, QStringLiteral("8,8"));
    QCOMPARE(dialogs.Texts().size(), 1);
    QCOMPARE(Entry(*window, "Poured", 2)->text(), QStringLiteral("8,8"));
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
    // Each rest keeps its own reading, greyed, and nothing is advised from stale results.
    QCOMPARE(BrewDayAsShown(*window),
             QStringLiteral("12/50: | 5/: | 7,6/: | 9,5/: || Конечный V: 38,3 л"));
    QCOMPARE(Find<QLabel>(View(*window), "Rest2")->palette().color(QPalette::WindowText),
             StaleColor());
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
                         "    По новому плану: долить 5,6 л воды 95 °C\n"),
          QStringLiteral("Конечный V: 38,3 л\nНовый конечный V: 41,7 л\n"),
          QStringLiteral("Нагреть: 12 л воды до 57,8 °C и 25,5 л воды до 95 °C")}) {
        QVERIFY2(card.contains(line), qPrintable(card));
    }
    QCOMPARE(card.split(QLatin1Char('\n')), CardAsShown(*window).split(QLatin1Char('\n')));
    BackToWindow(*window);
    QTest::keyClick(Grid(*window), Qt::Key_V, Qt::ControlModifier);
    SpinEventLoop();
    QVERIFY(dialogs.Requests().isEmpty());
    QVERIFY(window->Schedule->Results() == nullptr);
    Play(*window, QStringLiteral("Calc"));
    // The tun the strike measured, 1,1 L, is the next brew's: its strike counts it.
    const QString next = window->ScheduleCard().PlainText();
    QCOMPARE(window->Schedule->Entries().tun, (MashTun{1.1, std::nullopt}));
    QVERIFY2(next.contains(QStringLiteral("Заторник: 1,1 л воды\n")), qPrintable(next));
    QVERIFY2(next.contains(QStringLiteral("1. Пауза 52 °C: залить 12 л воды 60,5 °C\n")),
             qPrintable(next));
    QCOMPARE(
        QString(next).remove(QStringLiteral("Заторник: 1,1 л воды\n")).count(QLatin1Char('\n')),
        planCard.count(QLatin1Char('\n')));
}

void BrewDayViewTest::sheetCarriesEntries() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Poured", 1, QStringLiteral("11"));
    dialogs.QueueAnswer(false); // "Долили 0,1 л?": the 11 L alone took the mash to 54
    Record(*window, "Measured", 1, QStringLiteral("54"));
    QVERIFY(dialogs.Texts().contains(QStringLiteral("Долили 0,1 л?")));
    QTemporaryDir folder;
    const QStringList lines = PrintedSheetLines(*window, folder.path());
    for (const QString& line :
         {QStringLiteral("Залито 11 л, замер 54 °C: подождите, пока затор остынет до 52 °C"),
          QStringLiteral("По новому плану: долить 4,6 л воды 95 °C"),
          QStringLiteral("Новый конечный V: 35,6 л")}) {
        QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
    }
    // The plan's rows, with their boxes; the first with what was poured and measured there.
    const QStringList rows = SheetRowsAsShown(*window);
    QCOMPARE(rows.first(), QStringLiteral("1 52 12 57,8 11 54"));
    for (const QString& row : rows) {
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
    QCOMPARE(names, (QStringList{"Вода у паузы 52 °C, °C", "Вода у паузы 63 °C, °C",
                                 "Вода у паузы 72 °C, °C", "Вода у паузы 78 °C, °C",
                                 "Залито у паузы 52 °C, л", "Залито у паузы 63 °C, л",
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
    dialogs.QueueAnswer(false); // "Долили 0,7 л?" before 54 is read: no, a reading mended
    const AlertsHeard alerts;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const QString topUp =
        QStringLiteral("CorrectionSaid: Пауза 52 °C: долить еще 0,7 л воды 95 °C");
    const QString wait =
        QStringLiteral("CorrectionSaid: Пауза 52 °C: подождите, пока затор остынет до 52 °C");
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
        // A notice in sight goes first and the new one follows a moment later.
        QTRY_COMPARE(alerts.Texts(), entered.heard);
        QCOMPARE(Focused(), Entry(*window, entered.what, entered.rest));
    }
    QTest::keyClick(Entry(*window, "Measured", 1), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(Entry(*window, "Measured", 1), Qt::Key_Z, Qt::ControlModifier);
    const QStringList heard{topUp, wait, wait, wait};
    QTRY_COMPARE(alerts.Texts(), heard);
    QTest::qWait(500); // nothing said twice
    QCOMPARE(alerts.Texts(), heard);
}

// 40 rests on a small screen: the view stays within it, the final volume and "Закрыть" in
// sight, and Tab walks every entry in order, each scrolled into sight as it comes.
void BrewDayViewTest::fortyRestsFitTheScreenAndTabReachesEveryEntry() {
    DialogRecorder dialogs;
    auto window = MakeWindow(QStringLiteral(","));
    QStringList rests;
    for (int rest = 35; rest < 75; ++rest) {
        rests << QString::number(rest);
    }
    QApplication::clipboard()->setText(rests.join(QLatin1Char('\n')));
    QTest::keyClick(Grid(*window), Qt::Key_V, Qt::ControlModifier);
    Play(*window, QStringLiteral("Calc"));
    OpenView(*window);
    const QWidget& view = View(*window);
    const qsizetype entries = view.findChildren<QLineEdit*>().size();
    QCOMPARE(entries, 3 * 41); // the rests and the final mash temperature's
    QVERIFY(view.frameGeometry().height() <= view.screen()->availableGeometry().height());
    for (const QWidget* kept :
         {static_cast<const QWidget*>(Find<QLabel>(view, "NewFinalVolume")),
          static_cast<const QWidget*>(view.findChild<QPushButton*>(QStringLiteral("CloseView")))}) {
        QVERIFY(kept->isVisible());
        QVERIFY(view.rect().contains(RectIn(*kept, view)));
    }

    const QWidget& shownSteps = *view.findChild<QScrollArea*>()->viewport();
    QCOMPARE(Focused(), Entry(*window, "Measured", 1)); // the rest to measure next
    QTest::keyClick(Focused(), Qt::Key_Backtab);
    QCOMPARE(Focused(), Entry(*window, "Water", 1));
    QTest::keyClick(Focused(), Qt::Key_Backtab);
    QCOMPARE(Focused(), Entry(*window, "Poured", 1));
    for (int rest = 1; rest <= entries / 3; ++rest) {
        for (const char* what : {"Poured", "Water", "Measured"}) {
            const QLineEdit* entry = Entry(*window, what, rest);
            QCOMPARE(Focused(), entry);
            QVERIFY2(shownSteps.rect().contains(RectIn(*entry, shownSteps)),
                     qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(rest)));
            QTest::keyClick(Focused(), Qt::Key_Tab);
        }
    }
    QCOMPARE(Focused(), view.findChild<QPushButton*>(
                            QStringLiteral("CloseView"))); // "Закрыть", after the last rest
    QVERIFY(dialogs.Texts().isEmpty());
}

void BrewDayViewTest::widthHoldsAsAdviceComes_data() {
    QTest::addColumn<QStringList>("entries"); // what, rest, text
    QTest::newRow("strike read short, a top-up") << QStringList{"Measured", "1", "50"};
    QTest::newRow("strike read hot: wait") << QStringList{"Measured", "1", "54"};
    QTest::newRow("read short, then cleared")
        << QStringList{"Measured", "1", "50", "Measured", "1", ""};
    QTest::newRow("second rest read short, every later pour anew")
        << QStringList{"Measured", "2", "61"};
    QTest::newRow("strike poured short, new final volume") << QStringList{"Poured", "1", "7,5"};
    // "Долили 0,7 л?" answered Да: the correction that went in and the one still asked.
    QTest::newRow("read short, the correction poured, read short again")
        << QStringList{"Measured", "1", "50", "Measured", "1", "51,5"};
}

// The view keeps its width as advice comes and goes, and the advice on a first reading is
// there whole, on one line; the longer ones wrap, never parting a number from its unit.
void BrewDayViewTest::widthHoldsAsAdviceComes() {
    QFETCH(QStringList, entries);
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const QWidget& view = View(*window);
    const int width = view.width();
    for (qsizetype i = 0; i + 2 < entries.size(); i += 3) {
        Record(*window, qPrintable(entries[i]), entries[i + 1].toInt(), entries[i + 2]);
        QCOMPARE(view.width(), width);
    }
    // Some advice shows, unless the last entry cleared it.
    QVERIFY(BrewDayAsShown(*window).contains(QRegularExpression(QStringLiteral(": \\S"))) ||
            entries.last().isEmpty());
    for (int rest = 1; rest <= 4; ++rest) {
        const auto* now = Find<QLabel>(view, qPrintable(QStringLiteral("Now%1").arg(rest)));
        QVERIFY2(now->heightForWidth(now->width()) <= now->height() || now->text().isEmpty(),
                 qPrintable(now->text()));
        QVERIFY2(now->heightForWidth(now->width()) < 2 * now->fontMetrics().lineSpacing(),
                 qPrintable(now->text()));
        QVERIFY2(!now->text().contains(UnitPartedFromItsNumber()), qPrintable(now->text()));
        // A pour, the largest there is too, stays on one line.
        const QString pour = QStringLiteral("долить еще 000,0 л воды 100 °C");
        if (now->text().startsWith(QStringLiteral("долить"))) {
            QVERIFY2(now->fontMetrics().boundingRect(now->rect(), Qt::TextWordWrap, pour).height() <
                         2 * now->fontMetrics().lineSpacing(),
                     qPrintable(now->text()));
        }
    }
    const auto* finalVolume = Find<QLabel>(view, "NewFinalVolume");
    QVERIFY(finalVolume->heightForWidth(finalVolume->width()) <= finalVolume->height());
    // Four rests leave the screen room: the steps need no scroll bar.
    QVERIFY(!view.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
}

// The strike water stands above the steps; the rest to measure next is marked, and each
// opening puts the focus in its reading.
void BrewDayViewTest::strikeWaterAndNextRestShown() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const QWidget& view = View(*window);
    QCOMPARE(Find<QLabel>(view, "Headline")->text(), QStringLiteral("Залить: 12 л воды 57,8 °C"));
    const auto* mark = Find<QLabel>(view, "NextRestMark");
    const auto marked = [&](int rest) {
        const auto* label = Find<QLabel>(view, qPrintable(QStringLiteral("Rest%1").arg(rest)));
        const QRect row = RectIn(*label, view);
        return label->font().bold() && mark->isVisible() &&
               row.top() <= RectIn(*mark, view).center().y() &&
               RectIn(*mark, view).center().y() <= row.bottom();
    };
    QVERIFY(marked(1) && !marked(2));
    QCOMPARE(Focused(), Entry(*window, "Measured", 1));
    Record(*window, "Measured", 1, QStringLiteral("52"));
    QVERIFY(marked(2) && !marked(1));
    Record(*window, "Poured", 3, QStringLiteral("8")); // poured there: the brewer is there
    QVERIFY(marked(3) && !marked(2));

    BackToWindow(*window);
    window->BrewDay->close();
    OpenView(*window);
    QCOMPARE(Focused(), Entry(*window, "Measured", 3));
    Record(*window, "Measured", 3, QStringLiteral("72"));
    QVERIFY(marked(4));
    Record(*window, "Measured", 4, QStringLiteral("78")); // the last rest read on its rest
    QVERIFY(!mark->isVisible());
    QVERIFY(!marked(4));
}

// What the brewer acts on, the strike water, the advice, the entries and the final volume,
// is half as large again as the view's own text.
void BrewDayViewTest::numbersToActOnAreLarge() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("50"));
    const QWidget& view = View(*window);
    const int text = PixelSize(view.font());
    for (const char* name : {"Headline", "Now1", "Now2", "Now4", "NewFinalVolume", "Poured1",
                             "Measured1", "Measured4"}) {
        const QWidget* shown = Find<QWidget>(view, name);
        QVERIFY2(PixelSize(shown->font()) * 2 >= text * 3,
                 qPrintable(QStringLiteral("%1: %2 px beside %3 px")
                                .arg(QLatin1String(name))
                                .arg(PixelSize(shown->font()))
                                .arg(text)));
    }
    // The entries show their numbers whole in that size.
    const QLineEdit* poured = Entry(*window, "Poured", 1);
    QVERIFY(poured->width() >= poured->fontMetrics().horizontalAdvance(QStringLiteral("000,0")));
}

// Ctrl+P in an entry previews the sheet, as it does in the window.
void BrewDayViewTest::printKeyPreviewsTheSheet() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    QCOMPARE(ModalOpenedBy(Entry(*window, "Measured", 2), Qt::Key_P),
             QStringLiteral("QPrintPreviewDialog"));
    QVERIFY(dialogs.Texts().isEmpty());
}

// Ctrl+Shift+C in an entry copies the card with what was recorded, as it does in the window.
void BrewDayViewTest::copyKeyCopiesTheCard() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("50"));
    QApplication::clipboard()->clear();
    QTest::keyClick(Entry(*window, "Measured", 1), Qt::Key_C,
                    Qt::ControlModifier | Qt::ShiftModifier);
    SpinEventLoop();
    QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\n')),
             CardAsShown(*window).split(QLatin1Char('\n')));
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("замер 50 °C")));
    QVERIFY(dialogs.Texts().isEmpty());
}

void BrewDayViewTest::whatFormsNoNumberIsRefused_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("typed");  // typed over the entry's text
    QTest::addColumn<QString>("pasted"); // then pasted, where given
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");
    // clang-format off
    //             brewer does                          entry         typed    pasted   shown   refused
    QTest::newRow("letters typed into a reading")      << "Measured" << "5a0b" << ""      << "50"   << true;
    QTest::newRow("a reading below zero")              << "Measured" << "-3"   << ""      << "-3"   << false;
    QTest::newRow("a minus sign after a digit")        << "Measured" << "3-"   << ""      << "3"    << true;
    QTest::newRow("a minus sign before a pour")        << "Poured"   << "-5"   << ""      << "5"    << true;
    QTest::newRow("a full stop under a comma locale")  << "Measured" << "70.5" << ""      << "70,5" << false;
    QTest::newRow("an exponent")                       << "Poured"   << "1e2"  << ""      << "12"   << true;
    QTest::newRow("a second separator")                << "Poured"   << "5,2,1"<< ""      << "5,21" << true;
    QTest::newRow("words pasted")                      << "Measured" << ""     << "abc"   << ""     << true;
    QTest::newRow("a reading pasted with its unit")    << "Measured" << ""     << "50 °C" << ""     << true;
    QTest::newRow("a number pasted with a full stop")  << "Poured"   << ""     << "12.5"  << "12,5" << false;
    QTest::newRow("a number pasted after typed digits")<< "Poured"   << "1"    << "2,5"   << "12,5" << false;
    QTest::newRow("a minus sign alone")                << "Measured" << "-"    << ""      << "-"    << false;
    QTest::newRow("a separator alone")                 << "Poured"   << ","    << ""      << ","    << false;
    // clang-format on
}

// A key or a paste that cannot make a number is refused with the window's balloon; whatever
// the entry holds, Enter never brings a box.
void BrewDayViewTest::whatFormsNoNumberIsRefused() {
    QFETCH(QString, what);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    QLineEdit* entry = Entry(*window, qPrintable(what), 2);
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, typed);
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(entry->text(), shown);
    const auto* balloon = View(*window).findChild<BalloonHint*>();
    QCOMPARE(balloon->Phase() != BalloonPhase::Hidden, refused);
    if (refused) {
        QCOMPARE(balloon->Description(), RefusalMessage(KeystrokeFilter::DigitsAndSeparator));
    }
    QTest::keyClick(entry, Qt::Key_Return);
    SpinEventLoop();
    // Only a number no mash can have is refused in a box, in words.
    for (const QString& said : dialogs.Texts()) {
        QCOMPARE(said, QString::fromStdString(*ReadingRefusal(-3)));
    }
}

// Esc takes back what was typed since the entry last showed a recorded value, and leaves the
// view open, typed or not; Esc from outside the entries closes it.
void BrewDayViewTest::escTakesBackTyping() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("50"));
    const QString recorded = BrewDayAsShown(*window);
    const QString undo = window->UndoAction->text();
    QLineEdit* entry = Entry(*window, "Measured", 1);
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("49"));
    QTest::keyClick(entry, Qt::Key_Escape);
    SpinEventLoop();
    QCOMPARE(entry->text(), QStringLiteral("50"));
    QVERIFY(window->BrewDay->isVisible());
    QTest::keyClick(entry, Qt::Key_Tab); // leaving it records nothing either
    SpinEventLoop();
    QCOMPARE(window->UndoAction->text(), undo);
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_Escape);
    SpinEventLoop();
    QVERIFY(window->BrewDay->isVisible());
    QWidget* close = View(*window).findChild<QPushButton*>(QStringLiteral("CloseView"));
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Escape);
    SpinEventLoop();
    QVERIFY(!window->BrewDay->isVisible());
    QCOMPARE(window->UndoAction->text(), undo);
    QCOMPARE(BrewDayAsShown(*window), recorded);
}

void BrewDayViewTest::closingRecordsNothingHalfTyped_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Закрыть clicked") << "button";
    QTest::newRow("the window's close button") << "close";
}

// The view closed while a reading is half typed records nothing, and opens again without it.
void BrewDayViewTest::closingRecordsNothingHalfTyped() {
    QFETCH(QString, how);
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const QString planned = BrewDayAsShown(*window);
    const QString undo = window->UndoAction->text();
    QLineEdit* entry = Entry(*window, "Measured", 3);
    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("49"));
    if (how == QStringLiteral("button")) {
        QTest::mouseClick(View(*window).findChild<QPushButton*>(QStringLiteral("CloseView")),
                          Qt::LeftButton);
    } else {
        window->BrewDay->close();
    }
    SpinEventLoop();
    QVERIFY(!window->BrewDay->isVisible());
    QCOMPARE(window->UndoAction->text(), undo);
    OpenView(*window);
    QCOMPARE(BrewDayAsShown(*window), planned);
    QVERIFY(dialogs.Texts().isEmpty());
}

void BrewDayViewTest::typingStaysTypingUntilEnter_data() {
    QTest::addColumn<QString>("typed"); // after as many Backspaces at the end of "52"
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<bool>("enter"); // else Esc
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<bool>("refused");
    const QString read52 = QStringLiteral("Отменить: замер 52 °C у паузы 52 °C");
    // clang-format off
    //             brewer does                                    typed    back  enter   shown   undo                                                      refused
    QTest::newRow("Backspace twice, retyped, then Esc")          << "49"   << 2 << false << "52"  << read52                                                 << false;
    QTest::newRow("Backspace once, then Esc")                    << ""     << 1 << false << "52"  << read52                                                 << false;
    QTest::newRow("a full stop typed on, then Esc")              << ".5"   << 0 << false << "52"  << read52                                                 << false;
    QTest::newRow("a minus typed over it, then Esc")             << "-3"   << 2 << false << "52"  << read52                                                 << false;
    QTest::newRow("a full stop typed at the end, then Enter")    << "3."   << 1 << true  << "53"  << QStringLiteral("Отменить: замер 53 °C у паузы 52 °C")  << false;
    QTest::newRow("a minus alone, then Enter")                   << "-"    << 2 << true  << "-"   << read52                                                 << true;
    QTest::newRow("a separator alone, then Enter")               << ","    << 2 << true  << ","   << read52                                                 << true;
    // clang-format on
}

// What the brewer types stays as typed, the marks swapped for the separator and the minus
// included, until Enter takes it or Esc gives back what is recorded; Enter on text that is
// no number refuses it as a key is refused, and leaves it to be mended.
void BrewDayViewTest::typingStaysTypingUntilEnter() {
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(bool, enter);
    QFETCH(QString, shown);
    QFETCH(QString, undo);
    QFETCH(bool, refused);
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("52"));
    QLineEdit* entry = Entry(*window, "Measured", 1);
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_End);
    for (int i = 0; i < backspaces; ++i) {
        QTest::keyClick(entry, Qt::Key_Backspace);
    }
    QTest::keyClicks(entry, typed);
    QTest::keyClick(entry, enter ? Qt::Key_Return : Qt::Key_Escape);
    SpinEventLoop();
    QCOMPARE(entry->text(), shown);
    QCOMPARE(window->UndoAction->text(), undo);
    QVERIFY(window->BrewDay->isVisible());
    QCOMPARE(Focused(), entry);
    const auto* balloon = View(*window).findChild<BalloonHint*>();
    QCOMPARE(balloon->Phase() != BalloonPhase::Hidden, refused);
    QVERIFY(dialogs.Texts().isEmpty());
}

// A plan with a pour below zero (water at 60 °C) opens with nothing refused, said or beeped:
// the view set those numbers, the brewer typed none.
void BrewDayViewTest::warnedPlanOpensInSilence() {
    DialogRecorder dialogs;
    const AlertsHeard alerts;
    auto window = MakeWindow(QStringLiteral(","));
    window->Schedule->SetInputText(InputIndex(&MashInputs::WaterTemperature), QStringLiteral("60"));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Mode2 Calc"));
    OpenView(*window);
    QVERIFY2(Entry(*window, "Poured", 3)->text().startsWith(QLatin1Char('-')),
             qPrintable(BrewDayAsShown(*window)));
    QCOMPARE(View(*window).findChild<BalloonHint*>()->Phase(), BalloonPhase::Hidden);
    for (const QString& heard : alerts.Texts()) {
        QVERIFY2(heard.startsWith(QStringLiteral("CorrectionSaid")) ||
                     !heard.contains(QStringLiteral("цифры")),
                 qPrintable(heard));
    }
}

// A new row nothing was typed into, above the rest, neither takes the pour nor goes.
void BrewDayViewTest::pourWhileAnUntouchedRowStandsAbove() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    BackToWindow(*window);
    Play(*window, QStringLiteral("Grid C-Home Ins"));
    Record(*window, "Poured", 2, QStringLiteral("5,5"));
    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить: залито 5,5 л у паузы 63 °C"));
    QVERIFY2(BrewDayAsShown(*window).startsWith(QStringLiteral("12/: | 5,5/: ")),
             qPrintable(BrewDayAsShown(*window)));
    QVERIFY(window->Schedule->Fresh());
    QVERIFY(dialogs.Texts().isEmpty());
}

// A rest half typed in the grid ("5-") stays there, unstored and unjudged, while the brewer
// records in the view, and prints from it.
void BrewDayViewTest::restHalfTypedInTheGridStaysTheGrids() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    BackToWindow(*window);
    Play(*window, QStringLiteral("Grid C-Home '5-'"));
    QVERIFY(window->DBGridEh1->Editor() != nullptr);
    window->BrewDay->activateWindow();
    QApplication::setActiveWindow(window->BrewDay);
    Record(*window, "Measured", 2, QStringLiteral("61"));
    QCOMPARE(window->UndoAction->text(), QStringLiteral("Отменить: замер 61 °C у паузы 63 °C"));
    QCOMPARE(ModalOpenedBy(Entry(*window, "Measured", 2), Qt::Key_P),
             QStringLiteral("QPrintPreviewDialog"));
    QVERIFY2(dialogs.Texts().isEmpty(), qPrintable(dialogs.Texts().join(QLatin1Char('\n'))));
    QVERIFY(window->DBGridEh1->Editor() != nullptr);
}

// A reading at the last rest, then "Рассчет": the plan is back, every entry empty.
void BrewDayViewTest::finalRestReadThenCalculated() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    const QString planned = BrewDayAsShown(*window);
    Record(*window, "Measured", 4, QStringLiteral("77"));
    QVERIFY(BrewDayAsShown(*window) != planned);
    BackToWindow(*window);
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(BrewDayAsShown(*window), planned);
    QVERIFY(Entry(*window, "Measured", 4)->text().isEmpty());
}

// Stale, every label of the results is drawn grey, the strike line, the titles and the final
// volume included, as the window's style draws it; only the line saying what to do stays as
// it is. Fresh again, all are drawn bright.
void BrewDayViewTest::staleGreysEveryLabel() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("50"));
    const QWidget& view = View(*window);
    // The brightest pixel of each shown label, by its name, or its text where it has none.
    const auto brightest = [&view] {
        QMap<QString, int> drawn;
        for (QLabel* label : view.findChildren<QLabel*>()) {
            if (label->objectName() == QStringLiteral("BrewDayState") || label->text().isEmpty() ||
                !label->isVisible()) {
                continue;
            }
            const QImage image = label->grab().toImage();
            int most = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    most = std::max(most, qGray(image.pixel(x, y)));
                }
            }
            drawn[label->objectName().isEmpty() ? label->text() : label->objectName()] = most;
        }
        return drawn;
    };
    const QMap<QString, int> fresh = brightest();
    QVERIFY(fresh.contains(QStringLiteral("Headline")) &&
            fresh.contains(QStringLiteral("План, л")));
    BackToWindow(*window);
    Play(*window, QStringLiteral("Grid C-Home Down '64' Enter"));
    QVERIFY(window->Schedule->Stale());
    const QMap<QString, int> stale = brightest();
    QVERIFY(Find<QLabel>(view, "Headline")->text().startsWith(QStringLiteral("Залить")));
    QVERIFY(stale.contains(QStringLiteral("Headline")) && stale.contains(QStringLiteral("Rest2")));
    for (auto label = stale.begin(); label != stale.end(); ++label) {
        QVERIFY2(fresh.contains(label.key()), qPrintable(label.key()));
        QVERIFY2(label.value() < fresh.value(label.key()), qPrintable(label.key()));
    }
    for (const QLineEdit* entry : view.findChildren<QLineEdit*>()) {
        QVERIFY(!entry->isEnabled());
    }
    Play(*window, QStringLiteral("Grid C-Home Down '63' Enter"));
    QCOMPARE(brightest(), fresh);
}

// Closed, the view gives the focus back to the grid it was opened from, where Ctrl+B opens
// it again and Ctrl+P prints.
void BrewDayViewTest::closingGivesTheFocusBack() {
    DialogRecorder dialogs;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    window->BrewDay->close();
    BackToWindow(*window);
    Play(*window, QStringLiteral("Grid"));
    QTest::keyClick(Focused(), Qt::Key_B, Qt::ControlModifier);
    SpinEventLoop();
    QVERIFY(window->BrewDay->isVisible());
    QVERIFY(Focused() != Grid(*window));
    QTest::mouseClick(View(*window).findChild<QPushButton*>(QStringLiteral("CloseView")),
                      Qt::LeftButton);
    SpinEventLoop();
    QVERIFY(!window->BrewDay->isVisible());
    QCOMPARE(Focused(), Grid(*window));
    QTest::keyClick(Focused(), Qt::Key_B, Qt::ControlModifier);
    SpinEventLoop();
    QVERIFY(window->BrewDay->isVisible());
    window->BrewDay->close();
    SpinEventLoop();
    QCOMPARE(Focused(), Grid(*window));
    QCOMPARE(ModalOpenedBy(Focused(), Qt::Key_P), QStringLiteral("QPrintPreviewDialog"));
    QVERIFY(dialogs.Texts().isEmpty());
}

// Two rests read in turn: the screen reader says the advice of the one just read; an earlier
// reading changed then says that rest's new correction, once.
void BrewDayViewTest::twoRestsReadInTurnSayTheSecond() {
    DialogRecorder dialogs;
    const QString second =
        QStringLiteral("CorrectionSaid: Пауза 63 °C: долить еще 1,2 л воды 95 °C");
    {
        const AlertsHeard alerts;
        const auto window = Calculated(QStringLiteral("Mode2"), true);
        Record(*window, "Measured", 1, QStringLiteral("52"));
        Record(*window, "Measured", 2, QStringLiteral("61"));
        QCOMPARE(alerts.Texts(), QStringList{second});
    }
    const AlertsHeard alerts;
    const auto window = Calculated(QStringLiteral("Mode2"), true);
    Record(*window, "Measured", 1, QStringLiteral("52"));
    Record(*window, "Measured", 2, QStringLiteral("63"));
    QVERIFY(alerts.Texts().isEmpty());
    Record(*window, "Measured", 1, QStringLiteral("49"));
    QCOMPARE(alerts.Texts().size(), 1);
    QVERIFY2(alerts.Texts().front().startsWith(
                 QStringLiteral("CorrectionSaid: Пауза 52 °C: долить еще")),
             qPrintable(alerts.Texts().front()));
    QVERIFY(dialogs.Texts().isEmpty());
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::BrewDayViewTest)

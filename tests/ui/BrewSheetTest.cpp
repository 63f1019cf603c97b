#include "tests/ui/BrewSheetTest.h"

#include "calc/MashProfile.h"
#include "tests/ui/PdfText.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/print/BrewSheet.h"
#include "ui/print/ChartLabels.h"
#include "ui/print/SheetObjects.h"
#include "ui/print/SheetPreview.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace quellmaro::test {

namespace {

struct Schedule {
    BrewCard card;
    std::vector<MashState> profile;
};

// The rests entered and calculated in a new window, mode 1 unless `secondMode`, with the
// window's own inputs; `afterwards` may change the window once calculated.
Schedule Calculated(const QString& symbol, const QStringList& rests, bool secondMode,
                    void (*afterwards)(TForm2&) = nullptr) {
    const DialogRecorder dialogs; // answers any box, as a brewer would
    const auto window = MakeWindow(symbol);
    EnterRests(*window, rests);
    if (secondMode) {
        Click(*window, "RadioButton2");
    }
    Click(*window, "Button1");
    if (afterwards != nullptr) {
        afterwards(*window);
    }
    return {window->ScheduleCard(), MashProfile(window->Table(), kDefaultMashInputs)};
}

// What a poppler tool writes for the arguments; empty when it fails.
// The day the tests print on.
const QDate kPrinted(2025, 3, 7);

// The sheet printed on that printer on `printed`.
QString PrintPdf(const Schedule& schedule, const QTemporaryDir& folder, QDate printed = kPrinted) {
    QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    PrintBrewSheet(schedule.card, schedule.profile, *PdfPrinter(path), printed);
    return path;
}

int PageCount(const QString& pdf) {
    const QRegularExpression pages(QStringLiteral("^Pages: +(\\d+)$"),
                                   QRegularExpression::MultilineOption);
    return pages.match(Poppler(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// The dark pixels of a page on `paper`, drawn at a pixel a point, outside its printable area
// and the point around it; -1 when it cannot be drawn.
int InkInMargins(const QString& pdf, int page, QPageSize::PageSizeId paper,
                 const QTemporaryDir& folder) {
    constexpr int kPointsPerInch = 72;
    const QString png = folder.filePath(QStringLiteral("page"));
    Poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(kPointsPerInch),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), pdf, png});
    const QImage image(png + QStringLiteral(".png"));
    if (image.isNull()) {
        return -1;
    }
    QPageLayout layout = BrewSheetPageLayout();
    layout.setPageSize(QPageSize(paper));
    const QRect printable = layout.paintRectPixels(kPointsPerInch).adjusted(-1, -1, 1, 1);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!printable.contains(x, y) && image.pixelColor(x, y).lightness() < 160) {
                ++ink;
            }
        }
    }
    return ink;
}

// The hollow squares of a drawn page whose side lies between `smallest` and `largest` pixels:
// groups of dark pixels whose corners and the middles of whose sides are dark and whose
// middle is light, as no letter of the sheet is.
int HollowSquares(const QImage& page, int smallest, int largest) {
    const auto dark = [&page](int x, int y) {
        return page.rect().contains(x, y) && page.pixelColor(x, y).lightness() < 192;
    };
    QList<bool> seen(qsizetype(page.width()) * page.height(), false);
    int squares = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (seen[qsizetype(y) * page.width() + x] || !dark(x, y)) {
                continue;
            }
            QRect bounds(x, y, 1, 1);
            QList<QPoint> open{{x, y}};
            seen[qsizetype(y) * page.width() + x] = true;
            while (!open.isEmpty()) {
                const QPoint at = open.takeLast();
                bounds = bounds.united(QRect(at, QSize(1, 1)));
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    if (dark(next.x(), next.y()) &&
                        !std::exchange(seen[qsizetype(next.y()) * page.width() + next.x()], true)) {
                        open << next;
                    }
                }
            }
            const int side = qMax(bounds.width(), bounds.height());
            const bool squareSized = side >= smallest && side <= largest &&
                                     qAbs(bounds.width() - bounds.height()) <= side / 5;
            const QPoint middle = bounds.center();
            const bool outline =
                dark(bounds.left(), bounds.top()) && dark(bounds.right(), bounds.top()) &&
                dark(bounds.left(), bounds.bottom()) && dark(bounds.right(), bounds.bottom()) &&
                dark(middle.x(), bounds.top()) && dark(middle.x(), bounds.bottom()) &&
                dark(bounds.left(), middle.y()) && dark(bounds.right(), middle.y());
            squares += squareSized && outline && !dark(middle.x(), middle.y()) ? 1 : 0;
        }
    }
    return squares;
}

// Rests from 38 °C a degree apart, `count` with the window's final rest.
QStringList Rising(int count) {
    QStringList rests;
    for (int rest = 38; rests.size() < count - 1; ++rest) {
        rests << QString::number(rest);
    }
    return rests;
}

// Whether `wanted` stands in `lines` as consecutive lines.
bool HasRun(const QStringList& lines, const QStringList& wanted) {
    return std::search(lines.begin(), lines.end(), wanted.begin(), wanted.end()) != lines.end();
}

QString Dump(const QStringList& lines) {
    return QStringLiteral("printed:\n") + lines.join(QLatin1Char('\n'));
}

// A calculated card of `count` rests ramping from 40 °C to 78 °C, with its chart.
Schedule Ramp(int count) {
    Schedule ramp;
    ramp.card.mode = QStringLiteral("По конеч. V затора");
    ramp.card.modeCaption = QStringLiteral("Тип расчета");
    ramp.card.finalVolume = QString::number(4 + count);
    ramp.profile.push_back({4, 20});
    for (int i = 1; i <= count; ++i) {
        const double temperature = 40 + 38.0 * i / count;
        BrewCard::Rest& rest = ramp.card.rests.emplace_back();
        rest.temperature = QString::number(temperature, 'f', 1);
        rest.volume = QStringLiteral("1");
        rest.waterTemperature = QStringLiteral("95");
        ramp.profile.push_back({4.0 + i, temperature});
    }
    return ramp;
}

// The fastest of a few prints of the sheet, in milliseconds per rest.
double MillisecondsPerRest(const Schedule& schedule, const QTemporaryDir& folder) {
    constexpr int kTries = 3;
    qint64 fastest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < kTries; ++i) {
        QElapsedTimer timer;
        timer.start();
        PrintPdf(schedule, folder);
        fastest = std::min(fastest, timer.nsecsElapsed());
    }
    return static_cast<double>(fastest) / 1e6 / static_cast<double>(schedule.card.rests.size());
}

const QString kNotCalculated =
    QStringLiteral("Объемы не рассчитаны для этих данных: нажмите «Рассчет».");
const QString kTitle = QStringLiteral("Quellmaro 07.03.2025");
const QString kRestsHeader =
    QStringLiteral("№ tº паузы V долива (л.) tº долива Залито, л Замер, °C");
const QString kChartHeading = QStringLiteral("Температура и объем затора");
const QString kRestsHeading = QStringLiteral("Паузы и доливы");
// A rest's line on the sheet: its number, its temperature and its water.
const QRegularExpression kRestRow(QStringLiteral("^(\\d+) \\d+ [\\d,]+ [\\d,]+$"));

// The sheet of `schedule` printed on `paper`.
QString PrintOn(const Schedule& schedule, QPageSize::PageSizeId paper,
                const QTemporaryDir& folder) {
    QString pdf = folder.filePath(QStringLiteral("paper.pdf"));
    const auto printer = PdfPrinter(pdf);
    printer->setPageSize(QPageSize(paper));
    PrintBrewSheet(schedule.card, schedule.profile, *printer, kPrinted);
    return pdf;
}

// Whether the rests' column titles stand over line `row`, on the lines right above it as
// far as their words wrap.
bool TitledAt(const QStringList& lines, qsizetype row) {
    constexpr qsizetype kTitleLines = 3;
    if (row < 1 || kRestRow.match(lines[row - 1]).hasMatch()) {
        return false;
    }
    const QStringList above =
        lines.mid(std::max<qsizetype>(0, row - kTitleLines), std::min(row, kTitleLines))
            .join(QLatin1Char(' '))
            .split(QLatin1Char(' '));
    const QStringList titles = kRestsHeader.split(QLatin1Char(' '));
    return std::ranges::all_of(titles, [&](const QString& word) { return above.contains(word); });
}

// The first word `text` on the sheet, or an empty one.
PdfWord FirstWord(const QList<PdfWord>& words, const QString& text) {
    const auto found = std::ranges::find(words, text, &PdfWord::text);
    return found != words.end() ? *found : PdfWord{};
}

// The lines of ink down a page (runs of rows with a pixel darker than the paper) whose
// darkest pixel is lighter than black text's core: text drawn grey. Each such line as its
// first row and its darkest lightness.
QStringList GreyLines(const QImage& page) {
    constexpr int kInk = 230;      // anything drawn on the white paper
    constexpr int kTextCore = 100; // what black text reaches at the sheet's sizes
    QStringList grey;
    int top = -1;
    int darkest = 255;
    for (int y = 0; y <= page.height(); ++y) {
        int row = 255;
        for (int x = 0; y < page.height() && x < page.width(); ++x) {
            row = std::min(row, page.pixelColor(x, y).lightness());
        }
        if (row < kInk) {
            top = top < 0 ? y : top;
            darkest = std::min(darkest, row);
        } else if (top >= 0) {
            if (darkest >= kTextCore) {
                grey << QStringLiteral("row %1: %2").arg(top).arg(darkest);
            }
            top = -1;
            darkest = 255;
        }
    }
    return grey;
}

} // namespace

void BrewSheetTest::initTestCase() {
    for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            QSKIP("poppler-utils (pdftotext, pdfinfo, pdftoppm) is not installed");
        }
    }
    QVERIFY(folder_.isValid());
    // The build leaves the print module where the program is; the test looks there too.
    QCoreApplication::addLibraryPath(QStringLiteral(QUELLMARO_PRINT_MODULE_BUILD_DIR));
}

void BrewSheetTest::init() {
    FailOnUncaughtErrors();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void BrewSheetTest::cleanup() {
    QLocale::setDefault(locale_);
}

void BrewSheetTest::workedSchedule_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("secondMode");
    QTest::addColumn<QStringList>("rests");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<QString>("volumeTicks");
    const QString& header = kRestsHeader;
    QTest::newRow("by final volume, comma")
        << "," << false
        << QStringList{header, "1 52 8,1 60,6", "2 63 3,2 95", "3 72 4,3 95", "4 78 5,2 95"}
        << QStringList{"Тип расчета: По конеч. V затора",
                       "Масса солода, кг. 6",
                       "Коэф. V помола 0,7 л/кг",
                       "Объем затора, л. 25",
                       "Конечный V: 25 л",
                       "Нагреть: 8,1 л воды до 60,6 °C и 12,7 л воды до 95 °C"}
        << "0 5 10 15 20 25";
    QTest::newRow("by final volume, full stop")
        << "." << false
        << QStringList{header, "1 52 8.1 60.6", "2 63 3.2 95", "3 72 4.3 95", "4 78 5.2 95"}
        << QStringList{"Коэф. V помола 0.7 л/кг", "Относ. теплоемкость солода 0.4",
                       "Конечный V: 25 л", "Нагреть: 8.1 л воды до 60.6 °C и 12.7 л воды до 95 °C"}
        << "0 5 10 15 20 25";
    QTest::newRow("by strike water, comma")
        << "," << true
        << QStringList{header, "1 52 12 57,8", "2 63 4,1 95", "3 72 5,7 95", "4 78 6,8 95"}
        << QStringList{"Тип расчета: По V первого долива", "Объем первого долива, л. 12",
                       "Конечный V: 32,8 л", "Нагреть: 12 л воды до 57,8 °C и 16,6 л воды до 95 °C"}
        << "0 5 10 15 20 25 30 35";
    QTest::newRow("by strike water, full stop")
        << "." << true
        << QStringList{header, "1 52 12 57.8", "2 63 4.1 95", "3 72 5.7 95", "4 78 6.8 95"}
        << QStringList{"Коэф. V помола 0.7 л/кг", "Конечный V: 32.8 л"} << "0 5 10 15 20 25 30 35";
}

// The inputs, the rests row by row and the final volume, in the user's notation, and the
// chart: each rest on its step, the volume axis reaching the final volume.
void BrewSheetTest::workedSchedule() {
    QFETCH(QString, symbol);
    QFETCH(bool, secondMode);
    QFETCH(QStringList, rests);
    QFETCH(QStringList, phrases);
    QFETCH(QString, volumeTicks);
    const QString pdf = PrintPdf(Calculated(symbol, {"52", "63", "72"}, secondMode), folder_);
    const QStringList lines = TextLines(pdf);
    QVERIFY2(lines.value(0) == kTitle, qPrintable(Dump(lines)));
    QVERIFY2(HasRun(lines, rests), qPrintable(Dump(lines)));
    const QString text = lines.join(QLatin1Char(' '));
    phrases << "52 °C"
            << "63 °C"
            << "72 °C"
            << "V затора, л";
    for (const QString& phrase : phrases) {
        QVERIFY2(text.contains(phrase), qPrintable(phrase + QLatin1Char('\n') + Dump(lines)));
    }
    QVERIFY2(lines.contains(volumeTicks), qPrintable(Dump(lines)));
    QVERIFY(!text.contains(kNotCalculated));
    QVERIFY(!text.contains(QStringLiteral("Модель расчета"))); // the given relation
    // One page needs no number.
    QVERIFY2(!text.contains(QStringLiteral("Стр.")), qPrintable(Dump(lines)));
    QVERIFY(Poppler(QStringLiteral("pdfinfo"), {pdf})
                .contains(QRegularExpression(QStringLiteral("^Pages: +1$"),
                                             QRegularExpression::MultilineOption)));
}

// Each warning of a row stands in words under it, after a sign, since paper may not show
// the window's amber.
void BrewSheetTest::warningsInWords() {
    const Schedule schedule = Calculated(QStringLiteral(","), {"52", "40", "72"}, false);
    const auto warned = std::ranges::find_if(
        schedule.card.rests, [](const BrewCard::Rest& rest) { return !rest.warnings.isEmpty(); });
    QVERIFY(warned != schedule.card.rests.end());
    const auto row = warned - schedule.card.rests.begin();
    const BrewCard::Rest& rest = *warned;
    // 40 after 52 takes water out.
    QCOMPARE(rest.temperature, QStringLiteral("40"));
    QVERIFY(rest.warnings.value(0).startsWith(QStringLiteral("Объем долива не больше нуля")));
    QString under = QRegularExpression::escape(
        QStringList{QString::number(row + 1), rest.temperature, rest.volume, rest.waterTemperature}
            .join(QLatin1Char(' ')));
    for (const QString& warning : rest.warnings) {
        under += QStringLiteral(" [⚠!] ") + QRegularExpression::escape(warning);
    }
    under += QStringLiteral(" %1 ").arg(row + 2);
    const QStringList lines = TextLines(PrintPdf(schedule, folder_));
    QVERIFY2(lines.join(QLatin1Char(' ')).contains(QRegularExpression(under)),
             qPrintable(under + QLatin1Char('\n') + Dump(lines)));
}

// Results that no longer belong to the inputs are not printed as if they did: the rests
// alone, and the line that says why.
void BrewSheetTest::staleScheduleHoldsTheRestsAlone() {
    const Schedule schedule =
        Calculated(QStringLiteral(","), {"52", "63", "72"}, false,
                   [](TForm2& window) { window.LabeledEdit1->setText(QStringLiteral("7")); });
    QVERIFY(schedule.card.finalVolume.isEmpty());
    const QStringList lines = TextLines(PrintPdf(schedule, folder_));
    QVERIFY2(HasRun(lines, {kTitle, kNotCalculated}), qPrintable(Dump(lines)));
    QVERIFY2(HasRun(lines, {"№ tº паузы", "1 52", "2 63", "3 72", "4 78"}),
             qPrintable(Dump(lines)));
    const QString text = lines.join(QLatin1Char(' '));
    // No volume, no water temperature, no input, no final volume, no chart.
    for (const char* absent : {"V долива", "8,1", "60,6", "95", "°C", "Масса", "Конечный V"}) {
        QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);
    }
}

// A sheet worked out by the full heat balance says so under the calculation type, so that
// nobody checks its numbers against the given relation.
void BrewSheetTest::heatBalanceNamedUnderTheMode() {
    const Schedule schedule =
        Calculated(QStringLiteral(","), {"52", "63", "72"}, false, [](TForm2& window) {
            QTest::mouseClick(window.HeatBalanceCheck, Qt::LeftButton);
            Click(window, "Button1");
        });
    const QStringList lines = TextLines(PrintPdf(schedule, folder_));
    QVERIFY2(HasRun(lines, {kTitle, QStringLiteral("Тип расчета: По конеч. V затора"),
                            QStringLiteral("Модель расчета: Полный тепловой баланс")}),
             qPrintable(Dump(lines)));
    QVERIFY2(lines.contains(QStringLiteral("1 52 6,8 62,2")), qPrintable(Dump(lines)));
}

void BrewSheetTest::tickBoxBesideEachRest_data() {
    QTest::addColumn<bool>("calculated");
    QTest::newRow("calculated") << true;
    QTest::newRow("the rests alone") << false;
}

// Each rest has an empty box to tick on brew day: on the drawn page, a small square outline,
// hollow, in the rests' table, one a row.
void BrewSheetTest::tickBoxBesideEachRest() {
    QFETCH(bool, calculated);
    void (*afterwards)(TForm2&) = nullptr;
    if (!calculated) {
        afterwards = [](TForm2& window) { window.LabeledEdit1->setText(QStringLiteral("7")); };
    }
    const QString pdf =
        PrintPdf(Calculated(QStringLiteral(","), {"52", "63", "72"}, false, afterwards), folder_);
    constexpr int kDotsPerPoint = 2;
    const QString png = folder_.filePath(QStringLiteral("boxes"));
    Poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"),
             QString::number(72 * kDotsPerPoint), QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QCOMPARE(HollowSquares(page, 5 * kDotsPerPoint, 20 * kDotsPerPoint), 4);
}

void BrewSheetTest::longSchedule_data() {
    QTest::addColumn<int>("rests");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    // The chart no longer fits under the rests; then the rests run onto a second page, and on
    // smaller paper onto more.
    QTest::newRow("20 rests") << 20 << QPageSize::A4;
    QTest::newRow("25 rests") << 25 << QPageSize::A4;
    QTest::newRow("40 rests") << 40 << QPageSize::A4;
    QTest::newRow("40 rests on A5 paper") << 40 << QPageSize::A5;
}

// Past a page: each page numbered, the rests' column titles over them on every page they run
// onto, and the chart whole on the page of its heading, nothing of it on another page or in a
// margin, its labels standing apart.
void BrewSheetTest::longSchedule() {
    QFETCH(int, rests);
    QFETCH(QPageSize::PageSizeId, paper);
    const Schedule schedule = Calculated(QStringLiteral(","), Rising(rests), false);
    const QString pdf = folder_.filePath(QStringLiteral("long.pdf"));
    const auto printer = PdfPrinter(pdf);
    printer->setPageSize(QPageSize(paper));
    PrintBrewSheet(schedule.card, schedule.profile, *printer, kPrinted);
    const int pages = PageCount(pdf);
    QVERIFY2(pages >= 2, qPrintable(QStringLiteral("pages: %1").arg(pages)));
    const QRegularExpression restRow(QStringLiteral("^(\\d+) \\d+ [\\d,]+ [\\d,]+$"));
    const auto isRestRow = [&](const QString& line) { return restRow.match(line).hasMatch(); };
    QList<int> numbers; // of the rests' rows, page after page
    QList<int> headingPages;
    QList<int> chartPages; // with the chart's axis titles
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = TextLines(pdf, page);
        const QString where = QStringLiteral("page %1\n").arg(page) + Dump(lines);
        QVERIFY2(lines.value(lines.size() - 1) ==
                     QStringLiteral("Стр. %1 из %2").arg(page).arg(pages),
                 qPrintable(where));
        if (const auto first = std::ranges::find_if(lines, isRestRow); first != lines.end()) {
            QVERIFY2(TitledAt(lines, first - lines.begin()), qPrintable(where));
        }
        for (const QString& line : lines) {
            if (const QRegularExpressionMatch row = restRow.match(line); row.hasMatch()) {
                numbers << row.captured(1).toInt();
            }
        }
        const QString text = lines.join(QLatin1Char('\n'));
        if (text.contains(QStringLiteral("tº затора, °C")) ||
            text.contains(QStringLiteral("V затора, л"))) {
            chartPages << page;
        }
        if (const qsizetype heading = lines.indexOf(kChartHeading); heading >= 0) {
            headingPages << page;
            // Ticks, temperatures, °C and the axis titles: no label run into another.
            const QRegularExpression chartWord(QStringLiteral("^(\\d+|°C|tº|затора,|V|л)$"));
            for (const QString& line : lines.mid(heading + 1, lines.size() - heading - 2)) {
                for (const QString& word : line.split(QLatin1Char(' '))) {
                    QVERIFY2(chartWord.match(word).hasMatch(),
                             qPrintable(word + QLatin1Char('\n') + where));
                }
            }
        }
        QCOMPARE(InkInMargins(pdf, page, paper, folder_), 0);
    }
    QList<int> all(rests);
    std::iota(all.begin(), all.end(), 1);
    QCOMPARE(numbers, all);
    QCOMPARE(headingPages.size(), 1);
    QCOMPARE(chartPages, headingPages);
}

// A brewer who ramps by the degree waits no longer per rest for a long sheet than for a short
// one: the time per rest of 400 rests against that of 40, in one run.
void BrewSheetTest::longRampCostsNoMorePerRest() {
    const double shortRamp = MillisecondsPerRest(Ramp(40), folder_);
    const double longRamp = MillisecondsPerRest(Ramp(400), folder_);
    QVERIFY2(
        longRamp < 3 * shortRamp,
        qPrintable(
            QStringLiteral("ms per rest: %1 at 40 rests, %2 at 400").arg(shortRamp).arg(longRamp)));
}

void BrewSheetTest::warningsUnderTheirRest_data() {
    QTest::addColumn<int>("rests");
    // The page breaks right under rest 36, whose warning went over to the next page.
    QTest::newRow("40 rests, water at 120 °C") << 40;
    QTest::newRow("60 rests, water at 120 °C") << 60;
}

// On a sheet of many pages, a rest's warnings stand on its page right under it: no page
// starts with a warning under the column titles.
void BrewSheetTest::warningsUnderTheirRest() {
    QFETCH(int, rests);
    const Schedule schedule =
        Calculated(QStringLiteral(","), Rising(rests), false, [](TForm2& window) {
            window.LabeledEdit7->setText(QStringLiteral("120"));
            Click(window, "Button1");
        });
    const QString pdf = PrintPdf(schedule, folder_);
    const int pages = PageCount(pdf);
    QVERIFY2(pages >= 2, qPrintable(QStringLiteral("pages: %1").arg(pages)));
    const QRegularExpression restRow(QStringLiteral("^\\d+ \\d+ -?[\\d,]+ [\\d,]+$"));
    const QRegularExpression warning(QStringLiteral("^[⚠!] "));
    int warnings = 0;
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = TextLines(pdf, page);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (warning.match(lines[i]).hasMatch()) {
                ++warnings;
                QVERIFY2(restRow.match(lines[i - 1]).hasMatch() ||
                             warning.match(lines[i - 1]).hasMatch(),
                         qPrintable(QStringLiteral("page %1: %2\n").arg(page).arg(lines[i]) +
                                    Dump(lines)));
            }
        }
    }
    QVERIFY(warnings >= rests / 2);
}

// The print dialog's page range holds: the second page alone, numbered as the second of two.
void BrewSheetTest::pageRangeOfThePrintDialog() {
    const Schedule schedule = Calculated(QStringLiteral(","), Rising(40), false);
    const QString pdf = folder_.filePath(QStringLiteral("range.pdf"));
    const auto printer = PdfPrinter(pdf);
    printer->setFromTo(2, 2);
    PrintBrewSheet(schedule.card, schedule.profile, *printer, kPrinted);
    QCOMPARE(PageCount(pdf), 1);
    const QStringList lines = TextLines(pdf);
    QVERIFY2(lines.contains(kChartHeading) &&
                 lines.value(lines.size() - 1) == QStringLiteral("Стр. 2 из 2"),
             qPrintable(Dump(lines)));
}

void BrewSheetTest::writeInColumns_data() {
    QTest::addColumn<QString>("poured");
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QString>("line"); // of the first rest
    QTest::newRow("nothing recorded") << ""
                                      << ""
                                      << "1 52 8,1 60,6";
    QTest::newRow("poured and measured") << "12"
                                         << "50"
                                         << "1 52 8,1 60,6 12 50";
    QTest::newRow("poured only") << "12"
                                 << ""
                                 << "1 52 8,1 60,6 12";
    QTest::newRow("measured only") << ""
                                   << "50,5"
                                   << "1 52 8,1 60,6 50,5";
}

// Every calculated sheet has a column for what was poured and one for what was measured,
// empty boxes to write in where nothing was recorded; what was recorded stands in its own
// column on its rest's line, the rest after it left empty.
void BrewSheetTest::writeInColumns() {
    QFETCH(QString, poured);
    QFETCH(QString, measured);
    QFETCH(QString, line);
    Schedule schedule = Calculated(QStringLiteral(","), {"52", "63", "72"}, false);
    schedule.card.rests[0].poured = poured;
    schedule.card.rests[0].measured = measured;
    const QString pdf = PrintPdf(schedule, folder_);
    const QStringList lines = TextLines(pdf);
    QVERIFY2(HasRun(lines, {kRestsHeader, line, "2 63 3,2 95"}), qPrintable(Dump(lines)));

    const QList<PdfWord> words = Words(pdf);
    const PdfWord pouredTitle = FirstWord(words, QStringLiteral("Залито,"));
    const PdfWord measuredTitle = FirstWord(words, QStringLiteral("Замер,"));
    const PdfWord water = FirstWord(words, QStringLiteral("60,6")); // ends the first rest's line
    QVERIFY(!pouredTitle.text.isEmpty() && !measuredTitle.text.isEmpty());
    for (const PdfWord& word : words) {
        if (word.page != water.page || qAbs(word.box.center().y() - water.box.center().y()) > 2 ||
            word.box.left() <= water.box.right()) {
            continue;
        }
        const qreal x = word.box.center().x();
        if (word.text == poured) {
            QVERIFY2(x > pouredTitle.box.left() && x < measuredTitle.box.left(), "poured");
        } else {
            QVERIFY2(word.text == measured && x > measuredTitle.box.left(), qPrintable(word.text));
        }
    }
}

// What the window records of the brew day reaches the card: a rest's reading, and what went
// in for it wherever anything was recorded there; nothing where nothing was.
void BrewSheetTest::brewDayInTheCard() {
    const Schedule schedule =
        Calculated(QStringLiteral(","), {"52", "63", "72"}, false, [](TForm2& window) {
            window.Schedule->Log().RecordPour(0, 12);
            window.Schedule->Log().RecordReading(0, 50);
            window.Schedule->Log().RecordReading(1, 64);
            window.Schedule->Log().RecordPour(2, 5);
        });
    const QList<BrewCard::Rest>& rests = schedule.card.rests;
    QCOMPARE(rests.size(), 4);
    QCOMPARE(rests[0].poured, QStringLiteral("12"));
    QCOMPARE(rests[0].measured, QStringLiteral("50"));
    QCOMPARE(rests[1].poured, QStringLiteral("4,3")); // the pour in force there, measured
    QCOMPARE(rests[1].measured, QStringLiteral("64"));
    QCOMPARE(rests[2].poured, QStringLiteral("5"));
    QCOMPARE(rests[2].measured, QString());
    QCOMPARE(rests[3].poured, QString());
    QCOMPARE(rests[3].measured, QString());
}

// The plan the brew day put in force is printed no smaller than the plan it replaces: the new
// final volume as the final volume, the note under a rest as the rest's own line.
void BrewSheetTest::planInForceAsPlainAsThePlan() {
    Schedule schedule = Calculated(QStringLiteral(","), {"52", "63", "72"}, false);
    schedule.card.newFinalVolume = QStringLiteral("26,5");
    schedule.card.rests[1].brewDay = QStringLiteral("По новому плану: долить 3,5 л воды 95 °C");
    const QString pdf = PrintPdf(schedule, folder_);
    const QStringList lines = TextLines(pdf);
    QVERIFY2(HasRun(lines, {"2 63 3,2 95", schedule.card.rests[1].brewDay}),
             qPrintable(Dump(lines)));
    const QList<PdfWord> words = Words(pdf);
    const qreal finalVolume = FirstWord(words, QStringLiteral("Конечный")).box.height();
    const qreal newFinalVolume = FirstWord(words, QStringLiteral("Новый")).box.height();
    constexpr qreal kRounding = 0.01; // of the sizes poppler reports
    QVERIFY2(finalVolume > 0 && newFinalVolume > finalVolume - kRounding,
             qPrintable(QStringLiteral("%1 pt under %2").arg(newFinalVolume).arg(finalVolume)));
    const qreal rest = FirstWord(words, QStringLiteral("63")).box.height();
    const qreal note = FirstWord(words, QStringLiteral("плану:")).box.height();
    QVERIFY2(rest > 0 && note > rest - kRounding,
             qPrintable(QStringLiteral("%1 pt under %2").arg(note).arg(rest)));
}

void BrewSheetTest::wordsWholeOnAnyPaper_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::newRow("A4") << QPageSize::A4;
    QTest::newRow("A5") << QPageSize::A5;
    QTest::newRow("A6") << QPageSize::A6;
}

// On small paper no number and no word is broken inside: each rest's line whole, its number
// from 1 to 20 among them, every caption and column title in whole words, nothing past the
// margins.
void BrewSheetTest::wordsWholeOnAnyPaper() {
    QFETCH(QPageSize::PageSizeId, paper);
    const Schedule schedule = Calculated(QStringLiteral(","), Rising(20), false);
    const QString pdf = PrintOn(schedule, paper, folder_);
    const int pages = PageCount(pdf);
    QList<int> numbers;
    for (int page = 1; page <= pages; ++page) {
        for (const QString& line : TextLines(pdf, page)) {
            if (const QRegularExpressionMatch row = kRestRow.match(line); row.hasMatch()) {
                numbers << row.captured(1).toInt();
            }
        }
        QCOMPARE(InkInMargins(pdf, page, paper, folder_), 0);
    }
    QList<int> all(20);
    std::iota(all.begin(), all.end(), 1);
    QCOMPARE(numbers, all);

    QStringList printed;
    for (const PdfWord& word : Words(pdf)) {
        printed << word.text;
    }
    QStringList captions{kRestsHeader, kRestsHeading};
    for (const BrewCard::Input& input : schedule.card.inputs) {
        captions << input.caption << input.value + QLatin1Char(' ') + input.unit;
    }
    for (const QString& caption : captions) {
        for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QVERIFY2(printed.contains(word), qPrintable(word + QStringLiteral(" of ") + caption));
        }
    }
}

void BrewSheetTest::restsHeadingWithItsRests_data() {
    QTest::addColumn<int>("rests");
    QTest::newRow("one rest") << 1;
    QTest::newRow("twenty rests") << 20;
}

// The heading of the rests stands on the page where they start, wherever the inputs above it
// leave it on A6 paper: none of them ends a page with the rests on the next.
void BrewSheetTest::restsHeadingWithItsRests() {
    QFETCH(int, rests);
    Schedule schedule = Calculated(QStringLiteral(","), Rising(20), false);
    schedule.card.rests.resize(rests);
    schedule.profile.resize(static_cast<std::size_t>(rests) + 1);
    // Enough rows of inputs to push the heading down a whole page, a row at a time.
    constexpr int kMostRows = 16;
    for (int rows = 0; rows <= kMostRows; ++rows) {
        Schedule padded = schedule;
        for (int input = 0; input < 2 * rows; ++input) {
            padded.card.inputs.append(schedule.card.inputs.front());
        }
        const QString pdf = PrintOn(padded, QPageSize::A6, folder_);
        bool found = false;
        for (int page = 1; page <= PageCount(pdf) && !found; ++page) {
            const QStringList lines = TextLines(pdf, page);
            const qsizetype heading = lines.indexOf(kRestsHeading);
            if (heading < 0) {
                continue;
            }
            found = true;
            const auto first =
                std::find_if(lines.begin() + heading, lines.end(),
                             [](const QString& line) { return kRestRow.match(line).hasMatch(); });
            QVERIFY2(first != lines.end() && first->startsWith(QStringLiteral("1 ")),
                     qPrintable(QStringLiteral("%1 rows of inputs, page %2\n").arg(rows).arg(page) +
                                Dump(lines)));
        }
        QVERIFY2(found, qPrintable(QStringLiteral("%1 rows of inputs").arg(rows)));
    }
}

void BrewSheetTest::labelsWithRoom_data() {
    QTest::addColumn<QList<QRectF>>("places");
    QTest::addColumn<QList<QRectF>>("obstacles");
    QTest::addColumn<QList<qsizetype>>("drawn");
    const auto at = [](qreal left) { return QRectF(left, 0, 10, 5); };
    const QList<QRectF> none;
    QTest::newRow("apart") << QList{at(0), at(20), at(40)} << none << QList<qsizetype>{0, 1, 2};
    QTest::newRow("closer than the gap")
        << QList{at(0), at(11), at(40)} << none << QList<qsizetype>{0, 2};
    QTest::newRow("the last before one it meets")
        << QList{at(0), at(20), at(25)} << none << QList<qsizetype>{0, 2};
    QTest::newRow("the first before the last")
        << QList{at(0), at(8)} << none << QList<qsizetype>{0};
    QTest::newRow("over a line") << QList{at(0), at(20), at(40)} << QList{QRectF(24, -3, 1, 10)}
                                 << QList<qsizetype>{0, 2};
    QTest::newRow("the first over a line")
        << QList{at(0), at(20)} << QList{QRectF(4, -3, 1, 10)} << QList<qsizetype>{1};
}

void BrewSheetTest::labelsWithRoom() {
    QFETCH(QList<QRectF>, places);
    QFETCH(QList<QRectF>, obstacles);
    QFETCH(QList<qsizetype>, drawn);
    QCOMPARE(LabelsWithRoom(places, obstacles, 2), drawn);
}

void BrewSheetTest::chartLabelsHaveRoom_data() {
    QTest::addColumn<QStringList>("rests");
    QTest::addColumn<QStringList>("labelled"); // among those drawn
    QTest::addColumn<int>("fewest");           // drawn
    QTest::newRow("worked schedule")
        << QStringList{"52", "63", "72"} << QStringList{"52 °C", "63 °C", "72 °C", "78 °C"} << 4;
    // Narrow treads from 39 °C to 60 °C: a quarter of the rests still labelled.
    QTest::newRow("40 rests") << Rising(40) << QStringList{"38 °C", "78 °C"} << 10;
    // Water taken out: steps back to the left and down, the tread of 50 °C under that of 52 °C.
    QTest::newRow("a rest under the one before")
        << QStringList{"52", "50"} << QStringList{"52 °C", "78 °C"} << 2;
    QTest::newRow("falling rests") << QStringList{"52", "40", "72", "45", "46", "47", "70"}
                                   << QStringList{"52 °C", "78 °C"} << 2;
}

// On the chart as the sheet lays it out, the labels drawn stay inside it and meet neither each
// other nor the step line; the first rest and the last are labelled.
void BrewSheetTest::chartLabelsHaveRoom() {
    QFETCH(QStringList, rests);
    QFETCH(QStringList, labelled);
    QFETCH(int, fewest);
    const Schedule schedule = Calculated(QStringLiteral(","), rests, false);
    QStringList restTexts;
    for (const BrewCard::Rest& rest : schedule.card.rests) {
        restTexts << rest.temperature;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QGuiApplication::font().family()));
    document.setTextWidth(BrewSheetPageLayout().paintRect(QPageLayout::Point).width());
    ProfileChart chart(schedule.profile, restTexts, nullptr);
    const QRectF rect(QPointF(), chart.intrinsicSize(&document, 0, QTextFormat()));
    const QList<ProfileChart::Label> labels = chart.RestLabels(document, rect);
    const QPolygonF steps = chart.StepLine(document, rect);
    QCOMPARE(steps.size(), 2 * restTexts.size() + 1);
    QStringList drawn;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const ProfileChart::Label& label = labels[i];
        drawn << label.text;
        QVERIFY2(rect.contains(label.rect), qPrintable(label.text));
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            QVERIFY2(!label.rect.intersects(labels[j].rect),
                     qPrintable(label.text + QStringLiteral(" meets ") + labels[j].text));
        }
        // The line is 1.6 pt wide.
        for (qsizetype k = 1; k < steps.size(); ++k) {
            const QRectF stroke =
                QRectF(steps[k - 1], steps[k]).normalized().adjusted(-1, -1, 1, 1);
            QVERIFY2(!label.rect.intersects(stroke),
                     qPrintable(label.text + QStringLiteral(" over the line, step %1").arg(k)));
        }
    }
    for (const QString& text : labelled) {
        QVERIFY2(drawn.contains(text), qPrintable(text + QStringLiteral(" not among ") +
                                                  drawn.join(QStringLiteral(", "))));
    }
    QVERIFY2(drawn.size() >= fewest, qPrintable(drawn.join(QStringLiteral(", "))));
}

void BrewSheetTest::sheetFollowsTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("date"); // kPrinted in the locale's short form
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << "A4"
                           << "07.03.2025";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "letter"
                           << "3/7/25";
    // Metric, yet on Letter; English, yet on A4.
    QTest::newRow("en_CA") << QLocale(QLocale::English, QLocale::Canada) << "letter"
                           << "2025-03-07";
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "A4"
                           << "07/03/2025";
}

// The locale's paper, and at the right of the title the day the sheet was printed in the
// locale's short form: today, unless the printing says otherwise.
void BrewSheetTest::sheetFollowsTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, paper);
    QFETCH(QString, date);
    const Schedule schedule = Calculated(QStringLiteral(","), {"52", "63", "72"}, false);
    QLocale::setDefault(locale);
    const QString pdf = PrintPdf(schedule, folder_);
    const QRegularExpression size(QStringLiteral("^Page size: .*\\((\\w+)\\)$"),
                                  QRegularExpression::MultilineOption);
    QCOMPARE(size.match(Poppler(QStringLiteral("pdfinfo"), {pdf})).captured(1), paper);
    const QStringList lines = TextLines(pdf);
    QVERIFY2(lines.value(0) == QStringLiteral("Quellmaro ") + date, qPrintable(Dump(lines)));

    const QDate before = QDate::currentDate();
    const QString today = folder_.filePath(QStringLiteral("today.pdf"));
    PrintBrewSheet(schedule.card, schedule.profile, *PdfPrinter(today));
    const QString title = TextLines(today).value(0);
    QVERIFY2(title ==
                     QStringLiteral("Quellmaro ") + locale.toString(before, QLocale::ShortFormat) ||
                 title == QStringLiteral("Quellmaro ") +
                              locale.toString(QDate::currentDate(), QLocale::ShortFormat),
             qPrintable(title));
}

// The application's dark palette stays on the screen: the page is white, its text black,
// and nothing on it is coloured, the warned row included.
void BrewSheetTest::blackOnWhiteUnderTheDarkStyle() {
    QVERIFY(QApplication::palette().color(QPalette::Base).lightness() < 64);
    const QString pdf =
        PrintPdf(Calculated(QStringLiteral(","), {"52", "40", "72"}, false), folder_);
    const QString png = folder_.filePath(QStringLiteral("sheet"));
    Poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
             QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    qsizetype light = 0;
    int darkest = 255;
    int mostColoured = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            const auto [low, high] = std::minmax({pixel.red(), pixel.green(), pixel.blue()});
            mostColoured = std::max(mostColoured, high - low);
            darkest = std::min(darkest, pixel.lightness());
            light += pixel.lightness() >= 230 ? 1 : 0;
        }
    }
    QVERIFY2(light > qsizetype{page.width()} * page.height() * 9 / 10,
             qPrintable(QStringLiteral("light pixels: %1").arg(light)));
    QVERIFY2(darkest < 64, qPrintable(QStringLiteral("darkest: %1").arg(darkest)));
    QVERIFY2(mostColoured <= 24, qPrintable(QStringLiteral("most coloured: %1").arg(mostColoured)));
    QVERIFY2(GreyLines(page).isEmpty(), qPrintable(GreyLines(page).join(QStringLiteral("; "))));
}

// The preview draws the page the printer gets: every line of it black on white, the title
// and the inputs as the rests and the chart, under the dark style too.
void BrewSheetTest::previewBlackOnWhiteUnderTheDarkStyle() {
    const Schedule schedule = Calculated(QStringLiteral(","), {"52", "40", "72"}, false);
    QImage page;
    QTimer::singleShot(0, [&page] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) {
            return;
        }
        preview->setGeometry(preview->screen()->availableGeometry()); // the text at a size to read
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        if (widget != nullptr && QTest::qWaitFor([widget] { return widget->pageCount() > 0; })) {
            widget->fitInView();
            QTest::qWait(50);
            page = widget->grab().toImage();
        }
        preview->close();
    });
    PreviewBrewSheet(schedule.card, schedule.profile, nullptr);
    QVERIFY(!page.isNull());
    // The paper alone: the widget's own background round it is the screen's.
    QRect paper;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y).lightness() == 255) {
                paper |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(paper.width() > 400);
    const QImage sheet = page.copy(paper.adjusted(4, 4, -4, -4));
    QVERIFY2(GreyLines(sheet).isEmpty(), qPrintable(GreyLines(sheet).join(QStringLiteral("; "))));
}

// The preview, through the print module, shows the one page of the sheet on the locale's
// paper.
void BrewSheetTest::previewShowsTheSheet() {
    const Schedule schedule = Calculated(QStringLiteral(","), {"52", "63", "72"}, false);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int pages = 0;
    QPageSize::PageSizeId paper = QPageSize::Custom;
    QString kind;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            return;
        }
        kind = QString::fromLatin1(dialog->metaObject()->className());
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog)) {
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            if (widget != nullptr &&
                QTest::qWaitFor([widget] { return widget->pageCount() > 0; })) {
                pages = widget->pageCount();
            }
            paper = preview->printer()->pageLayout().pageSize().id();
        }
        dialog->close();
    });
    PreviewBrewSheet(schedule.card, schedule.profile, nullptr);
    QCOMPARE(kind, QStringLiteral("QPrintPreviewDialog"));
    QCOMPARE(pages, 1);
    QCOMPARE(paper, QPageSize::Letter);
}

void BrewSheetTest::printKey_data() {
    AddShortcutPlaces();
}

// Ctrl+P opens the preview from the grid, the buttons and the switches; an input field
// refuses it with the balloon.
void BrewSheetTest::printKey() {
    QFETCH(QString, focus);
    QFETCH(bool, reaches);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63"});
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        }
    });
    auto* target = Find<QWidget>(*window, qPrintable(focus));
    target->setFocus();
    QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
    SpinEventLoop();
    QCOMPARE(opened, reaches ? QStringLiteral("QPrintPreviewDialog") : QString());
    QCOMPARE(window->BalloonHint1->Phase() == BalloonPhase::Waiting, !reaches);
    QCOMPARE(dialogs.Texts(), QStringList());
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::BrewSheetTest)

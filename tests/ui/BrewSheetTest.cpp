#include "tests/ui/BrewSheetTest.h"

#include "calc/MashProfile.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/print/BrewSheet.h"
#include "ui/print/SheetPreview.h"
#include "ui/schedule/BrewCard.h"
#include "ui/window/BalloonHint.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <algorithm>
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
QString Poppler(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The sheet printed on a PDF printer set up as the preview sets up its own.
QString PrintPdf(const Schedule& schedule, const QTemporaryDir& folder) {
    QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(BrewSheetPageLayout());
    PrintBrewSheet(schedule.card, schedule.profile, printer);
    return path;
}

// The PDF's text as laid out on the page, one line per line, spaces collapsed.
QStringList TextLines(const QString& pdf) {
    QStringList lines;
    const QString text =
        Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (const QString simplified = line.simplified(); !simplified.isEmpty()) {
            lines << simplified;
        }
    }
    return lines;
}

// Whether `wanted` stands in `lines` as consecutive lines.
bool HasRun(const QStringList& lines, const QStringList& wanted) {
    return std::search(lines.begin(), lines.end(), wanted.begin(), wanted.end()) != lines.end();
}

QString Dump(const QStringList& lines) {
    return QStringLiteral("printed:\n") + lines.join(QLatin1Char('\n'));
}

const QString kNotCalculated =
    QStringLiteral("Объемы не рассчитаны для этих данных: нажмите «Рассчет».");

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
    const QString header = QStringLiteral("№ tº паузы V долива (л.) tº долива");
    QTest::newRow("by final volume, comma")
        << "," << false
        << QStringList{header, "1 52 8,1 60,6", "2 63 3,2 95", "3 72 4,3 95", "4 78 5,2 95"}
        << QStringList{"Тип расчета: По конеч. V затора", "Масса солода, кг. 6",
                       "Коэф. V помола 0,7 л/кг", "Объем затора, л. 25", "Конечный V: 25 л"}
        << "0 5 10 15 20 25";
    QTest::newRow("by final volume, full stop")
        << "." << false
        << QStringList{header, "1 52 8.1 60.6", "2 63 3.2 95", "3 72 4.3 95", "4 78 5.2 95"}
        << QStringList{"Коэф. V помола 0.7 л/кг", "Относ. теплоемкость солода 0.4",
                       "Конечный V: 25 л"}
        << "0 5 10 15 20 25";
    QTest::newRow("by strike water, comma")
        << "," << true
        << QStringList{header, "1 52 12 57,8", "2 63 4,1 95", "3 72 5,7 95", "4 78 6,8 95"}
        << QStringList{"Тип расчета: По V первого долива", "Объем первого долива, л. 12",
                       "Конечный V: 32,8 л"}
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
    QVERIFY2(lines.value(0) == QStringLiteral("Quellmaro"), qPrintable(Dump(lines)));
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
    QVERIFY2(HasRun(lines, {"Quellmaro", kNotCalculated}), qPrintable(Dump(lines)));
    QVERIFY2(HasRun(lines, {"№ tº паузы", "1 52", "2 63", "3 72", "4 78"}),
             qPrintable(Dump(lines)));
    const QString text = lines.join(QLatin1Char(' '));
    // No volume, no water temperature, no input, no final volume, no chart.
    for (const char* absent : {"V долива", "8,1", "60,6", "95", "°C", "Масса", "Конечный V"}) {
        QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);
    }
}

void BrewSheetTest::paperFollowsTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("paper");
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << "A4";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "letter";
    // Metric, yet on Letter; English, yet on A4.
    QTest::newRow("en_CA") << QLocale(QLocale::English, QLocale::Canada) << "letter";
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "A4";
}

void BrewSheetTest::paperFollowsTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, paper);
    QLocale::setDefault(locale);
    const QString info =
        Poppler(QStringLiteral("pdfinfo"),
                {PrintPdf(Calculated(QStringLiteral(","), {"52", "63", "72"}, false), folder_)});
    const QRegularExpression size(QStringLiteral("^Page size: .*\\((\\w+)\\)$"),
                                  QRegularExpression::MultilineOption);
    QCOMPARE(size.match(info).captured(1), paper);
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

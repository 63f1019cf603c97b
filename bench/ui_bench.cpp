// The window with a long schedule. Two goals, each a ratio read from one run:
// - typing one rest (Down to open a new row, the digits, Enter) costs the same at 10,000
//   rows as at 10, within 1.5x;
// - the calculate command at 10,000 rows stays within one 60 Hz frame (16 ms), the cost
//   growing linearly with the rows;
// - the brew sheet, and the card copied (Ctrl+Shift+C) and pasted back (Ctrl+V), cost the
//   same per rest at 1000 rests as at 10 (the time per rest);
// - from Ctrl+P to the preview showing its pages, 640 rests cost at most three times what
//   10 rests do on screen, where opening the preview is the fixed cost. Here, offscreen and
//   with the print module loaded in the first round, that fixed cost is a few milliseconds,
//   so the rounds are read against the budget it leaves a rest: well under a millisecond.
#include "ui/grid/PauseGrid.h"
#include "ui/grid/PauseTableModel.h"
#include "ui/print/BrewSheet.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/UMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// A shown window whose table holds `rows` rests rising to the final temperature.
std::unique_ptr<quellmaro::TForm2> WindowWithRests(int rows) {
    auto form = std::make_unique<quellmaro::TForm2>([] { return QStringLiteral(","); });
    form->show();
    std::vector<double> rests;
    rests.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        rests.push_back(40 + 38.0 * (i + 1) / rows);
    }
    form->Schedule->PasteRests(rests);
    QCoreApplication::processEvents();
    return form;
}

void TypeOneRest(benchmark::State& state) {
    const auto form = WindowWithRests(static_cast<int>(state.range(0)));
    quellmaro::PauseGrid* grid = form->DBGridEh1;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    for (auto _ : state) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("60"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();

        // Back to the same length for the next round.
        state.PauseTiming();
        form->Schedule->MoveCursor(quellmaro::ScheduleDocument::Move::Last);
        form->Schedule->DeleteRest();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void CalculateCommand(benchmark::State& state) {
    const auto form = WindowWithRests(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        form->Button1Click();
        form->DBGridEh1->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

// The brew sheet of a calculated schedule laid out and painted into a PDF, as the preview and
// the print dialog do. The time per rest is the counter PerRest; flat is linear.
void BrewSheet(benchmark::State& state) {
    const auto form = WindowWithRests(static_cast<int>(state.range(0)));
    form->Button1Click();
    const quellmaro::BrewCard card = form->ScheduleCard();
    const std::vector<quellmaro::MashState> profile = form->Schedule->Profile();
    const QTemporaryDir folder;
    for (auto _ : state) {
        QPdfWriter pdf(folder.filePath(QStringLiteral("sheet.pdf")));
        pdf.setPageLayout(quellmaro::BrewSheetPageLayout());
        quellmaro::PrintBrewSheet(card, profile, pdf);
    }
    state.counters["PerRest"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The print command (Ctrl+P) on a calculated schedule, till the preview has drawn its pages
// and shown the first; then the preview is closed.
void SheetPreview(benchmark::State& state) {
    const auto form = WindowWithRests(static_cast<int>(state.range(0)));
    form->Button1Click();
    for (auto _ : state) {
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* pages = dialog != nullptr ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
            if (pages != nullptr) {
                shown = QTest::qWaitFor([pages] { return pages->pageCount() > 0; });
                pages->repaint();
            }
            if (dialog != nullptr) {
                dialog->close();
            }
        });
        form->PrintSchedule();
        if (!shown) {
            state.SkipWithError("the preview showed no pages");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

// The calculated card copied and pasted back over the schedule, as Ctrl+Shift+C then Ctrl+V
// do, till the window has shown it. The time per rest is the counter PerRest.
void CopyAndPasteCard(benchmark::State& state) {
    const auto form = WindowWithRests(static_cast<int>(state.range(0)));
    form->Button1Click();
    for (auto _ : state) {
        form->CopySchedule();
        form->PasteSchedule();
        QCoreApplication::processEvents();
    }
    state.counters["PerRest"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The heap a full history holds on a schedule of `rows` rests: each step changes one rest,
// as a brewer's edits do. Reported as the counter HistoryBytes.
void HistoryMemory(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const auto form = WindowWithRests(static_cast<int>(state.range(0)));
        QCoreApplication::processEvents();
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int step = 0; step < quellmaro::ScheduleDocument::kSteps; ++step) {
            quellmaro::ScheduleDocument& schedule = *form->Schedule;
            schedule.MoveToLine(step % schedule.Table().LineCount());
            schedule.WriteRest(50.0 + step);
            schedule.StoreWrittenRest();
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["HistoryBytes"] =
            static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
        state.counters["Steps"] = form->Schedule->History().count();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(HistoryMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeOneRest)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BrewSheet)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SheetPreview)->Arg(10)->Arg(640)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyAndPasteCard)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateCommand)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The print module, where the build leaves it.
    QCoreApplication::addLibraryPath(QStringLiteral(QUELLMARO_PRINT_MODULE_BUILD_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

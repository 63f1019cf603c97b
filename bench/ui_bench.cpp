// The calculate command through the window with a long schedule: the calculation, the
// grid's model signals and the repaint of what is visible. Goal: 10,000 rows within one
// 60 Hz frame (16 ms), the cost growing linearly with the rows.
#include "UMain.h"
#include "grid/PauseGrid.h"
#include "grid/PauseTableModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void CalculateCommand(benchmark::State& state) {
    quellmaro::TForm2 form([] { return QStringLiteral(","); });
    form.show();
    auto& table = static_cast<quellmaro::PauseTableModel*>(form.DBGridEh1->model())->Table();
    const auto rows = static_cast<int>(state.range(0));
    // Rests rising to the final temperature, so every run does the same work.
    for (int i = 0; i < rows; ++i) {
        table.Append();
        table.SetField(quellmaro::PauseField::TP, 40 + 38.0 * (i + 1) / rows);
    }
    table.Commit();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        form.Button1Click();
        form.DBGridEh1->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(rows);
}

} // namespace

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

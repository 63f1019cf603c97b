// CalculateAdditions through the pause table beside the same formulas applied to plain
// arrays of doubles. Compare the two at each size: the table should stay within a small
// constant factor of the arrays, and both should grow linearly with the rows. The heat
// balance runs beside the given relation, for their ratio.
#include "calc/calc.h"
#include "tests/common/Tables.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using quellmaro::CalculationMode;
using quellmaro::ExtendedPath;
using quellmaro::HeatModel;

constexpr quellmaro::MashInputs kInputs = quellmaro::kDefaultMashInputs;

// Rests rising from 40 to the final temperature, so no row is appended and every run
// does the same work.
std::vector<double> Rests(int count) {
    std::vector<double> rests(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rests[static_cast<std::size_t>(i)] = 40 + 38.0 * (i + 1) / count;
    }
    return rests;
}

quellmaro::PauseTable TableOf(const std::vector<double>& rests) {
    return quellmaro::testing_support::TableOf({rests.begin(), rests.end()});
}

void ThroughTable(benchmark::State& state, CalculationMode mode, ExtendedPath path,
                  HeatModel model = HeatModel::Given) {
    if (path == ExtendedPath::Hardware && !quellmaro::HasHardwareExtended()) {
        state.SkipWithError("no x87 long double on this machine");
        return;
    }
    quellmaro::PauseTable table = TableOf(Rests(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            quellmaro::CalculateAdditionsOn(path, kInputs, mode, table, model));
    }
    state.SetComplexityN(state.range(0));
}

struct Arrays {
    std::vector<double> rests, temperatures, volumes;
};

double PlainByFinalVolume(Arrays& a) {
    const auto& in = kInputs;
    double volume = in.MashVolume;
    double temperature = a.rests.back();
    for (std::size_t n = a.rests.size() - 1; n >= 1; --n) {
        const double addition = quellmaro::RoundToTenth(
            quellmaro::BackwardAddition(a.rests[n - 1], temperature, volume, in.WaterTemperature));
        volume = quellmaro::Subtract(volume, addition);
        temperature = a.rests[n - 1];
        a.temperatures[n] = in.WaterTemperature;
        a.volumes[n] = addition;
    }
    volume = quellmaro::SubtractProduct(volume, in.GristVolumeFactor, in.MaltMass);
    a.temperatures[0] = quellmaro::RoundToTenth(quellmaro::StrikeTemperature(
        a.rests[0], volume, in.MaltMass, in.MaltHeatCapacity, in.MaltTemperature, in.TunHeat));
    a.volumes[0] = quellmaro::RoundToTenth(volume);
    return in.MashVolume;
}

double PlainByFirstAddition(Arrays& a) {
    const auto& in = kInputs;
    double volume = in.FirstAdditionVolume;
    a.temperatures[0] = quellmaro::RoundToTenth(quellmaro::StrikeTemperature(
        a.rests[0], volume, in.MaltMass, in.MaltHeatCapacity, in.MaltTemperature, in.TunHeat));
    a.volumes[0] = volume;
    volume = quellmaro::AddProduct(volume, in.GristVolumeFactor, in.MaltMass);
    double temperature = a.rests[0];
    for (std::size_t r = 1; r < a.rests.size(); ++r) {
        const double addition = quellmaro::RoundToTenth(
            quellmaro::ForwardAddition(a.rests[r], temperature, volume, in.WaterTemperature));
        volume = quellmaro::Add(volume, addition);
        temperature = a.rests[r];
        a.temperatures[r] = in.WaterTemperature;
        a.volumes[r] = addition;
    }
    return volume;
}

// The baseline is only a fair comparison while it computes what the table path computes.
bool AgreesWithTable(Arrays& arrays, CalculationMode mode) {
    quellmaro::PauseTable table = TableOf(arrays.rests);
    const double tableResult = quellmaro::CalculateAdditions(kInputs, mode, table);
    const double arraysResult = mode == CalculationMode::ByFinalVolume
                                    ? PlainByFinalVolume(arrays)
                                    : PlainByFirstAddition(arrays);
    if (tableResult != arraysResult || table.RowCount() != static_cast<int>(arrays.rests.size())) {
        return false;
    }
    for (int line = 0; line < table.LineCount(); ++line) {
        const auto index = static_cast<std::size_t>(line);
        if (table.Line(line).VD != arrays.volumes[index] ||
            table.Line(line).TD != arrays.temperatures[index]) {
            return false;
        }
    }
    return true;
}

void OnArrays(benchmark::State& state, CalculationMode mode) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Arrays arrays{Rests(static_cast<int>(count)), std::vector<double>(count),
                  std::vector<double>(count)};
    if (!AgreesWithTable(arrays, mode)) {
        state.SkipWithError("the array baseline and CalculateAdditions disagree");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(mode == CalculationMode::ByFinalVolume
                                     ? PlainByFinalVolume(arrays)
                                     : PlainByFirstAddition(arrays));
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}

// The strike measured two degrees short, and every later pour re-planned from there: the same
// forward work as the plan by the strike volume, without the table.
void Replanned(benchmark::State& state, ExtendedPath path, HeatModel model) {
    if (path == ExtendedPath::Hardware && !quellmaro::HasHardwareExtended()) {
        state.SkipWithError("no x87 long double on this machine");
        return;
    }
    const std::vector<double> rests = Rests(static_cast<int>(state.range(0)));
    const std::vector<double> poured{kInputs.FirstAdditionVolume};
    for (auto _ : state) {
        benchmark::DoNotOptimize(quellmaro::ReplanFromMeasurementOn(path, kInputs, rests, poured,
                                                                    rests.front() - 2, model));
    }
    state.SetComplexityN(state.range(0));
}

// A brew day through a calculated plan: the strike read two degrees short, and every later
// rest read on its rest with the pour the re-plan asked for, as a brewer who follows the view
// records it. One re-plan, then a walk that re-plans nothing.
void BrewDayFollowed(benchmark::State& state, HeatModel model) {
    const std::vector<double> rests = Rests(static_cast<int>(state.range(0)));
    quellmaro::PauseTable table = TableOf(rests);
    const double finalVolume =
        quellmaro::CalculateAdditions(kInputs, CalculationMode::ByFirstAddition, table, model);
    const std::vector<quellmaro::PauseRow> planned = table.StoredRows();
    std::vector<quellmaro::BrewDayEntry> entries(planned.size());
    entries.front().readings = {{0, rests.front() - 2}};
    const quellmaro::BrewDay replanned(kInputs, model, planned, finalVolume, entries);
    for (std::size_t rest = 1; rest < planned.size(); ++rest) {
        entries[rest].poured = replanned.Rests()[rest].pourInForce;
        entries[rest].readings = {{0, planned[rest].TP.value_or(0)}};
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            quellmaro::BrewDay(kInputs, model, planned, finalVolume, entries).FinalVolume());
    }
    state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
}

} // namespace

// The table on the build's path against the arrays, and the software path against the
// hardware one (the software path within 4x, both linear).
BENCHMARK_CAPTURE(ThroughTable, ByFinalVolume, CalculationMode::ByFinalVolume,
                  quellmaro::kBuildPath)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OnArrays, ByFinalVolume, CalculationMode::ByFinalVolume)->Apply(Sizes);
BENCHMARK_CAPTURE(ThroughTable, ByFirstAddition, CalculationMode::ByFirstAddition,
                  quellmaro::kBuildPath)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(OnArrays, ByFirstAddition, CalculationMode::ByFirstAddition)->Apply(Sizes);
BENCHMARK_CAPTURE(ThroughTable, ByFinalVolume_Hardware, CalculationMode::ByFinalVolume,
                  ExtendedPath::Hardware)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(ThroughTable, ByFinalVolume_Software, CalculationMode::ByFinalVolume,
                  ExtendedPath::Software)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(ThroughTable, ByFirstAddition_Hardware, CalculationMode::ByFirstAddition,
                  ExtendedPath::Hardware)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(ThroughTable, ByFirstAddition_Software, CalculationMode::ByFirstAddition,
                  ExtendedPath::Software)
    ->Apply(Sizes);

// The heat balance against the given relation above, on the build's path: the same order,
// one more product and sum an addition.
BENCHMARK_CAPTURE(ThroughTable, ByFinalVolume_HeatBalance, CalculationMode::ByFinalVolume,
                  quellmaro::kBuildPath, HeatModel::HeatBalance)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(ThroughTable, ByFirstAddition_HeatBalance, CalculationMode::ByFirstAddition,
                  quellmaro::kBuildPath, HeatModel::HeatBalance)
    ->Apply(Sizes);

// The re-plan against ByFirstAddition above: within it, as it writes no table, and linear.
BENCHMARK_CAPTURE(Replanned, Given, quellmaro::kBuildPath, HeatModel::Given)->Apply(Sizes);
BENCHMARK_CAPTURE(Replanned, HeatBalance, quellmaro::kBuildPath, HeatModel::HeatBalance)
    ->Apply(Sizes);

// The brew day against the re-plan above: linear, and within a few times of it, as it walks
// every rest once and re-plans once.
BENCHMARK_CAPTURE(BrewDayFollowed, Given, HeatModel::Given)->Apply(Sizes);
BENCHMARK_CAPTURE(BrewDayFollowed, HeatBalance, HeatModel::HeatBalance)->Apply(Sizes);

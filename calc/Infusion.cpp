#include "calc/Infusion.h"

#include "calc/HeatBalance.h"
#include "calc/Rounding.h"

#include <stdexcept>
#include <vector>

namespace quellmaro {

namespace {

struct Addition {
    double temperature = 0;
    double volume = 0;
};

// What a calculation will write: one addition per rest, in table order.
struct Schedule {
    std::vector<Addition> additions;
    double finalVolume = 0;
};

// Works backwards from the final volume; `rests` ends at the final temperature.
template <typename X>
Schedule PlanByFinalVolume(const MashInputs& in, const std::vector<double>& rests) {
    Schedule plan{std::vector<Addition>(rests.size()), in.MashVolume};
    double volume = in.MashVolume;
    double temperature = rests.back();
    for (std::size_t n = rests.size() - 1; n >= 1; --n) {
        const double rest = rests[n - 1];
        const double addition =
            RoundToTenth<X>(BackwardAddition<X>(rest, temperature, volume, in.WaterTemperature));
        volume = Subtract<X>(volume, addition);
        temperature = rest;
        plan.additions[n] = {in.WaterTemperature, addition};
    }
    // What is left once the grist's own volume is taken out is the strike water.
    volume = SubtractProduct<X>(volume, in.GristVolumeFactor, in.MaltMass);
    const double strike = RoundToTenth<X>(StrikeTemperature<X>(
        rests.front(), volume, in.MaltMass, in.MaltHeatCapacity, in.MaltTemperature));
    plan.additions.front() = {strike, RoundToTenth<X>(volume)};
    return plan;
}

// Works forwards from the strike water volume.
template <typename X>
Schedule PlanByFirstAddition(const MashInputs& in, const std::vector<double>& rests) {
    Schedule plan{std::vector<Addition>(rests.size()), 0};
    double volume = in.FirstAdditionVolume;
    const double strike = RoundToTenth<X>(StrikeTemperature<X>(
        rests.front(), volume, in.MaltMass, in.MaltHeatCapacity, in.MaltTemperature));
    plan.additions.front() = {strike, volume};

    volume = AddProduct<X>(volume, in.GristVolumeFactor, in.MaltMass);
    double temperature = rests.front();
    for (std::size_t r = 1; r < rests.size(); ++r) {
        const double addition =
            RoundToTenth<X>(ForwardAddition<X>(rests[r], temperature, volume, in.WaterTemperature));
        volume = Add<X>(volume, addition);
        temperature = rests[r];
        plan.additions[r] = {in.WaterTemperature, addition};
    }
    plan.finalVolume = volume;
    return plan;
}

std::vector<double> RestTemperatures(const PauseTable& table) {
    std::vector<double> rests;
    rests.reserve(static_cast<std::size_t>(table.LineCount()) + 1);
    for (int line = 0; line < table.LineCount(); ++line) {
        rests.push_back(table.Line(line).TP.value_or(0));
    }
    return rests;
}

void WriteAddition(PauseTable& table, int row, const Addition& addition) {
    table.MoveTo(row);
    table.Edit();
    table.SetField(PauseField::TD, addition.temperature);
    table.SetField(PauseField::VD, addition.volume);
    table.SetField(PauseField::VDF, addition.volume);
    table.SetField(PauseField::DT, 0.0);
    table.Commit();
}

template <typename X>
double Calculate(const MashInputs& inputs, CalculationMode mode, PauseTable& table) {
    if (mode != CalculationMode::ByFinalVolume && mode != CalculationMode::ByFirstAddition) {
        throw std::invalid_argument("CalculateAdditions: unknown calculation mode");
    }
    if (table.IsEmpty()) {
        throw std::invalid_argument("CalculateAdditions needs at least one rest");
    }
    table.Commit();

    // The schedule always ends at the final temperature; a last rest at or above it
    // becomes the final temperature itself.
    MashInputs in = inputs;
    std::vector<double> rests = RestTemperatures(table);
    const bool appendFinalRest = !(rests.back() >= in.FinalMashTemperature);
    if (appendFinalRest) {
        rests.push_back(in.FinalMashTemperature);
    } else {
        in.FinalMashTemperature = rests.back();
    }

    // Everything is worked out before anything is written, so an error leaves the table
    // as it stands.
    const bool backwards = mode == CalculationMode::ByFinalVolume;
    const Schedule plan =
        backwards ? PlanByFinalVolume<X>(in, rests) : PlanByFirstAddition<X>(in, rests);

    if (appendFinalRest) {
        table.Append();
        table.SetField(PauseField::TP, in.FinalMashTemperature);
        table.Commit();
    }
    const PauseTable::Batch batch(table);
    const int rows = table.RowCount();
    if (backwards) {
        for (int row = rows; row >= 2; --row) {
            WriteAddition(table, row, plan.additions[static_cast<std::size_t>(row - 1)]);
        }
        WriteAddition(table, 1, plan.additions.front());
    } else {
        for (int row = 1; row <= rows; ++row) {
            WriteAddition(table, row, plan.additions[static_cast<std::size_t>(row - 1)]);
        }
    }
    return plan.finalVolume;
}

} // namespace

double CalculateAdditionsOn(ExtendedPath path, const MashInputs& inputs, CalculationMode mode,
                            PauseTable& table) {
    RequirePath(path);
    return path == ExtendedPath::Software ? Calculate<SoftExtended>(inputs, mode, table)
                                          : Calculate<long double>(inputs, mode, table);
}

double CalculateAdditions(const MashInputs& inputs, CalculationMode mode, PauseTable& table) {
    return CalculateAdditionsOn(kBuildPath, inputs, mode, table);
}

} // namespace quellmaro

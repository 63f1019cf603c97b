/*
 * Plans the water for a series of rests and writes it into the pause table. Calculate checks its
 * arguments, commits the table, reads the rests and settles the final temperature. One of two
 * planners then fills a Schedule, backwards from the final volume or forwards from the strike
 * water, taking its formulas from AdditionRelation. Only after that are the rows written, so a
 * planner that throws has changed no row.
 */
#include "calc/Infusion.h"

#include "calc/AdditionRelation.h"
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
    // Entry 0 is the strike, and entry n the water that leads from rest n - 1 to rest n.
    std::vector<Addition> additions;
    double finalVolume = 0;
};

// Works backwards from the final volume; `rests` ends at the final temperature.
template <typename X>
Schedule PlanByFinalVolume(const AdditionRelation<X>& relation, const std::vector<double>& rests) {
    const MashInputs& in = relation.in;
    const bool wholeMash = relation.RunsOnWholeMash();
    Schedule plan{std::vector<Addition>(rests.size()), in.MashVolume};
    // The grist's own volume comes off once: here, or after the loop when the relation runs on the
    // whole mash. Doing both or neither would falsify the strike volume.
    double volume = wholeMash ? in.MashVolume : relation.WithoutGrist(in.MashVolume);
    double temperature = rests.back();
    // The index is unsigned, so the loop stops at 1. With a single rest it doesn't run, and the
    // strike is the whole schedule.
    for (std::size_t n = rests.size() - 1; n >= 1; --n) {
        const double rest = rests[n - 1];
        const double addition = RoundToTenth<X>(relation.Backward(rest, temperature, volume));
        // The rounded addition is subtracted, so earlier steps build on the figure the table will
        // show: 4.7 litres out of 25 leave 20.3.
        volume = Subtract<X>(volume, addition);
        temperature = rest;
        plan.additions[n] = {in.WaterTemperature, addition};
    }
    // The strike water is what is left without the grist's own volume.
    const double water = wholeMash ? relation.WithoutGrist(volume) : volume;
    // The strike temperature is worked out from the water before that volume is itself rounded to
    // a tenth for the table.
    const double strike = RoundToTenth<X>(relation.Strike(rests.front(), water));
    plan.additions.front() = {strike, RoundToTenth<X>(water)};
    return plan;
}

// Works forwards from the strike water volume.
template <typename X>
Schedule PlanByFirstAddition(const AdditionRelation<X>& relation,
                             const std::vector<double>& rests) {
    const MashInputs& in = relation.in;
    Schedule plan{std::vector<Addition>(rests.size()), 0};
    const double water = in.FirstAdditionVolume;
    const double strike = RoundToTenth<X>(relation.Strike(rests.front(), water));
    // The given strike volume goes into the plan as it stands; only its temperature is rounded
    // here.
    plan.additions.front() = {strike, water};

    std::vector<double> additions(rests.size());
    plan.finalVolume = PourOnward(relation, rests, 1, relation.RunningVolume(water), additions);
    for (std::size_t r = 1; r < rests.size(); ++r) {
        plan.additions[r] = {in.WaterTemperature, additions[r]};
    }
    return plan;
}

// Reads the rests in line order, an empty one as 0, with room reserved for the final temperature
// Calculate may append.
std::vector<double> RestTemperatures(const PauseTable& table) {
    std::vector<double> rests;
    rests.reserve(static_cast<std::size_t>(table.LineCount()) + 1);
    for (int line = 0; line < table.LineCount(); ++line) {
        rests.push_back(table.Line(line).TP.value_or(0));
    }
    return rests;
}

// Overwrites the row's calculated fields and leaves its rest, TP, alone. VD and VDF receive the
// same volume, and DT goes back to zero.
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
double Calculate(const MashInputs& inputs, CalculationMode mode, PauseTable& table,
                 HeatModel model) {
    // An enum can hold other values through a cast, and an unknown mode would otherwise be planned
    // forwards. These checks precede Commit, so a refused call leaves a pending row pending.
    if (mode != CalculationMode::ByFinalVolume && mode != CalculationMode::ByFirstAddition) {
        throw std::invalid_argument("CalculateAdditions: unknown calculation mode");
    }
    if (model != HeatModel::Given && model != HeatModel::HeatBalance) {
        throw std::invalid_argument("CalculateAdditions: unknown heat model");
    }
    if (table.IsEmpty()) {
        throw std::invalid_argument("CalculateAdditions needs at least one rest");
    }
    table.Commit();

    // The schedule always ends at the final temperature; a last rest at or above it
    // becomes the final temperature itself.
    MashInputs in = inputs;
    std::vector<double> rests = RestTemperatures(table);
    // With a final temperature of 78, a last rest of 72 gets a further rest at 78, while a last
    // rest of 80 makes 80 the final temperature.
    const bool appendFinalRest = !(rests.back() >= in.FinalMashTemperature);
    if (appendFinalRest) {
        rests.push_back(in.FinalMashTemperature);
    } else {
        in.FinalMashTemperature = rests.back();
    }

    // Everything is worked out before anything is written, so an error leaves the table
    // as it stands.
    const bool backwards = mode == CalculationMode::ByFinalVolume;
    // Built once the final temperature is settled, because the planners take their inputs from the
    // relation.
    const AdditionRelation<X> relation{in, model};
    const Schedule plan =
        backwards ? PlanByFinalVolume(relation, rests) : PlanByFirstAddition(relation, rests);

    if (appendFinalRest) {
        table.Append();
        table.SetField(PauseField::TP, in.FinalMashTemperature);
        table.Commit();
    }
    const PauseTable::Batch batch(table);
    const int rows = table.RowCount();
    if (backwards) {
        // Rows count from 1 and the plan from 0. The plan already fixes the values, so the order
        // affects none of them; row 1 is visited last here, the bottom row in the other branch.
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
                            PauseTable& table, HeatModel model) {
    // Has to come first: the long double version compiles on every platform, but would calculate
    // with another precision where the format differs.
    RequirePath(path);
    return path == ExtendedPath::Software ? Calculate<SoftExtended>(inputs, mode, table, model)
                                          : Calculate<long double>(inputs, mode, table, model);
}

double CalculateAdditions(const MashInputs& inputs, CalculationMode mode, PauseTable& table,
                          HeatModel model) {
    return CalculateAdditionsOn(kBuildPath, inputs, mode, table, model);
}

} // namespace quellmaro

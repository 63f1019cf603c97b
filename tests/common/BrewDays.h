/*
 * Calculates a plan from mash inputs and rests, then keeps a brew day built from that plan and one
 * entry per line. Each recorded act replaces its rest's entry and rebuilds the day from all the
 * entries, so a change at one rest also reaches the later ones.
 */
#pragma once

// A calculated plan and a brewer who records the brew day through it as the view does: each
// act made of the rest as the day stands when it is made.
#include "calc/BrewDay.h"
#include "calc/BrewDayRecord.h"
#include "calc/Infusion.h"
#include "tests/common/Tables.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace quellmaro::testing_support {

// Holds what is needed to build the day again after each act. The lines include the final rest the
// calculation appends: rests 52, 63 and 72 give four.
struct PlannedDay {
    MashInputs in;
    CalculationMode mode = CalculationMode::ByFirstAddition;
    HeatModel model = HeatModel::Given;
    ExtendedPath path = kBuildPath;
    std::vector<PauseRow> lines;
    double finalVolume = 0;
};

// Raises the calculation's errors where the plan cannot be calculated.
inline PlannedDay PlanOf(const MashInputs& in, const RestList& rests, CalculationMode mode,
                         HeatModel model, ExtendedPath path = kBuildPath) {
    PauseTable table = TableOf(rests);
    // Fills in the table's rows, so they are read only afterwards.
    const double finalVolume = CalculateAdditionsOn(path, in, mode, table, model);
    return {in, mode, model, path, table.StoredRows(), finalVolume};
}

inline BrewDay DayOf(const PlannedDay& plan, const std::vector<BrewDayEntry>& entries) {
    return {plan.in, plan.model, plan.lines, plan.finalVolume, entries, plan.path};
}

class Brewer {
public:
    // Relies on the order the members are declared in: the entries are sized from the stored plan,
    // and the day needs both.
    explicit Brewer(PlannedDay plan)
        : plan_(std::move(plan)), entries_(plan_.lines.size()), day_(DayOf(plan_, entries_)) {}

    const PlannedDay& Plan() const { return plan_; }
    const BrewDay& Day() const { return day_; }
    // The reference points into the present day, which the next act replaces; copy the rest to
    // keep its earlier state.
    const BrewDayRest& Rest(std::size_t rest) const { return day_.Rests()[rest]; }
    const std::vector<BrewDayEntry>& Entries() const { return entries_; }

    void Pour(std::size_t rest, std::optional<double> litres) {
        Record(rest, WithPour(Rest(rest), litres));
    }
    // An empty temperature takes back the one typed before.
    void Water(std::size_t rest, std::optional<double> temperature) {
        Record(rest, WithWater(Rest(rest), temperature));
    }
    void Read(std::size_t rest, std::optional<double> measured) {
        Record(rest, WithReading(Rest(rest), measured));
    }
    void CorrectionPoured(std::size_t rest, std::optional<double> thenRead = std::nullopt) {
        Record(rest, WithCorrectionPoured(Rest(rest), thenRead));
    }

private:
    void Record(std::size_t rest, BrewDayEntry entry) {
        entries_[rest] = std::move(entry);
        day_ = DayOf(plan_, entries_);
    }

    PlannedDay plan_;
    std::vector<BrewDayEntry> entries_;
    BrewDay day_;
};

} // namespace quellmaro::testing_support

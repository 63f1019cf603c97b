// The re-plan after a brew day left the plan: the worked defaults, the plan kept to the
// last bit when nothing was missed, and what it refuses.
#include "calc/Replan.h"

#include "calc/CalcErrors.h"
#include "calc/Infusion.h"
#include "calc/NumberText.h"
#include "tests/common/CaseName.h"
#include "tests/common/PathsHere.h"
#include "tests/common/RandomSchedules.h"
#include "tests/common/Tables.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace quellmaro {
namespace {

// The last entry is the final mash temperature, so the list has one entry per pour, the strike
// included. A poured list of length r therefore means that the mash stands at entry r - 1 and that
// 4 - r pours are still to come.
const std::vector<double> kDefaultRests{52, 63, 72, 78};

// The defaults with the rests 52, 63, 72 and the final 78.
struct WorkedCase {
    const char* name;
    HeatModel model;
    // Litres already in the tun, strike water first. The length also tells which rest the
    // measurement belongs to: {12, 5} with 61 is a reading at the second rest, 63.
    std::vector<double> poured;
    double measured;
    // Extra water to lift the mash from the measured temperature to the rest it should have
    // reached; 0 when the mash is at or above that rest.
    double correction;
    // New volumes for the rests not yet poured for, worked out from the mash with the correction
    // in it; empty after the last rest.
    std::vector<double> later;
    const char* finalVolume;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type. Failure output then shows the case name instead of the raw bytes.
void PrintTo(const WorkedCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplanWorked : public testing::TestWithParam<WorkedCase> {};

TEST_P(ReplanWorked, GivesTheWorkedFiguresOnEveryPath) {
    const WorkedCase& c = GetParam();
    for (const ExtendedPath path : testing_support::PathsHere()) {
        const Replan replan = ReplanFromMeasurementOn(path, kDefaultMashInputs, kDefaultRests,
                                                      c.poured, c.measured, c.model);
        // Exact comparison works here and for the later pours because both are rounded to tenths,
        // giving the same double as the literal.
        EXPECT_EQ(replan.correction, c.correction);
        EXPECT_EQ(replan.later, c.later);
        // The final volume is compared as text with a decimal comma, since a sum of tenths in
        // doubles need not be the double nearest to its decimal figure.
        EXPECT_EQ(FormatNumber(replan.finalVolume, U','), c.finalVolume);
    }
}

// With water at 95 and 4.2 litres of grist volume, the given relation divides by water less
// current temperature. Measured 50 for 52: 16.2 * 2 / 45 = 0.72, so 0.7; then 16.9 * 11 / 43 gives
// 4.3, 21.2 * 9 / 32 gives 6 and 27.2 * 6 / 23 gives 7.1, in all 34.3. Each step builds on the
// rounded volumes before it. A mash at 54 gets no correction and its next step still starts from
// 52, as if it had cooled to the rest first.
INSTANTIATE_TEST_SUITE_P(Defaults, ReplanWorked,
                         testing::Values(WorkedCase{"strike_measured_two_degrees_short",
                                                    HeatModel::HeatBalance,
                                                    {12},
                                                    50,
                                                    0.7,
                                                    {5.2, 7.9, 10},
                                                    "40"},
                                         WorkedCase{"second_rest_measured_two_degrees_short",
                                                    HeatModel::HeatBalance,
                                                    {12, 5},
                                                    61,
                                                    1.2,
                                                    {8.1, 10.1},
                                                    "40,6"},
                                         WorkedCase{"strike_measured_two_degrees_over_waits",
                                                    HeatModel::HeatBalance,
                                                    {12},
                                                    54,
                                                    0,
                                                    {5, 7.6, 9.5},
                                                    "38,3"},
                                         WorkedCase{"strike_measured_short_by_the_given_relation",
                                                    HeatModel::Given,
                                                    {12},
                                                    50,
                                                    0.7,
                                                    {4.3, 6, 7.1},
                                                    "34,3"},
                                         WorkedCase{
                                             "last_rest_measured_short_gets_only_the_correction",
                                             HeatModel::Given,
                                             {12, 4.1, 5.7, 6.8},
                                             77,
                                             1.8,
                                             {},
                                             "34,6"}),
                         testing_support::CaseName());

// Nothing missed: the plan's own pours, and every rest measured as planned.
TEST(Replan, NothingMissedKeepsThePlanToTheLastBit) {
    // The fixed seed keeps the draws the same from run to run, so the mash number in a failure
    // message leads back to the same schedule.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 1500; ++i) {
        const testing_support::RandomSchedule mash = testing_support::DrawSchedule(random);
        for (const HeatModel model : {HeatModel::Given, HeatModel::HeatBalance}) {
            for (const ExtendedPath path : testing_support::PathsHere()) {
                // A fresh table for each model and path, because the calculation writes its
                // results into the rows.
                PauseTable table = testing_support::TableOf({mash.rests.begin(), mash.rests.end()});
                const double planned = CalculateAdditionsOn(
                    path, mash.in, CalculationMode::ByFirstAddition, table, model);
                std::vector<double> rests, pours;
                // Read back only after the calculation, which can add a closing row for the final
                // mash temperature; the re-plan needs that row among its rests.
                for (int line = 0; line < table.LineCount(); ++line) {
                    rests.push_back(*table.Line(line).TP);
                    pours.push_back(*table.Line(line).VD);
                }
                // Starts at 1 because a re-plan without any pour is refused. At r = rests.size()
                // nothing is left to pour and the expected later list is empty.
                for (std::size_t r = 1; r <= rests.size(); ++r) {
                    const std::vector<double> poured(pours.begin(), pours.begin() + r);
                    const Replan replan =
                        ReplanFromMeasurementOn(path, mash.in, rests, poured, rests[r - 1], model);
                    ASSERT_EQ(replan.correction, 0) << "mash " << i << " rest " << r;
                    ASSERT_EQ(replan.later, std::vector<double>(pours.begin() + r, pours.end()))
                        << "mash " << i << " rest " << r;
                    // Exact equality holds only if the re-plan rounds and sums the pours just as
                    // the plan does; a tolerance would hide a drift between the two.
                    ASSERT_EQ(replan.finalVolume, planned) << "mash " << i << " rest " << r;
                }
            }
        }
    }
}

struct Refusal {
    const char* name;
    std::vector<double> poured;
    double measured;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class ReplanRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(ReplanRefuses, WhatIsNoMeasurement) {
    const Refusal& c = GetParam();
    // Both models must refuse alike, as the input is rejected for what it is and not for what a
    // formula makes of it.
    for (const HeatModel model : {HeatModel::Given, HeatModel::HeatBalance}) {
        EXPECT_THROW(
            ReplanFromMeasurement(kDefaultMashInputs, kDefaultRests, c.poured, c.measured, model),
            std::invalid_argument);
    }
}

// Each case has one thing wrong. Five pours stand against four rests while 78 is a fair reading,
// and 50 is a fair reading too, but with no pour there is no rest to compare it with.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ReplanRefuses,
    testing::Values(
        Refusal{"nothing_poured_yet", {}, 50},
        Refusal{"more_pours_than_rests", {12, 5, 7, 9, 1}, 78},
        Refusal{"thermometer_gave_no_number", {12}, std::nan("")},
        Refusal{"thermometer_off_the_scale", {12}, std::numeric_limits<double>::infinity()},
        Refusal{"thermometer_off_the_scale_below", {12}, -std::numeric_limits<double>::infinity()}),
    testing_support::CaseName());

// The calculation's own errors, raised where the formulas meet them.
struct Failure {
    const char* name;
    HeatModel model;
    std::vector<double> rests;
    std::vector<double> poured;
    double measured;
    std::string message;
};

void PrintTo(const Failure& c, std::ostream* os) {
    *os << c.name;
}

class ReplanFails : public testing::TestWithParam<Failure> {};

TEST_P(ReplanFails, WithTheCalculationsError) {
    const Failure& c = GetParam();
    for (const ExtendedPath path : testing_support::PathsHere()) {
        try {
            ReplanFromMeasurementOn(path, kDefaultMashInputs, c.rests, c.poured, c.measured,
                                    c.model);
            // Non-fatal, so the remaining paths are still tried after one of them returns without
            // an error.
            ADD_FAILURE() << "no error";
        } catch (const CalcError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// Copied into a string because what() points into a temporary that is gone at the end of the
// statement.
const std::string kDivisionByZero = FloatDivisionByZeroError().what();
const std::string kInvalid = InvalidFloatOperationError().what();
const std::string kOverflow = FloatOverflowError().what();

// The given relation fails when the mash is already at 95, the heat balance when the rest aimed at
// is 95: a nonzero rise over zero is a division by zero. From 95 to 95 the rise is zero as well,
// and 0 / 0 is the invalid operation instead. In the last case both pours are made and 78 is
// reached, so only the sum is left to fail: 2e308 is above the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(Errors, ReplanFails,
                         testing::Values(Failure{"mash_measured_at_the_water_temperature",
                                                 HeatModel::Given,
                                                 {96, 97},
                                                 {12},
                                                 95,
                                                 kDivisionByZero},
                                         Failure{"rest_at_the_water_temperature",
                                                 HeatModel::HeatBalance,
                                                 {95, 97},
                                                 {12},
                                                 50,
                                                 kDivisionByZero},
                                         Failure{"two_rests_at_the_water_temperature",
                                                 HeatModel::Given,
                                                 {95, 95},
                                                 {12},
                                                 95,
                                                 kInvalid},
                                         Failure{"two_rests_at_the_water_temperature_heat_balance",
                                                 HeatModel::HeatBalance,
                                                 {95, 95},
                                                 {12},
                                                 95,
                                                 kInvalid},
                                         Failure{"pours_beyond_any_tun",
                                                 HeatModel::HeatBalance,
                                                 {52, 78},
                                                 {1e308, 1e308},
                                                 78,
                                                 kOverflow}),
                         testing_support::CaseName());

} // namespace
} // namespace quellmaro

// The re-plan after a brew day left the plan: the worked defaults, the plan kept to the
// last bit when nothing was missed, and what it refuses.
#include "calc/Replan.h"

#include "calc/BrewDayReplan.h"
#include "calc/CalcErrors.h"
#include "calc/Infusion.h"
#include "calc/NumberText.h"
#include "tests/common/CaseName.h"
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

std::vector<ExtendedPath> Paths() {
    if (HasHardwareExtended()) {
        return {ExtendedPath::Hardware, ExtendedPath::Software};
    }
    return {ExtendedPath::Software};
}

const std::vector<double> kDefaultRests{52, 63, 72, 78};

// The defaults with the rests 52, 63, 72 and the final 78.
struct WorkedCase {
    const char* name;
    HeatModel model;
    std::vector<double> poured;
    double measured;
    double correction;
    std::vector<double> later;
    const char* finalVolume;
};

void PrintTo(const WorkedCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplanWorked : public testing::TestWithParam<WorkedCase> {};

TEST_P(ReplanWorked, GivesTheWorkedFiguresOnEveryPath) {
    const WorkedCase& c = GetParam();
    for (const ExtendedPath path : Paths()) {
        const Replan replan = ReplanFromMeasurementOn(path, kDefaultMashInputs, kDefaultRests,
                                                      c.poured, c.measured, c.model);
        EXPECT_EQ(replan.correction, c.correction);
        EXPECT_EQ(replan.later, c.later);
        EXPECT_EQ(FormatNumber(replan.finalVolume, U','), c.finalVolume);
    }
}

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
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 1500; ++i) {
        const testing_support::RandomSchedule mash = testing_support::DrawSchedule(random);
        for (const HeatModel model : {HeatModel::Given, HeatModel::HeatBalance}) {
            for (const ExtendedPath path : Paths()) {
                PauseTable table = testing_support::TableOf({mash.rests.begin(), mash.rests.end()});
                const double planned = CalculateAdditionsOn(
                    path, mash.in, CalculationMode::ByFirstAddition, table, model);
                std::vector<double> rests, pours;
                for (int line = 0; line < table.LineCount(); ++line) {
                    rests.push_back(*table.Line(line).TP);
                    pours.push_back(*table.Line(line).VD);
                }
                for (std::size_t r = 1; r <= rests.size(); ++r) {
                    const std::vector<double> poured(pours.begin(), pours.begin() + r);
                    const Replan replan =
                        ReplanFromMeasurementOn(path, mash.in, rests, poured, rests[r - 1], model);
                    ASSERT_EQ(replan.correction, 0) << "mash " << i << " rest " << r;
                    ASSERT_EQ(replan.later, std::vector<double>(pours.begin() + r, pours.end()))
                        << "mash " << i << " rest " << r;
                    ASSERT_EQ(replan.finalVolume, planned) << "mash " << i << " rest " << r;
                }
            }
        }
    }
}

// The brew day's rule: the plan stands until a rest's pour or measurement leaves it, and
// the re-plan runs from the last rest that did.
struct Recorded {
    const char* name;
    std::vector<PauseRow> recorded; // beside the plan of the defaults by the strike volume
    std::optional<std::size_t> line;
    double measured;
};

void PrintTo(const Recorded& c, std::ostream* os) {
    *os << c.name;
}

class BrewDayRule : public testing::TestWithParam<Recorded> {};

PauseRow Entry(std::optional<double> poured, std::optional<double> measured) {
    PauseRow row;
    row.VDF = poured;
    row.TM = measured;
    return row;
}

TEST_P(BrewDayRule, ReplansFromTheLastRestThatLeftThePlan) {
    const Recorded& c = GetParam();
    PauseTable table = testing_support::TableOf({52, 63, 72});
    CalculateAdditions(kDefaultMashInputs, CalculationMode::ByFirstAddition, table,
                       HeatModel::HeatBalance);
    const std::vector<PauseRow> planned = table.StoredRows();
    const auto replan =
        ReplanOfLines(planned, c.recorded, kDefaultMashInputs, HeatModel::HeatBalance);
    ASSERT_EQ(replan.has_value(), c.line.has_value());
    if (!replan) {
        return;
    }
    EXPECT_EQ(replan->line, *c.line);
    EXPECT_EQ(replan->measured, c.measured);
    std::vector<double> poured;
    for (std::size_t line = 0; line <= *c.line; ++line) {
        poured.push_back(PouredAt(c.recorded[line], planned[line]));
    }
    EXPECT_EQ(replan->replan, ReplanFromMeasurement(kDefaultMashInputs, kDefaultRests, poured,
                                                    c.measured, HeatModel::HeatBalance));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BrewDayRule,
    testing::Values(
        Recorded{"nothing_recorded", std::vector<PauseRow>(4), std::nullopt, 0},
        Recorded{"recorded_as_planned",
                 {Entry(12, 52), Entry(5, 63), Entry(std::nullopt, 72), Entry(9.5, std::nullopt)},
                 std::nullopt,
                 0},
        Recorded{"strike_measured_short", {Entry(12, 50), {}, {}, {}}, 0, 50},
        Recorded{"second_pour_short_unmeasured", {{}, Entry(4, std::nullopt), {}, {}}, 1, 63},
        Recorded{"later_measurement_wins",
                 {Entry(12, 50), Entry(5.7, 62.5), Entry(7.6, 72), {}},
                 1,
                 62.5},
        Recorded{"last_rest_measured_over", {{}, {}, {}, Entry(std::nullopt, 79)}, 3, 79}),
    testing_support::CaseName());

// What the mash gets after the strike measured two degrees short: the correction is in the
// tun with the strike water, but heated with the later pours, at the water temperature.
TEST(BrewDayLines, FollowTheReplanAndHeatTheCorrectionAsHotWater) {
    PauseTable table = testing_support::TableOf({52, 63, 72});
    CalculateAdditions(kDefaultMashInputs, CalculationMode::ByFirstAddition, table,
                       HeatModel::HeatBalance);
    const std::vector<PauseRow> planned = table.StoredRows();
    const std::vector<PauseRow> recorded{Entry(12, 50), {}, {}, {}};
    const auto replan =
        ReplanOfLines(planned, recorded, kDefaultMashInputs, HeatModel::HeatBalance);
    ASSERT_TRUE(replan.has_value());
    const auto volumes = [](const std::vector<PauseRow>& lines) {
        std::vector<double> column;
        column.reserve(lines.size());
        for (const PauseRow& line : lines) {
            column.push_back(line.VD.value_or(NAN));
        }
        return column;
    };
    EXPECT_EQ(volumes(FollowedLines(planned, recorded, *replan)),
              (std::vector<double>{12.7, 5.2, 7.9, 10}));
    const std::vector<PauseRow> heated = HeatedLines(planned, recorded, *replan, 95);
    EXPECT_EQ(volumes(heated), (std::vector<double>{12, 5.2, 7.9, 10, 0.7}));
    EXPECT_EQ(heated.back().TD, 95);
    // A correction at a later rest is poured there, with the water already heated for it.
    const std::vector<PauseRow> later{{}, Entry(5, 61), {}, {}};
    const auto second = ReplanOfLines(planned, later, kDefaultMashInputs, HeatModel::HeatBalance);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(volumes(HeatedLines(planned, later, *second, 95)),
              (std::vector<double>{12, 6.2, 8.1, 10.1}));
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
    for (const HeatModel model : {HeatModel::Given, HeatModel::HeatBalance}) {
        EXPECT_THROW(
            ReplanFromMeasurement(kDefaultMashInputs, kDefaultRests, c.poured, c.measured, model),
            std::invalid_argument);
    }
}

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
    for (const ExtendedPath path : Paths()) {
        try {
            ReplanFromMeasurementOn(path, kDefaultMashInputs, c.rests, c.poured, c.measured,
                                    c.model);
            ADD_FAILURE() << "no error";
        } catch (const CalcError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

const std::string kDivisionByZero = FloatDivisionByZeroError().what();
const std::string kInvalid = InvalidFloatOperationError().what();
const std::string kOverflow = FloatOverflowError().what();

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

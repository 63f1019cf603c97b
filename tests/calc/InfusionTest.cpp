/*
 * Pins the infusion calculation to worked numbers, in both directions and under both heat
 * relations. Most tests build a small table of rests, run CalculateAdditions on the default inputs
 * or a changed copy, and compare the returned volume and the table's lines with literals. Working
 * from the final volume, the calculation goes from the last rest back to the strike water; working
 * from the first addition, it goes forwards. Each rounded addition feeds the next step, so one
 * changed rounding moves later figures too. Two parameterised suites cover a tun that takes up
 * heat, and failures that must leave the table's lines and position unchanged.
 */
#include "calc/Infusion.h"

#include "calc/CalcErrors.h"
#include "tests/common/CaseName.h"
#include "tests/common/PathsHere.h"
#include "tests/common/Tables.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quellmaro {
namespace {

MashInputs Defaults() {
    return kDefaultMashInputs;
}

using testing_support::TableOf;

// Copies the lines out, so a snapshot taken before a calculation still holds the old values
// afterwards. LineCount also counts a pending row, so such a row would be part of the snapshot.
std::vector<PauseRow> Lines(const PauseTable& table) {
    std::vector<PauseRow> lines;
    lines.reserve(static_cast<std::size_t>(table.LineCount()));
    for (int line = 0; line < table.LineCount(); ++line) {
        lines.push_back(table.Line(line));
    }
    return lines;
}

// The row expected after a calculation on a table that held rests only: VDF repeats VD, TPF and TM
// stay empty and DT stays 0.
PauseRow Filled(double tp, double td, double vd) {
    return {.TP = tp, .TD = td, .VD = vd, .TPF = {}, .VDF = vd, .TM = {}, .DT = 0.0, .brewDay = {}};
}

// The doubles below are the nearest doubles to the decimals written, compared exactly.
TEST(CalculateAdditions, WorkedExampleByFinalVolume) {
    PauseTable table = TableOf({52, 63, 72});
    const double result = CalculateAdditions(Defaults(), CalculationMode::ByFinalVolume, table);
    EXPECT_EQ(result, 25.0);
    // Traced from the end, with 25 litres after the last addition: 6 * 25 / (95 - 2 * 72 + 78) =
    // 5.17 -> 5.2, then 9 * 19.8 / 41 = 4.35 -> 4.3, then 11 * 15.5 / 54 = 3.16 -> 3.2. What is
    // left, 12.3, less 0.7 * 6 of grist, is the strike water of 8.1, at (52 * 8.1 + 52 * 6 * 0.4 -
    // 6 * 0.4 * 23) / 8.1 = 60.59 -> 60.6.
    EXPECT_EQ(Lines(table), (std::vector<PauseRow>{Filled(52, 60.6, 8.1), Filled(63, 95, 3.2),
                                                   Filled(72, 95, 4.3), Filled(78, 95, 5.2)}));
    // Going backwards ends on the strike line, so that is the line left current.
    EXPECT_EQ(table.CurrentLine(), 0);
}

TEST(CalculateAdditions, WorkedExampleByFirstAddition) {
    PauseTable table = TableOf({52, 63, 72});
    const double result = CalculateAdditions(Defaults(), CalculationMode::ByFirstAddition, table);
    EXPECT_EQ(result, 32.8);
    // Traced from the start, with 12 + 0.7 * 6 = 16.2 litres of mash: 11 * 16.2 / (95 - 52) = 4.14
    // -> 4.1, then 9 * 20.3 / 32 = 5.71 -> 5.7, then 6 * 26 / 23 = 6.78 -> 6.8. The strike
    // temperature is 693.6 / 12 = 57.8, and the rounded additions bring the volume to 32.8.
    EXPECT_EQ(Lines(table), (std::vector<PauseRow>{Filled(52, 57.8, 12), Filled(63, 95, 4.1),
                                                   Filled(72, 95, 5.7), Filled(78, 95, 6.8)}));
    // Going forwards ends on the appended final rest, the fourth line.
    EXPECT_EQ(table.CurrentLine(), 3);
}

TEST(CalculateAdditions, RunningTwiceAppendsNothingAndAgrees) {
    for (const auto mode : {CalculationMode::ByFinalVolume, CalculationMode::ByFirstAddition}) {
        PauseTable table = TableOf({52, 63, 72});
        const double first = CalculateAdditions(Defaults(), mode, table);
        const auto lines = Lines(table);
        // The first run left 78 as the last rest, which already meets the final temperature, so
        // the second run finds nothing to append. The volumes written by the first run must not
        // leak into the second.
        EXPECT_EQ(CalculateAdditions(Defaults(), mode, table), first);
        EXPECT_EQ(Lines(table), lines);
    }
}

TEST(CalculateAdditions, SingleRestAtOrAboveTheFinalTemperature) {
    // 78 equals the final temperature and 80 lies above it: the final rest is appended only when
    // the last rest is below it, so both tables keep their single row.
    for (const double rest : {78.0, 80.0}) {
        PauseTable byVolume = TableOf({rest});
        EXPECT_EQ(CalculateAdditions(Defaults(), CalculationMode::ByFinalVolume, byVolume), 25.0);
        EXPECT_EQ(byVolume.RowCount(), 1);
        EXPECT_EQ(byVolume.Line(0).VD, 20.8); // RoundToTenth(25 - 0.7 * 6)

        PauseTable byFirst = TableOf({rest});
        EXPECT_EQ(CalculateAdditions(Defaults(), CalculationMode::ByFirstAddition, byFirst),
                  16.2); // 12 + 0.7 * 6
        EXPECT_EQ(byFirst.RowCount(), 1);
        EXPECT_EQ(byFirst.Line(0).VD, 12.0);
    }
}

TEST(CalculateAdditions, EmptyRestReadsAsZeroAndPendingRowIsCommitted) {
    PauseTable table;
    table.Append(); // pending and empty: committed, then a rest at 0 degrees
    MashInputs in = Defaults();
    CalculateAdditions(in, CalculationMode::ByFirstAddition, table);
    ASSERT_EQ(table.RowCount(), 2);
    // The missing temperature is read as 0 for the calculation but not written back, so the field
    // stays empty.
    EXPECT_FALSE(table.Line(0).TP.has_value());
    // Strike water at ((0 * 12 + 0) - 6 * 0.4 * 23) / 12 = -4.6
    EXPECT_EQ(table.Line(0).TD, -4.6);
    EXPECT_EQ(table.Line(1).TP, 78.0);
}

// Rests are taken in the order entered, neither sorted nor rejected, and a falling step keeps its
// minus sign instead of being cut off at 0.
TEST(CalculateAdditions, OutOfOrderRestGivesANegativeAddition) {
    PauseTable table = TableOf({63, 52});
    CalculateAdditions(Defaults(), CalculationMode::ByFirstAddition, table);
    // (52 - 63) * 16.2 / (95 - 63) = -5.56875
    EXPECT_EQ(table.Line(1).VD, -5.6);
    EXPECT_EQ(table.Line(2).TP, 78.0);
}

TEST(CalculateAdditions, EmptyTableIsRefused) {
    PauseTable table;
    EXPECT_THROW(CalculateAdditions(Defaults(), CalculationMode::ByFinalVolume, table),
                 std::invalid_argument);
}

TEST(CalculateAdditions, UnknownModeOrModelIsRefusedBeforeAnythingChanges) {
    // Values outside each enumeration, made by a cast. The last pair has a valid mode, so it is
    // the model that must be refused.
    const std::pair<CalculationMode, HeatModel> choices[] = {
        {CalculationMode{0}, HeatModel::Given},
        {CalculationMode{3}, HeatModel::Given},
        {CalculationMode::ByFinalVolume, HeatModel{2}}};
    for (const auto& [mode, model] : choices) {
        PauseTable table = TableOf({52, 63});
        // Left uncommitted on purpose: a calculation commits the pending row, so finding it still
        // in the Adding state shows that the arguments were checked before that commit.
        table.Append();
        table.SetField(PauseField::TP, 72.0);
        EXPECT_THROW(CalculateAdditions(Defaults(), mode, table, model), std::invalid_argument);
        EXPECT_EQ(table.State(), RowState::Adding);
        EXPECT_EQ(table.LineCount(), 3);
        EXPECT_EQ(table.Line(0).VD, std::nullopt);
    }
}

// V1 is used as entered: 12.34 gives strike water 711.28 / 12.34 = 57.64 -> 57.6 and
// additions 4.2, 5.8, 6.9; rounded to 12.3 it would give 57.7 and a final 33.4.
TEST(CalculateAdditions, FirstAdditionVolumeIsNotRounded) {
    PauseTable table = TableOf({52, 63, 72});
    MashInputs in = Defaults();
    in.FirstAdditionVolume = 12.34;
    const double result = CalculateAdditions(in, CalculationMode::ByFirstAddition, table);
    // The sum of 12.34, 4.2 of grist, 4.2, 5.8 and 6.9 is compared with a tolerance, since an
    // unrounded term need not add up to the double nearest 33.44.
    EXPECT_NEAR(result, 33.44, 1e-12);
    EXPECT_EQ(table.Line(0).VD, 12.34);
    EXPECT_EQ(table.Line(0).VDF, 12.34);
    EXPECT_EQ(table.Line(0).TD, 57.6);
    EXPECT_EQ(table.Line(1).VD, 4.2);
    EXPECT_EQ(table.Line(2).VD, 5.8);
    EXPECT_EQ(table.Line(3).VD, 6.9);
}

// The worked rests 52, 63 and 72 in a tun worth 1,5 L of water: its heat is met at the strike
// by either relation, and at every later addition by the heat balance alone.
struct TunCase {
    const char* name;
    HeatModel model;
    CalculationMode mode;
    std::vector<PauseRow> lines;
    double finalVolume;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TunCase& c, std::ostream* os) {
    *os << c.name;
}

class WithATun : public testing::TestWithParam<TunCase> {};

TEST_P(WithATun, CountsItAtTheStrikeAndUnderTheHeatBalance) {
    const TunCase& c = GetParam();
    MashInputs in = Defaults();
    // At the strike the tun adds 1.5 * (52 - 23) = 43.5 to the heat needed. Over 12 litres that is
    // 3.625 degrees, so 57.8 becomes 61.4.
    in.TunHeat = 1.5;
    for (const ExtendedPath path : testing_support::PathsHere()) {
        // A new table for each path, so that no path starts from values another has written.
        PauseTable table = TableOf({52, 63, 72});
        EXPECT_EQ(CalculateAdditionsOn(path, in, c.mode, table, c.model), c.finalVolume);
        EXPECT_EQ(Lines(table), c.lines);
    }
}

// Under the given relation only the strike temperature differs from the worked examples without a
// tun. The heat balance counts malt and tun as 6 * 0.4 + 1.5 = 3.9 litres of water: forwards, the
// first addition is 11 * (12 + 3.9) / (95 - 63) = 5.47 -> 5.5; backwards, the last is 6 * (20.8 +
// 3.9) / (95 - 72) = 6.44 -> 6.4, where 20.8 is the final volume less the grist.
INSTANTIATE_TEST_SUITE_P(Worked, WithATun,
                         testing::Values(TunCase{"given_by_final_volume",
                                                 HeatModel::Given,
                                                 CalculationMode::ByFinalVolume,
                                                 {Filled(52, 66, 8.1), Filled(63, 95, 3.2),
                                                  Filled(72, 95, 4.3), Filled(78, 95, 5.2)},
                                                 25},
                                         TunCase{"given_by_first_addition",
                                                 HeatModel::Given,
                                                 CalculationMode::ByFirstAddition,
                                                 {Filled(52, 61.4, 12), Filled(63, 95, 4.1),
                                                  Filled(72, 95, 5.7), Filled(78, 95, 6.8)},
                                                 32.8},
                                         TunCase{"heat_balance_by_final_volume",
                                                 HeatModel::HeatBalance,
                                                 CalculationMode::ByFinalVolume,
                                                 {Filled(52, 71.2, 5.9), Filled(63, 95, 3.4),
                                                  Filled(72, 95, 5.1), Filled(78, 95, 6.4)},
                                                 25},
                                         TunCase{"heat_balance_by_first_addition",
                                                 HeatModel::HeatBalance,
                                                 CalculationMode::ByFirstAddition,
                                                 {Filled(52, 61.4, 12), Filled(63, 95, 5.5),
                                                  Filled(72, 95, 8.4), Filled(78, 95, 10.5)},
                                                 40.6}),
                         testing_support::CaseName());

struct FailureCase {
    const char* name;
    CalculationMode mode;
    std::vector<double> rests;
    MashInputs inputs;
    const char* message;
    // Last and defaulted, so the cases for the given relation can leave it out.
    HeatModel model = HeatModel::Given;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class CalculationFailure : public testing::TestWithParam<FailureCase> {};

// A failure leaves the table exactly as it was once the pending row was committed:
// no final rest appended and no value written.
TEST_P(CalculationFailure, RaisesAndLeavesTheTableAlone) {
    const FailureCase& c = GetParam();
    PauseTable table;
    for (const double rest : c.rests) {
        table.Append();
        table.SetField(PauseField::TP, rest);
    }
    // Committed before the snapshot, because the calculation commits a pending row itself even
    // when it then fails; only what comes after that commit must be undone or never done.
    table.Commit();
    const auto before = Lines(table);
    const int current = table.CurrentLine();
    try {
        CalculateAdditions(c.inputs, c.mode, table, c.model);
        // Does not end the test, so the table is still compared below when the expected error
        // fails to come.
        ADD_FAILURE() << "no error";
    } catch (const CalcError& error) {
        // The message is compared word for word, which tells a division by zero from an invalid
        // operation; an exception of another type is not caught here and fails the test.
        EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(Lines(table), before);
    EXPECT_EQ(table.CurrentLine(), current);
}

// Changes a fresh copy of the defaults, so cases do not affect each other. The parameter is a
// plain function pointer, which only lambdas without captures convert to.
MashInputs With(void (*change)(MashInputs&)) {
    MashInputs in = Defaults();
    change(in);
    return in;
}

// A non-zero value over zero gives the first message, zero over zero the second; the cases below
// choose their numerators to tell the two apart.
constexpr auto kDivZero = "Floating point division by zero";
constexpr auto kInvalid = "Invalid floating point operation";

// The given relation divides by Tw less the old rest going forwards, and by (Tw - 2 * old) + new
// going backwards. With water at 95, two rests at 95 make either divisor 0, and the numerator too,
// since the temperature does not rise.
INSTANTIATE_TEST_SUITE_P(
    ZeroDivisorsAndOverflow, CalculationFailure,
    testing::Values(
        // (Tw - 2 * 60) + 25 = 0 on the way back, with 25 - 60 above it.
        FailureCase{"backward_divisor",
                    CalculationMode::ByFinalVolume,
                    {60, 25},
                    With([](MashInputs& in) { in.FinalMashTemperature = 25; }),
                    kDivZero},
        FailureCase{"backward_zero_by_zero",
                    CalculationMode::ByFinalVolume,
                    {95, 95},
                    Defaults(),
                    kInvalid},
        // The appended final rest is part of the calculation, and not appended on failure.
        FailureCase{"forward_divisor",
                    CalculationMode::ByFirstAddition,
                    {52, 95},
                    With([](MashInputs& in) { in.FinalMashTemperature = 100; }),
                    kDivZero},
        FailureCase{"forward_zero_by_zero",
                    CalculationMode::ByFirstAddition,
                    {95, 95},
                    With([](MashInputs& in) { in.FinalMashTemperature = 95; }),
                    kInvalid},
        // 3 litres of mash are all grist: 0.5 * 6.
        FailureCase{"no_strike_water_backwards",
                    CalculationMode::ByFinalVolume,
                    {78},
                    With([](MashInputs& in) {
                        // The strike numerator is then 78 * 6 * 0.4 - 6 * 0.4 * 23 = 132 over 0
                        // litres, hence a division by zero and not an invalid operation.
                        in.GristVolumeFactor = 0.5;
                        in.MashVolume = 3;
                    }),
                    kDivZero},
        FailureCase{"no_strike_water_forwards",
                    CalculationMode::ByFirstAddition,
                    {52},
                    With([](MashInputs& in) { in.FirstAdditionVolume = 0; }),
                    kDivZero},
        FailureCase{"no_strike_water_malt_at_rest",
                    CalculationMode::ByFirstAddition,
                    {23},
                    With([](MashInputs& in) { in.FirstAdditionVolume = 0; }),
                    kInvalid},
        FailureCase{"volume_overflow",
                    CalculationMode::ByFirstAddition,
                    {52},
                    With([](MashInputs& in) {
                        // Each input fits a double, but the mash volume 1e308 + 10 * 1e308 =
                        // 1.1e309 is beyond the largest one, about 1.8e308.
                        in.FirstAdditionVolume = 1e308;
                        in.MaltMass = 1e308;
                        in.GristVolumeFactor = 10;
                    }),
                    "Floating point overflow"},
        // The heat balance divides by Tw - TP(n), the rest before the addition going back
        // and the rest after it going forwards: water at 95 cannot take a mash from 95.
        FailureCase{"heat_balance_backward_divisor",
                    CalculationMode::ByFinalVolume,
                    {52, 95},
                    With([](MashInputs& in) { in.FinalMashTemperature = 100; }),
                    kDivZero,
                    HeatModel::HeatBalance},
        FailureCase{"heat_balance_forward_divisor",
                    CalculationMode::ByFirstAddition,
                    {52, 95},
                    Defaults(),
                    kDivZero,
                    HeatModel::HeatBalance},
        FailureCase{"heat_balance_backward_zero_by_zero",
                    CalculationMode::ByFinalVolume,
                    {95, 95},
                    Defaults(),
                    kInvalid,
                    HeatModel::HeatBalance},
        // 3 litres of strike water with malt worth -3 litres of water hold no heat to
        // raise: (95 - 52) * (3 + 6 * -0.5) over 95 - 95.
        FailureCase{"heat_balance_forward_zero_by_zero",
                    CalculationMode::ByFirstAddition,
                    {52, 95},
                    With([](MashInputs& in) {
                        // The strike still works out, at (52 * 3 - 52 * 3 + 3 * 23) / 3 = 23, so
                        // the error comes from the addition that follows.
                        in.MaltHeatCapacity = -0.5;
                        in.FirstAdditionVolume = 3;
                    }),
                    kInvalid,
                    HeatModel::HeatBalance},
        // The heat balance takes the grist out of the final volume first: a mash all grist
        // leaves no strike water here too.
        FailureCase{"heat_balance_no_strike_water",
                    CalculationMode::ByFinalVolume,
                    {78},
                    With([](MashInputs& in) {
                        in.GristVolumeFactor = 0.5;
                        in.MashVolume = 3;
                    }),
                    kDivZero,
                    HeatModel::HeatBalance},
        // 26 * 1e308 / 2 litres of water at 80 from 52 to 78.
        FailureCase{"heat_balance_addition_overflow",
                    CalculationMode::ByFirstAddition,
                    {52},
                    With([](MashInputs& in) {
                        // Water only 2 degrees above the final rest makes the divisor small: the
                        // addition would be 1.3e309 litres, while the strike temperature stays
                        // near 52.
                        in.FirstAdditionVolume = 1e308;
                        in.WaterTemperature = 80;
                    }),
                    "Floating point overflow",
                    HeatModel::HeatBalance}),
    testing_support::CaseName());

} // namespace
} // namespace quellmaro

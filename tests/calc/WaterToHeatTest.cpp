/*
 * Checks how the rows of a pause table become the water a brewer heats: the first row gives the
 * strike, and the rows after it are added into one later amount, provided they share a
 * temperature. The worked schedules run the calculation first and compare the finished card line.
 * The stored-row cases fill the table by hand and compare the value itself, with no value expected
 * where the rows can't give one. The last test covers a sum too large for a double.
 */
#include "calc/WaterToHeat.h"

#include "calc/CalcErrors.h"
#include "calc/CardWords.h"
#include "calc/Infusion.h"
#include "calc/NumberText.h"
#include "tests/common/CaseName.h"
#include "tests/common/Tables.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <optional>
#include <ostream>
#include <vector>

namespace quellmaro {

// Stands outside the unnamed namespace because googletest finds it by argument-dependent lookup.
// Seventeen significant digits tell any two doubles apart, so a failure in the last bit stays
// visible.
void PrintTo(const WaterToHeat& water, std::ostream* os) {
    *os << std::setprecision(17) << water.strike.volume << " l at " << water.strike.temperature;
    if (water.later) {
        *os << ", " << water.later->volume << " l at " << water.later->temperature;
    }
}

namespace {

std::string Written(double value) {
    return FormatNumber(value, U',');
}

// The line the card gives the water to heat, as the window writes its numbers.
std::string CardLine(const WaterToHeat& water) {
    if (!water.later) {
        return FillLine(WaterToHeatLine(),
                        {Written(water.strike.volume), Written(water.strike.temperature)});
    }
    return FillLine(WaterToHeatWithLaterLine(),
                    {Written(water.strike.volume), Written(water.strike.temperature),
                     Written(water.later->volume), Written(water.later->temperature)});
}

// The worked schedule, rests 52, 63 and 72 by the final volume with 78 appended: 8,1 l of
// strike water at 60,6, then 3,2, 4,3 and 5,2 l at 95.
TEST(WaterToHeatTest, OfTheWorkedScheduleIsTheStrikeAndTheRestTogether) {
    PauseTable table = testing_support::TableOf({52, 63, 72});
    CalculateAdditions(kDefaultMashInputs, CalculationMode::ByFinalVolume, table);
    const auto water = WaterToHeatOf(table);
    ASSERT_TRUE(water.has_value());
    // The three pours at 95 become one amount: 3,2 + 4,3 + 5,2 = 12,7.
    EXPECT_EQ(CardLine(*water), "Нагреть: 8,1 л воды до 60,6 °C и 12,7 л воды до 95 °C");
}

// The final rest at the final temperature: the strike water is all there is.
TEST(WaterToHeatTest, OfOneRestIsTheStrikeAlone) {
    // 80 already lies above the 78 appended to the worked schedule, so no row follows the strike
    // and the card takes its shorter line.
    PauseTable table = testing_support::TableOf({80});
    CalculateAdditions(kDefaultMashInputs, CalculationMode::ByFirstAddition, table);
    const auto water = WaterToHeatOf(table);
    ASSERT_TRUE(water.has_value());
    // (80 × 12 + 80 × 6 × 0,4 − 6 × 0,4 × 23) / 12
    EXPECT_EQ(CardLine(*water), "Нагреть: 12 л воды до 91,4 °C");
}

// Rows as stored, without a calculation.
struct RowsCase {
    const char* name;
    std::vector<PauseRow> rows;
    std::optional<WaterToHeat> water;
};

// Without this, googletest would print the case as raw bytes.
void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

class WaterOfStoredRows : public testing::TestWithParam<RowsCase> {};

TEST_P(WaterOfStoredRows, GiveTheWaterToHeat) {
    PauseTable table;
    for (const PauseRow& row : GetParam().rows) {
        table.Append();
        table.SetField(PauseField::TP, row.TP);
        table.SetField(PauseField::VD, row.VD);
        table.SetField(PauseField::TD, row.TD);
        table.Commit();
    }
    // The doubles are compared exactly, so a sum that is one bit off fails.
    EXPECT_EQ(WaterToHeatOf(table), GetParam().water);
}

// The rest is 60 in every row, so the cases differ only in volumes and water temperatures.
PauseRow Row(std::optional<double> volume, std::optional<double> temperature) {
    PauseRow row;
    row.TP = 60;
    row.VD = volume;
    row.TD = temperature;
    return row;
}

// 1 + 2^-53 + 2^-65 rounds to 1 + 2^-52 in one step to a double, but to 1 through the
// extended intermediate the calculation stores its sums by.
const double kPastHalfway = std::ldexp(1.0, -53) + std::ldexp(1.0, -65);

// One unusable row voids the whole answer, even when the strike itself is good. In the summing
// case, extended values near 1 lie 2^-63 apart, so adding 2^-65 is lost and 1 + 2^-53 remains;
// that is a tie for the double, and even wins, giving 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, WaterOfStoredRows,
    testing::Values(
        RowsCase{"a_negative_pour", {Row(10, 55), Row(-2, 95), Row(4.5, 95)}, std::nullopt},
        RowsCase{"a_pour_of_nothing", {Row(10, 55), Row(0, 95), Row(4.5, 95)}, std::nullopt},
        RowsCase{"a_negative_strike", {Row(-10, 55), Row(2, 95)}, std::nullopt},
        RowsCase{"summed_as_the_calculation_stores",
                 {Row(10, 55), Row(1, 95), Row(kPastHalfway, 95)},
                 WaterToHeat{{10, 55}, HeatedWater{1, 95}}},
        RowsCase{"no_lines", {}, std::nullopt},
        RowsCase{"never_calculated", {Row(std::nullopt, std::nullopt)}, std::nullopt},
        RowsCase{"strike_without_temperature", {Row(10, std::nullopt)}, std::nullopt},
        RowsCase{"later_line_without_water", {Row(10, 55), Row(std::nullopt, 95)}, std::nullopt},
        RowsCase{"later_waters_of_two_temperatures",
                 {Row(10, 55), Row(2, 95), Row(3, 90)},
                 std::nullopt}),
    testing_support::CaseName{});

TEST(WaterToHeatTest, ASumBeyondTheDoubleRangeOverflows) {
    PauseTable table;
    // The first volume is the strike and stays out of the sum. The other two each fit a double,
    // but together make 2e308, past its limit of about 1.8e308.
    for (const double volume : {1.0, 1e308, 1e308}) {
        table.Append();
        table.SetField(PauseField::VD, volume);
        table.SetField(PauseField::TD, 95.0);
        table.Commit();
    }
    EXPECT_THROW(WaterToHeatOf(table), FloatOverflowError);
}

} // namespace
} // namespace quellmaro

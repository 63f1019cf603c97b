#include "calc/MashProfile.h"

#include "calc/Infusion.h"
#include "tests/common/CaseName.h"
#include "tests/common/Tables.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <optional>
#include <ostream>
#include <vector>

namespace quellmaro {

void PrintTo(const MashState& state, std::ostream* os) {
    *os << std::setprecision(17) << "(" << state.volume << " l, " << state.temperature << ")";
}

namespace {

using Profile = std::vector<MashState>;

// The worked schedule, rests 52, 63 and 72 with the default inputs, calculated in each
// mode: the grist alone (0.7 × 6 = 4.2 l at 23), then the known additions summed.
struct WorkedCase {
    const char* name;
    CalculationMode mode;
    Profile profile;
};

void PrintTo(const WorkedCase& c, std::ostream* os) {
    *os << c.name;
}

class WorkedSchedule : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedSchedule, StepsThroughEachAddition) {
    const WorkedCase& c = GetParam();
    PauseTable table = testing_support::TableOf({52, 63, 72});
    CalculateAdditions(kDefaultMashInputs, c.mode, table);
    const Profile profile = MashProfile(table, kDefaultMashInputs);
    // The decimals a brewer reads; the sums carry the binary error of 0.7 × 6.
    ASSERT_EQ(profile.size(), c.profile.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
        EXPECT_NEAR(profile[i].volume, c.profile[i].volume, 1e-9) << "point " << i;
        EXPECT_EQ(profile[i].temperature, c.profile[i].temperature) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, WorkedSchedule,
                         testing::Values(
                             // 8.1 of strike water, then 3.2, 4.3 and 5.2.
                             WorkedCase{"by_final_volume",
                                        CalculationMode::ByFinalVolume,
                                        {{4.2, 23}, {12.3, 52}, {15.5, 63}, {19.8, 72}, {25, 78}}},
                             // 12 of strike water, then 4.1, 5.7 and 6.8.
                             WorkedCase{"by_first_addition",
                                        CalculationMode::ByFirstAddition,
                                        {{4.2, 23}, {16.2, 52}, {20.3, 63}, {26, 72}, {32.8, 78}}}),
                         testing_support::CaseName{});

// Rows as stored, without a calculation: what the profile makes of any row it may meet.
struct RowsCase {
    const char* name;
    std::vector<PauseRow> rows;
    Profile profile;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredRows : public testing::TestWithParam<RowsCase> {};

TEST_P(StoredRows, GiveTheProfile) {
    const RowsCase& c = GetParam();
    PauseTable table;
    for (const PauseRow& row : c.rows) {
        table.Append();
        table.SetField(PauseField::TP, row.TP);
        table.SetField(PauseField::VD, row.VD);
        table.Commit();
    }
    // Grist of 2 kg at 0.5 l/kg: 1 l at 20.
    const MashInputs inputs{.MaltMass = 2, .MaltTemperature = 20, .GristVolumeFactor = 0.5};
    EXPECT_EQ(MashProfile(table, inputs), c.profile);
}

PauseRow Row(std::optional<double> rest, std::optional<double> addition) {
    PauseRow row;
    row.TP = rest;
    row.VD = addition;
    return row;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoredRows,
    testing::Values(
        RowsCase{"one_rest", {Row(65, 10)}, {{1, 20}, {11, 65}}},
        // A negative addition takes the volume down with the rest: the step falls.
        RowsCase{"negative_addition",
                 {Row(52, 10), Row(40, -3), Row(72, 4)},
                 {{1, 20}, {11, 52}, {8, 40}, {12, 72}}},
        // An empty rest is calculated as 0, and so is it charted.
        RowsCase{"empty_rest", {Row(std::nullopt, 6), Row(50, 2)}, {{1, 20}, {7, 0}, {9, 50}}},
        RowsCase{"no_lines", {}, {}},
        RowsCase{"never_calculated", {Row(52, std::nullopt), Row(63, std::nullopt)}, {}},
        RowsCase{"last_line_without_addition", {Row(52, 10), Row(63, std::nullopt)}, {}}),
    testing_support::CaseName{});

} // namespace
} // namespace quellmaro

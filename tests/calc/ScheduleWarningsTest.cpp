#include "calc/ScheduleWarnings.h"

#include "calc/Infusion.h"
#include "tests/common/CaseName.h"
#include "tests/common/Tables.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quellmaro {
namespace {

PauseTable TableOf(const std::vector<double>& rests) {
    return testing_support::TableOf(testing_support::RestList(rests.begin(), rests.end()));
}

// The warned lines as "line:flags": V for the volume, T for water not hotter than its rest,
// B for water above boiling, F for a last rest above the final mash temperature, O and the
// mash for a tun too small.
std::string Describe(const std::vector<RowWarnings>& warnings) {
    std::string text;
    for (std::size_t line = 0; line < warnings.size(); ++line) {
        const RowWarnings& w = warnings[line];
        if (!w.Any()) {
            continue;
        }
        text += (text.empty() ? "" : " ") + std::to_string(line) + ":";
        text += w.additionNotPositive ? "V" : "";
        text += w.waterNotHotter ? "T" : "";
        text += w.waterAboveBoiling ? "B" : "";
        text += w.lastRestAboveFinal ? "F" : "";
        if (w.tunOverflow) {
            std::ostringstream mash;
            mash << "O" << w.tunOverflow->mash << "/" << w.tunOverflow->tun;
            text += mash.str();
        }
    }
    return text;
}

struct WarningCase {
    const char* name;
    std::vector<double> rests;
    CalculationMode mode;
    void (*change)(MashInputs&);
    const char* warned;
};

void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.name;
}

class Warnings : public testing::TestWithParam<WarningCase> {};

TEST_P(Warnings, PointAtTheRowsThatCannotWork) {
    const WarningCase& c = GetParam();
    MashInputs in = kDefaultMashInputs;
    c.change(in);
    PauseTable table = TableOf(c.rests);
    CalculateAdditions(in, c.mode, table);
    EXPECT_EQ(Describe(ScheduleWarnings(table, in)), c.warned);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, Warnings,
    testing::Values(
        WarningCase{"sound", {52, 63, 72}, CalculationMode::ByFinalVolume, [](MashInputs&) {}, ""},
        // A rest below the one before it takes a negative addition.
        WarningCase{"falling_rest",
                    {52, 45, 72},
                    CalculationMode::ByFirstAddition,
                    [](MashInputs&) {},
                    "1:V"},
        // Water at 60 cannot raise the mash past 60; the step to 72 even takes water out.
        WarningCase{"cold_water",
                    {52, 63, 72},
                    CalculationMode::ByFirstAddition,
                    [](MashInputs& in) { in.WaterTemperature = 60; },
                    "1:T 2:VT 3:T"},
        WarningCase{"water_above_boiling",
                    {52, 63, 72},
                    CalculationMode::ByFinalVolume,
                    [](MashInputs& in) { in.WaterTemperature = 105; },
                    "1:B 2:B 3:B"},
        // At the boundaries: a rest equal to the one before takes exactly no water, and
        // water exactly as warm as its rest cannot reach it.
        WarningCase{"addition_of_exactly_zero",
                    {52, 52, 72},
                    CalculationMode::ByFirstAddition,
                    [](MashInputs&) {},
                    "1:V"},
        WarningCase{"water_as_warm_as_its_rest",
                    {52, 63, 78},
                    CalculationMode::ByFirstAddition,
                    [](MashInputs& in) { in.WaterTemperature = 78; },
                    "2:T"},
        // The calculation takes the mash to a last rest above the final temperature given;
        // one at that temperature is no surprise.
        WarningCase{"last_rest_above_the_final_temperature",
                    {52, 63, 80},
                    CalculationMode::ByFinalVolume,
                    [](MashInputs&) {},
                    "2:F"},
        WarningCase{"last_rest_at_the_final_temperature",
                    {52, 63, 78},
                    CalculationMode::ByFinalVolume,
                    [](MashInputs&) {},
                    ""},
        // One litre of strike water for 6 kg of malt must be at 121.6 degrees.
        WarningCase{"strike_above_boiling",
                    {52},
                    CalculationMode::ByFirstAddition,
                    [](MashInputs& in) { in.FirstAdditionVolume = 1; },
                    "0:B"},
        // The defaults' mash grows to 16.2 (the grist's 4.2 included), 20.3, 26 and 32.8 L;
        // a tun of just the mash's volume holds it.
        WarningCase{"tun_too_small_at_the_end",
                    {52, 63, 72},
                    CalculationMode::ByFirstAddition,
                    [](MashInputs& in) { in.TunVolume = 30; },
                    "3:O32.8/30"},
        WarningCase{"tun_just_full",
                    {52, 63, 72},
                    CalculationMode::ByFirstAddition,
                    [](MashInputs& in) { in.TunVolume = 26; },
                    "3:O32.8/26"},
        WarningCase{"tun_too_small_from_the_second_pour",
                    {52, 63, 72},
                    CalculationMode::ByFirstAddition,
                    [](MashInputs& in) { in.TunVolume = 20; },
                    "1:O20.3/20 2:O26/20 3:O32.8/20"},
        WarningCase{"grist_counted",
                    {52},
                    CalculationMode::ByFirstAddition,
                    [](MashInputs& in) {
                        in.FirstAdditionVolume = 12;
                        in.TunVolume = 16.1;
                    },
                    "0:O16.2/16.1 1:O26/16.1"},
        // 5 litres cannot hold the grist's 4.2 and three additions: the strike water is -1.7.
        WarningCase{"final_volume_too_small",
                    {52, 63, 72},
                    CalculationMode::ByFinalVolume,
                    [](MashInputs& in) { in.MashVolume = 5; },
                    "0:V"}),
    testing_support::CaseName());

TEST(Warnings, UncalculatedRowsWarnOfNothing) {
    PauseTable table = TableOf({52, 40});
    table.Append();
    MashInputs tiny = kDefaultMashInputs;
    tiny.TunVolume = 1;
    EXPECT_EQ(ScheduleWarnings(table, tiny).size(), 3u);
    EXPECT_EQ(Describe(ScheduleWarnings(table, tiny)), "");
}

// The two modes are inverses but for the 0.1 roundings. Mode 2 fed with mode 1's strike
// volume gives back mode 1's final volume within this bound:
// - Mode 1 rounds each of the N-1 additions and the strike volume, each by at most 0.05.
//   Going backwards, an error in the running volume V shrinks: V_before = V_after - A with
//   A = V_after (T - t) / (Tw - 2t + T), so dV_before/dV_after = 1 / g <= 1, where
//   g = 1 + (T - t) / (Tw - t) is the growth of one forward step. So the strike volume is
//   off the exact inverse by at most 0.05 N.
// - Mode 2 multiplies an error in V by g at each forward step, G = the product of the g's
//   in all, and adds its own N-1 roundings of at most 0.05, each grown by at most G.
// Together: |V2 - Vend| <= 0.05 G (N + N - 1), and a little more for the doubles' own
// rounding of every stored quantity.
TEST(RoundTrip, ModeTwoGivesBackModeOnesFinalVolume) {
    std::mt19937_64 random(20261215);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    int checked = 0;
    for (int round = 0; round < 2000; ++round) {
        MashInputs in;
        in.MaltMass = uniform(2, 20);
        in.MaltHeatCapacity = uniform(0.3, 0.5);
        in.MaltTemperature = uniform(10, 30);
        in.FinalMashTemperature = 78;
        in.WaterTemperature = uniform(80, 99);
        in.GristVolumeFactor = uniform(0.6, 0.9);
        in.MashVolume = in.GristVolumeFactor * in.MaltMass + uniform(10, 60);
        std::vector<double> rests;
        double rest = uniform(35, 50);
        for (int n = std::uniform_int_distribution<int>(1, 8)(random); n > 0 && rest < 77; --n) {
            rests.push_back(std::round(rest));
            rest += uniform(1, 10);
        }

        PauseTable backwards = TableOf(rests);
        CalculateAdditions(in, CalculationMode::ByFinalVolume, backwards);
        in.FirstAdditionVolume = *backwards.Line(0).VD;
        if (in.FirstAdditionVolume <= 0) {
            continue; // no schedule a brewer could mash
        }
        PauseTable forwards = TableOf(rests);
        const double finalVolume =
            CalculateAdditions(in, CalculationMode::ByFirstAddition, forwards);

        const int n = backwards.LineCount();
        double growth = 1;
        for (int line = 1; line < n; ++line) {
            const double before = *backwards.Line(line - 1).TP, after = *backwards.Line(line).TP;
            growth *= 1 + (after - before) / (in.WaterTemperature - before);
        }
        const double bound = 0.05 * growth * (2 * n - 1) + 1e-9;
        ASSERT_LE(std::fabs(finalVolume - in.MashVolume), bound) << "round " << round;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

} // namespace
} // namespace quellmaro

/*
 * Checks the tun heat worked out from a measured strike temperature, and which tun heats and
 * volumes are refused. Each reading runs once for each path that PathsHere lists, and the paths
 * must all give exactly the one expected value or all give none. The refusal checks involve no
 * path: they only ask whether a refusal comes back, not what it says.
 */
#include "calc/MashTun.h"

#include "tests/common/CaseName.h"
#include "tests/common/PathsHere.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace quellmaro {
namespace {

// The defaults' 6 kg of malt at 23 °C struck with 12 L: the malt alone takes 2,4 L of the
// water's heat, so a reading of 52 after 57,8 °C is a tun that took none.
struct ReadingCase {
    const char* name;
    double strikeWater;
    double measured;
    std::optional<double> learned;
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << c.name;
}

class StrikeReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(StrikeReading, TeachesTheTunOnEveryPath) {
    const ReadingCase& c = GetParam();
    for (const ExtendedPath path : testing_support::PathsHere()) {
        const std::optional<double> learned =
            LearnedTunHeat(kDefaultMashInputs, c.strikeWater, 12, c.measured, path);
        EXPECT_EQ(learned, c.learned);
        // -0 compares equal to +0, so the equality above cannot tell them apart; only the sign bit
        // can.
        if (learned) {
            EXPECT_FALSE(std::signbit(*learned)) << "a tun of no heat is +0";
        }
    }
}

// For worked_tun, 12 × (57.8 - 49.3) / (49.3 - 23) is about 3.88 l; less the malt's 2.4 that
// leaves 1.48, rounded to 1.5. At 53 the same sum gives 1.92, less than the malt alone takes, and
// the answer is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Readings, StrikeReading,
    testing::Values(ReadingCase{"worked_tun", 57.8, 49.3, 1.5},
                    ReadingCase{"a_little_short", 57.8, 50, 1.1},
                    ReadingCase{"malt_alone", 57.8, 52, 0.0},
                    ReadingCase{"warmer_than_the_malt_alone_gives", 57.8, 53, 0.0},
                    ReadingCase{"rounded_to_a_tenth", 61.4, 51.98, 1.5},
                    ReadingCase{"at_the_malt_temperature", 57.8, 23, std::nullopt},
                    ReadingCase{"below_the_malt", 57.8, 20, std::nullopt},
                    ReadingCase{"at_the_strike_water", 57.8, 57.8, std::nullopt},
                    ReadingCase{"above_the_strike_water", 57.8, 60, std::nullopt},
                    ReadingCase{"no_number", 57.8, NAN, std::nullopt}),
    testing_support::CaseName());

TEST(MashTun, RefusesWhatNoTunCanBe) {
    for (const double heat : {0.0, 1.5, 300.0}) {
        EXPECT_EQ(TunHeatRefusal(heat), std::nullopt) << heat;
    }
    // Even -1e-300 is refused: zero is the bound itself, with no tolerance.
    for (const double heat : {-0.1, -1e-300, double(NAN), double(INFINITY)}) {
        EXPECT_NE(TunHeatRefusal(heat), std::nullopt) << heat;
    }
    for (const double volume : {0.1, 40.0}) {
        EXPECT_EQ(TunVolumeRefusal(volume), std::nullopt) << volume;
    }
    // Unlike a heat, a volume of zero is refused.
    for (const double volume : {0.0, -40.0, double(NAN), double(INFINITY)}) {
        EXPECT_NE(TunVolumeRefusal(volume), std::nullopt) << volume;
    }
}

} // namespace
} // namespace quellmaro

// The full heat balance against the physics it stands for: the mash's water, the malt,
// whose heat capacity counts as M * c litres of water, and the tun, worth E litres, at the
// old rest, mixed with the addition at the water temperature, reach the new rest; and the
// two modes undo each other but for the rounding to tenths.
#include "calc/HeatBalance.h"

#include "calc/Infusion.h"
#include "tests/common/SameBits.h"
#include "tests/common/Tables.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace quellmaro {
namespace {

using boost::multiprecision::cpp_rational;

// What warms with the mash besides its water: the malt and the tun.
cpp_rational MaltAsWater(const MashInputs& in) {
    return cpp_rational(in.MaltMass) * in.MaltHeatCapacity + in.TunHeat;
}

heat_balance::Solids SolidsOf(const MashInputs& in) {
    return {in.MaltMass, in.MaltHeatCapacity, in.TunHeat};
}

// The temperature `water` litres with the malt, at `mash`, reach with `addition` litres at
// the water temperature, in exact rationals.
cpp_rational Mixed(const cpp_rational& water, double mash, const cpp_rational& addition,
                   const MashInputs& in) {
    const cpp_rational held = water + MaltAsWater(in);
    return (held * mash + addition * in.WaterTemperature) / (held + addition);
}

double Uniform(std::mt19937_64& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Malt and water to mix: any malt, any water from 60 to 100 degrees, each a full double.
MashInputs DrawHeat(std::mt19937_64& random) {
    MashInputs in;
    in.MaltMass = Uniform(random, 0.5, 500);
    in.MaltHeatCapacity = Uniform(random, 0.3, 0.5);
    in.WaterTemperature = Uniform(random, 60, 100);
    return in;
}

// The additions themselves, worked out in exact rationals: any rests, rising or falling,
// any water, with no tun and with one, every input a full 53-bit double.
TEST(HeatBalance, UnroundedAdditionsReachTheRestExactly) {
    std::mt19937_64 random(1848);
    for (int i = 0; i < 500; ++i) {
        MashInputs in = DrawHeat(random);
        in.TunHeat = i % 2 == 0 ? 0 : Uniform(random, 0, 50);
        const double water = Uniform(random, 1, 2000);
        const double before = Uniform(random, 20, 80);
        const double after = Uniform(random, 20, 80);

        const auto forward = ForwardAdditionWithMalt<cpp_rational>(
            after, before, water, SolidsOf(in), in.WaterTemperature);
        EXPECT_EQ(Mixed(water, before, forward, in), after) << i;

        const auto backward = BackwardAdditionWithMalt<cpp_rational>(
            before, after, water, SolidsOf(in), in.WaterTemperature);
        EXPECT_EQ(Mixed(water - backward, before, backward, in), after) << i;
    }
}

// A tun of 0 leaves every extended bit of the strike and the additions as they were
// before the tun was counted, written here as they were; zero rests and malt
// temperatures included, where a term of the tun's is a signed zero.
template <typename X> void ExpectNoTunKeepsEveryBit() {
    std::mt19937_64 random(4545);
    for (int i = 0; i < 5000; ++i) {
        const double mass = Uniform(random, 0.5, 500);
        const double c = Uniform(random, 0.3, 0.5);
        const double malt = i % 7 == 0 ? 0 : Uniform(random, -5, 30);
        const double rest = i % 5 == 0 ? 0 : Uniform(random, 20, 80);
        const double to = Uniform(random, 20, 80);
        const double water = Uniform(random, 1, 2000);
        const double hot = Uniform(random, 60, 100);

        const X t = rest;
        const X v = water;
        const X m = mass;
        const double strike = StoreAsDouble(((t * v + (t * m) * c) - (m * c) * malt) / v);
        ASSERT_EQ(test::LayoutOf(X{StrikeTemperature<X>(rest, water, mass, c, malt, 0)}),
                  test::LayoutOf(X{strike}))
            << i;
        const X forward = ((X{to} - rest) * (X{water} + m * c)) / (X{hot} - to);
        ASSERT_EQ(test::LayoutOf(ForwardAdditionWithMalt<X>(to, rest, water, {mass, c, 0}, hot)),
                  test::LayoutOf(forward))
            << i;
        const X backward = ((X{to} - rest) * (X{water} + m * c)) / (X{hot} - rest);
        ASSERT_EQ(test::LayoutOf(BackwardAdditionWithMalt<X>(rest, to, water, {mass, c, 0}, hot)),
                  test::LayoutOf(backward))
            << i;
    }
}

// Solved for the temperature, each relation gives where a pour takes the mash: the heat
// balance the mix itself, exactly; the strike formula and the given relation the rest their
// own addition was worked out for, to the rounding of the doubles between them.
TEST(HeatBalance, ThePredictedTemperatureIsWhereThePourTakesTheMash) {
    std::mt19937_64 random(1849);
    for (int i = 0; i < 500; ++i) {
        MashInputs in = DrawHeat(random);
        in.MaltTemperature = Uniform(random, 5, 30);
        in.TunHeat = i % 2 == 0 ? 0 : Uniform(random, 0, 50);
        const double water = Uniform(random, 1, 2000);
        const double before = Uniform(random, 20, 59);
        const double addition = Uniform(random, 0, 500);
        EXPECT_EQ(ForwardTemperatureWithMalt<cpp_rational>(before, water, addition, SolidsOf(in),
                                                           in.WaterTemperature),
                  Mixed(water, before, addition, in))
            << i;

        const double rest = Uniform(random, 35, 59);
        const double strike = StrikeTemperature<long double>(
            rest, water, in.MaltMass, in.MaltHeatCapacity, in.MaltTemperature, in.TunHeat);
        EXPECT_NEAR(StrikeRestTemperature<long double>(strike, water, in.MaltMass,
                                                       in.MaltHeatCapacity, in.MaltTemperature,
                                                       in.TunHeat),
                    rest, rest * 1e-13)
            << i;
        const double given = ForwardAddition<long double>(rest, before, water, in.WaterTemperature);
        EXPECT_NEAR(ForwardTemperature<long double>(before, water, given, in.WaterTemperature),
                    rest, rest * 1e-13)
            << i;
    }
}

TEST(HeatBalance, NoTunKeepsEveryBitOnEveryPath) {
    if (HasHardwareExtended()) {
        ExpectNoTunKeepsEveryBit<long double>();
    }
    ExpectNoTunKeepsEveryBit<SoftExtended>();
}

// A mash a brewer might make: whole-degree rests rising to below the water's temperature,
// strike water and final volume in proportion to the malt.
struct Mash {
    MashInputs in;
    std::vector<double> rests;
};

Mash DrawMash(std::mt19937_64& random) {
    Mash mash;
    MashInputs& in = mash.in;
    in.MaltMass = Uniform(random, 1, 300);
    in.MaltHeatCapacity = Uniform(random, 0.3, 0.5);
    in.MaltTemperature = Uniform(random, 5, 30);
    in.FinalMashTemperature = 78;
    in.WaterTemperature = Uniform(random, 88, 99);
    in.GristVolumeFactor = Uniform(random, 0.6, 0.9);
    in.TunHeat = Uniform(random, 0, 3);
    in.MashVolume = in.MaltMass * Uniform(random, 4, 7);
    in.FirstAdditionVolume = in.MaltMass * Uniform(random, 2, 4);
    for (double rest = std::round(Uniform(random, 40, 55)); rest < 78;
         rest += std::round(Uniform(random, 2, 12))) {
        mash.rests.push_back(rest);
    }
    return mash;
}

// The water the mash holds at each rest, from the volumes the table was given: upwards from
// the strike water, or downwards from the final volume less the grist.
std::vector<cpp_rational> WaterAtEachRest(const PauseTable& table, const MashInputs& in,
                                          CalculationMode mode) {
    const auto count = static_cast<std::size_t>(table.LineCount());
    std::vector<cpp_rational> water(count);
    if (mode == CalculationMode::ByFirstAddition) {
        water.front() = *table.Line(0).VD;
        for (std::size_t r = 1; r < count; ++r) {
            water[r] = water[r - 1] + *table.Line(static_cast<int>(r)).VD;
        }
    } else {
        water.back() = cpp_rational(in.MashVolume) -
                       cpp_rational(in.GristVolumeFactor) * cpp_rational(in.MaltMass);
        for (std::size_t r = count - 1; r >= 1; --r) {
            water[r - 1] = water[r] - *table.Line(static_cast<int>(r)).VD;
        }
    }
    return water;
}

// An addition off by `error` litres misses its rest by error * (Tw - rest) / (the water and
// malt after it), with `rest` the new rest going forwards and the old one going backwards;
// the larger of the two serves both modes.
TEST(HeatBalance, RoundedAdditionsReachTheRestWithinTheirRounding) {
    std::mt19937_64 random(1516);
    for (int i = 0; i < 1000; ++i) {
        const Mash mash = DrawMash(random);
        const MashInputs& in = mash.in;
        for (const CalculationMode mode :
             {CalculationMode::ByFinalVolume, CalculationMode::ByFirstAddition}) {
            PauseTable table = testing_support::TableOf({mash.rests.begin(), mash.rests.end()});
            CalculateAdditions(in, mode, table, HeatModel::HeatBalance);
            const std::vector<cpp_rational> water = WaterAtEachRest(table, in, mode);
            for (int r = 1; r < table.LineCount(); ++r) {
                const double before = *table.Line(r - 1).TP, after = *table.Line(r).TP;
                const cpp_rational reached =
                    Mixed(water[static_cast<std::size_t>(r - 1)], before, *table.Line(r).VD, in);
                const double lever = std::max(std::fabs(in.WaterTemperature - before),
                                              std::fabs(in.WaterTemperature - after));
                const double held =
                    static_cast<double>(water[static_cast<std::size_t>(r)] + MaltAsWater(in));
                const double bound = 0.05 * lever / held * (1 + 1e-9);
                ASSERT_LE(std::fabs(static_cast<double>(reached - after)), bound)
                    << "mash " << i << " rest " << r;
            }
        }
    }
}

// Fed each other's results, the modes agree but for the roundings. A step from rest t to T
// multiplies the water and malt by g = (Tw - t) / (Tw - T) >= 1 going forwards, and divides
// them by it going backwards, so an error shrinks backwards and grows by at most G, the
// product of the g's, forwards; each mode rounds N - 1 additions, and mode 1 the strike
// water too, each by at most 0.05. Mode 2 from mode 1's strike water therefore misses the
// final volume by at most 0.05 G (2N - 1); mode 1 from mode 2's final volume misses the
// strike water by at most 0.05 (2N - 1), mode 2's errors shrinking back by the g's they
// grew by.
TEST(HeatBalance, TheTwoModesUndoEachOtherButForTheRounding) {
    std::mt19937_64 random(1847);
    for (int i = 0; i < 1000; ++i) {
        const Mash mash = DrawMash(random);
        const MashInputs& in = mash.in;
        std::vector<double> rests = mash.rests;
        rests.push_back(in.FinalMashTemperature);
        double growth = 1;
        for (std::size_t r = 1; r < rests.size(); ++r) {
            growth *= (in.WaterTemperature - rests[r - 1]) / (in.WaterTemperature - rests[r]);
        }
        const double roundings = 0.05 * static_cast<double>(2 * rests.size() - 1);
        const double slack = 1e-9;

        PauseTable backwards = testing_support::TableOf({rests.begin(), rests.end()});
        CalculateAdditions(in, CalculationMode::ByFinalVolume, backwards, HeatModel::HeatBalance);
        MashInputs fromStrike = in;
        fromStrike.FirstAdditionVolume = *backwards.Line(0).VD;
        PauseTable forwards = testing_support::TableOf({rests.begin(), rests.end()});
        const double finalVolume = CalculateAdditions(fromStrike, CalculationMode::ByFirstAddition,
                                                      forwards, HeatModel::HeatBalance);
        ASSERT_LE(std::fabs(finalVolume - in.MashVolume), roundings * growth + slack)
            << "mash " << i;

        PauseTable there = testing_support::TableOf({rests.begin(), rests.end()});
        MashInputs fromFinal = in;
        fromFinal.MashVolume =
            CalculateAdditions(in, CalculationMode::ByFirstAddition, there, HeatModel::HeatBalance);
        PauseTable back = testing_support::TableOf({rests.begin(), rests.end()});
        CalculateAdditions(fromFinal, CalculationMode::ByFinalVolume, back, HeatModel::HeatBalance);
        ASSERT_LE(std::fabs(*back.Line(0).VD - in.FirstAdditionVolume), roundings + slack)
            << "mash " << i;
    }
}

} // namespace
} // namespace quellmaro

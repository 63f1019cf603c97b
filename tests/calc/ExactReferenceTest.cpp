// The calculation held to an independent reference: every step worked out in exact
// rationals and rounded as the x87 rounds it (to a 64-bit significand, to nearest, ties to
// even), every stored quantity rounded once more to a double. It shares no code with the
// core, so a formula that rounds at another place than the core's fails here.
#include "calc/HeatBalance.h"
#include "calc/Infusion.h"
#include "calc/MashTun.h"
#include "calc/NumberText.h"
#include "calc/Replan.h"
#include "calc/Rounding.h"
#include "tests/common/CaseName.h"
#include "tests/common/PathsHere.h"
#include "tests/common/RandomSchedules.h"
#include "tests/common/SameBits.h"
#include "tests/common/Tables.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace quellmaro {
namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

cpp_rational PowerOfTwo(int exponent) {
    const cpp_int one = 1;
    return exponent >= 0 ? cpp_rational(one << exponent) : cpp_rational(one, one << -exponent);
}

cpp_rational Exact(double x) {
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    const auto significand = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    return cpp_rational(cpp_int(significand)) * PowerOfTwo(exponent - 53);
}

// The number nearest to `value` with a significand of `bits` bits, ties to even. The
// quantities here lie far from the ends of either format's exponent range.
cpp_rational RoundToBits(const cpp_rational& value, int bits) {
    if (value == 0) {
        return value;
    }
    const bool negative = value < 0;
    const cpp_rational magnitude = negative ? cpp_rational(-value) : value;
    int exponent =
        static_cast<int>(msb(numerator(magnitude))) - static_cast<int>(msb(denominator(magnitude)));
    if (magnitude < PowerOfTwo(exponent)) {
        --exponent;
    }
    const cpp_rational unit = PowerOfTwo(exponent - bits + 1);
    const cpp_rational scaled = magnitude / unit;
    cpp_int whole = numerator(scaled) / denominator(scaled);
    const cpp_rational rest = scaled - cpp_rational(whole);
    const cpp_rational half(1, 2);
    if (rest > half || (rest == half && (whole & 1) == 1)) {
        ++whole;
    }
    const cpp_rational rounded = cpp_rational(whole) * unit;
    return negative ? cpp_rational(-rounded) : rounded;
}

double ToDouble(const cpp_rational& exactDouble) {
    const cpp_int& numeratorPart = numerator(exactDouble);
    const int shift = static_cast<int>(msb(denominator(exactDouble)));
    return std::ldexp(numeratorPart.convert_to<double>(), -shift);
}

// An x87 register: every operation's exact result rounded to 64 bits.
struct X87 {
    cpp_rational value;
    X87(double x) : value(Exact(x)) {} // NOLINT(google-explicit-constructor): as the core's X{x}
    explicit X87(const cpp_rational& exact) : value(RoundToBits(exact, 64)) {}
    friend X87 operator+(const X87& a, const X87& b) { return X87(a.value + b.value); }
    friend X87 operator-(const X87& a, const X87& b) { return X87(a.value - b.value); }
    friend X87 operator*(const X87& a, const X87& b) { return X87(a.value * b.value); }
    friend X87 operator/(const X87& a, const X87& b) { return X87(a.value / b.value); }
    double Stored() const { return ToDouble(RoundToBits(value, 53)); }
    // As tests/common/SameBits lays out an extended number: sign, significand, exponent.
    std::string Layout() const {
        if (value == 0) {
            return "+0";
        }
        const cpp_rational magnitude = value < 0 ? cpp_rational(-value) : value;
        int exponent = static_cast<int>(msb(numerator(magnitude))) -
                       static_cast<int>(msb(denominator(magnitude)));
        if (magnitude < PowerOfTwo(exponent)) {
            --exponent;
        }
        const cpp_rational significand = magnitude / PowerOfTwo(exponent - 63);
        return (value < 0 ? "-" : "+") + numerator(significand).str() + "p" +
               std::to_string(exponent);
    }
};

double RoundToTenthReference(double x) {
    const cpp_rational tenfold = cpp_rational(10) * Exact(x);
    cpp_int k = numerator(tenfold) / denominator(tenfold); // towards zero
    const cpp_rational rest = tenfold - cpp_rational(k);
    const cpp_rational half(1, 2);
    const bool up = rest > half || (rest == half && (k & 1) == 1);
    const bool down = rest < -half || (rest == -half && (k & 1) == 1);
    k += up ? 1 : down ? -1 : 0;
    return ToDouble(RoundToBits(cpp_rational(k) / 10, 53));
}

// The tun, worth E litres of water at the malt's temperature, warms to the rest with the malt.
X87 StrikeUnstored(double rest, double volume, const MashInputs& in) {
    const X87 t = rest;
    const X87 v = volume;
    const X87 m = in.MaltMass;
    const X87 c = in.MaltHeatCapacity;
    const X87 e = in.TunHeat;
    const X87 tm = in.MaltTemperature;
    return (((t * v + (t * m) * c) + t * e) - ((m * c) * tm + e * tm)) / v;
}

double Strike(double rest, double volume, const MashInputs& in) {
    return StrikeUnstored(rest, volume, in).Stored();
}

struct Reference {
    std::vector<double> volumes;
    std::vector<double> temperatures;
    double finalVolume = 0;
};

// The grist's own volume k * M, taken from the mash or added to its water.
double WithoutGrist(double mash, const MashInputs& in) {
    return (X87(mash) - X87(in.GristVolumeFactor) * X87(in.MaltMass)).Stored();
}

double WithGrist(double water, const MashInputs& in) {
    return (X87(in.GristVolumeFactor) * X87(in.MaltMass) + X87(water)).Stored();
}

// The heat balance's mash holds its water, the malt, whose heat capacity counts as M * c
// litres of water, and the tun, worth E litres; the given relation's holds the whole mash
// volume and knows nothing of the tun.
X87 WaterAndMalt(double water, const MashInputs& in) {
    return X87(water) + (X87(in.MaltMass) * X87(in.MaltHeatCapacity) + X87(in.TunHeat));
}

// Every addition after the strike by the chosen relation, stored but not yet rounded to a
// tenth; `before` and `after` are its rests, `volume` the running volume after it
// (backwards) or before it (forwards).
X87 BackwardUnstored(HeatModel model, double before, double after, double volume,
                     const MashInputs& in) {
    const X87 t = after;
    const X87 rest = before;
    return model == HeatModel::Given
               ? (t - rest) * X87(volume) / ((X87(in.WaterTemperature) - X87(2) * rest) + t)
               : (t - rest) * WaterAndMalt(volume, in) / (X87(in.WaterTemperature) - rest);
}

double BackwardAddition(HeatModel model, double before, double after, double volume,
                        const MashInputs& in) {
    return BackwardUnstored(model, before, after, volume, in).Stored();
}

X87 ForwardUnstored(HeatModel model, double before, double after, double volume,
                    const MashInputs& in) {
    const X87 t = before;
    return model == HeatModel::Given
               ? (X87(after) - t) * X87(volume) / (X87(in.WaterTemperature) - t)
               : (X87(after) - t) * WaterAndMalt(volume, in) /
                     (X87(in.WaterTemperature) - X87(after));
}

double ForwardAddition(HeatModel model, double before, double after, double volume,
                       const MashInputs& in) {
    return ForwardUnstored(model, before, after, volume, in).Stored();
}

Reference ByFinalVolume(const MashInputs& in, const std::vector<double>& rests,
                        HeatModel model = HeatModel::Given) {
    const bool wholeMash = model == HeatModel::Given;
    Reference ref{std::vector<double>(rests.size()), std::vector<double>(rests.size()),
                  in.MashVolume};
    double volume = wholeMash ? in.MashVolume : WithoutGrist(in.MashVolume, in);
    double temperature = rests.back();
    for (std::size_t n = rests.size() - 1; n >= 1; --n) {
        const double addition =
            RoundToTenthReference(BackwardAddition(model, rests[n - 1], temperature, volume, in));
        volume = (X87(volume) - X87(addition)).Stored();
        temperature = rests[n - 1];
        ref.volumes[n] = addition;
        ref.temperatures[n] = in.WaterTemperature;
    }
    const double water = wholeMash ? WithoutGrist(volume, in) : volume;
    ref.temperatures[0] = RoundToTenthReference(Strike(rests[0], water, in));
    ref.volumes[0] = RoundToTenthReference(water);
    return ref;
}

Reference ByFirstAddition(const MashInputs& in, const std::vector<double>& rests,
                          HeatModel model = HeatModel::Given) {
    const bool wholeMash = model == HeatModel::Given;
    Reference ref{std::vector<double>(rests.size()), std::vector<double>(rests.size()), 0};
    double volume = in.FirstAdditionVolume;
    ref.temperatures[0] = RoundToTenthReference(Strike(rests[0], volume, in));
    ref.volumes[0] = volume;
    if (wholeMash) {
        volume = WithGrist(volume, in);
    }
    double temperature = rests[0];
    for (std::size_t r = 1; r < rests.size(); ++r) {
        const double addition =
            RoundToTenthReference(ForwardAddition(model, temperature, rests[r], volume, in));
        volume = (X87(volume) + X87(addition)).Stored();
        temperature = rests[r];
        ref.volumes[r] = addition;
        ref.temperatures[r] = in.WaterTemperature;
    }
    ref.finalVolume = wholeMash ? volume : WithGrist(volume, in);
    return ref;
}

using testing_support::DrawSchedule;
using testing_support::RandomSchedule;

// Every line of a calculated table, and its final volume, as the reference has them.
void ExpectAsReference(const PauseTable& table, double finalVolume, const Reference& ref,
                       int schedule) {
    ASSERT_EQ(table.LineCount(), static_cast<int>(ref.volumes.size()));
    for (int line = 0; line < table.LineCount(); ++line) {
        const auto index = static_cast<std::size_t>(line);
        ASSERT_EQ(table.Line(line).VD, ref.volumes[index])
            << "schedule " << schedule << " line " << line;
        ASSERT_EQ(table.Line(line).TD, ref.temperatures[index])
            << "schedule " << schedule << " line " << line;
    }
    ASSERT_EQ(finalVolume, ref.finalVolume) << "schedule " << schedule;
}

TEST(ExactReference, EveryResultToTheLastBitOnRandomSchedules) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 3000; ++i) {
        const RandomSchedule s = DrawSchedule(random);
        for (const CalculationMode mode :
             {CalculationMode::ByFinalVolume, CalculationMode::ByFirstAddition}) {
            PauseTable table = testing_support::TableOf({s.rests.begin(), s.rests.end()});
            const double finalVolume = CalculateAdditions(s.in, mode, table);

            std::vector<double> rests = s.rests;
            if (rests.back() < s.in.FinalMashTemperature) {
                rests.push_back(s.in.FinalMashTemperature);
            }
            const Reference ref = mode == CalculationMode::ByFinalVolume
                                      ? ByFinalVolume(s.in, rests)
                                      : ByFirstAddition(s.in, rests);
            ASSERT_NO_FATAL_FAILURE(ExpectAsReference(table, finalVolume, ref, i));
        }
    }
}

// A tun worth up to a third of the malt's own heat, or none: in exact rationals adding a
// tun of 0 changes no step, so this reference is also the one without a tun.
TEST(ExactReference, EveryResultWithATunToTheLastBitOnEveryPath) {
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 2000; ++i) {
        RandomSchedule s = DrawSchedule(random);
        s.in.TunHeat =
            i % 3 == 0 ? 0
                       : std::uniform_real_distribution<double>(0, 0.15)(random) * s.in.MaltMass;
        std::vector<double> rests = s.rests;
        if (rests.back() < s.in.FinalMashTemperature) {
            rests.push_back(s.in.FinalMashTemperature);
        }
        for (const HeatModel model : {HeatModel::Given, HeatModel::HeatBalance}) {
            for (const CalculationMode mode :
                 {CalculationMode::ByFinalVolume, CalculationMode::ByFirstAddition}) {
                const Reference ref = mode == CalculationMode::ByFinalVolume
                                          ? ByFinalVolume(s.in, rests, model)
                                          : ByFirstAddition(s.in, rests, model);
                for (const ExtendedPath path : testing_support::PathsHere()) {
                    PauseTable table = testing_support::TableOf({s.rests.begin(), s.rests.end()});
                    const double finalVolume = CalculateAdditionsOn(path, s.in, mode, table, model);
                    ASSERT_NO_FATAL_FAILURE(ExpectAsReference(table, finalVolume, ref, i));
                }
            }
        }
    }
}

// The tun a strike's reading teaches, from readings anywhere between the malt and the
// strike water, where the last bits decide the tenth.
TEST(ExactReference, LearnedTunToTheLastBitOnEveryPath) {
    std::mt19937_64 random(20261219);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (int i = 0; i < 20000; ++i) {
        const RandomSchedule s = DrawSchedule(random);
        const MashInputs& in = s.in;
        const double water = uniform(40, 99);
        const double pour = uniform(5, 1000);
        // Every other reading is the one a tun just at a half tenth gives, so that the last
        // bits decide which way it rounds.
        const double heat = std::round(uniform(0, 30)) / 10 + 0.05;
        const double solids = in.MaltMass * in.MaltHeatCapacity + heat;
        const double measured =
            i % 2 == 0 ? uniform(in.MaltTemperature, water)
                       : (water * pour + in.MaltTemperature * solids) / (pour + solids);
        const double lost =
            ((X87(water) - X87(measured)) * X87(pour) / (X87(measured) - X87(in.MaltTemperature)) -
             X87(in.MaltMass) * X87(in.MaltHeatCapacity))
                .Stored();
        const double rounded = RoundToTenthReference(lost);
        const double ref = rounded > 0 ? rounded : 0.0;
        for (const ExtendedPath path : testing_support::PathsHere()) {
            ASSERT_EQ(LearnedTunHeat(in, water, pour, measured, path), ref) << "reading " << i;
        }
    }
}

// One field of every line, NaN where it is empty.
std::vector<double> Column(const PauseTable& table, std::optional<double> PauseRow::*field) {
    std::vector<double> column;
    column.reserve(static_cast<std::size_t>(table.LineCount()));
    for (int line = 0; line < table.LineCount(); ++line) {
        column.push_back((table.Line(line).*field).value_or(NAN));
    }
    return column;
}

// The heat balance worked out for `rests`, the final rest appended when they stop short of it.
Reference HeatBalanceReference(const MashInputs& in, CalculationMode mode,
                               std::vector<double> rests) {
    if (rests.back() < in.FinalMashTemperature) {
        rests.push_back(in.FinalMashTemperature);
    }
    return mode == CalculationMode::ByFinalVolume
               ? ByFinalVolume(in, rests, HeatModel::HeatBalance)
               : ByFirstAddition(in, rests, HeatModel::HeatBalance);
}

TEST(ExactReference, HeatBalanceToTheLastBitOnEveryPath) {
    std::mt19937_64 random(20260311);
    for (int i = 0; i < 2000; ++i) {
        const RandomSchedule s = DrawSchedule(random);
        for (const CalculationMode mode :
             {CalculationMode::ByFinalVolume, CalculationMode::ByFirstAddition}) {
            const Reference ref = HeatBalanceReference(s.in, mode, s.rests);
            for (const ExtendedPath path : testing_support::PathsHere()) {
                PauseTable table = testing_support::TableOf({s.rests.begin(), s.rests.end()});
                const double finalVolume =
                    CalculateAdditionsOn(path, s.in, mode, table, HeatModel::HeatBalance);
                ASSERT_EQ(Column(table, &PauseRow::VD), ref.volumes) << "schedule " << i;
                ASSERT_EQ(Column(table, &PauseRow::TD), ref.temperatures) << "schedule " << i;
                ASSERT_EQ(finalVolume, ref.finalVolume) << "schedule " << i;
            }
        }
    }
}

// The re-plan after `poured` and a measurement, worked forwards as the schedule is.
Replan ReplanReference(const MashInputs& in, const std::vector<double>& rests,
                       const std::vector<double>& poured, double measured, HeatModel model) {
    const bool wholeMash = model == HeatModel::Given;
    double volume = wholeMash ? WithGrist(poured[0], in) : poured[0];
    for (std::size_t i = 1; i < poured.size(); ++i) {
        volume = (X87(volume) + X87(poured[i])).Stored();
    }
    const double rest = rests[poured.size() - 1];
    Replan ref;
    if (measured < rest) {
        ref.correction = RoundToTenthReference(ForwardAddition(model, measured, rest, volume, in));
    }
    volume = (X87(volume) + X87(ref.correction)).Stored();
    double temperature = rest;
    for (std::size_t j = poured.size(); j < rests.size(); ++j) {
        const double addition =
            RoundToTenthReference(ForwardAddition(model, temperature, rests[j], volume, in));
        volume = (X87(volume) + X87(addition)).Stored();
        temperature = rests[j];
        ref.later.push_back(addition);
    }
    ref.finalVolume = wholeMash ? volume : WithGrist(volume, in);
    return ref;
}

// What a brew day poured at its first `count` rests: the strike water, then later pours.
std::vector<double> DrawPours(std::mt19937_64& random, std::size_t count) {
    std::vector<double> poured{std::uniform_real_distribution<double>(5, 1000)(random)};
    while (poured.size() < count) {
        poured.push_back(std::uniform_real_distribution<double>(0, 300)(random));
    }
    return poured;
}

// Whatever a brew day poured and measured, each a full 53-bit double, on both sides of
// the rest.
TEST(ExactReference, ReplanToTheLastBitOnEveryPath) {
    std::mt19937_64 random(20261216);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (int i = 0; i < 2000; ++i) {
        const RandomSchedule s = DrawSchedule(random);
        std::vector<double> rests = s.rests;
        if (rests.back() < s.in.FinalMashTemperature) {
            rests.push_back(s.in.FinalMashTemperature);
        }
        const std::vector<double> poured =
            DrawPours(random, std::uniform_int_distribution<std::size_t>(1, rests.size())(random));
        const auto count = poured.size();
        const double measured = rests[count - 1] + uniform(-8, 4);
        for (const HeatModel model : {HeatModel::Given, HeatModel::HeatBalance}) {
            const Replan ref = ReplanReference(s.in, rests, poured, measured, model);
            for (const ExtendedPath path : testing_support::PathsHere()) {
                ASSERT_EQ(ReplanFromMeasurementOn(path, s.in, rests, poured, measured, model), ref)
                    << "schedule " << i;
            }
        }
    }
}

// Where the last of `poured`, at `water` degrees, takes the mash from `from`: the strike
// formula solved for the rest for the strike, else the relation of `model` solved for the
// temperature, from the running volume before the pour.
double PredictedReference(const MashInputs& in, const std::vector<double>& poured, double from,
                          double water, HeatModel model) {
    const X87 a = poured.back();
    if (poured.size() == 1) {
        const X87 mc = X87(in.MaltMass) * X87(in.MaltHeatCapacity) + X87(in.TunHeat);
        return ((X87(water) * a + mc * X87(in.MaltTemperature)) / (a + mc)).Stored();
    }
    const bool wholeMash = model == HeatModel::Given;
    double volume = wholeMash ? WithGrist(poured[0], in) : poured[0];
    for (std::size_t i = 1; i + 1 < poured.size(); ++i) {
        volume = (X87(volume) + X87(poured[i])).Stored();
    }
    const X87 t = from;
    if (wholeMash) {
        return ((a * (X87(water) - t)) / X87(volume) + t).Stored();
    }
    return ((a * X87(water) + WaterAndMalt(volume, in) * t) / (WaterAndMalt(volume, in) + a))
        .Stored();
}

// Whatever a brew day poured with no reading after it, each a full 53-bit double, in a tun
// of none or of some heat.
TEST(ExactReference, PredictedTemperatureToTheLastBitOnEveryPath) {
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 2000; ++i) {
        RandomSchedule s = DrawSchedule(random);
        s.in.TunHeat =
            i % 2 == 0 ? 0
                       : std::uniform_real_distribution<double>(0, 0.15)(random) * s.in.MaltMass;
        const std::vector<double> poured =
            DrawPours(random, std::uniform_int_distribution<std::size_t>(1, 6)(random));
        const double from = std::uniform_real_distribution<double>(35, 80)(random);
        // The strike at its own temperature, every later pour at the water's.
        const double water = poured.size() == 1
                                 ? std::uniform_real_distribution<double>(40, 99)(random)
                                 : s.in.WaterTemperature;
        for (const HeatModel model : {HeatModel::Given, HeatModel::HeatBalance}) {
            const double ref = PredictedReference(s.in, poured, from, water, model);
            for (const ExtendedPath path : testing_support::PathsHere()) {
                ASSERT_EQ(PredictedTemperatureOn(path, s.in, poured, from, water, model), ref)
                    << "schedule " << i;
            }
        }
    }
}

// Rounded to tenths, a schedule hides all but the rare ties of its additions' last bits;
// the additions and the strike themselves show every one, on every extended type, with a
// tun and without.
template <typename X> void ExpectHeatBalanceAdditionsToTheLastBit(const char* path) {
    std::mt19937_64 random(20260312);
    for (int i = 0; i < 5000; ++i) {
        RandomSchedule s = DrawSchedule(random);
        s.in.TunHeat = i % 2 == 0 ? 0 : std::uniform_real_distribution<double>(0, 100)(random);
        const MashInputs& in = s.in;
        const double water = in.FirstAdditionVolume;
        const double before = s.rests.front(), after = in.FinalMashTemperature;
        const heat_balance::Solids solids{in.MaltMass, in.MaltHeatCapacity, in.TunHeat};
        ASSERT_EQ(test::LayoutOf(ForwardAdditionWithMalt<X>(after, before, water, solids,
                                                            in.WaterTemperature)),
                  ForwardUnstored(HeatModel::HeatBalance, before, after, water, in).Layout())
            << path << " forward " << i;
        ASSERT_EQ(test::LayoutOf(BackwardAdditionWithMalt<X>(before, after, water, solids,
                                                             in.WaterTemperature)),
                  BackwardUnstored(HeatModel::HeatBalance, before, after, water, in).Layout())
            << path << " backward " << i;
        ASSERT_EQ(
            test::LayoutOf(heat_balance::Strike<X>(before, water, solids, in.MaltTemperature)),
            StrikeUnstored(before, water, in).Layout())
            << path << " strike " << i;
    }
}

TEST(ExactReference, HeatBalanceAdditionsToTheLastBitOnEveryPath) {
    if (HasHardwareExtended()) {
        ExpectHeatBalanceAdditionsToTheLastBit<long double>("hardware");
    }
    ExpectHeatBalanceAdditionsToTheLastBit<SoftExtended>("software");
}

// The defaults with the rests 52, 63 and 72, a fourth at 78 appended: the figures a brewer
// reads off the grid and the final volume field.
struct WorkedCase {
    const char* name;
    CalculationMode mode;
    std::vector<double> volumes;
    std::vector<double> temperatures;
    const char* finalVolume;
};

void PrintTo(const WorkedCase& c, std::ostream* os) {
    *os << c.name;
}

class HeatBalanceWorked : public testing::TestWithParam<WorkedCase> {};

TEST_P(HeatBalanceWorked, GivesTheWorkedFiguresOnEveryPath) {
    const WorkedCase& c = GetParam();
    const Reference ref = HeatBalanceReference(kDefaultMashInputs, c.mode, {52, 63, 72});
    EXPECT_EQ(ref.volumes, c.volumes);
    EXPECT_EQ(ref.temperatures, c.temperatures);
    EXPECT_EQ(FormatNumber(ref.finalVolume, U','), c.finalVolume);
    for (const ExtendedPath path : testing_support::PathsHere()) {
        PauseTable table = testing_support::TableOf({52, 63, 72});
        const double finalVolume =
            CalculateAdditionsOn(path, kDefaultMashInputs, c.mode, table, HeatModel::HeatBalance);
        EXPECT_EQ(Column(table, &PauseRow::VD), ref.volumes);
        EXPECT_EQ(Column(table, &PauseRow::TD), ref.temperatures);
        EXPECT_EQ(finalVolume, ref.finalVolume);
    }
}

INSTANTIATE_TEST_SUITE_P(Defaults, HeatBalanceWorked,
                         testing::Values(WorkedCase{"by_final_volume",
                                                    CalculationMode::ByFinalVolume,
                                                    {6.8, 3.1, 4.8, 6.1},
                                                    {62.2, 95, 95, 95},
                                                    "25"},
                                         WorkedCase{"by_first_addition",
                                                    CalculationMode::ByFirstAddition,
                                                    {12, 5, 7.6, 9.5},
                                                    {57.8, 95, 95, 95},
                                                    "38,3"}),
                         testing_support::CaseName());

// Far from zero the tenfold is no double itself, and the tie between two tenths is decided
// on the exact value; both sides of zero, up to where every double is a whole number.
TEST(ExactReference, RoundToTenthAgreesUpToTheIntegers) {
    std::mt19937_64 random(53);
    for (int i = 0; i < 20000; ++i) {
        const int binade = std::uniform_int_distribution<int>(-4, 52)(random);
        const double magnitude =
            std::ldexp(std::uniform_real_distribution<double>(1, 2)(random), binade);
        // Quarters are the only exact ties in the tenfold; give them a fair share.
        const double x = i % 4 == 0 ? std::round(magnitude * 4) / 4 : magnitude;
        for (const double signed_x : {x, -x}) {
            ASSERT_EQ(RoundToTenth(signed_x), RoundToTenthReference(signed_x)) << signed_x;
        }
    }
}

} // namespace
} // namespace quellmaro

// The calculation held to an independent reference: every step worked out in exact
// rationals and rounded as the x87 rounds it (to a 64-bit significand, to nearest, ties to
// even), every stored quantity rounded once more to a double. It shares no code with the
// core, so a formula that rounds at another place than the core's fails here.
#include "calc/Infusion.h"
#include "calc/Rounding.h"
#include "tests/common/Tables.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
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

double Strike(double rest, double volume, const MashInputs& in) {
    const X87 t = rest;
    const X87 v = volume;
    const X87 m = in.MaltMass;
    const X87 c = in.MaltHeatCapacity;
    return (((t * v + (t * m) * c) - (m * c) * X87(in.MaltTemperature)) / v).Stored();
}

struct Reference {
    std::vector<double> volumes;
    std::vector<double> temperatures;
    double finalVolume = 0;
};

Reference ByFinalVolume(const MashInputs& in, const std::vector<double>& rests) {
    Reference ref{std::vector<double>(rests.size()), std::vector<double>(rests.size()),
                  in.MashVolume};
    double volume = in.MashVolume;
    double temperature = rests.back();
    for (std::size_t n = rests.size() - 1; n >= 1; --n) {
        const X87 t = temperature;
        const X87 rest = rests[n - 1];
        const double addition = RoundToTenthReference(
            ((t - rest) * X87(volume) / ((X87(in.WaterTemperature) - X87(2) * rest) + t)).Stored());
        volume = (X87(volume) - X87(addition)).Stored();
        temperature = rests[n - 1];
        ref.volumes[n] = addition;
        ref.temperatures[n] = in.WaterTemperature;
    }
    volume = (X87(volume) - X87(in.GristVolumeFactor) * X87(in.MaltMass)).Stored();
    ref.temperatures[0] = RoundToTenthReference(Strike(rests[0], volume, in));
    ref.volumes[0] = RoundToTenthReference(volume);
    return ref;
}

Reference ByFirstAddition(const MashInputs& in, const std::vector<double>& rests) {
    Reference ref{std::vector<double>(rests.size()), std::vector<double>(rests.size()), 0};
    double volume = in.FirstAdditionVolume;
    ref.temperatures[0] = RoundToTenthReference(Strike(rests[0], volume, in));
    ref.volumes[0] = volume;
    volume = (X87(in.GristVolumeFactor) * X87(in.MaltMass) + X87(volume)).Stored();
    double temperature = rests[0];
    for (std::size_t r = 1; r < rests.size(); ++r) {
        const X87 t = temperature;
        const double addition = RoundToTenthReference(
            ((X87(rests[r]) - t) * X87(volume) / (X87(in.WaterTemperature) - t)).Stored());
        volume = (X87(volume) + X87(addition)).Stored();
        temperature = rests[r];
        ref.volumes[r] = addition;
        ref.temperatures[r] = in.WaterTemperature;
    }
    ref.finalVolume = volume;
    return ref;
}

// A schedule as a brewer might enter it, with every input a full 53-bit double, so that
// the last bits of every step count.
struct RandomSchedule {
    MashInputs in;
    std::vector<double> rests;
};

RandomSchedule Draw(std::mt19937_64& random) {
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    RandomSchedule s;
    s.in = {.MaltMass = uniform(1, 500),
            .MaltHeatCapacity = uniform(0.3, 0.5),
            .MaltTemperature = uniform(5, 30),
            .FinalMashTemperature = uniform(74, 80),
            .MashVolume = uniform(20, 2000),
            .FirstAdditionVolume = uniform(5, 1000),
            .WaterTemperature = uniform(85, 100),
            .GristVolumeFactor = uniform(0.6, 0.9)};
    const int count = std::uniform_int_distribution<int>(1, 7)(random);
    double rest = uniform(35, 50);
    for (int i = 0; i < count; ++i) {
        s.rests.push_back(rest);
        rest += uniform(1, 8);
    }
    return s;
}

TEST(ExactReference, EveryResultToTheLastBitOnRandomSchedules) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 3000; ++i) {
        const RandomSchedule s = Draw(random);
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
            ASSERT_EQ(table.LineCount(), static_cast<int>(rests.size()));
            for (int line = 0; line < table.LineCount(); ++line) {
                const auto index = static_cast<std::size_t>(line);
                ASSERT_EQ(table.Line(line).VD, ref.volumes[index])
                    << "schedule " << i << " line " << line;
                ASSERT_EQ(table.Line(line).TD, ref.temperatures[index])
                    << "schedule " << i << " line " << line;
            }
            ASSERT_EQ(finalVolume, ref.finalVolume) << "schedule " << i;
        }
    }
}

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

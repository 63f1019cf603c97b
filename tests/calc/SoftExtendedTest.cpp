#include "calc/SoftExtended.h"

#include "calc/CalcErrors.h"
#include "calc/NumberText.h"
#include "tests/common/SameBits.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace quellmaro {
namespace {

using test::LayoutOf;

// Where the hardware has the x87 format, every operation must give its bits.
class SoftExtendedAgainstHardware : public testing::Test {
protected:
    void SetUp() override {
        if (!HasHardwareExtended()) {
            GTEST_SKIP() << "no x87 long double here to compare with";
        }
    }
};

// Doubles where rounding is hard: the ends of the range, subnormals, ties.
std::vector<double> EdgeOperands() {
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double minNormal = std::numeric_limits<double>::min();
    std::vector<double> operands{
        0.0,  -0.0,  1.0,       -1.0,        0.1,         3.0,     10.0,    max,     -max,
        tiny, -tiny, minNormal, 1 + 0x1p-52, 1 - 0x1p-53, 0x1p-64, 0x1p-63, 0x1p-65, 0x1.8p-64,
        95.0, 52.0,  78.0,      0.7,         0.4,         1e300,   1e-300};
    return operands;
}

TEST_F(SoftExtendedAgainstHardware, EveryOperationOnEdgeOperands) {
    for (const double a : EdgeOperands()) {
        for (const double b : EdgeOperands()) {
            const long double x = a, y = b;
            const SoftExtended p = a, q = b;
            EXPECT_EQ(LayoutOf(p + q), LayoutOf(x + y)) << a << " + " << b;
            EXPECT_EQ(LayoutOf(p - q), LayoutOf(x - y)) << a << " - " << b;
            EXPECT_EQ(LayoutOf(p * q), LayoutOf(x * y)) << a << " * " << b;
            if (b != 0) {
                EXPECT_EQ(LayoutOf(p / q), LayoutOf(x / y)) << a << " / " << b;
            }
            EXPECT_EQ(p < q, x < y) << a << " < " << b;
            EXPECT_EQ(p == q, x == y) << a << " == " << b;
        }
    }
}

TEST_F(SoftExtendedAgainstHardware, RandomChainsOfOperations) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-60, 60);
    const auto operand = [&] {
        const double mantissa = std::uniform_real_distribution<double>(-2, 2)(random);
        return std::ldexp(mantissa, exponent(random));
    };
    for (int round = 0; round < 20000; ++round) {
        const double a = operand(), b = operand(), c = operand();
        // Extended results feed the next step, as in the heat balances.
        const long double x =
            (static_cast<long double>(a) * b + c) / (a - static_cast<long double>(c));
        const SoftExtended s = (SoftExtended(a) * b + c) / (SoftExtended(a) - c);
        ASSERT_EQ(LayoutOf(s), LayoutOf(x)) << a << ' ' << b << ' ' << c;
        ASSERT_EQ(static_cast<double>(s), static_cast<double>(x));
        ASSERT_EQ(LayoutOf(RoundHalfEven(s)), LayoutOf(std::nearbyint(x)));
    }
}

TEST_F(SoftExtendedAgainstHardware, ToDoubleRoundsOnceAtEveryScale) {
    // Values with 64 significant bits whose last 11 decide a tie or a near-tie, from the
    // largest doubles down through the subnormals.
    for (int e = -1100; e <= 1030; e += 7) {
        // 2^e as two double factors, so that the scaling is exact in extended.
        const double p = std::ldexp(1.0, e / 2), q = std::ldexp(1.0, e - e / 2);
        for (const double low : {0x1p-53, 0x1p-54, 0x1.8p-54, 0x1p-60}) {
            const long double x = (static_cast<long double>(1 + 0x1p-52) + low) * p * q;
            const SoftExtended s = (SoftExtended(1 + 0x1p-52) + low) * p * q;
            ASSERT_EQ(LayoutOf(s), LayoutOf(x)) << e;
            EXPECT_EQ(static_cast<double>(s), static_cast<double>(x)) << e << ' ' << low;
        }
    }
}

TEST(SoftExtended, KeepsTheExtendedRange) {
    // Past double's range both ways, and the edge of extended's own.
    const SoftExtended big = SoftExtended(0x1p1000) * SoftExtended(0x1p1000);
    EXPECT_EQ(big.Exponent(), 2000);
    EXPECT_TRUE(std::isinf(static_cast<double>(big)));
    EXPECT_EQ(static_cast<double>(big / SoftExtended(0x1p1000)), 0x1p1000);
    SoftExtended largest;
    ASSERT_TRUE(SoftExtended::FromDecimal("118973149535723176", 4915, largest)); // ~1.1897e4932
    EXPECT_EQ(largest.Exponent(), SoftExtended::kMaxExponent);
    EXPECT_THROW(largest * SoftExtended(2), FloatOverflowError);
    SoftExtended result;
    ASSERT_TRUE(SoftExtended::FromDecimal("1", 4932, result)); // 1 and 4,932 zeros: in range
    EXPECT_EQ(result.Exponent(), 16383);
    EXPECT_FALSE(SoftExtended::FromDecimal("1", 4933, result));
    ASSERT_TRUE(SoftExtended::FromDecimal("1", -4951, result)); // below half the least
    EXPECT_EQ(result.Significand(), 0u);
    ASSERT_TRUE(SoftExtended::FromDecimal("4", -4951, result)); // a subnormal
    EXPECT_EQ(result.Exponent(), SoftExtended::kMinExponent);
    EXPECT_EQ(result.Significand(), 1u);
}

TEST(SoftExtended, DecimalConversionRoundsOnce) {
    SoftExtended x;
    // 0.1 to 64 bits: 0xCCCCCCCCCCCCCCCD * 2^-67 (the last digit rounded up).
    ASSERT_TRUE(SoftExtended::FromDecimal("1", -1, x));
    EXPECT_EQ(x.Significand(), 0xCCCCCCCCCCCCCCCDu);
    EXPECT_EQ(x.Exponent(), -4);
    // 2^64 + 1 is a tie between 2^64 and 2^64 + 2: even wins; one more digit breaks it.
    ASSERT_TRUE(SoftExtended::FromDecimal("18446744073709551617", 0, x));
    EXPECT_EQ(x.Significand(), 1ull << 63);
    ASSERT_TRUE(SoftExtended::FromDecimal("184467440737095516170001", -4, x));
    EXPECT_EQ(x.Significand(), (1ull << 63) + 1);
}

// Both paths give the same texts the same numbers and the same errors.
TEST_F(SoftExtendedAgainstHardware, ParseNumberOnBothPaths) {
    const char* const texts[] = {"12,5",
                                 "0,1",
                                 "1E4932",
                                 "1,18973149535723176E4932",
                                 "1E-4951",
                                 "4E-4951",
                                 "2,4703282292062327E-324",
                                 "2,4703282292062328E-324",
                                 "1,7976931348623158E308",
                                 "1,7976931348623159E308",
                                 "9007199254740993",
                                 "-0",
                                 "0,30000000000000004440892098500626",
                                 "x",
                                 "1E500"};
    for (const char* text : texts) {
        std::string hardware, software;
        try {
            hardware = LayoutOf(
                static_cast<long double>(ParseNumberOn(ExtendedPath::Hardware, text, U',')));
        } catch (const std::exception& error) {
            hardware = error.what();
        }
        try {
            software = LayoutOf(
                static_cast<long double>(ParseNumberOn(ExtendedPath::Software, text, U',')));
        } catch (const std::exception& error) {
            software = error.what();
        }
        EXPECT_EQ(software, hardware) << text;
    }
}

} // namespace
} // namespace quellmaro

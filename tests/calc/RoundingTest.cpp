#include "calc/Rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace quellmaro {
namespace {

struct RoundCase {
    double input;
    double expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.input << " -> " << c.expected;
}

class RoundToTenthTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToTenthTest, RoundsTheExactTenfold) {
    const RoundCase c = GetParam();
    const double rounded = RoundToTenth(c.input);
    EXPECT_EQ(rounded, c.expected) << c.input;
    EXPECT_EQ(std::signbit(rounded), std::signbit(c.expected)) << c.input;
}

// Only exact quarters are ties (to even); every other "half" is decided by the double
// that stands for it, which a plain double 10 * x would get wrong for 0.05 and 0.35.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundToTenthTest,
    testing::Values(RoundCase{0.25, 0.2}, RoundCase{0.75, 0.8}, RoundCase{2.25, 2.2},
                    RoundCase{-2.25, -2.2}, RoundCase{0.05, 0.1}, RoundCase{0.15, 0.1},
                    RoundCase{0.35, 0.3}, RoundCase{0.45, 0.5}, RoundCase{1.05, 1.1},
                    RoundCase{2.35, 2.4}, RoundCase{2.45, 2.5}, RoundCase{12.35, 12.3},
                    RoundCase{-0.05, -0.1}, RoundCase{-0.04, -0.0},
                    RoundCase{5.17241379310345, 5.2}, RoundCase{0, 0}, RoundCase{1e300, 1e300},
                    RoundCase{0x1p53 + 2, 0x1p53 + 2}),
    [](const auto& caseInfo) {
        // "0.25 to 0.2" as a test name: digits, "minus", "point" and "to".
        std::ostringstream name;
        name << std::setprecision(15) << caseInfo.param.input << " to " << caseInfo.param.expected;
        std::string readable;
        for (const char c : name.str()) {
            readable += c == '-'   ? std::string("minus")
                        : c == '.' ? std::string("point")
                        : c == ' ' ? std::string("_")
                        : c == '+' ? std::string("plus")
                                   : std::string(1, c);
        }
        return readable;
    });

// Beyond 2^53 / 10 the rounded tenfold is no longer a double itself; the result must
// still be the double nearest to k / 10, checked here against the exact tenfold.
TEST(RoundToTenthLarge, NearestDoubleToTheRoundedTenfold) {
    for (double x = 0x1p50; x < 0x1p50 + 64; x += 0.25) {
        const double rounded = RoundToTenth(x);
        const long double k = ::roundevenl(10.0L * x);
        const long double error = std::fabs(10.0L * rounded - k);
        EXPECT_LE(error, std::fabs(10.0L * std::nextafter(rounded, 0.0) - k)) << x;
        EXPECT_LE(error, std::fabs(10.0L * std::nextafter(rounded, HUGE_VAL) - k)) << x;
    }
}

} // namespace
} // namespace quellmaro

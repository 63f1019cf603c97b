#pragma once

#include <cstdint>
#include <string_view>

namespace quellmaro {

// A binary floating-point number with the 80-bit extended format's 64-bit significand and
// exponent range, in portable integer arithmetic, for machines whose long double is
// something else. Every operation rounds once, to nearest with ties to even, exactly as
// the x87 does at 64-bit precision; subnormals and signed zeros behave as there. The
// calculation's formulas cannot leave the range from double operands; an operation that
// would overflow raises FloatOverflowError, the error storing its infinity would raise.
class SoftExtended {
public:
    static constexpr int kMaxExponent = 16383;  // of the leading bit of the largest number
    static constexpr int kMinExponent = -16382; // of the leading bit of the smallest normal

    constexpr SoftExtended() = default;
    // Exact, for every finite double (a non-finite one is refused with std::domain_error).
    SoftExtended(double value); // NOLINT: converts implicitly, as a long double would
    SoftExtended(int value) : SoftExtended(static_cast<double>(value)) {}

    // The nearest double, ties to even; ±infinity beyond the double range.
    explicit operator double() const;

    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    // A zero divisor raises InvalidFloatOperationError; the calculation checks for it first.
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    SoftExtended operator-() const;

    friend bool operator==(const SoftExtended& a, const SoftExtended& b);
    friend bool operator<(const SoftExtended& a, const SoftExtended& b);
    friend bool operator<=(const SoftExtended& a, const SoftExtended& b) { return !(b < a); }

    friend SoftExtended Abs(const SoftExtended& x);
    // The nearest integer, halves to even.
    friend SoftExtended RoundHalfEven(const SoftExtended& x);

    // The decimal `digits` (ASCII, at least one) times 10^scale, correctly rounded in one
    // step. False when it lies beyond the range (rounds to infinity).
    static bool FromDecimal(std::string_view digits, std::int64_t scale, SoftExtended& result);

    bool Negative() const { return negative_; }
    // The value is Significand() * 2^(Exponent() - 63); the significand's top bit is set
    // for every normal number and clear for zero and the subnormals.
    std::uint64_t Significand() const { return significand_; }
    int Exponent() const { return exponent_; }

private:
    SoftExtended(bool negative, int exponent, std::uint64_t significand)
        : negative_(negative), exponent_(exponent), significand_(significand) {}
    friend class SoftRounding;

    bool negative_ = false;
    int exponent_ = kMinExponent;
    std::uint64_t significand_ = 0;
};

} // namespace quellmaro

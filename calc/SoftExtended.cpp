/*
 * Does binary floating-point arithmetic with a 64-bit significand in integer operations alone. A
 * number is significand * 2^(exponent - 63), so 1 is held as 2^63 with exponent 0. The operators
 * handle zeros themselves, form a 128-bit result plus a sticky flag for whatever lies below it,
 * and leave rounding and the overflow check to SoftRounding::Round. Decimal text goes through big
 * integers to that same step, so it is rounded only once. Conversion to double and rounding to an
 * integer apply the same ties-to-even rule at their own bit positions.
 */
#include "calc/SoftExtended.h"

#include "calc/CalcErrors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace quellmaro {

namespace {

// 128 bits as two halves: the working width of every operation, the 64-bit result and
// 64 bits below it that decide the rounding.
struct Wide {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    bool IsZero() const { return hi == 0 && lo == 0; }
    // Gives 128 for zero, which is too far for ShiftLeft, so Round deals with zero before it
    // normalizes.
    int LeadingZeros() const { return hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo); }
};

Wide ShiftLeft(Wide w, int n) {
    // Without this return the last line would shift lo right by 64, which is undefined. The
    // function takes shifts from 0 to 127.
    if (n == 0) {
        return w;
    }
    if (n >= 64) {
        return {w.lo << (n - 64), 0};
    }
    return {(w.hi << n) | (w.lo >> (64 - n)), w.lo << n};
}

// Shifts right; whatever falls off sets `sticky`.
Wide ShiftRightSticky(Wide w, int n, bool& sticky) {
    if (n <= 0) {
        return w;
    }
    if (n >= 128) {
        sticky = sticky || !w.IsZero();
        return {};
    }
    if (n >= 64) {
        const int m = n - 64;
        // At exactly 64 only lo falls off. The m > 0 test also keeps the shift by 64 - m below the
        // word width.
        sticky = sticky || w.lo != 0 || (m > 0 && (w.hi << (64 - m)) != 0);
        return {0, m == 0 ? w.hi : w.hi >> m};
    }
    // Moving lo left by 64 - n leaves just the n bits about to be lost. For lo = 3 and n = 1 the
    // lost bit is 1, so sticky is set.
    sticky = sticky || (w.lo << (64 - n)) != 0;
    return {w.hi >> n, (w.lo >> n) | (w.hi << (64 - n))};
}

// The sum is taken modulo 2^128, and `carry` is the bit above it: a wrapped sum is smaller than
// either operand. The low half passes on its own carry by the same test.
Wide Add(Wide a, Wide b, bool& carry) {
    const std::uint64_t lo = a.lo + b.lo;
    const std::uint64_t hi = a.hi + b.hi + (lo < a.lo ? 1 : 0);
    carry = hi < a.hi || (hi == a.hi && lo < a.lo);
    return {hi, lo};
}

// Callers pass a >= b; otherwise the result wraps modulo 2^128.
Wide Subtract(Wide a, Wide b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

Wide Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a1 = a >> 32, a0 = a & 0xFFFFFFFFu;
    const std::uint64_t b1 = b >> 32, b0 = b & 0xFFFFFFFFu;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Adds three values below 2^32, so it cannot overflow. Its low 32 bits belong to the low half
    // of the product and the rest carries into the high half, which keeps the product exact.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// (u1:u0) / v for a divisor with its top bit set and u1 < v: the 64-bit quotient and the
// remainder, by two steps of schoolbook division in 32-bit digits.
std::uint64_t DivideWide(std::uint64_t u1, std::uint64_t u0, std::uint64_t v,
                         std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = 1ull << 32;
    const std::uint64_t v1 = v >> 32, v0 = v & 0xFFFFFFFFu;
    const std::uint64_t u0High = u0 >> 32, u0Low = u0 & 0xFFFFFFFFu;

    // The first guess uses only the top digit of the divisor and can be slightly too large. The
    // loop lowers it until the second digit fits as well. Once rest reaches 2^32 the guess is
    // right, and kBase * rest would no longer fit in 64 bits, hence the break.
    std::uint64_t q1 = u1 / v1;
    std::uint64_t rest = u1 - q1 * v1;
    while (q1 >= kBase || q1 * v0 > kBase * rest + u0High) {
        --q1;
        rest += v1;
        if (rest >= kBase) {
            break;
        }
    }
    // Modulo 2^64 throughout; the true value fits.
    const std::uint64_t middle = u1 * kBase + u0High - q1 * v;

    // The second quotient digit comes from the partial remainder in the same way as the first.
    std::uint64_t q0 = middle / v1;
    rest = middle - q0 * v1;
    while (q0 >= kBase || q0 * v0 > kBase * rest + u0Low) {
        --q0;
        rest += v1;
        if (rest >= kBase) {
            break;
        }
    }
    remainder = middle * kBase + u0Low - q0 * v;
    return q1 * kBase + q0;
}

} // namespace

// Rounds w * 2^(exponent - 127), with `sticky` standing for anything non-zero below w, to
// the format: one rounding, to nearest with ties to even, subnormal below the normal range.
class SoftRounding {
public:
    static SoftExtended Round(bool negative, int exponent, Wide w, bool sticky) {
        if (w.IsZero()) {
            return SoftExtended(negative, SoftExtended::kMinExponent, 0);
        }
        const int shift = w.LeadingZeros();
        w = ShiftLeft(w, shift);
        exponent -= shift;
        // Numbers below the normal range are shifted to the lowest exponent before rounding.
        // Rounding to 64 bits first and shifting afterwards would round twice and could turn a
        // near tie into the wrong neighbour.
        if (exponent < SoftExtended::kMinExponent) {
            w = ShiftRightSticky(w, SoftExtended::kMinExponent - exponent, sticky);
            exponent = SoftExtended::kMinExponent;
        }
        std::uint64_t significand = w.hi;
        // The top bit of lo is worth half a unit of the significand. The bits below it join
        // sticky, which tells a true tie from a value just above one.
        const bool half = (w.lo >> 63) != 0;
        sticky = sticky || (w.lo << 1) != 0;
        if (half && (sticky || (significand & 1) != 0)) {
            // A significand of all ones wraps to zero when rounded up; the value is then 2^64,
            // written as 2^63 with the exponent one higher. A subnormal that rounds up to 2^63
            // becomes the smallest normal number with no change of exponent.
            if (++significand == 0) {
                significand = 1ull << 63;
                ++exponent;
            }
        }
        // Tested after rounding, because the step above can raise the exponent past the limit.
        if (exponent > SoftExtended::kMaxExponent) {
            throw FloatOverflowError();
        }
        return SoftExtended(negative, exponent, significand);
    }

    // Exponent 127 cancels the scale of Round, so the low half stands for the integer itself. At
    // most 64 bits are set, so nothing is rounded off.
    static SoftExtended FromInteger(bool negative, std::uint64_t magnitude) {
        return Round(negative, 127, {0, magnitude}, false);
    }

    // A number with its significand's top bit set, the exponent below the normal range if
    // need be: how multiplication and division take their operands.
    static void Normalize(const SoftExtended& x, int& exponent, std::uint64_t& significand) {
        // Needs a non-zero number: a zero would ask for a shift by 64.
        const int shift = std::countl_zero(x.significand_);
        significand = x.significand_ << shift;
        exponent = x.exponent_ - shift;
    }

    // Orders magnitudes; a subnormal sits at the lowest exponent with a smaller significand.
    static bool MagnitudeBelow(const SoftExtended& a, const SoftExtended& b) {
        return a.exponent_ != b.exponent_ ? a.exponent_ < b.exponent_
                                          : a.significand_ < b.significand_;
    }

    // Adds b with the sign given in bNegative, not its own, so that subtraction can share this
    // code.
    static SoftExtended Sum(const SoftExtended& a, bool bNegative, const SoftExtended& b) {
        const bool aZero = a.significand_ == 0, bZero = b.significand_ == 0;
        if (aZero && bZero) {
            // Round to nearest: only the sum of two negative zeros is negative.
            return SoftExtended(a.negative_ && bNegative, SoftExtended::kMinExponent, 0);
        }
        if (bZero) {
            return a;
        }
        if (aZero) {
            return SoftExtended(bNegative, b.exponent_, b.significand_);
        }
        // With the larger magnitude first the difference cannot go below zero, and the result
        // takes the sign of the larger operand.
        const bool aLarger = !MagnitudeBelow(a, b);
        const SoftExtended& large = aLarger ? a : b;
        const SoftExtended& small = aLarger ? b : a;
        const bool largeNegative = aLarger ? a.negative_ : bNegative;
        const bool smallNegative = aLarger ? bNegative : a.negative_;

        bool sticky = false;
        const Wide x{large.significand_, 0};
        // Lines the smaller operand up with the larger exponent. The empty low half takes the bits
        // shifted out, so sticky can only be set when the exponents differ by more than 64.
        const Wide y =
            ShiftRightSticky({small.significand_, 0}, large.exponent_ - small.exponent_, sticky);
        if (largeNegative == smallNegative) {
            bool carry = false;
            Wide sum = Add(x, y, carry);
            int exponent = large.exponent_;
            // The carry is bit 128 of the sum. Shifting right by one makes room for it at the top,
            // and the bit lost at the bottom is kept in sticky.
            if (carry) {
                sum = ShiftRightSticky(sum, 1, sticky);
                sum.hi |= 1ull << 63;
                ++exponent;
            }
            return Round(largeNegative, exponent, sum, sticky);
        }
        Wide difference = Subtract(x, y);
        if (sticky) {
            // The true difference lies between this one and one less: take one less and
            // keep the fraction as the sticky bit.
            difference = Subtract(difference, {0, 1});
        }
        if (difference.IsZero() && !sticky) {
            return SoftExtended(false, SoftExtended::kMinExponent, 0); // x - x is +0
        }
        return Round(largeNegative, large.exponent_, difference, sticky);
    }

    static SoftExtended Product(const SoftExtended& a, const SoftExtended& b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.significand_ == 0 || b.significand_ == 0) {
            return SoftExtended(negative, SoftExtended::kMinExponent, 0);
        }
        int ea = 0, eb = 0;
        std::uint64_t sa = 0, sb = 0;
        Normalize(a, ea, sa);
        Normalize(b, eb, sb);
        // The + 1 fits the product to the scale of Round. For 1 * 1 the significands give 2^126
        // with exponent 1; removing the single leading zero brings back 2^63 and exponent 0.
        return Round(negative, ea + eb + 1, Multiply(sa, sb), false);
    }

    static SoftExtended Quotient(const SoftExtended& a, const SoftExtended& b) {
        // Comes before the test for a zero dividend, so 0 / 0 raises the error too.
        if (b.significand_ == 0) {
            throw InvalidFloatOperationError();
        }
        const bool negative = a.negative_ != b.negative_;
        if (a.significand_ == 0) {
            return SoftExtended(negative, SoftExtended::kMinExponent, 0);
        }
        int ea = 0, eb = 0;
        std::uint64_t sa = 0, sb = 0;
        Normalize(a, ea, sa);
        Normalize(b, eb, sb);
        // The dividend's high half must stay below the divisor.
        const bool halve = sa >= sb;
        // Halving moves the lowest bit into the low half and loses nothing; the exponent below
        // makes up for it. For 1 / 1 the dividend is halved, the quotient is 2^127 and the
        // exponent stays 0.
        const Wide dividend = halve ? Wide{sa >> 1, sa << 63} : Wide{sa, 0};
        std::uint64_t remainder = 0;
        const std::uint64_t high = DivideWide(dividend.hi, dividend.lo, sb, remainder);
        // Dividing the remainder on gives the next 64 quotient bits. It is already below the
        // divisor, as DivideWide requires, and whatever is left at the end only matters as sticky.
        const std::uint64_t low = DivideWide(remainder, 0, sb, remainder);
        return Round(negative, ea - eb - (halve ? 0 : 1), {high, low}, remainder != 0);
    }

    static SoftExtended RoundToInteger(const SoftExtended& x) {
        // The number of significand bits below the units place. For 2.5 the exponent is 1, so 62
        // bits are fraction: the integer is 2, the half bit is set with nothing below it, and the
        // tie stays at the even 2. In the same way 3.5 goes to 4.
        const int fractionBits = 63 - x.exponent_;
        if (x.significand_ == 0 || fractionBits <= 0) {
            return x;
        }
        if (fractionBits > 64) {
            return SoftExtended(x.negative_, SoftExtended::kMinExponent, 0); // below one half
        }
        // With 64 fraction bits the value lies from one half up to 1, so the integer part is zero;
        // a shift by 64 would be undefined.
        std::uint64_t integer = fractionBits == 64 ? 0 : x.significand_ >> fractionBits;
        const bool half = ((x.significand_ >> (fractionBits - 1)) & 1) != 0;
        const bool sticky = fractionBits > 1 && (x.significand_ << (65 - fractionBits)) != 0;
        if (half && (sticky || (integer & 1) != 0)) {
            ++integer;
        }
        return FromInteger(x.negative_, integer);
    }
};

SoftExtended::SoftExtended(double value) {
    if (!std::isfinite(value)) {
        throw std::domain_error("SoftExtended holds finite numbers only");
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    if (biased == 0 && fraction == 0) {
        return; // a zero of either sign
    }
    // A double's subnormals are normal numbers here.
    const std::uint64_t integer = biased == 0 ? fraction : fraction | (1ull << 52);
    const int shift = std::countl_zero(integer);
    significand_ = integer << shift;
    // Undoes the normalizing shift, so the conversion is exact. For 1.0 the integer is 2^52 and
    // the shift 11, which gives significand 2^63 and exponent 0.
    exponent_ = (biased == 0 ? -1022 : biased - 1023) + 11 - shift;
}

SoftExtended::operator double() const {
    if (significand_ == 0) {
        return negative_ ? -0.0 : 0.0;
    }
    int exponent = 0;
    std::uint64_t significand = 0;
    SoftRounding::Normalize(*this, exponent, significand);
    // 53 bits are kept for a normal double, fewer for a subnormal one.
    const int dropped = 11 + std::max(0, -1022 - exponent);
    double magnitude = 0;
    if (dropped <= 64) {
        std::uint64_t kept = dropped == 64 ? 0 : significand >> dropped;
        const bool half = ((significand >> (dropped - 1)) & 1) != 0;
        const bool sticky = (significand << (65 - dropped)) != 0;
        if (half && (sticky || (kept & 1) != 0)) {
            ++kept;
        }
        // Exact: `kept` has at most 54 bits and the scale puts it on the double grid.
        magnitude = std::ldexp(static_cast<double>(kept), exponent - 63 + dropped);
    }
    return negative_ ? -magnitude : magnitude;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
    return SoftRounding::Sum(a, b.negative_, b);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
    return SoftRounding::Sum(a, !b.negative_, b);
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
    return SoftRounding::Product(a, b);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
    return SoftRounding::Quotient(a, b);
}

// Zero changes sign as well, so -x tells apart what 0 - x does not: 0 - 0 is +0.
SoftExtended SoftExtended::operator-() const {
    return SoftExtended(!negative_, exponent_, significand_);
}

bool operator==(const SoftExtended& a, const SoftExtended& b) {
    if (a.significand_ == 0 && b.significand_ == 0) {
        return true;
    }
    // Each non-zero number has a single form, with its top bit set unless it sits at the lowest
    // exponent, so comparing the parts compares the values.
    return a.negative_ == b.negative_ && a.exponent_ == b.exponent_ &&
           a.significand_ == b.significand_;
}

bool operator<(const SoftExtended& a, const SoftExtended& b) {
    if (a.significand_ == 0 && b.significand_ == 0) {
        return false;
    }
    if (a.negative_ != b.negative_) {
        return a.negative_;
    }
    // Among negative numbers the one with the larger magnitude is the smaller, hence the swapped
    // operands.
    return a.negative_ ? SoftRounding::MagnitudeBelow(b, a) : SoftRounding::MagnitudeBelow(a, b);
}

SoftExtended Abs(const SoftExtended& x) {
    return x.negative_ ? -x : x;
}

SoftExtended RoundHalfEven(const SoftExtended& x) {
    return SoftRounding::RoundToInteger(x);
}

namespace {

// An unsigned integer of any length in 32-bit limbs, least significant first: just what
// an exact decimal-to-binary conversion needs.
class BigInteger {
public:
    // Expects only the characters 0 to 9. Each digit multiplies what came before by ten and adds
    // itself, so leading zeros add no limbs.
    explicit BigInteger(std::string_view digits) {
        for (const char digit : digits) {
            MultiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
        }
    }

    void MultiplyByPowerOfTen(std::int64_t power) {
        // 10^9 is the largest power of ten that fits a 32-bit limb. A power of 11 takes one such
        // step and then a multiplication by 100.
        for (; power >= 9; power -= 9) {
            MultiplyAdd(1'000'000'000u, 0);
        }
        std::uint32_t rest = 1;
        for (; power > 0; --power) {
            rest *= 10;
        }
        MultiplyAdd(rest, 0);
    }

    void ShiftLeft(std::int64_t bits) {
        const auto limbs = static_cast<std::size_t>(bits / 32);
        const auto within = static_cast<int>(bits % 32);
        // A whole-limb shift skips the bit loop, where limb >> 32 would be undefined. A shift by
        // 37 moves the bits by 5 and then puts one zero limb at the bottom.
        if (within != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - within);
                limb = (limb << within) | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        limbs_.insert(limbs_.begin(), limbs, 0);
        Trim();
    }

    void ShiftRightByOne() {
        std::uint32_t carry = 0;
        // Runs from the top limb down, since the lowest bit of each limb becomes the top bit of
        // the one below it.
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint32_t next = limbs_[i] << 31;
            limbs_[i] = (limbs_[i] >> 1) | carry;
            carry = next;
        }
        Trim();
    }

    std::int64_t BitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        return static_cast<std::int64_t>(limbs_.size()) * 32 - std::countl_zero(limbs_.back());
    }

    bool IsZero() const { return limbs_.empty(); }

    friend bool operator<(const BigInteger& a, const BigInteger& b) {
        // More limbs mean a larger number only because Trim keeps the top limb non-zero. Equal
        // lengths are compared from the most significant limb.
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size();
        }
        return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(),
                                            b.limbs_.rend());
    }

    // this -= other, for other <= this.
    void Subtract(const BigInteger& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow -
                                      (i < other.limbs_.size() ? other.limbs_[i] : 0);
            // A negative digit borrows 2^32 from the next limb: 0 - 1 stores 0xFFFFFFFF and
            // carries a borrow of 1.
            borrow = difference < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        Trim();
    }

    // The top 128 bits, anything below them setting `sticky`.
    Wide Top128(bool& sticky) const {
        // A value of at most 128 bits is copied as it stands, with no shift. For a longer one,
        // FromDecimal adds this same excess to the exponent.
        const std::int64_t excess = std::max<std::int64_t>(0, BitLength() - 128);
        Wide top;
        for (std::int64_t bit = BitLength() - 1; bit >= excess; --bit) {
            top = quellmaro::ShiftLeft(top, 1);
            top.lo |= Bit(bit);
        }
        for (std::int64_t bit = 0; bit < excess && !sticky; ++bit) {
            sticky = Bit(bit) != 0;
        }
        return top;
    }

private:
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            // Cannot overflow: the largest product of two limbs plus a full 32-bit carry stays
            // below 2^64.
            const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    std::uint64_t Bit(std::int64_t bit) const {
        return (limbs_[static_cast<std::size_t>(bit / 32)] >> (bit % 32)) & 1;
    }

    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

// floor(numerator / denominator) for a quotient below 2^70, by restoring division one bit
// at a time; the numerator is left as the remainder.
Wide DivideSmallQuotient(BigInteger& numerator, BigInteger denominator) {
    constexpr int kTopBit = 69;
    // The divisor starts at the weight of the highest quotient bit and is halved after each step,
    // and the quotient bit is set wherever it still fits. It is passed by value because this uses
    // it up.
    denominator.ShiftLeft(kTopBit);
    Wide quotient;
    for (int bit = kTopBit; bit >= 0; --bit) {
        if (!(numerator < denominator)) {
            numerator.Subtract(denominator);
            if (bit >= 64) {
                quotient.hi |= 1ull << (bit - 64);
            } else {
                quotient.lo |= 1ull << bit;
            }
        }
        denominator.ShiftRightByOne();
    }
    return quotient;
}

} // namespace

// Reads digits * 10^scale as a number without a sign. Returns false, with `result` untouched, when
// the value is too large; a value too small becomes zero, as do digits that are empty or all
// zeros.
bool SoftExtended::FromDecimal(std::string_view digits, std::int64_t scale, SoftExtended& result) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        result = SoftExtended();
        return true;
    }
    digits.remove_prefix(first);
    const std::size_t last = digits.find_last_not_of('0');
    // Trailing zeros move into the scale to keep the big integers short: 1200 with scale -2
    // becomes 12 with scale 0.
    scale += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits.remove_suffix(digits.size() - 1 - last);

    // The decimal exponent of the leading digit settles the far ends without big numbers:
    // 10^4933 is past the largest number, and below 10^-4951 lies less than half the
    // smallest subnormal.
    const std::int64_t leading = static_cast<std::int64_t>(digits.size()) - 1 + scale;
    if (leading > 4933) {
        return false;
    }
    if (leading < -4952) {
        result = SoftExtended();
        return true;
    }

    BigInteger value(digits);
    Wide top;
    bool sticky = false;
    int exponent = 127;
    if (scale >= 0) {
        value.MultiplyByPowerOfTen(scale);
        top = value.Top128(sticky);
        exponent += static_cast<int>(std::max<std::int64_t>(0, value.BitLength() - 128));
    } else {
        // value / 10^-scale, scaled by 2^shift so that the quotient has 67 to 69 bits.
        BigInteger power("1");
        power.MultiplyByPowerOfTen(-scale);
        // For 0.5, the digit 5 over 10, the bit lengths are 3 and 4 and the shift is 68. The
        // quotient is then 2^67 and the exponent 59, which stands for 2^-1.
        const std::int64_t shift = 67 + power.BitLength() - value.BitLength();
        if (shift >= 0) {
            value.ShiftLeft(shift);
        } else {
            // The divisor is scaled up instead, because shifting the value right could lose bits.
            power.ShiftLeft(-shift);
        }
        top = DivideSmallQuotient(value, power);
        // The division leaves its remainder in value, and a non-zero one means the quotient was
        // cut short.
        sticky = !value.IsZero();
        exponent -= static_cast<int>(shift);
    }
    // Values near the limit pass the estimate above, so only the rounding step can tell whether
    // they fit.
    try {
        result = SoftRounding::Round(false, exponent, top, sticky);
    } catch (const FloatOverflowError&) {
        return false;
    }
    return true;
}

} // namespace quellmaro

#pragma once

#include "calc/CalcErrors.h"
#include "calc/SoftExtended.h"

#include <cfloat>
#include <cmath>

namespace quellmaro {

// Intermediate results are held with a 64-bit significand, as the x87 extended format
// does; every named quantity is then stored as a double. Where long double is that
// format the hardware does it; everywhere else SoftExtended gives the same bits.
#if QUELLMARO_SOFT_EXTENDED
using Extended = SoftExtended;
#else
#if LDBL_MANT_DIG != 64
#error "long double has no 64-bit significand here: configure with QUELLMARO_SOFT_EXTENDED=ON"
#endif
using Extended = long double;
#endif

inline long double Abs(long double x) {
    return std::fabs(x);
}

// The nearest integer, halves to even (the default rounding mode is never changed).
inline long double RoundHalfEven(long double x) {
    return std::nearbyint(x);
}

// Rounds an intermediate result to a double, refusing what a double cannot hold.
template <typename X> double StoreAsDouble(const X& value) {
    const auto stored = static_cast<double>(value);
    if (std::isinf(stored)) {
        throw FloatOverflowError();
    }
    return stored;
}

// Division with the zero divisor reported instead of producing an infinity or a NaN.
template <typename X> X Divide(const X& dividend, const X& divisor) {
    if (divisor == 0) {
        if (dividend == 0) {
            throw InvalidFloatOperationError();
        }
        throw FloatDivisionByZeroError();
    }
    return dividend / divisor;
}

} // namespace quellmaro

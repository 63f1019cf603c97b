#pragma once

#include "CalcErrors.h"

#include <cmath>
#include <limits>

namespace quellmaro {

// Intermediate results are held with a 64-bit significand, as the x87 extended format
// does; every named quantity is then stored as a double.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the calculation needs long double with a 64-bit significand (x86-64 g++)");

// Rounds an intermediate result to a double, refusing what a double cannot hold.
inline double StoreAsDouble(Extended value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) {
        throw FloatOverflowError();
    }
    return stored;
}

// Division with the zero divisor reported instead of producing an infinity or a NaN.
inline Extended Divide(Extended dividend, Extended divisor) {
    if (divisor == 0) {
        if (dividend == 0) {
            throw InvalidFloatOperationError();
        }
        throw FloatDivisionByZeroError();
    }
    return dividend / divisor;
}

} // namespace quellmaro

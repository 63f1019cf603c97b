#pragma once

#include "calc/CalcErrors.h"
#include "calc/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace quellmaro {

// Written with 15 significant digits and read back, a finite double comes back within one
// unit of its 15th digit (or of the smallest double, where doubles are coarser than that).
// Only the doubles that round above the largest double at 15 digits cannot come back.
inline void CheckRoundTrip(double value, char32_t separator) {
    double back = 0;
    try {
        back = ParseNumber(FormatNumber(value, separator), separator);
    } catch (const FloatOverflowError&) {
        if (std::fabs(value) < 1.797693134862315e308) {
            std::abort();
        }
        return;
    }
    const double tolerance =
        std::max(std::fabs(value) * 1e-14, std::numeric_limits<double>::denorm_min());
    if (!(std::fabs(back - value) <= tolerance)) {
        std::abort();
    }
}

} // namespace quellmaro

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "NumberText.h"

namespace quellmaro {

// Written with 15 significant digits and read back, a finite double comes back within one
// unit of its 15th digit (or of the smallest double, where doubles are coarser than that).
inline void CheckRoundTrip(double value, char32_t separator) {
    const double back = ParseNumber(FormatNumber(value, separator), separator);
    const double tolerance =
        std::max(std::fabs(value) * 1e-14, std::numeric_limits<double>::denorm_min());
    if (!(std::fabs(back - value) <= tolerance)) {
        std::abort();
    }
}

} // namespace quellmaro

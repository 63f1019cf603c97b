#pragma once

// Holds SoftExtended to the x87's long double bit for bit, where long double is that format.
#include "calc/SoftExtended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

namespace quellmaro::test {

// A long double as SoftExtended lays it out: sign, exponent of the leading bit, significand.
inline std::string LayoutOf(long double x) {
    if (x == 0) {
        return std::signbit(x) ? "-0" : "+0";
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent); // in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return (std::signbit(x) ? "-" : "+") + std::to_string(significand) + "p" +
           std::to_string(exponent - 1);
}

inline std::string LayoutOf(const SoftExtended& x) {
    if (x.Significand() == 0) {
        return x.Negative() ? "-0" : "+0";
    }
    return (x.Negative() ? "-" : "+") + std::to_string(x.Significand()) + "p" +
           std::to_string(x.Exponent());
}

} // namespace quellmaro::test

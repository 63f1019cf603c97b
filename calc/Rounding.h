#pragma once

#include "calc/ExtendedPrecision.h"

#include <array>
#include <cmath>

namespace quellmaro {

namespace rounding {

inline constexpr double kAllIntegersFrom = 0x1p53; // every double at or above this is an integer

// The double nearest to k / 10 for an integer k beyond 2^53, where k itself is not a
// double: take the extended quotient's double and its two neighbours, and keep the
// one whose tenfold lies closest to k. Those differences are exact in extended.
template <typename X> double NearestToTenth(const X& k) {
    const auto guess = static_cast<double>(k / 10);
    const std::array<double, 3> candidates{std::nextafter(guess, -HUGE_VAL), guess,
                                           std::nextafter(guess, HUGE_VAL)};
    double best = guess;
    X bestDistance = Abs(X{10} * guess - k);
    for (const double candidate : candidates) {
        const X distance = Abs(X{10} * candidate - k);
        const bool closer = distance < bestDistance;
        const bool evenTie = distance == bestDistance &&
                             std::fmod(std::ldexp(candidate, -std::ilogb(candidate) + 52), 2) == 0;
        if (closer || evenTie) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace rounding

// Rounds to one decimal place: the exact value of 10 * x is rounded to the nearest
// integer k (halves to even), and the result is the double nearest to k / 10.
template <typename X = Extended> double RoundToTenth(double x) {
    if (!std::isfinite(x) || std::fabs(x) >= rounding::kAllIntegersFrom) {
        return x;
    }
    // At most 57 significant bits: exact in extended.
    const X tenfold = X{10} * x;
    const X k = RoundHalfEven(tenfold);
    if (Abs(k) <= rounding::kAllIntegersFrom) {
        // k is exactly a double, so this is one correctly rounded division.
        return static_cast<double>(k) / 10.0;
    }
    return rounding::NearestToTenth(k);
}

} // namespace quellmaro

#pragma once

#include <cfloat>
#include <stdexcept>

namespace quellmaro {

// The two ways to calculate in extended precision: the x87's own long double, where there
// is one, and SoftExtended. ParseNumber and CalculateAdditions use the build's; the tests
// and the benchmark give the same work to both.
enum class ExtendedPath { Hardware, Software };

inline constexpr ExtendedPath kBuildPath =
    QUELLMARO_SOFT_EXTENDED ? ExtendedPath::Software : ExtendedPath::Hardware;

// Whether this machine's long double is the x87 extended format.
constexpr bool HasHardwareExtended() {
    return LDBL_MANT_DIG == 64;
}

// Refuses the hardware path where there is none (std::logic_error).
inline void RequirePath(ExtendedPath path) {
    if (path == ExtendedPath::Hardware && !HasHardwareExtended()) {
        throw std::logic_error("this machine's long double is not the x87 extended format");
    }
}

} // namespace quellmaro

#pragma once

// The extended-precision paths this machine has, for tests that hold them to the same bits.
#include "calc/ExtendedPaths.h"

#include <vector>

namespace quellmaro::testing_support {

// The x87's own where long double is its format, and the software one everywhere.
inline std::vector<ExtendedPath> PathsHere() {
    if (HasHardwareExtended()) {
        return {ExtendedPath::Hardware, ExtendedPath::Software};
    }
    return {ExtendedPath::Software};
}

} // namespace quellmaro::testing_support

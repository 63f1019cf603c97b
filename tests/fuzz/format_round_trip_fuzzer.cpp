// Every finite double, written and read back, stays within the 15-digit rounding.
#include "tests/fuzz/RoundTrip.h"

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double) + 1) {
        return 0;
    }
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value)) {
        return 0;
    }
    quellmaro::CheckRoundTrip(value, data[sizeof value] % 2 == 0 ? U',' : U'.');
    return 0;
}

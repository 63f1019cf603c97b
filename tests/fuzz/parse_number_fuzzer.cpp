// Any text: ParseNumber either throws one of its two errors or gives a number that
// survives being written and read again.
#include "calc/CalcErrors.h"
#include "tests/fuzz/RoundTrip.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    constexpr char32_t kSeparators[] = {U',', U'.', U'\u066B'};
    const char32_t separator = kSeparators[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const double value = quellmaro::ParseNumber(text, separator);
        if (!std::isfinite(value)) {
            std::abort();
        }
        quellmaro::CheckRoundTrip(value, separator);
    } catch (const quellmaro::ConversionError&) {
    } catch (const quellmaro::FloatOverflowError&) {
    }
    return 0;
}

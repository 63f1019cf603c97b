#include "calc/LooseNumber.h"

#include "calc/CalcErrors.h"
#include "calc/NumberText.h"

#include <algorithm>
#include <string>

namespace quellmaro {

std::size_t NumberLength(std::string_view text) {
    std::size_t pos = 0;
    const auto skipSign = [&] {
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
        }
    };
    const auto skipDigits = [&] {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++pos;
        }
        return pos - start;
    };

    skipSign();
    std::size_t digits = skipDigits();
    if (pos < text.size() && (text[pos] == ',' || text[pos] == '.')) {
        ++pos;
        digits += skipDigits();
    }
    if (digits == 0) {
        return 0;
    }
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        skipSign();
        skipDigits();
    }
    return pos;
}

std::optional<double> NumberValue(std::string_view number) {
    std::string text(number);
    std::ranges::replace(text, ',', '.');
    try {
        return ParseNumber(text, U'.');
    } catch (const CalcError&) {
        // Besides an overflow, ParseNumber refuses an exponent beyond 499 either way.
        return std::nullopt;
    }
}

} // namespace quellmaro

#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace quellmaro {

// The spaces and tabs that pasted text is indented and padded with, and that part the
// words of a line.
inline constexpr std::string_view kBlanks = " \t";

inline bool StartsWithBlank(std::string_view text) {
    return !text.empty() && kBlanks.find(text.front()) != std::string_view::npos;
}

inline std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Web pages set "52 °C" with a no-break space (U+00A0, U+202F), which parts words as a space
// does: the text with each made a plain space.
inline std::string WithPlainSpaces(std::string_view text) {
    constexpr std::string_view kNoBreakSpaces[] = {"\u00A0", "\u202F"};
    std::string plain;
    plain.reserve(text.size());
    while (!text.empty()) {
        const auto* noBreak = std::ranges::find_if(
            kNoBreakSpaces, [text](std::string_view space) { return text.starts_with(space); });
        if (noBreak != std::end(kNoBreakSpaces)) {
            plain += ' ';
            text.remove_prefix(noBreak->size());
        } else {
            plain += text.front();
            text.remove_prefix(1);
        }
    }
    return plain;
}

} // namespace quellmaro

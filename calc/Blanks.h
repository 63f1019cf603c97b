#pragma once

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

} // namespace quellmaro

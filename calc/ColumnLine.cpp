#include "calc/ColumnLine.h"

#include "calc/Blanks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace quellmaro {

namespace {

// Temperature units, each before any that starts it; "С" is the Cyrillic letter a Russian
// keyboard types.
constexpr std::array<std::string_view, 6> kUnits{"°C", "°С", "℃", "°", "C", "С"};
constexpr std::array<std::string_view, 2> kDegreeSigns{"°", "℃"};
// Words that stand between two numbers as a range: "52 - 63", "52 — 63".
constexpr std::array<std::string_view, 5> kDashes{"-", "−", "－", "–", "—"};

// The length of the unit at the start of `text` when it is a word's end; 0 where none is.
std::size_t UnitLength(std::string_view text) {
    for (const std::string_view unit : kUnits) {
        if (text.starts_with(unit)) {
            const std::string_view after = text.substr(unit.size());
            return after.empty() || StartsWithBlank(after) ? unit.size() : 0;
        }
    }
    return 0;
}

enum class WordKind : std::uint8_t { Other, Number, Unit, Temperature, Dash };

WordKind KindOf(std::string_view word, const LooseNumbers& numbers) {
    if (std::ranges::any_of(kDegreeSigns, [word](std::string_view sign) {
            return word.find(sign) != std::string_view::npos;
        })) {
        return WordKind::Temperature;
    }
    if (UnitLength(word) == word.size()) {
        return WordKind::Unit;
    }
    if (std::ranges::find(kDashes, word) != kDashes.end()) {
        return WordKind::Dash;
    }
    const std::size_t length = numbers.Length(word);
    if (length == 0) {
        return WordKind::Other;
    }
    if (length == word.size()) {
        return WordKind::Number;
    }
    return UnitLength(word.substr(length)) == word.size() - length ? WordKind::Temperature
                                                                   : WordKind::Other;
}

// Whether the words after a line's number hold another number the rest could be: a
// temperature, or numbers alone.
bool NamesAnotherRest(std::string_view words, const LooseNumbers& numbers) {
    bool numbersAlone = true;
    WordKind previous = WordKind::Other;
    while (!words.empty()) {
        const std::size_t end = std::min(words.find_first_of(kBlanks), words.size());
        const WordKind kind = KindOf(words.substr(0, end), numbers);
        if (kind == WordKind::Temperature ||
            (kind == WordKind::Unit && previous == WordKind::Number)) {
            return true;
        }
        numbersAlone = numbersAlone && kind != WordKind::Other;
        previous = kind;
        words = TrimBlanks(words.substr(end));
    }
    return numbersAlone;
}

} // namespace

std::optional<double> ColumnRest(std::string_view pasted, const LooseNumbers& numbers) {
    std::string_view line = TrimBlanks(pasted);
    const std::size_t length = numbers.Length(line);
    if (length == 0) {
        return std::nullopt;
    }
    std::string_view after = line.substr(length);
    const std::string_view spaced = TrimBlanks(after);
    if (const std::size_t unit = UnitLength(spaced)) {
        after = spaced.substr(unit);
    }
    if (!after.empty() &&
        (!StartsWithBlank(after) || NamesAnotherRest(TrimBlanks(after), numbers))) {
        return std::nullopt;
    }
    return numbers.Value(line.substr(0, length));
}

} // namespace quellmaro

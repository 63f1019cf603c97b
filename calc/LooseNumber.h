#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quellmaro {

// Numbers in text from anywhere (a spreadsheet, a forum post, a card written under another
// separator), read as the grid's cell editor takes them but more loosely. The decimal mark
// may be ",", "." or the user's separator; the full-width digits, marks and signs of East
// Asian keyboards ("０".."９", "．", "，", "＋", "－") and the minus sign "−" (U+2212) count
// as their ASCII twins.
class LooseNumbers {
public:
    // Takes `separator` as a decimal mark besides "," and ".", unless it could be read as a
    // part of a number (a digit, a sign, "E" or "e") or as what ends one (a space, a no-break
    // space, a tab, a line end): with such a separator only "," and "." are marks.
    explicit LooseNumbers(char32_t separator = U'.');

    static bool TakesSeparator(char32_t separator);

    // The length in bytes of the number written at the start of `text`: an optional sign,
    // digits with at most one decimal mark and at least one digit, then an optional "E" or
    // "e" with an optional sign and digits. 0 where no number starts there.
    std::size_t Length(std::string_view text) const;

    // The value of a number Length measures whole; none for any other text and beyond the
    // double range.
    std::optional<double> Value(std::string_view number) const;

private:
    // A character of a number: the ASCII one it stands for and its length in bytes.
    struct Character {
        char ascii;
        std::size_t length;
    };
    std::optional<Character> CharacterAt(std::string_view text) const;

    // The number at the start of `text` spelled in ASCII with "." as its mark, and its
    // length in `text`; an empty spelling where no number starts there.
    struct Spelled {
        std::string ascii;
        std::size_t length = 0;
    };
    Spelled Spell(std::string_view text) const;

    std::string separator_; // UTF-8; empty where only "," and "." are marks
};

} // namespace quellmaro

#include "calc/LooseNumber.h"

#include "calc/CalcErrors.h"
#include "calc/NumberText.h"

#include <algorithm>
#include <array>

namespace quellmaro {

namespace {

// A character a number may be written with, and the ASCII one it stands for.
struct Twin {
    std::string_view spelling;
    char ascii;
};

// The characters beyond ASCII that numbers are written with.
constexpr std::array<Twin, 15> kWideTwins{{
    {"，", '.'},
    {"．", '.'},
    {"−", '-'},
    {"＋", '+'},
    {"－", '-'},
    {"０", '0'},
    {"１", '1'},
    {"２", '2'},
    {"３", '3'},
    {"４", '4'},
    {"５", '5'},
    {"６", '6'},
    {"７", '7'},
    {"８", '8'},
    {"９", '9'},
}};

// The ASCII characters of a number but its marks, and those that end one in a line.
constexpr std::string_view kAsciiNumberParts = "0123456789+-Ee";
constexpr std::string_view kNumberEnds = " \t\r\n";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

bool IsMark(char c) {
    return c == '.';
}

bool IsExponentMark(char c) {
    return c == 'E' || c == 'e';
}

} // namespace

LooseNumbers::LooseNumbers(char32_t separator) {
    if (TakesSeparator(separator)) {
        separator_ = EncodeUtf8(separator);
    }
}

bool LooseNumbers::TakesSeparator(char32_t separator) {
    if (separator < 0x80) {
        const auto c = static_cast<char>(separator);
        return kAsciiNumberParts.find(c) == std::string_view::npos &&
               kNumberEnds.find(c) == std::string_view::npos;
    }
    // A no-break space is a space in pasted text.
    if (separator == U'\u00A0' || separator == U'\u202F') {
        return false;
    }
    const std::string spelling = EncodeUtf8(separator);
    return std::ranges::none_of(kWideTwins, [&](const Twin& twin) {
        return twin.spelling == spelling && !IsMark(twin.ascii);
    });
}

std::optional<LooseNumbers::Character> LooseNumbers::CharacterAt(std::string_view text) const {
    if (text.empty()) {
        return std::nullopt;
    }
    if (!separator_.empty() && text.starts_with(separator_)) {
        return Character{'.', separator_.size()};
    }
    const char first = text.front();
    if (first == ',' || first == '.') {
        return Character{'.', 1};
    }
    if (kAsciiNumberParts.find(first) != std::string_view::npos) {
        return Character{first, 1};
    }
    const auto twin = std::ranges::find_if(
        kWideTwins, [text](const Twin& t) { return text.starts_with(t.spelling); });
    if (twin == kWideTwins.end()) {
        return std::nullopt;
    }
    return Character{twin->ascii, twin->spelling.size()};
}

LooseNumbers::Spelled LooseNumbers::Spell(std::string_view text) const {
    Spelled number;
    // Takes the next character when it stands for one that `wanted` accepts.
    const auto take = [&](bool (*wanted)(char)) {
        const auto next = CharacterAt(text.substr(number.length));
        if (!next || !wanted(next->ascii)) {
            return false;
        }
        number.ascii += next->ascii;
        number.length += next->length;
        return true;
    };

    const auto takeDigits = [&] {
        std::size_t digits = 0;
        while (take(IsDigit)) {
            ++digits;
        }
        return digits;
    };

    take(IsSign);
    std::size_t digits = takeDigits();
    if (take(IsMark)) {
        digits += takeDigits();
    }
    if (digits == 0) {
        return {};
    }
    if (take(IsExponentMark)) {
        take(IsSign);
        takeDigits();
    }
    return number;
}

std::size_t LooseNumbers::Length(std::string_view text) const {
    return Spell(text).length;
}

std::optional<double> LooseNumbers::Value(std::string_view number) const {
    const Spelled spelled = Spell(number);
    if (spelled.length == 0 || spelled.length != number.size()) {
        return std::nullopt;
    }
    try {
        return ParseNumber(spelled.ascii, U'.');
    } catch (const CalcError&) {
        // Besides an overflow, ParseNumber refuses an exponent beyond 499 either way.
        return std::nullopt;
    }
}

} // namespace quellmaro

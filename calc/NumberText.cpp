#include "calc/NumberText.h"

#include "calc/CalcErrors.h"
#include "calc/ExtendedPrecision.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace quellmaro {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal digits and exponent of a number as it was written, before any arithmetic.
struct WrittenNumber {
    bool negative = false;
    std::string digits;     // every mantissa digit, integer part first
    std::int64_t scale = 0; // value = digits * 10^scale
};

// Walks the text through the grammar; returns false where the text leaves it.
bool Scan(std::string_view text, std::string_view separator, WrittenNumber& number) {
    std::size_t pos = 0;
    const auto atDigit = [&] { return pos < text.size() && IsDigit(text[pos]); };
    const auto skipSpaces = [&] {
        while (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
    };

    skipSpaces();
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    while (atDigit()) {
        number.digits += text[pos++];
    }
    bool sawSeparator = false;
    if (text.substr(pos).starts_with(separator)) {
        sawSeparator = true;
        pos += separator.size();
        while (atDigit()) {
            number.digits += text[pos++];
            --number.scale;
        }
    }
    if (number.digits.empty() && !sawSeparator) {
        return false;
    }
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        // Digits are taken only while the exponent is below 500; any left over make the
        // text invalid below.
        int exponent = 0;
        while (atDigit() && exponent < 500) {
            exponent = exponent * 10 + (text[pos++] - '0');
        }
        number.scale += negativeExponent ? -exponent : exponent;
    }
    skipSpaces();
    return pos == text.size();
}

// The magnitude as a double, through a correctly rounded extended value; false when it
// lies beyond the extended range. FloatOverflowError beyond the double range.
double HardwareMagnitude(const WrittenNumber& number, bool& inRange) {
    inRange = true;
    const std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return 0;
    }
    std::string normalized = number.digits.substr(first);
    const std::int64_t leadingExponent =
        static_cast<std::int64_t>(normalized.size()) - 1 + number.scale;
    normalized += 'e';
    normalized += std::to_string(number.scale);

    long double magnitude = 0;
    const auto [end, error] =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        // Too small for extended is zero; too large is no number at all.
        inRange = leadingExponent < 0;
        return 0;
    }
    inRange = error == std::errc{} && end == normalized.data() + normalized.size();
    return inRange ? StoreAsDouble(magnitude) : 0;
}

double SoftwareMagnitude(const WrittenNumber& number, bool& inRange) {
    SoftExtended magnitude;
    inRange = SoftExtended::FromDecimal(number.digits, number.scale, magnitude);
    return inRange ? StoreAsDouble(magnitude) : 0;
}

// Fixed or exponent notation of `digits` (no trailing zeros) times 10^exponent,
// the first digit standing for 10^exponent.
std::string Lay(const std::string& digits, int exponent, const std::string& separator) {
    std::string text;
    if (exponent >= 15 || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
        return text;
    }
    if (exponent < 0) {
        text = "0" + separator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        return text + digits;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        return digits + std::string(integerDigits - digits.size(), '0');
    }
    return digits.substr(0, integerDigits) + separator + digits.substr(integerDigits);
}

} // namespace

std::string EncodeUtf8(char32_t c) {
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

double ParseNumberOn(ExtendedPath path, std::string_view utf8Text, char32_t separator) {
    RequirePath(path);
    WrittenNumber number;
    if (!Scan(utf8Text, EncodeUtf8(separator), number)) {
        throw ConversionError(utf8Text);
    }
    bool inRange = false;
    // Storing rounds to the nearest double: a magnitude too small for one becomes 0.
    const double value = path == ExtendedPath::Hardware ? HardwareMagnitude(number, inRange)
                                                        : SoftwareMagnitude(number, inRange);
    if (!inRange) {
        throw ConversionError(utf8Text);
    }
    return number.negative ? -value : value;
}

double ParseNumber(std::string_view utf8Text, char32_t separator) {
    return ParseNumberOn(kBuildPath, utf8Text, separator);
}

std::string FormatNumber(double value, char32_t separator) {
    if (value == 0) {
        return "0";
    }
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }

    // 18 significant digits, correctly rounded with halves to even: "d.ddd…e±x".
    char scientific[40];
    const auto [end, error] = std::to_chars(scientific, scientific + sizeof scientific,
                                            std::fabs(value), std::chars_format::scientific, 17);
    (void)error; // 40 characters always suffice
    std::string digits(1, scientific[0]);
    digits.append(scientific + 2, 17);
    int exponent = std::stoi(std::string(scientific + 20, end));

    // Then to 15 digits, the 16th deciding.
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    const std::string text = Lay(digits, exponent, EncodeUtf8(separator));
    return value < 0 ? "-" + text : text;
}

char32_t DecimalSeparatorFromSymbol(std::string_view utf8Symbol) {
    if (utf8Symbol.empty()) {
        return U'.';
    }
    const auto lead = static_cast<unsigned char>(utf8Symbol[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (utf8Symbol.size() != length || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4) {
        return U'.';
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8Symbol[i]);
        if ((next & 0xC0) != 0x80) {
            return U'.';
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are no character at all.
    constexpr char32_t kShortestFor[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (c < kShortestFor[length] || surrogate || c > 0x10FFFF) {
        return U'.';
    }
    return c;
}

} // namespace quellmaro

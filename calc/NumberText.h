#pragma once

#include "calc/ExtendedPaths.h"

#include <string>
#include <string_view>

namespace quellmaro {

// Reads a number typed by the user: optional leading and trailing spaces, an optional
// sign, digits with `separator` as the decimal mark, an optional exponent.
// Throws ConversionError for anything else and FloatOverflowError beyond the double range.
double ParseNumber(std::string_view utf8Text, char32_t separator);
// ParseNumber on a chosen path; the hardware path throws std::logic_error where there is none.
double ParseNumberOn(ExtendedPath path, std::string_view utf8Text, char32_t separator);

// Writes a double in general format with 15 significant digits and no grouping (UTF-8).
std::string FormatNumber(double value, char32_t separator);

// The decimal separator to use for a locale's decimal symbol (UTF-8): the symbol when it
// is exactly one character, otherwise the full stop.
char32_t DecimalSeparatorFromSymbol(std::string_view utf8Symbol);

// The UTF-8 bytes of one character.
std::string EncodeUtf8(char32_t character);

} // namespace quellmaro

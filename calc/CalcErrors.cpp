/*
 * Builds the user-visible message of each calculation error in its constructor and hands it to the
 * CalcError base, so throwing code supplies at most the offending text and a field name.
 */
#include "calc/CalcErrors.h"

#include <string>

namespace quellmaro {

namespace {
// The text goes in exactly as given, with nothing escaped: 5,x becomes '5,x', and an empty text
// becomes ''.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}
} // namespace

ConversionError::ConversionError(std::string_view text)
    : CalcError(Quoted(text) + " is not a valid floating point value") {}

ConversionError::ConversionError(std::string_view text, std::string_view field)
    : CalcError(Quoted(text) + " is not a valid floating point value for field " + Quoted(field)) {}

FloatOverflowError::FloatOverflowError() : CalcError("Floating point overflow") {}

FloatDivisionByZeroError::FloatDivisionByZeroError()
    : CalcError("Floating point division by zero") {}

InvalidFloatOperationError::InvalidFloatOperationError()
    : CalcError("Invalid floating point operation") {}

} // namespace quellmaro

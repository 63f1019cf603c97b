#pragma once

#include <stdexcept>
#include <string_view>

namespace quellmaro {

// Every error the calculation core raises; what() is the message the user sees.
class CalcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number.
class ConversionError : public CalcError {
public:
    explicit ConversionError(std::string_view text);
    // The same error raised while a text is written into a named table field.
    ConversionError(std::string_view text, std::string_view field);
};

// A value beyond the range of a double.
class FloatOverflowError : public CalcError {
public:
    FloatOverflowError();
};

// A non-zero number divided by zero.
class FloatDivisionByZeroError : public CalcError {
public:
    FloatDivisionByZeroError();
};

// Zero divided by zero.
class InvalidFloatOperationError : public CalcError {
public:
    InvalidFloatOperationError();
};

} // namespace quellmaro

#pragma once

#include <QString>

namespace quellmaro {

// The one place where the window's text and the core's numbers meet: the number as the
// user's separator writes it, and the text read back (ConversionError or
// FloatOverflowError when it is no number a double holds).
QString NumberToText(double value, char32_t separator);
double TextToNumber(const QString& text, char32_t separator);

} // namespace quellmaro

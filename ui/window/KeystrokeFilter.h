#pragma once

#include <QString>

namespace quellmaro {

enum class KeystrokeFilter {
    DigitsAndSeparator, // quantities that may have a fraction
    DigitsOnly,         // temperatures, whole numbers
};

// Whether a field showing `text` takes the typed character. The separator is taken once,
// and only after something else.
bool Accepts(KeystrokeFilter filter, char32_t typed, const QString& text, char32_t separator);

// What the balloon says when a filter refuses a key.
QString RefusalMessage(KeystrokeFilter filter);

} // namespace quellmaro

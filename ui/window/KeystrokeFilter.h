#pragma once

#include <QString>
#include <optional>

class QKeyEvent;

namespace quellmaro {

enum class KeystrokeFilter {
    DigitsAndSeparator, // quantities that may have a fraction
    DigitsOnly,         // temperatures, whole numbers
};

inline constexpr char32_t kBackspace = 8;

// The character a key press delivers to a field, as a keyboard layout produces it: Ctrl
// with a letter gives its control character, Backspace, Enter and Esc theirs; keys that
// produce none (arrows, Delete, function keys) give nothing.
std::optional<char32_t> TypedCharacter(const QKeyEvent& event);

// Whether a field showing `text` takes the typed character. The separator is taken once,
// and only after something else.
bool Accepts(KeystrokeFilter filter, char32_t typed, const QString& text, char32_t separator);

// What the balloon says when a filter refuses a key.
QString RefusalMessage(KeystrokeFilter filter);

} // namespace quellmaro

/*
 * Turns key presses into characters and filters text arriving in bulk through a field's own rule,
 * one code point at a time.
 */
#include "ui/app/TypedText.h"

#include <QKeyEvent>

namespace quellmaro {

std::optional<char32_t> TypedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    // Ctrl with Alt is how AltGr can arrive, so such a press keeps the character it types.
    const bool control = event.modifiers().testFlag(Qt::ControlModifier) &&
                         !event.modifiers().testFlag(Qt::AltModifier);
    // Ctrl+A gives 1 and Ctrl+C gives 3.
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<char32_t>(key - Qt::Key_A + 1);
    }
    switch (key) {
    case Qt::Key_Backspace:
        return control ? U'\x7f' : kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return U'\r';
    case Qt::Key_Escape:
        return U'\x1b';
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty() || control) {
        return std::nullopt;
    }
    const char32_t c = text.toUcs4().value(0);
    if (c < 0x20 || c == 0x7f) {
        return std::nullopt;
    }
    return c;
}

FilteredText FilterTyped(const QString& text, const QString& textBefore,
                         const TakeCharacter& take) {
    FilteredText filtered;
    for (const char32_t c : text.toUcs4()) {
        // The rule sees only what was kept so far: with "1" before and "x2" typed, a refused x
        // leaves 2 judged after "1".
        if (const auto taken = take(c, textBefore + filtered.kept)) {
            const char32_t character = *taken;
            filtered.kept += QString::fromUcs4(&character, 1);
        } else {
            filtered.refused = true;
        }
    }
    return filtered;
}

} // namespace quellmaro

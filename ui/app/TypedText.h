#pragma once

#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;

namespace quellmaro {

inline constexpr char32_t kBackspace = 8;

// The character a key press delivers to a field, as a keyboard layout produces it: Ctrl
// with a letter gives its control character, Backspace, Enter and Esc theirs, Ctrl with
// Backspace the DEL character; keys that produce none (arrows, Delete, function keys) give
// nothing.
std::optional<char32_t> TypedCharacter(const QKeyEvent& event);

// How a field takes one typed character, given the text it would hold before it: the
// character as taken (a field may turn it into another), or nothing when it is refused.
using TakeCharacter =
    std::function<std::optional<char32_t>(char32_t typed, const QString& textBefore)>;

struct FilteredText {
    QString kept;
    bool refused = false; // whether any character was left out
};

// Text that arrives all at once (an input method's commit) taken as if each character had
// been typed alone, in order, after `textBefore`.
FilteredText FilterTyped(const QString& text, const QString& textBefore, const TakeCharacter& take);

} // namespace quellmaro

#include "ui/window/KeystrokeFilter.h"

#include <QKeyEvent>

namespace quellmaro {

namespace {
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
} // namespace

std::optional<char32_t> TypedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    const bool control = event.modifiers().testFlag(Qt::ControlModifier) &&
                         !event.modifiers().testFlag(Qt::AltModifier);
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<char32_t>(key - Qt::Key_A + 1);
    }
    switch (key) {
    case Qt::Key_Backspace:
        return kBackspace;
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

bool Accepts(KeystrokeFilter filter, char32_t typed, const QString& text, char32_t separator) {
    if (IsDigit(typed) || typed == kBackspace) {
        return true;
    }
    if (filter == KeystrokeFilter::DigitsOnly || typed != separator) {
        return false;
    }
    const QString separatorText = QString::fromUcs4(&separator, 1);
    return !text.isEmpty() && !text.contains(separatorText);
}

QString RefusalMessage(KeystrokeFilter filter) {
    return filter == KeystrokeFilter::DigitsOnly
               ? QStringLiteral("Здесь можно ввести только цифры.")
               : QStringLiteral("Здесь можно ввести только цифры\n\r и десятичный разделитель.");
}

} // namespace quellmaro

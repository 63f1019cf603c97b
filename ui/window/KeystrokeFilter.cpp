/*
 * Decides, key by key, whether a numeric field takes a character, and gives the words shown for a
 * refusal.
 */
#include "ui/window/KeystrokeFilter.h"

#include "ui/app/TypedText.h"

namespace quellmaro {

namespace {
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
} // namespace

bool Accepts(KeystrokeFilter filter, char32_t typed, const QString& text, char32_t separator) {
    if (IsDigit(typed) || typed == kBackspace) {
        return true;
    }
    // A typed mark must equal the separator itself: with ',' in force a '.' is refused, not
    // swapped.
    if (filter == KeystrokeFilter::DigitsOnly || typed != separator) {
        return false;
    }
    const QString separatorText = QString::fromUcs4(&separator, 1);
    // With ',' as separator, "12" takes it, while "" and "1,5" do not.
    return !text.isEmpty() && !text.contains(separatorText);
}

QString RefusalMessage(KeystrokeFilter filter) {
    return filter == KeystrokeFilter::DigitsOnly
               ? QStringLiteral("Здесь можно ввести только цифры.")
               : QStringLiteral("Здесь можно ввести только цифры\n\r и десятичный разделитель.");
}

} // namespace quellmaro

/*
 * Carries numbers across as UTF-8 std::string, with the caller's separator handed on and parsing
 * errors left to propagate.
 */
#include "ui/app/LocaleNumbers.h"

#include "calc/NumberText.h"

namespace quellmaro {

QString NumberToText(double value, char32_t separator) {
    return QString::fromStdString(FormatNumber(value, separator));
}

double TextToNumber(const QString& text, char32_t separator) {
    return ParseNumber(text.toStdString(), separator);
}

} // namespace quellmaro

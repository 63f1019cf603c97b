/*
 * Returns the brew day's fixed Russian titles from compile-time string data.
 */
#include "ui/schedule/BrewDayTitles.h"

namespace quellmaro {

QString BrewDayTitle() {
    return QStringLiteral("Ход варки");
}

QString PouredTitle() {
    return QStringLiteral("Залито, л");
}

QString MeasuredTitle() {
    return QStringLiteral("Замер, °C");
}

} // namespace quellmaro

#pragma once

#include <QString>

namespace quellmaro {

// The brew day's names, one wording wherever they show: the view's title and the card's
// column ("Ход варки"), and the columns the view and the sheet record it in.
QString BrewDayTitle();
QString PouredTitle();   // "Залито, л"
QString MeasuredTitle(); // "Замер, °C"

} // namespace quellmaro

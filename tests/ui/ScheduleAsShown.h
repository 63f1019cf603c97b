#pragma once

#include "ui/window/UMain.h"

#include <QString>
#include <QStringList>

namespace quellmaro::test {

// The brew card a brewer would write down from the window alone: the input fields in use
// with their captions, the checked mode, and, while the final volume is shown black, each
// grid line's rest with its water and the reasons its tooltip gives, then the final volume.
// A row shown empty and without a number is left out: it is no rest.
QString CardAsShown(const TForm2& window);

// What the brew-day view says, rest by rest, "poured/measured: now", then the final volume,
// e.g. "12/50: долить еще 0,7 л воды 95 °C | 5/: долить 5,2 л | … || Конечный V: 40 л (…)";
// empty before the view was first opened.
QString BrewDayAsShown(const TForm2& window);

// The lines of the sheet's table as the window shows the schedule: the rest's number and
// temperature, then its water while the results are fresh, e.g. "2 63 3,2 95".
QStringList SheetRowsAsShown(const TForm2& window);

// The sheet of the window's schedule printed into a PDF in `folder`, as Ctrl+P prints it,
// read back one text line a line (pdftotext -layout, spaces collapsed).
QStringList PrintedSheetLines(TForm2& window, const QString& folder);

} // namespace quellmaro::test

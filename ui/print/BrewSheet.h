#pragma once

#include "calc/MashProfile.h"

#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <vector>

class QPagedPaintDevice;

namespace quellmaro {

struct BrewCard;

// The paper a brew sheet is laid out on: Letter where the locale's territory uses it (the
// United States, Canada, Mexico and a few others in the Americas, and the Philippines), A4
// everywhere else; portrait, with margins a home printer can print to.
QPageLayout BrewSheetPageLayout(const QLocale& locale = QLocale());

// Prints the brew sheet of `card` onto `device`, as many pages as it takes (one for any
// usual schedule), black on white whatever the application's palette: the program's name
// and the day `printed` in the locale's short form, the mode and the inputs, the rests in
// order with a box to tick and each warning in words under its rest, the final volume and a
// chart of `profile` (MashProfile of the schedule the card was made from), kept whole on one
// page with its heading. The rests' column titles head each page the rests run onto, and a
// sheet of more than one page has its pages numbered. Without fresh results (an empty final
// volume) it prints the rests alone and says that the volumes are not calculated for these
// data.
void PrintBrewSheet(const BrewCard& card, const std::vector<MashState>& profile,
                    QPagedPaintDevice& device, QDate printed = QDate::currentDate());

} // namespace quellmaro

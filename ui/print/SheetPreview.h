#pragma once

#include "calc/MashProfile.h"

#include <vector>

class QWidget;

namespace quellmaro {

struct BrewCard;

// Opens the print preview of the card's brew sheet (PrintBrewSheet) on the locale's paper
// and waits until it is closed; from there the brewer prints it, or saves a PDF through
// the print dialog. The print module is loaded the first time; where it cannot be, the
// error box says so.
void PreviewBrewSheet(const BrewCard& card, const std::vector<MashState>& profile, QWidget* parent);

} // namespace quellmaro

#pragma once

#include "calc/MashInputs.h"
#include "calc/PauseTable.h"

#include <vector>

namespace quellmaro {

// The mash at one moment of the schedule.
struct MashState {
    double volume = 0; // litres, the grist's own volume included
    double temperature = 0;

    bool operator==(const MashState&) const = default;
};

// How the mash grows through a calculated schedule, for a chart of temperature against
// volume: the dry grist first (its own volume k × M at the malt temperature), then the
// volume and rest temperature after each addition of `table`, line by line. Empty when
// there is nothing to draw: no lines, or a line without an addition (never calculated).
// Each sum is rounded to a double as the calculation's are; one beyond the double range
// raises FloatOverflowError.
std::vector<MashState> MashProfile(const PauseTable& table, const MashInputs& inputs);
// The same for rows in order, as a calculation left them.
std::vector<MashState> MashProfile(const std::vector<PauseRow>& lines, const MashInputs& inputs);

} // namespace quellmaro

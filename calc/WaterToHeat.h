#pragma once

#include "calc/PauseTable.h"

#include <optional>
#include <vector>

namespace quellmaro {

// Water heated to one temperature.
struct HeatedWater {
    double volume = 0; // litres
    double temperature = 0;

    bool operator==(const HeatedWater&) const = default;
};

// What the brewer heats for a calculated schedule: the strike water, and all the later
// additions together, which share one temperature.
struct WaterToHeat {
    HeatedWater strike;
    std::optional<HeatedWater> later; // none with one rest only

    bool operator==(const WaterToHeat&) const = default;
};

// The water to heat for the lines of `table`, a pending row included: the strike water is
// the first line's VD at its TD, the later water the sum of the other lines' VD at their TD.
// None when a line has no water (never calculated) or a pour of zero or less, whose warning
// says why, or when the later lines' TD differ, as
// no calculation writes them. Each sum is rounded to a double as the calculation's are; one
// beyond the double range raises FloatOverflowError.
std::optional<WaterToHeat> WaterToHeatOf(const PauseTable& table);
// The same for rows in order, as a calculation left them.
std::optional<WaterToHeat> WaterToHeatOf(const std::vector<PauseRow>& lines);

} // namespace quellmaro

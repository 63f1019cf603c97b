#pragma once

#include "calc/MashInputs.h"
#include "calc/PauseTable.h"
#include "calc/Replan.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace quellmaro {

// What a brew day recorded beside a calculated schedule: each line's VDF holds the water
// poured there (none reads as the plan's VD), its TM the temperature measured after it.

// The last line that left the plan, and the re-plan from it.
struct BrewDayReplan {
    std::size_t line = 0;
    double measured = 0; // after its pour: as recorded, or its rest where none was
    Replan replan;

    bool operator==(const BrewDayReplan&) const = default;
};

// The water a line got: as recorded, else as planned.
double PouredAt(const PauseRow& recorded, const PauseRow& planned);

// Whether a line's pour differs from the plan's, or its measurement from its rest.
bool LeftThePlan(const PauseRow& recorded, const PauseRow& planned);

// The re-plan from the last line of `recorded` that left `planned` (the lines as the
// calculation left them, line for line), none when none did. Raises the calculation's
// errors.
std::optional<BrewDayReplan> ReplanOfLines(const std::vector<PauseRow>& planned,
                                           const std::vector<PauseRow>& recorded,
                                           const MashInputs& inputs, HeatModel model);

// The planned lines with the water the mash gets after the brew day so far: as poured up
// to the re-planned line, its correction added there, and re-planned after it.
std::vector<PauseRow> FollowedLines(const std::vector<PauseRow>& planned,
                                    const std::vector<PauseRow>& recorded,
                                    const BrewDayReplan& replan);

// The followed lines as the water is heated for them: a correction of the strike water is
// hot water at `waterTemperature`, heated with the later pours, so it goes apart from the
// strike as a pour of its own after the others.
std::vector<PauseRow> HeatedLines(const std::vector<PauseRow>& planned,
                                  const std::vector<PauseRow>& recorded,
                                  const BrewDayReplan& replan, double waterTemperature);

} // namespace quellmaro

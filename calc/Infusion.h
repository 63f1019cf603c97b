#pragma once

#include "calc/ExtendedPaths.h"
#include "calc/MashInputs.h"
#include "calc/PauseTable.h"

namespace quellmaro {

// Fills every rest of `table` with the volume (VD) and temperature (TD) of the water to
// add to reach it, appending the final rest when the schedule stops short of it, and
// returns the final mash volume, by the given relation or by the full heat balance. The
// tun's heat is counted at the strike by either, and in every later addition by the heat
// balance alone. A
// pending row is committed first (the caller writes a value still being typed into the row
// beforehand). The rest is atomic: on a floating-point error nothing further changes in
// the table. The table must not be empty and the mode and the model must each be one of
// their two (std::invalid_argument).
double CalculateAdditions(const MashInputs& inputs, CalculationMode mode, PauseTable& table,
                          HeatModel model = HeatModel::Given);
// CalculateAdditions on a chosen path; the hardware path throws std::logic_error where
// there is none.
double CalculateAdditionsOn(ExtendedPath path, const MashInputs& inputs, CalculationMode mode,
                            PauseTable& table, HeatModel model = HeatModel::Given);

} // namespace quellmaro

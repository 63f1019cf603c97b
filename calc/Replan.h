#pragma once

#include "calc/ExtendedPaths.h"
#include "calc/MashInputs.h"

#include <vector>

namespace quellmaro {

// What the rest of a mash needs after a brew day left the plan.
struct Replan {
    double correction = 0;     // more water at the water temperature to reach the rest; 0 when none
    std::vector<double> later; // the pours of the rests after it
    double finalVolume = 0;    // grist included

    bool operator==(const Replan&) const = default;
};

// The mash got `poured` at its first rests (`poured.size()` of them, at least one) and
// measured `measured` after the last of those pours: the water that still brings it to
// that rest, and the pours of the later `rests` (the calculated schedule, final rest
// included) worked forwards from there by the relation of `model`. A mash above its rest
// gets no water and is let cool to it. Raises the calculation's errors;
// std::invalid_argument for no pours, more pours than rests, or a measurement that is not
// a number.
Replan ReplanFromMeasurement(const MashInputs& inputs, const std::vector<double>& rests,
                             const std::vector<double>& poured, double measured,
                             HeatModel model = HeatModel::Given);
// ReplanFromMeasurement on a chosen path; the hardware path throws std::logic_error where
// there is none.
Replan ReplanFromMeasurementOn(ExtendedPath path, const MashInputs& inputs,
                               const std::vector<double>& rests, const std::vector<double>& poured,
                               double measured, HeatModel model = HeatModel::Given);

// Where the last of `poured` (the water that went in for the first rests, at least one),
// poured at `water` degrees, brings the mash: the strike formula solved for the rest for
// the strike, else the relation of `model` solved for the temperature, from `from` where
// the rest before left the mash. Raises the calculation's errors, a result that is not a
// number as an invalid operation; std::invalid_argument for no pours.
double PredictedTemperatureOn(ExtendedPath path, const MashInputs& inputs,
                              const std::vector<double>& poured, double from, double water,
                              HeatModel model = HeatModel::Given);

} // namespace quellmaro

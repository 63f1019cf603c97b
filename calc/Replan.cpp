/*
 * Works out how a mash goes on after pours that have already happened, and what temperature the
 * last of them should bring. The public functions check the path first and then choose the number
 * type, SoftExtended or long double, for one shared template, so both paths run the same steps.
 * Each template checks its input, builds the relation for the model and sums the poured volumes in
 * order with Add<X>. A re-plan then derives a correction from the measurement and carries the
 * corrected volume into the later pours.
 */
#include "calc/Replan.h"

#include "calc/AdditionRelation.h"
#include "calc/CalcErrors.h"
#include "calc/HeatBalance.h"
#include "calc/Rounding.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace quellmaro {

namespace {

void RequireModel(HeatModel model) {
    if (model != HeatModel::Given && model != HeatModel::HeatBalance) {
        throw std::invalid_argument("unknown heat model");
    }
}

// Runs before anything is indexed: poured.front() needs one pour, and rests[poured.size() - 1]
// needs at least as many rests as pours. Equal sizes pass and leave no later pours.
void RequireMeasurement(const std::vector<double>& rests, const std::vector<double>& poured,
                        double measured, HeatModel model) {
    RequireModel(model);
    if (poured.empty()) {
        throw std::invalid_argument("ReplanFromMeasurement needs at least one pour");
    }
    if (poured.size() > rests.size()) {
        throw std::invalid_argument("ReplanFromMeasurement: more pours than rests");
    }
    // A NaN would compare false against the rest and pass for a mash that needs no water.
    if (!std::isfinite(measured)) {
        throw std::invalid_argument("ReplanFromMeasurement: the measurement is not a number");
    }
}

template <typename X>
Replan Calculate(const MashInputs& in, const std::vector<double>& rests,
                 const std::vector<double>& poured, double measured, HeatModel model) {
    RequireMeasurement(rests, poured, measured, model);
    const AdditionRelation<X> relation{in, model};
    double running = relation.RunningVolume(poured.front());
    for (std::size_t i = 1; i < poured.size(); ++i) {
        running = Add<X>(running, poured[i]);
    }

    // A mash above its rest is let cool to it; one below gets the water that warms it.
    const std::size_t measuredRow = poured.size() - 1;
    const double rest = rests[measuredRow];
    // The correction is rounded before it joins the running volume, so the later pours build on
    // the same amount the caller is told to add.
    const double correction =
        measured < rest ? RoundToTenth<X>(relation.Forward(rest, measured, running)) : 0.0;
    running = Add<X>(running, correction);

    // Sized for the whole schedule so that indices match the rests; only the tail is returned.
    // With four rests and two pours, the measured row is 1 and `later` holds entries 2 and 3.
    std::vector<double> additions(rests.size());
    const double finalVolume = PourOnward(relation, rests, poured.size(), running, additions);
    const auto laterFirst = additions.begin() + static_cast<std::ptrdiff_t>(poured.size());
    return {correction, std::vector<double>(laterFirst, additions.end()), finalVolume};
}

template <typename X>
double Predict(const MashInputs& in, const std::vector<double>& poured, double from, double water,
               HeatModel model) {
    RequireModel(model);
    if (poured.empty()) {
        throw std::invalid_argument("PredictedTemperature needs at least one pour");
    }
    const AdditionRelation<X> relation{in, model};
    double predicted = 0;
    // A single pour is the strike, which meets dry malt, so `from` plays no part here.
    if (poured.size() == 1) {
        predicted = StrikeRestTemperature<X>(water, poured.front(), in.MaltMass,
                                             in.MaltHeatCapacity, in.MaltTemperature, in.TunHeat);
    } else {
        double running = relation.RunningVolume(poured.front());
        // Stops before the last pour, which ForwardTemperature takes separately. With three pours,
        // running covers the first two.
        for (std::size_t i = 1; i + 1 < poured.size(); ++i) {
            running = Add<X>(running, poured[i]);
        }
        predicted = relation.ForwardTemperature(from, running, poured.back(), water);
    }
    if (!std::isfinite(predicted)) {
        throw InvalidFloatOperationError(); // inputs past any mash, as a re-plan would meet them
    }
    return predicted;
}

} // namespace

double PredictedTemperatureOn(ExtendedPath path, const MashInputs& inputs,
                              const std::vector<double>& poured, double from, double water,
                              HeatModel model) {
    RequirePath(path);
    return path == ExtendedPath::Software
               ? Predict<SoftExtended>(inputs, poured, from, water, model)
               : Predict<long double>(inputs, poured, from, water, model);
}

Replan ReplanFromMeasurementOn(ExtendedPath path, const MashInputs& inputs,
                               const std::vector<double>& rests, const std::vector<double>& poured,
                               double measured, HeatModel model) {
    RequirePath(path);
    return path == ExtendedPath::Software
               ? Calculate<SoftExtended>(inputs, rests, poured, measured, model)
               : Calculate<long double>(inputs, rests, poured, measured, model);
}

Replan ReplanFromMeasurement(const MashInputs& inputs, const std::vector<double>& rests,
                             const std::vector<double>& poured, double measured, HeatModel model) {
    return ReplanFromMeasurementOn(kBuildPath, inputs, rests, poured, measured, model);
}

} // namespace quellmaro

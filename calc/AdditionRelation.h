#pragma once

#include "calc/HeatBalance.h"
#include "calc/MashInputs.h"
#include "calc/Rounding.h"

#include <cstddef>
#include <vector>

namespace quellmaro {

// The relation the additions after the strike are worked out by. The given one runs on
// the whole mash, grist included, and knows nothing of the tun; the heat balance on the
// mash's water alone, counting the malt by its heat capacity and the tun by its heat.
template <typename X> struct AdditionRelation {
    const MashInputs& in;
    HeatModel model;

    bool RunsOnWholeMash() const { return model == HeatModel::Given; }

    // The addition that took the mash from `restBefore` to `temperatureAfter`, solved from
    // the running volume after it.
    double Backward(double restBefore, double temperatureAfter, double volumeAfter) const {
        return RunsOnWholeMash()
                   ? BackwardAddition<X>(restBefore, temperatureAfter, volumeAfter,
                                         in.WaterTemperature)
                   : StoreAsDouble(BackwardAdditionWithMalt<X>(
                         restBefore, temperatureAfter, volumeAfter, Solids(), in.WaterTemperature));
    }

    // The addition that takes the running volume at `temperatureBefore` to `rest`.
    double Forward(double rest, double temperatureBefore, double volumeBefore) const {
        return RunsOnWholeMash()
                   ? ForwardAddition<X>(rest, temperatureBefore, volumeBefore, in.WaterTemperature)
                   : StoreAsDouble(ForwardAdditionWithMalt<X>(rest, temperatureBefore, volumeBefore,
                                                              Solids(), in.WaterTemperature));
    }

    // The strike water's temperature for `water` litres onto the malt in the tun.
    double Strike(double rest, double water) const {
        return StrikeTemperature<X>(rest, water, in.MaltMass, in.MaltHeatCapacity,
                                    in.MaltTemperature, in.TunHeat);
    }

    heat_balance::Solids Solids() const { return {in.MaltMass, in.MaltHeatCapacity, in.TunHeat}; }

    // Where `addition` litres at `waterTemperature` take the running volume at
    // `temperatureBefore`.
    double ForwardTemperature(double temperatureBefore, double volumeBefore, double addition,
                              double waterTemperature) const {
        return RunsOnWholeMash()
                   ? quellmaro::ForwardTemperature<X>(temperatureBefore, volumeBefore, addition,
                                                      waterTemperature)
                   : StoreAsDouble(ForwardTemperatureWithMalt<X>(
                         temperatureBefore, volumeBefore, addition, Solids(), waterTemperature));
    }

    double WithGrist(double water) const {
        return AddProduct<X>(water, in.GristVolumeFactor, in.MaltMass);
    }

    double WithoutGrist(double mash) const {
        return SubtractProduct<X>(mash, in.GristVolumeFactor, in.MaltMass);
    }

    // The running volume this relation works on, for `water` poured onto the malt.
    double RunningVolume(double water) const {
        return RunsOnWholeMash() ? WithGrist(water) : water;
    }

    // The mash volume, grist included, for a running volume.
    double MashVolume(double running) const {
        return RunsOnWholeMash() ? running : WithGrist(running);
    }
};

// The additions that take the mash, `running` litres at rests[first - 1], on through
// rests[first..]: written into additions[first..], each rounded to a tenth before it is
// added. Returns the final mash volume, grist included.
template <typename X>
double PourOnward(const AdditionRelation<X>& relation, const std::vector<double>& rests,
                  std::size_t first, double running, std::vector<double>& additions) {
    double temperature = rests[first - 1];
    for (std::size_t r = first; r < rests.size(); ++r) {
        const double addition = RoundToTenth<X>(relation.Forward(rests[r], temperature, running));
        running = Add<X>(running, addition);
        temperature = rests[r];
        additions[r] = addition;
    }
    return relation.MashVolume(running);
}

} // namespace quellmaro

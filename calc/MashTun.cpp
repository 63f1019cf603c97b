/*
 * Estimates how much heat a mash tun takes from the strike's first reading, and words the refusals
 * for a heat or volume out of range. LearnedTunHeat checks the reading, then runs the one formula
 * in Learned on software or hardware extended numbers.
 */
#include "calc/MashTun.h"

#include "calc/ExtendedPrecision.h"
#include "calc/Rounding.h"

#include <cmath>

namespace quellmaro {

namespace {

template <typename X>
double Learned(const MashInputs& in, double strikeWater, double strikePour, double measured) {
    // Water at 70, 10 litres, a reading of 65 and malt at 20 give 5 × 10 / 45 ≈ 1.11; less 2 × 0.4
    // for the malt, 0.3 is left.
    const X lost =
        Divide((X{strikeWater} - measured) * strikePour, X{measured} - in.MaltTemperature);
    const double heat = RoundToTenth<X>(StoreAsDouble(lost - X{in.MaltMass} * in.MaltHeatCapacity));
    return heat > 0 ? heat : 0.0;
}

} // namespace

std::optional<std::string> TunHeatRefusal(double heat) {
    // The test is negated as a whole so that NaN, which fails every comparison, is refused too.
    if (!(heat >= 0 && std::isfinite(heat))) {
        return "Заторник не может забрать меньше нуля тепла: укажите 0 л воды или больше.";
    }
    return std::nullopt;
}

std::optional<std::string> TunVolumeRefusal(double volume) {
    if (!(volume > 0 && std::isfinite(volume))) {
        return "Объем заторника должен быть больше нуля.";
    }
    return std::nullopt;
}

std::optional<double> LearnedTunHeat(const MashInputs& inputs, double strikeWater,
                                     double strikePour, double measured, ExtendedPath path) {
    // The strict bounds also keep the divisor in Learned above zero.
    if (!(inputs.MaltTemperature < measured && measured < strikeWater)) {
        return std::nullopt;
    }
    RequirePath(path);
    return path == ExtendedPath::Software
               ? Learned<SoftExtended>(inputs, strikeWater, strikePour, measured)
               : Learned<long double>(inputs, strikeWater, strikePour, measured);
}

} // namespace quellmaro

#pragma once

#include "calc/ExtendedPrecision.h"

namespace quellmaro {

// The heat balances of step infusion. Each is evaluated in extended precision X in the
// order written and stored as a double; a zero divisor raises FloatDivisionByZeroError
// (InvalidFloatOperationError when the dividend is zero too), a result beyond the
// double range FloatOverflowError.

// The strike formula solved for the rest: where strike water of `volume` at
// `strikeTemperature` brings the malt and the tun, both at `maltTemperature`.
template <typename X = Extended>
double StrikeRestTemperature(double strikeTemperature, double volume, double maltMass,
                             double heatCapacity, double maltTemperature, double tunHeat) {
    const X v = volume;
    const X mc = X{maltMass} * heatCapacity + tunHeat;
    return StoreAsDouble(Divide<X>(X{strikeTemperature} * v + mc * maltTemperature, v + mc));
}

// Water at `waterTemperature` to stir into `volume` litres of mash at `mashTemperature`
// to reach `restTemperature`.
template <typename X = Extended>
double ForwardAddition(double restTemperature, double mashTemperature, double volume,
                       double waterTemperature) {
    const X t = mashTemperature;
    return StoreAsDouble(Divide((restTemperature - t) * volume, waterTemperature - t));
}

// The same relation solved for the temperature `addition` litres bring the mash to.
template <typename X = Extended>
double ForwardTemperature(double mashTemperature, double volume, double addition,
                          double waterTemperature) {
    const X t = mashTemperature;
    return StoreAsDouble(X{Divide<X>(X{addition} * (waterTemperature - t), X{volume})} + t);
}

// The same addition solved from the volume after it: `volumeAfter` litres at
// `temperatureAfter`, reached from the rest at `restBefore`.
template <typename X = Extended>
double BackwardAddition(double restBefore, double temperatureAfter, double volumeAfter,
                        double waterTemperature) {
    const X t = temperatureAfter;
    const X rest = restBefore;
    return StoreAsDouble(Divide((t - rest) * volumeAfter, (waterTemperature - X{2} * rest) + t));
}

// The strike, and the additions of the full heat balance, where the mash is `water` litres
// of water, malt of `maltMass` kg whose relative heat capacity `heatCapacity` counts as water
// too, and the tun, whose heat `tunHeat` counts as litres of water warming with the mash.
// They give their value in X, not yet stored, so that they hold in exact arithmetic as well
// and show every extended bit; the calculation stores it as a double.
namespace heat_balance {

// What warms with the mash: the malt's and the tun's share of it, as litres of water.
struct Solids {
    double maltMass = 0;
    double heatCapacity = 0;
    double tunHeat = 0;
};

// ((to - from) * (water + (maltMass * heatCapacity + tunHeat))) / (waterTemperature - base):
// the water that takes the mash from `from` to `to`. `base` is `to` when `water` is what the
// mash held before the addition, and `from` when it is what it holds after, addition
// included.
template <typename X>
X Addition(double from, double to, double water, const Solids& solids, double waterTemperature,
           double base) {
    const X m = solids.maltMass;
    return Divide((X{to} - from) * (X{water} + (m * solids.heatCapacity + solids.tunHeat)),
                  X{waterTemperature} - base);
}

// ((T1 × W + (T1 × M) × c + T1 × E) − ((M × c) × Tm + E × Tm)) / W: the temperature of strike
// water of `volume` that brings the malt and the tun, both at `maltTemperature`, to the first
// rest.
template <typename X>
X Strike(double restTemperature, double volume, const Solids& solids, double maltTemperature) {
    const X t = restTemperature;
    const X v = volume;
    const X m = solids.maltMass;
    const X c = solids.heatCapacity;
    const X e = solids.tunHeat;
    return Divide(
        ((t * v + (t * m) * c) + t * e) - ((m * c) * maltTemperature + e * maltTemperature), v);
}

} // namespace heat_balance

// Temperature of strike water of `volume` that brings malt of `maltMass` kg, relative heat
// capacity `heatCapacity`, at `maltTemperature`, to the first rest `restTemperature`, in a
// tun whose heat `tunHeat` counts as litres of water at the malt's temperature.
template <typename X = Extended>
double StrikeTemperature(double restTemperature, double volume, double maltMass,
                         double heatCapacity, double maltTemperature, double tunHeat) {
    return StoreAsDouble(heat_balance::Strike<X>(
        restTemperature, volume, {maltMass, heatCapacity, tunHeat}, maltTemperature));
}

// Water at `waterTemperature` to stir into `water` litres of mash water, the malt and the tun,
// all at `mashTemperature`, to reach `restTemperature`.
template <typename X = Extended>
X ForwardAdditionWithMalt(double restTemperature, double mashTemperature, double water,
                          const heat_balance::Solids& solids, double waterTemperature) {
    return heat_balance::Addition<X>(mashTemperature, restTemperature, water, solids,
                                     waterTemperature, restTemperature);
}

// The same addition solved from the water after it: `waterAfter` litres with the malt and the
// tun at `temperatureAfter`, reached from the rest at `restBefore`.
template <typename X = Extended>
X BackwardAdditionWithMalt(double restBefore, double temperatureAfter, double waterAfter,
                           const heat_balance::Solids& solids, double waterTemperature) {
    return heat_balance::Addition<X>(restBefore, temperatureAfter, waterAfter, solids,
                                     waterTemperature, restBefore);
}

// The heat balance solved for the temperature `addition` litres at `waterTemperature` bring
// `water` litres of mash water, the malt and the tun, all at `mashTemperature`, to.
template <typename X = Extended>
X ForwardTemperatureWithMalt(double mashTemperature, double water, double addition,
                             const heat_balance::Solids& solids, double waterTemperature) {
    const X held = X{water} + (X{solids.maltMass} * solids.heatCapacity + solids.tunHeat);
    return Divide<X>(X{addition} * waterTemperature + held * mashTemperature, held + addition);
}

// a - b and a + b, rounded once more to a double as every stored quantity is.
template <typename X = Extended> double Subtract(double a, double b) {
    return StoreAsDouble(X{a} - b);
}

template <typename X = Extended> double Add(double a, double b) {
    return StoreAsDouble(X{a} + b);
}

// a - b * c and a + b * c.
template <typename X = Extended> double SubtractProduct(double a, double b, double c) {
    return StoreAsDouble(X{a} - X{b} * c);
}

template <typename X = Extended> double AddProduct(double a, double b, double c) {
    return StoreAsDouble(X{b} * c + a);
}

} // namespace quellmaro

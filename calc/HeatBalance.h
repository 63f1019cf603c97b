#pragma once

#include "calc/ExtendedPrecision.h"

namespace quellmaro {

// The heat balances of step infusion. Each is evaluated in extended precision X in the
// order written and stored as a double; a zero divisor raises FloatDivisionByZeroError
// (InvalidFloatOperationError when the dividend is zero too), a result beyond the
// double range FloatOverflowError.

// Temperature of strike water of `volume` that brings malt of `maltMass` kg, relative heat
// capacity `heatCapacity`, at `maltTemperature`, to the first rest `restTemperature`.
template <typename X = Extended>
double StrikeTemperature(double restTemperature, double volume, double maltMass,
                         double heatCapacity, double maltTemperature) {
    const X t = restTemperature;
    const X v = volume;
    const X m = maltMass;
    const X c = heatCapacity;
    return StoreAsDouble(Divide((t * v + (t * m) * c) - (m * c) * maltTemperature, v));
}

// The strike formula solved for the rest: where strike water of `volume` at
// `strikeTemperature` brings the malt.
template <typename X = Extended>
double StrikeRestTemperature(double strikeTemperature, double volume, double maltMass,
                             double heatCapacity, double maltTemperature) {
    const X v = volume;
    const X mc = X{maltMass} * heatCapacity;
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

// The additions of the full heat balance, where the mash is `water` litres of water and
// malt of `maltMass` kg whose relative heat capacity `heatCapacity` counts as water too.
// They give their value in X, not yet stored, so that they hold in exact arithmetic as
// well; the calculation stores it as a double.
namespace heat_balance {

// ((to - from) * (water + maltMass * heatCapacity)) / (waterTemperature - base): the water
// that takes the mash from `from` to `to`. `base` is `to` when `water` is what the mash
// held before the addition, and `from` when it is what it holds after, addition included.
template <typename X>
X Addition(double from, double to, double water, double maltMass, double heatCapacity,
           double waterTemperature, double base) {
    const X m = maltMass;
    return Divide((X{to} - from) * (X{water} + m * heatCapacity), X{waterTemperature} - base);
}

} // namespace heat_balance

// Water at `waterTemperature` to stir into `water` litres of mash water and the malt, all at
// `mashTemperature`, to reach `restTemperature`.
template <typename X = Extended>
X ForwardAdditionWithMalt(double restTemperature, double mashTemperature, double water,
                          double maltMass, double heatCapacity, double waterTemperature) {
    return heat_balance::Addition<X>(mashTemperature, restTemperature, water, maltMass,
                                     heatCapacity, waterTemperature, restTemperature);
}

// The same addition solved from the water after it: `waterAfter` litres with the malt at
// `temperatureAfter`, reached from the rest at `restBefore`.
template <typename X = Extended>
X BackwardAdditionWithMalt(double restBefore, double temperatureAfter, double waterAfter,
                           double maltMass, double heatCapacity, double waterTemperature) {
    return heat_balance::Addition<X>(restBefore, temperatureAfter, waterAfter, maltMass,
                                     heatCapacity, waterTemperature, restBefore);
}

// The heat balance solved for the temperature `addition` litres at `waterTemperature` bring
// `water` litres of mash water and the malt, all at `mashTemperature`, to.
template <typename X = Extended>
X ForwardTemperatureWithMalt(double mashTemperature, double water, double addition, double maltMass,
                             double heatCapacity, double waterTemperature) {
    const X held = X{water} + X{maltMass} * heatCapacity;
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

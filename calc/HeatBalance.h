#pragma once

namespace quellmaro {

// The heat balances of step infusion. Each is evaluated in extended precision in the
// order written and stored as a double; a zero divisor raises FloatDivisionByZeroError
// (InvalidFloatOperationError when the dividend is zero too), a result beyond the
// double range FloatOverflowError.

// Temperature of strike water of `volume` that brings malt of `maltMass` kg, relative heat
// capacity `heatCapacity`, at `maltTemperature`, to the first rest `restTemperature`.
double StrikeTemperature(double restTemperature, double volume, double maltMass,
                         double heatCapacity, double maltTemperature);

// Water at `waterTemperature` to stir into `volume` litres of mash at `mashTemperature`
// to reach `restTemperature`.
double ForwardAddition(double restTemperature, double mashTemperature, double volume,
                       double waterTemperature);

// The same addition solved from the volume after it: `volumeAfter` litres at
// `temperatureAfter`, reached from the rest at `restBefore`.
double BackwardAddition(double restBefore, double temperatureAfter, double volumeAfter,
                        double waterTemperature);

// a - b and a + b, rounded once more to a double as every stored quantity is.
double Subtract(double a, double b);
double Add(double a, double b);
// a - b * c and a + b * c.
double SubtractProduct(double a, double b, double c);
double AddProduct(double a, double b, double c);

} // namespace quellmaro

/*
 * Works out the heat relations on plain doubles. Each function widens operands to Extended, so
 * intermediate results keep a 64-bit significand, and rounds to a double once, in StoreAsDouble.
 * The order of operations can decide the last bits, so an algebraically equal rearrangement may
 * change a result.
 */
#include "HeatBalance.h"

#include "ExtendedPrecision.h"

namespace quellmaro {

double StrikeTemperature(double restTemperature, double volume, double maltMass,
                         double heatCapacity, double maltTemperature) {
    const Extended t = restTemperature;
    const Extended v = volume;
    const Extended m = maltMass;
    const Extended c = heatCapacity;
    // For a rest at 52, volume 12, mass 6, heat capacity 0.4 and malt at 23: (624 + 124.8 - 55.2)
    // / 12 = 57.8.
    return StoreAsDouble(Divide((t * v + (t * m) * c) - (m * c) * maltTemperature, v));
}

double ForwardAddition(double restTemperature, double mashTemperature, double volume,
                       double waterTemperature) {
    const Extended t = mashTemperature;
    return StoreAsDouble(Divide((restTemperature - t) * volume, waterTemperature - t));
}

double BackwardAddition(double restBefore, double temperatureAfter, double volumeAfter,
                        double waterTemperature) {
    const Extended t = temperatureAfter;
    const Extended rest = restBefore;
    // ForwardAddition's relation with volumeAfter less the addition as its volume, solved for the
    // addition: 25 litres at 62, from a rest at 52 with water at 95, give 250 / 53, about 4.72.
    return StoreAsDouble(
        Divide((t - rest) * volumeAfter, (waterTemperature - Extended{2} * rest) + t));
}

double Subtract(double a, double b) {
    return StoreAsDouble(Extended{a} - b);
}

double Add(double a, double b) {
    return StoreAsDouble(Extended{a} + b);
}

double SubtractProduct(double a, double b, double c) {
    return StoreAsDouble(Extended{a} - Extended{b} * c);
}

double AddProduct(double a, double b, double c) {
    return StoreAsDouble(Extended{b} * c + a);
}

} // namespace quellmaro

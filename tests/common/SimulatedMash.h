#pragma once

// A mash in a tun, mixed by the heat balance, for brewers who follow the brew day: the malt
// and its water at one temperature, each pour at its own, the tun's heat counted as litres
// of water at the mash temperature, and a thermometer that reads to a tenth.
#include <cmath>

namespace quellmaro::testing_support {

class SimulatedMash {
public:
    // `tunHeat`: the tun's heat capacity in litres of water (none by default).
    SimulatedMash(double maltMass, double maltHeatCapacity, double maltTemperature,
                  double tunHeat = 0)
        : held_(maltMass * maltHeatCapacity + tunHeat), temperature_(maltTemperature) {}

    // `litres` at `water` degrees stirred in, then `loss` degrees lost to the air.
    void Pour(double litres, double water, double loss = 0) {
        const double after = held_ + litres;
        temperature_ = (held_ * temperature_ + litres * water) / after - loss;
        held_ = after;
        water_ += litres;
    }
    // A rest let cool to `rest` from above.
    void CoolTo(double rest) { temperature_ = std::fmin(temperature_, rest); }

    double Temperature() const { return temperature_; }
    double Reading() const { return std::round(temperature_ * 10) / 10; }
    double Water() const { return water_; }
    // How far a tenth of a litre at `water` degrees moves the mash now.
    double TenthOfALitre(double water) const {
        return 0.1 * (water - temperature_) / (held_ + 0.1);
    }

private:
    double held_;        // litres of water the mash holds heat as: water, malt and tun
    double temperature_; // of all of it
    double water_ = 0;
};

} // namespace quellmaro::testing_support

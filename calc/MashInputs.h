#pragma once

#include <cstdint>
#include <optional>

namespace quellmaro {

// The eight quantities of one mash, read from the window at the moment of calculation, and
// the mash tun where the brewer gave it. Masses in kg, volumes in litres, temperatures all
// on one scale.
struct MashInputs {
    double MaltMass = 0;
    double MaltHeatCapacity = 0; // relative to water
    double MaltTemperature = 0;
    double FinalMashTemperature = 0;
    double MashVolume = 0;
    double FirstAdditionVolume = 0;
    double WaterTemperature = 0;  // of every addition after the first
    double GristVolumeFactor = 0; // litres the grist adds per kg of malt
    // The heat the tun takes as litres of water warming with the mash, from the malt's
    // temperature; 0 for a tun that takes none.
    double TunHeat = 0;
    std::optional<double> TunVolume = std::nullopt; // what the tun holds; none: any mash fits

    bool operator==(const MashInputs&) const = default;
};

// The values a new window starts with.
inline constexpr MashInputs kDefaultMashInputs{.MaltMass = 6,
                                               .MaltHeatCapacity = 0.4,
                                               .MaltTemperature = 23,
                                               .FinalMashTemperature = 78,
                                               .MashVolume = 25,
                                               .FirstAdditionVolume = 12,
                                               .WaterTemperature = 95,
                                               .GristVolumeFactor = 0.7};

// Which volume is given and drives the calculation.
enum class CalculationMode : std::uint8_t {
    ByFinalVolume = 1,   // the final mash volume is given; work backwards
    ByFirstAddition = 2, // the strike water volume is given; work forwards
};

// Which relation gives the water of an addition after the strike. Given is the program's
// own, which brewers have long worked with; HeatBalance mixes the mash's water and the
// malt's heat capacity with the added water to the new rest.
enum class HeatModel : std::uint8_t { Given, HeatBalance };

} // namespace quellmaro

#pragma once

#include "calc/CardWords.h"
#include "calc/MashInputs.h"

#include <optional>
#include <string>
#include <vector>

namespace quellmaro {

// The brew card as plain text: the inputs, the mode and the heat model, a line for each
// rest with its warnings indented under it, the final volume and the water to heat. Every
// number is a text already written, with the user's decimal separator.
struct CardText {
    struct Water {
        std::string volume;
        std::string temperature;
    };
    // The strike water, and the later additions together where there are any.
    struct WaterToHeat {
        Water strike;
        std::optional<Water> later;
    };
    struct Rest {
        std::string temperature;
        std::optional<Water> water;         // to add to reach it; none before a calculation
        std::vector<std::string> warnings;  // why it cannot work as calculated
        std::optional<std::string> brewDay; // what the brew day recorded or re-planned there
    };

    PerInput<std::string> inputs;
    std::optional<std::string> tunHeat;   // litres of water the tun's heat is worth
    std::optional<std::string> tunVolume; // litres it holds
    std::optional<CalculationMode> mode;
    HeatModel model = HeatModel::Given;
    std::vector<Rest> rests;
    std::optional<std::string> finalVolume;
    std::optional<std::string> newFinalVolume; // where the brew day re-planned it
    std::optional<WaterToHeat> waterToHeat;
};

// The card's lines, each ended by "\n": the inputs given, in their order, the tun's heat and
// volume where given, the mode, the
// heat model's line under the heat balance alone (a card without it is of the given
// relation), then a blank line if there was any of them, the rests, each with its brew-day
// line and its warnings indented under it, and the final volume, the new one and the water
// to heat if given.
std::string WriteCard(const CardText& card);

} // namespace quellmaro

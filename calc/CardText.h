#pragma once

#include "calc/CardWords.h"
#include "calc/MashInputs.h"

#include <optional>
#include <string>
#include <vector>

namespace quellmaro {

// The brew card as plain text: the inputs, the mode, a line for each rest with its
// warnings indented under it, and the final volume. Every number is a text already
// written, with the user's decimal separator.
struct CardText {
    struct Water {
        std::string volume;
        std::string temperature;
    };
    struct Rest {
        std::string temperature;
        std::optional<Water> water;        // to add to reach it; none before a calculation
        std::vector<std::string> warnings; // why it cannot work as calculated
    };

    PerInput<std::string> inputs;
    std::optional<CalculationMode> mode;
    std::vector<Rest> rests;
    std::optional<std::string> finalVolume;
};

// The card's lines, each ended by "\n": the inputs given, in their order, and the mode,
// then a blank line if there was any of them, the rests, and the final volume if given.
std::string WriteCard(const CardText& card);

} // namespace quellmaro

#pragma once

#include "calc/ExtendedPaths.h"
#include "calc/MashInputs.h"

#include <optional>
#include <string>

namespace quellmaro {

// The mash tun as the brewer gave it, or a card carried it: the heat it takes, as litres of
// water warming with the mash, and the volume it holds. Either may be left out: a tun of no
// heat takes none, one of no volume holds any mash.
struct MashTun {
    std::optional<double> heat;
    std::optional<double> volume;

    bool operator==(const MashTun&) const = default;
};

// A heat or a volume no tun can have, in words; none when it can be the tun's. A heat is 0
// or more, a volume more than 0, both numbers.
std::optional<std::string> TunHeatRefusal(double heat);
std::optional<std::string> TunVolumeRefusal(double volume);

// What the strike's first reading tells of the tun: `measured` after `strikePour` litres at
// `strikeWater` went onto the malt of `inputs` in it. As litres of water,
// E = ((S − m) × W1) / (m − Tm) − M × c, worked in extended precision, rounded to a tenth as
// the pours are, and 0 where the mash lost less heat than the malt alone takes. None unless
// the reading lies between the malt's temperature and the strike water's: then it tells
// nothing of the tun. A result beyond the double range raises FloatOverflowError.
std::optional<double> LearnedTunHeat(const MashInputs& inputs, double strikeWater,
                                     double strikePour, double measured,
                                     ExtendedPath path = kBuildPath);

} // namespace quellmaro

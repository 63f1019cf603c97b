#pragma once

#include "calc/BrewDay.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quellmaro {

// What the brewer's acts at a rest make of its entry, from the rest as the brew day shows it.

// The pour typed for the rest; none: the pour of the plan in force.
BrewDayEntry WithPour(const BrewDayRest& rest, std::optional<double> poured);
// The pour's water at another temperature than the plan's; none: the plan's.
BrewDayEntry WithWater(const BrewDayRest& rest, std::optional<double> water);
// A reading typed at the rest: the first, the next after corrections went in or after the
// wait asked for, or in place of the current one (a typo mended); none clears the current
// reading.
BrewDayEntry WithReading(const BrewDayRest& rest, std::optional<double> measured);
// The correction asked for went in, then, where given, this reading.
BrewDayEntry WithCorrectionPoured(const BrewDayRest& rest,
                                  std::optional<double> thenRead = std::nullopt);

// A reading typed where a correction was asked and not marked poured, after a reading or a
// pour that no reading followed: whether it went in ("Долили 0,7 л?"). None where there is
// nothing to ask.
std::optional<std::string> CorrectionQuestion(const BrewDayRest& rest, char32_t separator);
// A pour far from the pour in force, likely a slipped comma: asked before it is recorded
// ("Залито 45 л, а по плану 4,5 л?"). None where the pour is believable.
std::optional<std::string> PourQuestion(const BrewDayRest& rest, double poured,
                                        double plannedFinalVolume, char32_t separator);
// A pour at rest `rest` of `day` that would take the mash, grist and the corrections poured
// there included, past what the tun holds: asked before it is recorded ("Залито 12 л? Не
// поместится: затор 43,1 л, заторник 40 л."). None where it fits or no tun volume is given.
std::optional<std::string> OverflowQuestion(const BrewDay& day, std::size_t rest, double poured,
                                            const MashInputs& inputs, char32_t separator);

} // namespace quellmaro

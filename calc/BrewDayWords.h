#pragma once

#include "calc/BrewDay.h"

#include <optional>
#include <string>
#include <vector>

namespace quellmaro {

// The brew day in words, every number written with the brewer's separator and every
// volume worked out for it rounded to a tenth, as the plan's pours are. The view, the card,
// the sheet and the screen reader all say it this way.
struct BrewDayWords {
    // Per rest: what the mash needs there now ("долить еще 0,7 л воды 95 °C"), empty where
    // nothing.
    std::vector<std::string> advice;
    // Per rest: the view's "Теперь": the advice, after the corrections that went in there
    // ("долито 0,7 л; долить еще 0,2 л воды 95 °C", "долито 0,7 л, ждем замер"), or the pour
    // a re-plan worked out for it ("долить 5,2 л").
    std::vector<std::string> now;
    // Per rest: the card's and the sheet's line under it, what was recorded there with its
    // advice, or its pour worked out anew; empty where there is nothing to say.
    std::vector<std::string> underRests;
    // Per rest, for a log's columns: what went in for it and what it read, where anything
    // was recorded there; empty elsewhere.
    std::vector<std::string> poured;
    std::vector<std::string> measured;
    // "Все идет по плану.", "Затор ушел от плана у паузы 52 °C." or why no new plan.
    std::string state;
    // What a screen reader says as it comes: the advice at the last rest read, with its rest.
    std::string said;
    // The final volume of the plan in force, the number alone, once the plan was left.
    std::optional<std::string> newFinalVolume;
};

BrewDayWords WordsOf(const BrewDay& brewDay, char32_t separator);

// A volume the brew day worked out, as it shows it.
std::string BrewDayVolume(double volume, char32_t separator);

} // namespace quellmaro

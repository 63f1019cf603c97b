#pragma once

#include "calc/BrewDay.h"
#include "calc/MashInputs.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quellmaro {

// The brew day in words, every number written with the brewer's separator and every
// volume worked out for it rounded to a tenth, as the plan's pours are. The view, the card,
// the sheet and the screen reader all say it this way, and none of them asks for a volume
// below zero.
struct BrewDayWords {
    // Per rest: what the mash needs there now ("долить еще 0,7 л воды 95 °C"), empty where
    // nothing.
    std::vector<std::string> advice;
    // Per rest: the view's "Теперь": the advice, after the corrections that went in there
    // ("долито 0,7 л; долить еще 0,2 л воды 95 °C", "долито 0,7 л, ждем замер"), after the
    // temperature a pour brought with no reading yet ("по расчету 61,4 °C: долить еще 0,9 л
    // воды 95 °C"), or the pour a re-plan worked out for it ("долить 5,2 л").
    std::vector<std::string> now;
    // Per rest: the card's and the sheet's line under it, what was recorded there with its
    // advice, or its pour worked out anew; empty where there is nothing to say.
    std::vector<std::string> underRests;
    // Per rest, for a log's columns: what went in for it and its last reading, where
    // anything was recorded there; empty elsewhere.
    std::vector<std::string> poured;
    std::vector<std::string> measured;
    // What to do now, at the rest the brewer is at: "Залить: 12,5 л воды 49,8 °C" before the
    // strike, then "Пауза 63 °C: долить 5 л воды 95 °C", ...; "Все паузы пройдены." once done.
    std::string headline;
    // "Все идет по плану.", "Затор ушел от плана у паузы 52 °C.", "Все паузы пройдены." or
    // why no new plan.
    std::string state;
    // The final volume as the view shows it, beside the planned one once the plan was left
    // ("Конечный V: 40 л (по плану 38,3 л)").
    std::string finalVolume;
    // What a screen reader says as it comes: what the mash needs at the rest whose entry was
    // just recorded, with its rest; with none given, at the last rest read.
    std::string said;
    // The final volume of the plan in force, the number alone, once the plan was left.
    std::optional<std::string> newFinalVolume;
    // What the strike's reading told of the tun, once it told anything (LearnedTunWords).
    std::optional<std::string> tun;
};

BrewDayWords WordsOf(const BrewDay& brewDay, CalculationMode mode, char32_t separator,
                     std::optional<std::size_t> justRecorded = std::nullopt);

// Every kind of "Теперь" filled with the widest numbers: the texts its column holds on one
// line.
std::vector<std::string> LongestAdvice(char32_t separator);

// A volume the brew day worked out, as it shows it.
std::string BrewDayVolume(double volume, char32_t separator);
// A correction that went in: "долито 0,7 л".
std::string ToppedUpWords(double volume, char32_t separator);

} // namespace quellmaro

#include "calc/BrewDayRecord.h"

#include "calc/BrewDayWords.h"
#include "calc/NumberText.h"

namespace quellmaro {

namespace {

// A pour this many times the pour in force, or this fraction of it, is more likely a
// slipped comma than water.
constexpr double kSlipFactor = 5;

// Once anything is recorded after the pour, the pour in force is what went in: a later
// change at an earlier rest moves only the rests still to come.
void FixPour(const BrewDayRest& rest, BrewDayEntry& entry) {
    if (!entry.poured) {
        entry.poured = rest.pourInForce;
    }
}

} // namespace

BrewDayEntry WithPour(const BrewDayRest& rest, std::optional<double> poured) {
    BrewDayEntry entry = rest.entry;
    entry.poured = poured;
    if (!entry.readings.empty() || entry.toppedUpSince != 0) {
        FixPour(rest, entry);
    }
    return entry;
}

BrewDayEntry WithWater(const BrewDayRest& rest, std::optional<double> water) {
    BrewDayEntry entry = rest.entry;
    entry.water = water;
    return entry;
}

BrewDayEntry WithReading(const BrewDayRest& rest, std::optional<double> measured) {
    BrewDayEntry entry = rest.entry;
    if (!measured) {
        // The corrections that went in before the reading cleared still await one.
        if (entry.toppedUpSince == 0 && !entry.readings.empty()) {
            entry.toppedUpSince = entry.readings.back().toppedUpBefore;
            entry.readings.pop_back();
        }
        return entry;
    }
    FixPour(rest, entry);
    if (entry.toppedUpSince != 0 || entry.readings.empty()) {
        entry.readings.push_back({entry.toppedUpSince, *measured});
        entry.toppedUpSince = 0;
    } else {
        entry.readings.back().measured = *measured;
    }
    return entry;
}

BrewDayEntry WithCorrectionPoured(const BrewDayRest& rest, std::optional<double> thenRead) {
    BrewDayEntry entry = rest.entry;
    if (rest.advice.kind == Advice::Kind::TopUp) {
        FixPour(rest, entry);
        entry.toppedUpSince += rest.advice.volume;
    }
    if (!thenRead) {
        return entry;
    }
    BrewDayRest poured = rest;
    poured.entry = entry;
    return WithReading(poured, thenRead);
}

std::optional<std::string> CorrectionQuestion(const BrewDayRest& rest, char32_t separator) {
    if (rest.advice.kind != Advice::Kind::TopUp || !rest.entry.Measured()) {
        return std::nullopt;
    }
    return "Долили " + BrewDayVolume(rest.advice.volume, separator) + " л?";
}

std::optional<std::string> PourQuestion(const BrewDayRest& rest, double poured,
                                        double plannedFinalVolume, char32_t separator) {
    const double asked = rest.pourInForce;
    const bool far =
        asked > 0 && poured > 0 && (poured >= kSlipFactor * asked || poured * kSlipFactor <= asked);
    if (!far && !(poured > plannedFinalVolume)) {
        return std::nullopt;
    }
    return "Залито " + FormatNumber(poured, separator) + " л, а по плану " +
           BrewDayVolume(asked, separator) + " л?";
}

} // namespace quellmaro

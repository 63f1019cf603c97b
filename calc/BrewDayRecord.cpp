#include "calc/BrewDayRecord.h"

#include "calc/BrewDayWords.h"
#include "calc/MashProfile.h"
#include "calc/NumberText.h"

#include <algorithm>
#include <vector>

namespace quellmaro {

namespace {

// A pour this many times the pour in force, or this fraction of it, is more likely a
// slipped comma than water.
constexpr double kSlipFactor = 5;

// Once anything is recorded after the pour, the pour in force is what went in: a later
// change at an earlier rest moves only the rests still to come. Where the plan in force asked
// for less than none, none went in.
void FixPour(const BrewDayRest& rest, BrewDayEntry& entry) {
    if (!entry.poured) {
        entry.poured = std::max(0.0, rest.pourInForce);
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
    // After water went in, or once the mash was told to cool, a reading is the next one;
    // otherwise it mends the last.
    if (entry.toppedUpSince != 0 || entry.readings.empty() ||
        rest.advice.kind == Advice::Kind::Wait) {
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
    // The correction follows a reading, or a pour the model put short of the rest.
    if (rest.advice.kind != Advice::Kind::TopUp || !(rest.entry.Measured() || rest.predicted)) {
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

std::optional<std::string> OverflowQuestion(const BrewDay& day, std::size_t rest, double poured,
                                            const MashInputs& inputs, char32_t separator) {
    const std::vector<PauseRow>& followed = day.FollowedLines();
    if (!inputs.TunVolume || rest >= followed.size() || rest >= day.Rests().size()) {
        return std::nullopt;
    }
    std::vector<PauseRow> lines(followed.begin(),
                                followed.begin() + static_cast<std::ptrdiff_t>(rest) + 1);
    lines.back().VD = poured + day.Rests()[rest].entry.ToppedUp();
    const std::vector<MashState> mash = MashProfile(lines, inputs);
    if (mash.empty() || !(mash.back().volume > *inputs.TunVolume)) {
        return std::nullopt;
    }
    return "Залито " + FormatNumber(poured, separator) + " л? Не поместится: затор " +
           FormatNumber(mash.back().volume, separator) + " л, заторник " +
           FormatNumber(*inputs.TunVolume, separator) + " л.";
}

} // namespace quellmaro

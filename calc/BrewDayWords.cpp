/*
 * Puts a followed brew day into Russian text: the advice and the log of each rest, the headline,
 * the state of the plan and its final volume. WordsOf goes over the rests once and fills lists
 * that run in step with them; the headline and the `said` text are then picked out of those lists,
 * so that pass has to come first. Writer formats the numbers, while the fixed wording comes mostly
 * from line shapes whose gaps are filled in order. Nothing here changes the brew day.
 */
#include "calc/BrewDayWords.h"

#include "calc/CardWords.h"
#include "calc/LineShape.h"
#include "calc/NumberText.h"
#include "calc/Rounding.h"

#include <algorithm>

namespace quellmaro {

namespace {

constexpr std::string_view kAwaitReading = "ждем замер";
constexpr std::string_view kDone = "Все паузы пройдены.";

// None has no wording, so it gives no correction. Writer::Advice turns that into an empty string,
// which the callers test to leave the advice out along with its punctuation.
std::optional<Correction> CorrectionOf(Advice::Kind kind) {
    switch (kind) {
    case Advice::Kind::TopUp:
        return Correction::TopUp;
    case Advice::Kind::Wait:
        return Correction::Wait;
    case Advice::Kind::CannotWarm:
        return Correction::CannotWarm;
    case Advice::Kind::CannotWork:
        return Correction::CannotWork;
    case Advice::Kind::None:
        break;
    }
    return std::nullopt;
}

// The steps of an entry after its pour, in the order they came.
std::vector<LoggedStep> StepsOf(const BrewDayRest& rest) {
    // Writer::Recorded fills the line built from these steps, so both must walk the entry in the
    // same order and skip the same zero corrections: one text for the pour, then one for each
    // step. A reading of 50, a correction of 0.7 and a reading of 52 give Measured, ToppedUp,
    // Measured here, and four texts there.
    std::vector<LoggedStep> steps;
    if (rest.predicted) {
        steps.push_back(LoggedStep::Predicted);
    }
    for (const BrewDayReading& reading : rest.entry.readings) {
        if (reading.toppedUpBefore != 0) {
            steps.push_back(LoggedStep::ToppedUp);
        }
        steps.push_back(LoggedStep::Measured);
    }
    if (rest.entry.toppedUpSince != 0) {
        steps.push_back(LoggedStep::ToppedUp);
    }
    return steps;
}

// The pour a re-plan gives a rest not reached yet: "долить " 5,2 " л".
LineShape PourVolumeLine() {
    return {"долить ", " л"};
}

// Formats for one brew day with one decimal separator. Readings, rests and water temperatures go
// through Number as they are; volumes and temperatures that were worked out are rounded to the
// tenth first, through Volume and Temperature.
class Writer {
public:
    Writer(const BrewDay& brewDay, char32_t separator)
        : separator_(separator), water_(brewDay.WaterTemperature()) {}

    std::string Number(double value) const { return FormatNumber(value, separator_); }
    std::string Volume(double value) const { return BrewDayVolume(value, separator_); }
    std::string Rest(const BrewDayRest& rest) const { return Number(rest.rest) + " °C"; }

    std::string Advice(const BrewDayRest& rest) const {
        const auto correction = CorrectionOf(rest.advice.kind);
        if (!correction) {
            return {};
        }
        const LineShape shape = CorrectionLine(*correction);
        // The values must come in the order of the gaps in each shape, for a top-up the volume
        // before the temperature. LongestAdvice fills the same shapes with as many values, so a
        // gap added to one has to be filled in both places.
        switch (*correction) {
        case Correction::TopUp:
            return FillLine(shape, {Volume(rest.advice.volume), Number(water_)});
        case Correction::Wait:
            return FillLine(shape, {Number(rest.rest)});
        case Correction::CannotWarm:
            return FillLine(shape, {Number(water_), Number(rest.rest)});
        case Correction::CannotWork:
            return FillLine(shape, {});
        }
        return {};
    }

    // The pour of the plan in force, or that the plan cannot work where it is no water or
    // less.
    std::string Pour(const BrewDayRest& rest) const {
        if (NoWater(rest.pourInForce)) {
            return FillLine(CorrectionLine(Correction::CannotWork), {});
        }
        return FillLine(PourLine(), {Volume(rest.pourInForce), Number(rest.waterTemperature)});
    }

    // WordsOf asks for this only at a rest with nothing recorded, so the pour in force is still a
    // request there and not water that went in.
    std::string Replanned(const BrewDayRest& rest) const {
        if (NoWater(rest.pourInForce)) {
            return FillLine(ReplannedCannotWorkLine(), {});
        }
        return FillLine(ReplannedLine(), {Volume(rest.pourInForce), Number(rest.waterTemperature)});
    }

    // What was recorded at the rest, in order, and what the mash needs after it.
    std::string Recorded(const BrewDayRest& rest, const std::string& advice) const {
        const BrewDayEntry& entry = rest.entry;
        std::vector<std::string> texts{Poured(rest)};
        if (rest.predicted) {
            texts.push_back(Temperature(*rest.predicted));
        }
        for (const BrewDayReading& reading : entry.readings) {
            if (reading.toppedUpBefore != 0) {
                texts.push_back(Volume(reading.toppedUpBefore));
            }
            texts.push_back(Number(reading.measured));
        }
        if (entry.toppedUpSince != 0) {
            texts.push_back(Volume(entry.toppedUpSince));
        }
        const std::string line = FillLine(BrewDayLine(StepsOf(rest), std::nullopt), texts);
        return advice.empty() ? line : line + ": " + advice;
    }

    // The pour as the brewer typed it, or the plan's, rounded as the plan's pours are.
    std::string Poured(const BrewDayRest& rest) const {
        // An entry may hold something and still no pour, for example when only the water's
        // temperature was changed; the pour in force stands in for it then.
        return rest.entry.poured ? Number(*rest.entry.poured) : Volume(rest.pourInForce);
    }

    // A temperature worked out, to the tenth a thermometer reads.
    std::string Temperature(double value) const { return Number(RoundToTenth(value)); }

    std::string Predicted(double temperature) const {
        return FillLine(PredictedLine(), {Temperature(temperature)});
    }

    // "Пауза 52 °C: " and what to do there.
    std::string AtRest(const BrewDayRest& rest, const std::string& what) const {
        return "Пауза " + Rest(rest) + ": " + what;
    }

    std::string ToppedUp(double volume) const { return ToppedUpWords(volume, separator_); }

    static bool NoWater(double volume) { return RoundToTenth(volume) < 0; }

private:
    char32_t separator_;
    double water_;
};

// What the view says under "Теперь" for a rest.
std::string NowOf(const Writer& writer, const BrewDayRest& rest, const std::string& advice) {
    const BrewDayEntry& entry = rest.entry;
    // The mark is written only when advice follows it, so a rest that needs nothing does not end
    // in a loose "; " or ": ".
    const auto then = [&advice](const std::string& first, std::string_view mark) {
        return advice.empty() ? first : first + std::string(mark) + advice;
    };
    // This case has to come first: once water went in after the last reading, that reading no
    // longer tells where the mash stands, so neither the advice nor a prediction is shown until
    // the next one.
    if (entry.toppedUpSince != 0) {
        return writer.ToppedUp(entry.toppedUpSince) + ", " + std::string(kAwaitReading);
    }
    // The correction just before the last reading is named ahead of the advice, so after 0.7 l and
    // a reading still below the rest the text gives the 0.7 l first and then what is asked next.
    if (entry.Measured() && entry.readings.back().toppedUpBefore != 0) {
        return then(writer.ToppedUp(entry.readings.back().toppedUpBefore), "; ");
    }
    if (rest.predicted) {
        return then(writer.Predicted(*rest.predicted), ": ");
    }
    if (!advice.empty()) {
        return advice;
    }
    // A rest not reached yet: its pour where a re-plan changed it.
    if (entry == BrewDayEntry{} && rest.replanned) {
        return Writer::NoWater(rest.pourInForce)
                   ? writer.Pour(rest)
                   : FillLine(PourVolumeLine(), {writer.Volume(rest.pourInForce)});
    }
    // Empty means there is nothing to say, either because the rest is untouched and still on its
    // first plan or because what was recorded there asks for nothing. HeadlineOf gives the second
    // case words of its own.
    return {};
}

// What to do at the rest the brewer is at.
std::string HeadlineOf(const Writer& writer, const BrewDay& brewDay,
                       const std::vector<std::string>& now) {
    const auto next = brewDay.NextRest();
    if (!next) {
        return std::string(kDone);
    }
    const BrewDayRest& rest = brewDay.Rests()[*next];
    // Anything recorded at the rest, even only a water temperature, turns the headline from the
    // pour to make into the rest's `now` text. Where that is empty, as after a pour that matched
    // the plan and has no reading yet, it says that a reading is awaited.
    if (rest.entry != BrewDayEntry{}) {
        return writer.AtRest(rest, now[*next].empty() ? std::string(kAwaitReading) : now[*next]);
    }
    if (*next == 0 && !Writer::NoWater(rest.pourInForce)) {
        return FillLine(StrikeLine(),
                        {writer.Volume(rest.pourInForce), writer.Number(rest.waterTemperature)});
    }
    return writer.AtRest(rest, writer.Pour(rest));
}

std::string StateOf(const Writer& writer, const BrewDay& brewDay) {
    // The order of the checks is their priority: a failed re-plan hides everything below it, and a
    // finished day is reported as done even when the mash left the plan on the way.
    if (!brewDay.Error().empty()) {
        return "Новый план не рассчитать: " + brewDay.Error();
    }
    if (std::ranges::any_of(brewDay.Rests(),
                            [](const BrewDayRest& rest) { return Writer::NoWater(rest.poured); })) {
        return "План не сработает: долив не больше нуля.";
    }
    if (brewDay.Done()) {
        return std::string(kDone);
    }
    // A mash stuck below a rest left the plan there too, re-planned or not.
    std::optional<std::size_t> left = brewDay.LeftAt();
    for (std::size_t i = 0; i < brewDay.Rests().size(); ++i) {
        // The later of the two places wins. With the last re-plan at rest 1, a mash stuck at rest
        // 3 moves the answer to 3, while one stuck at rest 0 leaves it at 1. With no re-plan the
        // first stuck rest is taken, and later ones replace it.
        if (brewDay.Rests()[i].Stuck() && (!left || i > *left)) {
            left = i;
        }
    }
    if (left) {
        return "Затор ушел от плана у паузы " + writer.Rest(brewDay.Rests()[*left]) + ".";
    }
    return "Все идет по плану.";
}

// The plan worked out anew: from a reading, or to another final volume (a kettle changed at
// a rest, the tun the strike measured).
bool Replanned(const BrewDay& brewDay) {
    // The volumes are compared exactly, so a difference too small to show in tenths still counts
    // as a new plan.
    return brewDay.LeftAt() || brewDay.FinalVolume() != brewDay.PlannedFinalVolume();
}

std::string FinalVolumeOf(const Writer& writer, const BrewDay& brewDay, CalculationMode mode) {
    const double planned = brewDay.PlannedFinalVolume();
    const bool replanned = Replanned(brewDay);
    const double volume = replanned ? brewDay.FinalVolume() : planned;
    if (Writer::NoWater(volume)) {
        return CaptionLead(kFinalVolumeCaption) + "план не сработает";
    }
    // A re-planned volume is worked out and so rounded, while the first plan's is shown as it
    // stands. A plan of 40 l that now comes to 40.73 l shows 40,7 with 40 in the brackets after
    // it, given a comma as separator.
    std::string line =
        FillLine(FinalVolumeLine(), {replanned ? writer.Volume(volume) : writer.Number(volume)});
    if (!replanned || Writer::NoWater(planned)) {
        return line;
    }
    // Where the calculation started from the final volume, the old figure was an input and is
    // called given; otherwise it was a result of the plan.
    const std::string_view was = mode == CalculationMode::ByFinalVolume ? "задан" : "по плану";
    return line + " (" + std::string(was) + " " + writer.Number(planned) + " л)";
}

} // namespace

// The questions asked before recording use this too, so a volume reads the same there as in the
// advice: 0.68 becomes 0,7 in both when the separator is a comma.
std::string BrewDayVolume(double volume, char32_t separator) {
    return FormatNumber(RoundToTenth(volume), separator);
}

std::string ToppedUpWords(double volume, char32_t separator) {
    return FillLine(ToppedUpLine(), {BrewDayVolume(volume, separator)});
}

BrewDayWords WordsOf(const BrewDay& brewDay, CalculationMode mode, char32_t separator,
                     std::optional<std::size_t> justRecorded) {
    const Writer writer(brewDay, separator);
    BrewDayWords words;
    std::optional<std::size_t> lastRead;
    for (std::size_t i = 0; i < brewDay.Rests().size(); ++i) {
        const BrewDayRest& rest = brewDay.Rests()[i];
        const std::string advice = writer.Advice(rest);
        const bool recorded = rest.entry != BrewDayEntry{};
        std::string under;
        if (recorded) {
            under = writer.Recorded(rest, advice);
        } else if (rest.replanned) {
            under = writer.Replanned(rest);
        }
        // Measured() is empty once water went in after the last reading, so this keeps the last
        // rest whose reading still holds.
        if (rest.entry.Measured()) {
            lastRead = i;
        }
        const auto& readings = rest.entry.readings;
        // Each list gets one text per rest, empty where there is none, so that an index means the
        // same rest in all of them. Skipping a push would shift the texts of every rest after it.
        words.poured.push_back(recorded ? writer.Poured(rest) : std::string());
        // The last reading stays shown even after more water went in, which is why this looks at
        // the readings and not at Measured().
        words.measured.push_back(readings.empty() ? std::string()
                                                  : writer.Number(readings.back().measured));
        words.advice.push_back(advice);
        words.now.push_back(NowOf(writer, rest, advice));
        words.underRests.push_back(under);
    }
    words.headline = HeadlineOf(writer, brewDay, words.now);
    words.state = StateOf(writer, brewDay);
    words.finalVolume = FinalVolumeOf(writer, brewDay, mode);
    // Right after an entry only that rest is spoken of: if it has nothing to say, `said` is left
    // alone and does not fall back to an older reading. Without a rest just recorded, or with an
    // index past the end, the advice at the last reading that still holds is used.
    if (justRecorded && *justRecorded < words.now.size()) {
        if (!words.now[*justRecorded].empty()) {
            words.said = writer.AtRest(brewDay.Rests()[*justRecorded], words.now[*justRecorded]);
        }
    } else if (lastRead && !words.advice[*lastRead].empty()) {
        words.said = writer.AtRest(brewDay.Rests()[*lastRead], words.advice[*lastRead]);
    }
    if (Replanned(brewDay) && !Writer::NoWater(brewDay.FinalVolume())) {
        words.newFinalVolume = writer.Volume(brewDay.FinalVolume());
    }
    if (const std::optional<double> tun = brewDay.LearnedTun()) {
        words.tun = LearnedTunWords(*tun, separator);
    }
    return words;
}

// Builds sample texts without a brew day, with 888.8 for a volume and 88.8 for a temperature. The
// joins repeat those of NowOf, "; " after a correction, ", " before the awaited reading and ": "
// after a prediction, so a change of wording or punctuation there has to be made here as well.
std::vector<std::string> LongestAdvice(char32_t separator) {
    const std::string volume = FormatNumber(888.8, separator);
    const std::string temperature = FormatNumber(88.8, separator);
    const std::string topUp = FillLine(CorrectionLine(Correction::TopUp), {volume, temperature});
    const std::string wait = FillLine(CorrectionLine(Correction::Wait), {temperature});
    const std::string toppedUp = FillLine(ToppedUpLine(), {volume});
    const std::string predicted = FillLine(PredictedLine(), {temperature});
    const std::string cannotWarm =
        FillLine(CorrectionLine(Correction::CannotWarm), {temperature, temperature});
    const std::string cannotWork = FillLine(CorrectionLine(Correction::CannotWork), {});
    return {topUp,
            wait,
            cannotWarm,
            cannotWork,
            toppedUp + "; " + topUp,
            toppedUp + ", " + std::string(kAwaitReading),
            predicted + ": " + topUp,
            predicted + ": " + wait,
            predicted + ": " + cannotWarm,
            predicted + ": " + cannotWork,
            FillLine(PourVolumeLine(), {volume})};
}

} // namespace quellmaro

/*
 * Holds the wording of the brew card, the grid's columns and warnings, and the brew day, for
 * writing and for recognising the same text again. A card line with numbers in it is a LineShape,
 * a list of fixed words with one value between each neighbouring pair, which FillLine completes
 * and MatchLine tests a text against. Longer shapes are joined from shorter ones, so a changed
 * word changes everywhere it is used, on the reading side too. Looking up an unknown caption or
 * mode name gives nullopt, while an enum value with no wording throws std::invalid_argument.
 */
#include "calc/CardWords.h"

#include "calc/NumberText.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quellmaro {

namespace {

constexpr std::string_view kDegrees = " °C";
constexpr std::string_view kLitres = " л";
constexpr std::string_view kOfWater = " воды";

struct ModeWords {
    CalculationMode mode;
    std::string_view name;
};

// Searched both ways, by ModeName and by ModeNamed, so each mode needs a row and no two rows may
// share a name.
constexpr std::array<ModeWords, 2> kModeNames{{
    {CalculationMode::ByFinalVolume, "По конеч. V затора"},
    {CalculationMode::ByFirstAddition, "По V первого долива"},
}};

// The three sentences without numbers are recognised by exact comparison in IsWarningSentence, so
// rewording one means that texts with the old wording no longer match.
constexpr std::string_view kAdditionNotPositive =
    "Объем долива не больше нуля: пауза ниже предыдущей или конечный объем мал для засыпи.";
constexpr std::string_view kWaterNotHotter =
    "Вода долива не горячее паузы, которую она должна дать.";
constexpr std::string_view kWaterAboveBoiling = "Вода горячее кипятка (выше 100 °C).";

// Around the final temperature the brewer gave and the rest the mash is taken to instead.
LineShape LastRestAboveFinal() {
    // Three words leave two gaps: the brewer's final temperature comes first, then the temperature
    // of the rest.
    return {"Последняя пауза выше конечной tº затора (",
            std::string(kDegrees) + "): затор доводится до ", std::string(kDegrees) + "."};
}

// Around the mash after a rest's water and the tun's volume.
LineShape TunOverflow() {
    return {"не поместится: затор ", std::string(kLitres) + ", заторник ", std::string(kLitres)};
}

// Between the volume of water to heat and its temperature.
std::string LitresHeatedTo() {
    return std::string(kLitres) + std::string(kOfWater) + " до ";
}

// The word after a value: its unit, if it has one.
std::string UnitWord(std::string_view unit) {
    // The space belongs to the unit, so an input without one ends right after its value, with no
    // trailing blank.
    return unit.empty() ? std::string() : " " + std::string(unit);
}

} // namespace

std::optional<std::size_t> InputCaptioned(std::string_view caption) {
    const auto input = std::ranges::find(kInputWords, caption, &InputWords::caption);
    if (input == kInputWords.end()) {
        return std::nullopt;
    }
    // The distance from the start is the index that PerInput arrays use as well.
    return static_cast<std::size_t>(input - kInputWords.begin());
}

std::string_view ModeName(CalculationMode mode) {
    const auto named = std::ranges::find(kModeNames, mode, &ModeWords::mode);
    if (named == kModeNames.end()) {
        throw std::invalid_argument("no such calculation mode");
    }
    return named->name;
}

std::optional<CalculationMode> ModeNamed(std::string_view name) {
    const auto named = std::ranges::find(kModeNames, name, &ModeWords::name);
    if (named == kModeNames.end()) {
        return std::nullopt;
    }
    return named->mode;
}

std::string_view ColumnTitle(PauseField field) {
    switch (field) {
    case PauseField::TP:
        return "tº паузы";
    case PauseField::VD:
        return "V долива (л.)";
    case PauseField::TD:
        return "tº долива";
    default:
        throw std::invalid_argument("the grid has no column for this field");
    }
}

std::vector<std::string> WarningSentences(const RowWarnings& warnings,
                                          std::string_view finalTemperature, std::string_view rest,
                                          char32_t separator) {
    // A rest can earn several sentences at once; they keep this fixed order, and a rest without
    // warnings gives an empty list.
    std::vector<std::string> sentences;
    if (warnings.additionNotPositive) {
        sentences.emplace_back(kAdditionNotPositive);
    }
    if (warnings.waterNotHotter) {
        sentences.emplace_back(kWaterNotHotter);
    }
    if (warnings.waterAboveBoiling) {
        sentences.emplace_back(kWaterAboveBoiling);
    }
    if (warnings.lastRestAboveFinal) {
        sentences.push_back(FillLine(LastRestAboveFinal(), {finalTemperature, rest}));
    }
    if (const auto& overflow = warnings.tunOverflow) {
        sentences.push_back(FillLine(TunOverflow(), {FormatNumber(overflow->mash, separator),
                                                     FormatNumber(overflow->tun, separator)}));
    }
    return sentences;
}

// Must cover the same five sentences that WarningSentences can write: a new warning has to be
// added in both places.
bool IsWarningSentence(std::string_view text, const LooseNumbers& numbers) {
    return text == kAdditionNotPositive || text == kWaterNotHotter || text == kWaterAboveBoiling ||
           MatchLine(LastRestAboveFinal(), text, numbers).has_value() ||
           MatchLine(TunOverflow(), text, numbers).has_value();
}

std::string CaptionLead(std::string_view caption) {
    return std::string(caption) + ": ";
}

LineShape InputLine(const InputWords& input) {
    // An empty unit still leaves a second, empty word, so the shape keeps its one gap for the
    // value.
    return {CaptionLead(input.caption), UnitWord(input.unit)};
}

std::string ModeLine(CalculationMode mode) {
    return CaptionLead(kModeCaption) + std::string(ModeName(mode));
}

std::string HeatBalanceLine() {
    return CaptionLead(kHeatModelCaption) + std::string(kHeatBalanceName);
}

LineShape RestLine(std::size_t number) {
    return {std::to_string(number) + std::string(kRestLead), std::string(kDegrees)};
}

LineShape RestWithWaterLine(std::size_t number) {
    // The first addition goes into the dry malt; every later one tops the mash up.
    const std::string_view verb = number == 1 ? "залить" : "долить";
    return {std::to_string(number) + std::string(kRestLead),
            std::string(kDegrees) + ": " + std::string(verb) + " ",
            std::string(kLitres) + std::string(kOfWater) + " ", std::string(kDegrees)};
}

namespace {

// `first` followed by `second`, the last word of the one and the first of the other one word.
LineShape Joined(LineShape first, const LineShape& second) {
    // Both shapes need at least one word, since front() and back() are taken unchecked. Joining
    // {"долить "} with {"", " л воды ", " °C"} gives {"долить ", " л воды ", " °C"}: one word
    // fewer than the two together, and the gaps of both in order.
    first.back() += second.front();
    first.insert(first.end(), second.begin() + 1, second.end());
    return first;
}

constexpr std::string_view kCannotWork = "план не сработает: долив не больше нуля";

// Litres of water at a temperature: "" 5,2 " л воды " 95 " °C".
LineShape WaterLine() {
    return {"", std::string(kLitres) + std::string(kOfWater) + " ", std::string(kDegrees)};
}

// Each step brings its own leading comma, so steps can be chained in any number and IsBrewDayLine
// can peel them off one by one.
LineShape LoggedStepLine(LoggedStep step) {
    switch (step) {
    case LoggedStep::Predicted:
        return Joined({", "}, PredictedLine());
    case LoggedStep::ToppedUp:
        return Joined({", "}, ToppedUpLine());
    case LoggedStep::Measured:
        return {", замер ", std::string(kDegrees)};
    }
    throw std::invalid_argument("no such step");
}

} // namespace

// The number of values to fill depends on the correction: two for TopUp (volume, temperature), one
// for Wait, two for CannotWarm (water, then target) and none for CannotWork.
LineShape CorrectionLine(Correction correction) {
    switch (correction) {
    case Correction::TopUp:
        return Joined({"долить еще "}, WaterLine());
    case Correction::Wait:
        return {"подождите, пока затор остынет до ", std::string(kDegrees)};
    case Correction::CannotWarm:
        return {"вода ", std::string(kDegrees) + " не нагреет затор до ", std::string(kDegrees)};
    case Correction::CannotWork:
        return {std::string(kCannotWork)};
    }
    throw std::invalid_argument("no such correction");
}

LineShape ToppedUpLine() {
    return {"долито ", std::string(kLitres)};
}

// Values are filled in the order the steps are given, after the poured volume and before those of
// the correction. ToppedUp and Measured with a TopUp make "Залито 12 л, долито 0,7 л, замер 50 °C:
// долить еще 0,2 л воды 95 °C", filled from 12, 0,7, 50, 0,2 and 95.
LineShape BrewDayLine(const std::vector<LoggedStep>& steps, std::optional<Correction> correction) {
    LineShape line{"Залито ", std::string(kLitres)};
    for (const LoggedStep step : steps) {
        line = Joined(line, LoggedStepLine(step));
    }
    if (!correction) {
        return line;
    }
    return Joined(Joined(line, {": "}), CorrectionLine(*correction));
}

// The re-planned lines have a fixed form and are tried whole. A recorded line can have any number
// of steps, so it is read from the left: first the pour, then step after step, and at the end
// perhaps a correction.
bool IsBrewDayLine(std::string_view line, const LooseNumbers& numbers) {
    if (MatchLine(ReplannedLine(), line, numbers) ||
        MatchLine(ReplannedCannotWorkLine(), line, numbers)) {
        return true;
    }
    auto found = MatchLead(BrewDayLine({}, std::nullopt), line, numbers);
    // Every step shape starts with a comma and a word, so each match shortens what is left and the
    // loop ends.
    while (found && !found->rest.empty()) {
        std::optional<LeadMatch> next;
        for (const LoggedStep step :
             {LoggedStep::Predicted, LoggedStep::ToppedUp, LoggedStep::Measured}) {
            // The steps differ right after the comma ("по расчету", "долито", "замер"), so the
            // order they are tried in does not affect the result.
            if (!next) {
                next = MatchLead(LoggedStepLine(step), found->rest, numbers);
            }
        }
        // What is no step must be one whole correction after ": ", matched to the end of the line,
        // so text following a correction makes the line foreign.
        if (!next) {
            return std::ranges::any_of(std::array{Correction::TopUp, Correction::Wait,
                                                  Correction::CannotWarm, Correction::CannotWork},
                                       [&](Correction correction) {
                                           return MatchLine(
                                                      Joined({": "}, CorrectionLine(correction)),
                                                      found->rest, numbers)
                                               .has_value();
                                       });
        }
        found = next;
    }
    // Empty only if the opening pour did not match; otherwise the steps used up the whole line,
    // and a line of the pour alone counts too.
    return found.has_value();
}

LineShape PredictedLine() {
    return {"по расчету ", std::string(kDegrees)};
}

LineShape PourLine() {
    // Without the "еще" of a TopUp correction: this is a planned pour, not an addition on top of
    // one.
    return Joined({"долить "}, WaterLine());
}

LineShape StrikeLine() {
    return Joined({CaptionLead("Залить")}, WaterLine());
}

LineShape ReplannedLine() {
    return Joined({CaptionLead("По новому плану")}, PourLine());
}

LineShape ReplannedCannotWorkLine() {
    // A single word with no gap, so it takes no values and matches only this exact sentence.
    return {"По новому плану долив не больше нуля: план не сработает"};
}

LineShape NewFinalVolumeLine() {
    return {"Новый " + CaptionLead("конечный V"), std::string(kLitres)};
}

LineShape TunHeatLine() {
    return {CaptionLead(kTunHeatCaption), std::string(kLitres) + std::string(kOfWater)};
}

LineShape TunVolumeLine() {
    return {CaptionLead(kTunVolumeCaption), std::string(kLitres)};
}

std::string LearnedTunWords(double heat, char32_t separator) {
    // Only an exact zero takes this wording; any other heat is written out as a number, so 1.5
    // with a comma separator gives "Заторник забрал тепло, как 1,5 л воды".
    if (heat == 0) {
        return "заторник тепла не забрал";
    }
    return "Заторник забрал тепло, как " + FormatNumber(heat, separator) + std::string(kLitres) +
           std::string(kOfWater);
}

LineShape FinalVolumeLine() {
    return {CaptionLead(kFinalVolumeCaption), std::string(kLitres)};
}

LineShape WaterToHeatLine() {
    return {CaptionLead(kWaterToHeatCaption), LitresHeatedTo(), std::string(kDegrees)};
}

LineShape WaterToHeatWithLaterLine() {
    // Five words for four values, in the order WriteCard passes them: strike volume and
    // temperature, then the volume and temperature of the later additions.
    return {CaptionLead(kWaterToHeatCaption), LitresHeatedTo(), std::string(kDegrees) + " и ",
            LitresHeatedTo(), std::string(kDegrees)};
}

} // namespace quellmaro

#include "calc/CardWords.h"

#include "calc/NumberText.h"

#include <algorithm>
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

constexpr std::array<ModeWords, 2> kModeNames{{
    {CalculationMode::ByFinalVolume, "По конеч. V затора"},
    {CalculationMode::ByFirstAddition, "По V первого долива"},
}};

constexpr std::string_view kAdditionNotPositive =
    "Объем долива не больше нуля: пауза ниже предыдущей или конечный объем мал для засыпи.";
constexpr std::string_view kWaterNotHotter =
    "Вода долива не горячее паузы, которую она должна дать.";
constexpr std::string_view kWaterAboveBoiling = "Вода горячее кипятка (выше 100 °C).";

// Around the final temperature the brewer gave and the rest the mash is taken to instead.
LineShape LastRestAboveFinal() {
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
    return unit.empty() ? std::string() : " " + std::string(unit);
}

} // namespace

std::optional<std::size_t> InputCaptioned(std::string_view caption) {
    const auto input = std::ranges::find(kInputWords, caption, &InputWords::caption);
    if (input == kInputWords.end()) {
        return std::nullopt;
    }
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

bool IsWarningSentence(std::string_view text, const LooseNumbers& numbers) {
    return text == kAdditionNotPositive || text == kWaterNotHotter || text == kWaterAboveBoiling ||
           MatchLine(LastRestAboveFinal(), text, numbers).has_value() ||
           MatchLine(TunOverflow(), text, numbers).has_value();
}

std::string CaptionLead(std::string_view caption) {
    return std::string(caption) + ": ";
}

LineShape InputLine(const InputWords& input) {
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
    first.back() += second.front();
    first.insert(first.end(), second.begin() + 1, second.end());
    return first;
}

} // namespace

LineShape CorrectionLine(Correction correction) {
    switch (correction) {
    case Correction::TopUp:
        return {"долить еще ", std::string(kLitres) + std::string(kOfWater) + " ",
                std::string(kDegrees)};
    case Correction::Wait:
        return {"подождите, пока затор остынет до ", std::string(kDegrees)};
    case Correction::CannotWarm:
        return {"вода ", std::string(kDegrees) + " не нагреет затор до ", std::string(kDegrees)};
    }
    throw std::invalid_argument("no such correction");
}

LineShape BrewDayLine(bool toppedUp, bool measured, std::optional<Correction> correction) {
    LineShape line{"Залито ", std::string(kLitres)};
    if (toppedUp) {
        line = Joined(line, {", долито ", std::string(kLitres)});
    }
    if (measured) {
        line = Joined(line, {", замер ", std::string(kDegrees)});
    }
    if (!correction) {
        return line;
    }
    return Joined(Joined(line, {": "}), CorrectionLine(*correction));
}

std::vector<LineShape> BrewDayLines() {
    std::vector<LineShape> lines{ReplannedLine()};
    for (const bool toppedUp : {false, true}) {
        lines.push_back(BrewDayLine(toppedUp, false, std::nullopt));
        lines.push_back(BrewDayLine(toppedUp, true, std::nullopt));
        for (const Correction correction :
             {Correction::TopUp, Correction::Wait, Correction::CannotWarm}) {
            lines.push_back(BrewDayLine(toppedUp, true, correction));
        }
    }
    return lines;
}

LineShape ReplannedLine() {
    return {"По новому плану: долить ", std::string(kLitres) + std::string(kOfWater) + " ",
            std::string(kDegrees)};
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

LineShape FinalVolumeLine() {
    return {CaptionLead(kFinalVolumeCaption), std::string(kLitres)};
}

LineShape WaterToHeatLine() {
    return {CaptionLead(kWaterToHeatCaption), LitresHeatedTo(), std::string(kDegrees)};
}

LineShape WaterToHeatWithLaterLine() {
    return {CaptionLead(kWaterToHeatCaption), LitresHeatedTo(), std::string(kDegrees) + " и ",
            LitresHeatedTo(), std::string(kDegrees)};
}

} // namespace quellmaro

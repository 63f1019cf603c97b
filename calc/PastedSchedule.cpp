#include "calc/PastedSchedule.h"

#include "calc/Blanks.h"
#include "calc/ColumnLine.h"
#include "calc/LineShape.h"
#include "calc/LooseNumber.h"

#include <algorithm>

namespace quellmaro {

namespace {

// The lines as pasted; a final line end starts no line of its own.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(text.substr(end).starts_with("\r\n") ? end + 2 : end + 1);
    }
    return lines;
}

PasteRefusal Refuse(const std::vector<std::string_view>& lines, std::size_t index) {
    return {index + 1, index < lines.size() ? std::string(lines[index]) : std::string()};
}

// A line as the card writes it, or with its unit left out, as a brewer writing a card by
// hand might.
class UnitOptional {
public:
    explicit UnitOptional(const LineShape& shape) : written_(shape), bare_(shape) {
        bare_.back().clear();
    }
    std::optional<std::vector<std::string_view>> Match(std::string_view line,
                                                       const LooseNumbers& numbers) const {
        auto found = MatchLine(written_, line, numbers);
        return found ? found : MatchLine(bare_, line, numbers);
    }

private:
    LineShape written_;
    LineShape bare_;
};

// The card's lines that do not depend on where they stand, made once for every paste.
struct FixedLines {
    std::vector<UnitOptional> inputs; // in the places of kInputWords
    std::string modeLead = CaptionLead(kModeCaption);
    std::string modelLead = CaptionLead(kHeatModelCaption);
    std::string heatBalance = HeatBalanceLine();
    UnitOptional tunHeat{TunHeatLine()};
    UnitOptional tunVolume{TunVolumeLine()};
    UnitOptional finalVolume{FinalVolumeLine()};
    std::vector<LineShape> waterToHeat{WaterToHeatLine(), WaterToHeatWithLaterLine()};
    LineShape newFinalVolume = NewFinalVolumeLine();
    std::vector<std::string> captionLeads; // every line with a caption starts with one

    FixedLines() {
        for (const InputWords& input : kInputWords) {
            inputs.emplace_back(InputLine(input));
            captionLeads.push_back(CaptionLead(input.caption));
        }
        captionLeads.push_back(CaptionLead(kTunHeatCaption));
        captionLeads.push_back(CaptionLead(kTunVolumeCaption));
        captionLeads.push_back(modeLead);
        captionLeads.push_back(modelLead);
        captionLeads.push_back(CaptionLead(kFinalVolumeCaption));
        captionLeads.push_back(CaptionLead(kWaterToHeatCaption));
    }
};

const FixedLines& Fixed() {
    static const FixedLines lines;
    return lines;
}

// Reads one card line that is not blank, its ends trimmed; false when it is none of the
// card's lines where it stands. An input, mode or model given twice would leave it to
// chance which one counts.
class CardReader {
public:
    explicit CardReader(const LooseNumbers& numbers) : numbers_(numbers) {}

    bool StartsAsCardLine(std::string_view line) const {
        const std::size_t digits = line.find_first_not_of("0123456789");
        const bool restLead = digits != 0 && digits != std::string_view::npos &&
                              line.substr(digits).starts_with(kRestLead);
        return restLead ||
               std::ranges::any_of(
                   Fixed().captionLeads,
                   [line](const std::string& lead) { return line.starts_with(lead); }) ||
               IsWarningSentence(line, numbers_);
    }

    bool Read(std::string_view line) {
        const FixedLines& fixed = Fixed();
        for (std::size_t i = 0; i < kInputWords.size(); ++i) {
            if (const auto found = fixed.inputs[i].Match(line, numbers_)) {
                const auto value = numbers_.Value(found->front());
                if (!value || card_.inputs[i]) {
                    return false;
                }
                card_.inputs[i] = value;
                return true;
            }
        }
        if (const auto found = fixed.tunHeat.Match(line, numbers_)) {
            return ReadTun(*found, &MashTun::heat, TunHeatRefusal);
        }
        if (const auto found = fixed.tunVolume.Match(line, numbers_)) {
            return ReadTun(*found, &MashTun::volume, TunVolumeRefusal);
        }
        if (line.starts_with(fixed.modeLead)) {
            const auto mode = ModeNamed(line.substr(fixed.modeLead.size()));
            if (!mode || card_.mode) {
                return false;
            }
            card_.mode = mode;
            return true;
        }
        if (line.starts_with(fixed.modelLead)) {
            if (line != fixed.heatBalance || card_.model) {
                return false;
            }
            card_.model = HeatModel::HeatBalance;
            return true;
        }
        const std::size_t number = card_.rests.size() + 1;
        auto found = MatchLine(RestWithWaterLine(number), line, numbers_);
        if (!found) {
            found = UnitOptional(RestLine(number)).Match(line, numbers_);
        }
        if (found) {
            const auto rest = numbers_.Value(found->front());
            if (rest) {
                card_.rests.push_back(*rest);
            }
            return rest.has_value();
        }
        // A warning, and what the brew day recorded, say something of the rest above them;
        // a pasted card is a plan.
        if (IsWarningSentence(line, numbers_) || IsBrewDayLine(line, numbers_)) {
            return !card_.rests.empty();
        }
        // The final volumes and the water to heat are calculated again.
        return fixed.finalVolume.Match(line, numbers_).has_value() ||
               MatchLine(fixed.newFinalVolume, line, numbers_).has_value() ||
               Matches(fixed.waterToHeat, line);
    }

    // The card as read: one that lists inputs or a mode without the model's line was
    // copied under the given relation, and without the tun's lines of a tun of none.
    PastedCard Card() const {
        PastedCard card = card_;
        const bool listsData = card.mode || std::ranges::any_of(card.inputs, [](const auto& input) {
                                   return input.has_value();
                               });
        if (!card.model && listsData) {
            card.model = HeatModel::Given;
        }
        if (!card.tun && listsData) {
            card.tun = MashTun{};
        }
        return card;
    }

private:
    // A tun's line, with a value no tun can have, or given twice, unreadable.
    bool ReadTun(const std::vector<std::string_view>& found, std::optional<double> MashTun::*part,
                 std::optional<std::string> (*refusal)(double)) {
        const auto value = numbers_.Value(found.front());
        MashTun& tun = card_.tun ? *card_.tun : card_.tun.emplace();
        if (!value || refusal(*value) || tun.*part) {
            return false;
        }
        tun.*part = value;
        return true;
    }

    bool Matches(const std::vector<LineShape>& shapes, std::string_view line) const {
        return std::ranges::any_of(shapes, [&](const LineShape& shape) {
            return MatchLine(shape, line, numbers_).has_value();
        });
    }

    const LooseNumbers& numbers_;
    PastedCard card_;
};

PastedSchedule ReadCard(const std::vector<std::string_view>& lines, CardReader& reader) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimBlanks(lines[i]);
        if (!line.empty() && !reader.Read(line)) {
            return Refuse(lines, i);
        }
    }
    if (reader.Card().rests.empty()) {
        return Refuse(lines, lines.size());
    }
    return reader.Card();
}

PastedSchedule ReadColumn(const std::vector<std::string_view>& lines, const LooseNumbers& numbers) {
    PastedColumn column;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (TrimBlanks(lines[i]).empty()) {
            continue;
        }
        const auto rest = ColumnRest(lines[i], numbers);
        if (!rest) {
            return Refuse(lines, i);
        }
        column.rests.push_back(*rest);
    }
    if (column.rests.empty()) {
        return Refuse(lines, lines.size());
    }
    return column;
}

} // namespace

PastedSchedule ReadPastedSchedule(std::string_view utf8Text, char32_t separator) {
    const LooseNumbers numbers(separator);
    const std::string text = WithPlainSpaces(utf8Text);
    const std::vector<std::string_view> lines = SplitLines(text);
    CardReader reader(numbers);
    const bool card = std::ranges::any_of(lines, [&reader](std::string_view line) {
        return reader.StartsAsCardLine(TrimBlanks(line));
    });
    PastedSchedule pasted = card ? ReadCard(lines, reader) : ReadColumn(lines, numbers);
    // A refused line is shown as it was pasted, its no-break spaces kept.
    const std::vector<std::string_view> asPasted = SplitLines(utf8Text);
    if (auto* refusal = std::get_if<PasteRefusal>(&pasted);
        refusal != nullptr && refusal->line <= asPasted.size()) {
        refusal->text = std::string(asPasted[refusal->line - 1]);
    }
    return pasted;
}

std::optional<double> ReadPastedRest(std::string_view utf8Text, char32_t separator) {
    const std::string text = WithPlainSpaces(utf8Text);
    std::optional<std::string_view> only;
    for (const std::string_view line : SplitLines(text)) {
        if (TrimBlanks(line).empty()) {
            continue;
        }
        if (only) {
            return std::nullopt;
        }
        only = line;
    }
    return only ? ColumnRest(*only, LooseNumbers(separator)) : std::nullopt;
}

} // namespace quellmaro

#include "calc/PastedSchedule.h"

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

// Editors and forums leave spaces at the ends of lines that nobody sees.
std::string_view TrimEnd(std::string_view line) {
    const std::size_t last = line.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

PasteRefusal Refuse(const std::vector<std::string_view>& lines, std::size_t index) {
    return {index + 1, index < lines.size() ? std::string(lines[index]) : std::string()};
}

bool IsWarningLine(std::string_view line) {
    return line.starts_with(kWarningIndent) &&
           IsWarningSentence(line.substr(kWarningIndent.size()));
}

// A line as the card writes it, or with its unit left out, as a brewer writing a card by
// hand might.
class UnitOptional {
public:
    explicit UnitOptional(const LineShape& shape) : written_(shape), bare_(shape) {
        bare_.back().clear();
    }
    std::optional<std::vector<std::string_view>> Match(std::string_view line) const {
        auto numbers = MatchLine(written_, line);
        return numbers ? numbers : MatchLine(bare_, line);
    }

private:
    LineShape written_;
    LineShape bare_;
};

// The card's lines that do not depend on where they stand, made once for every paste.
struct FixedLines {
    std::vector<UnitOptional> inputs; // in the places of kInputWords
    std::string modeLead = CaptionLead(kModeCaption);
    UnitOptional finalVolume{FinalVolumeLine()};
    std::vector<std::string> captionLeads; // every line with a caption starts with one

    FixedLines() {
        for (const InputWords& input : kInputWords) {
            inputs.emplace_back(InputLine(input));
            captionLeads.push_back(CaptionLead(input.caption));
        }
        captionLeads.push_back(modeLead);
        captionLeads.push_back(CaptionLead(kFinalVolumeCaption));
    }
};

const FixedLines& Fixed() {
    static const FixedLines lines;
    return lines;
}

bool StartsAsCardLine(std::string_view line) {
    const std::size_t digits = line.find_first_not_of("0123456789");
    const bool restLead = digits != 0 && digits != std::string_view::npos &&
                          line.substr(digits).starts_with(kRestLead);
    return restLead ||
           std::ranges::any_of(
               Fixed().captionLeads,
               [line](const std::string& lead) { return line.starts_with(lead); }) ||
           IsWarningLine(line);
}

// Takes one line of a card that is not blank; false when it is none of the card's lines
// where it stands. An input or mode given twice would leave it to chance which one counts.
bool ReadCardLine(std::string_view line, PastedCard& card) {
    const FixedLines& fixed = Fixed();
    for (std::size_t i = 0; i < kInputWords.size(); ++i) {
        if (const auto numbers = fixed.inputs[i].Match(line)) {
            const auto value = NumberValue(numbers->front());
            if (!value || card.inputs[i]) {
                return false;
            }
            card.inputs[i] = value;
            return true;
        }
    }
    if (line.starts_with(fixed.modeLead)) {
        const auto mode = ModeNamed(line.substr(fixed.modeLead.size()));
        if (!mode || card.mode) {
            return false;
        }
        card.mode = mode;
        return true;
    }
    const std::size_t number = card.rests.size() + 1;
    auto numbers = MatchLine(RestWithWaterLine(number), line);
    if (!numbers) {
        numbers = UnitOptional(RestLine(number)).Match(line);
    }
    if (numbers) {
        const auto rest = NumberValue(numbers->front());
        if (rest) {
            card.rests.push_back(*rest);
        }
        return rest.has_value();
    }
    // A warning says something of the rest above it.
    if (IsWarningLine(line)) {
        return !card.rests.empty();
    }
    return fixed.finalVolume.Match(line).has_value();
}

PastedSchedule ReadCard(const std::vector<std::string_view>& lines) {
    PastedCard card;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimEnd(lines[i]);
        if (!line.empty() && !ReadCardLine(line, card)) {
            return Refuse(lines, i);
        }
    }
    if (card.rests.empty()) {
        return Refuse(lines, lines.size());
    }
    return card;
}

std::optional<std::string_view> FirstNumber(std::string_view line) {
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        if (const std::size_t length = NumberLength(line.substr(pos))) {
            return line.substr(pos, length);
        }
    }
    return std::nullopt;
}

PastedSchedule ReadColumn(const std::vector<std::string_view>& lines) {
    PastedColumn column;
    std::optional<std::size_t> firstNotBlank;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!firstNotBlank && !TrimEnd(lines[i]).empty()) {
            firstNotBlank = i;
        }
        if (const auto number = FirstNumber(lines[i])) {
            const auto rest = NumberValue(*number);
            if (!rest) {
                return Refuse(lines, i);
            }
            column.rests.push_back(*rest);
        }
    }
    if (column.rests.empty()) {
        return Refuse(lines, firstNotBlank.value_or(lines.size()));
    }
    return column;
}

} // namespace

PastedSchedule ReadPastedSchedule(std::string_view utf8Text) {
    const std::vector<std::string_view> lines = SplitLines(utf8Text);
    const bool card = std::ranges::any_of(
        lines, [](std::string_view line) { return StartsAsCardLine(TrimEnd(line)); });
    return card ? ReadCard(lines) : ReadColumn(lines);
}

} // namespace quellmaro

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

bool StartsAsCardLine(std::string_view line) {
    const auto captioned = [line](std::string_view caption) {
        return line.starts_with(CaptionLead(caption));
    };
    const std::size_t digits = line.find_first_not_of("0123456789");
    const bool restLead = digits != 0 && digits != std::string_view::npos &&
                          line.substr(digits).starts_with(kRestLead);
    return std::ranges::any_of(kInputWords, captioned, &InputWords::caption) ||
           captioned(kModeCaption) || captioned(kFinalVolumeCaption) || restLead ||
           IsWarningLine(line);
}

// A value's unit may be left out, as a brewer writing a card by hand might.
std::optional<std::vector<std::string_view>> MatchWithOrWithoutUnit(LineShape shape,
                                                                    std::string_view line) {
    if (auto numbers = MatchLine(shape, line)) {
        return numbers;
    }
    shape.back().clear();
    return MatchLine(shape, line);
}

// Takes one line of a card that is not blank; false when it is none of the card's lines
// where it stands. An input or mode given twice would leave it to chance which one counts.
bool ReadCardLine(std::string_view line, PastedCard& card) {
    for (std::size_t i = 0; i < kInputWords.size(); ++i) {
        if (const auto numbers = MatchWithOrWithoutUnit(InputLine(kInputWords[i]), line)) {
            const auto value = NumberValue(numbers->front());
            if (!value || card.inputs[i]) {
                return false;
            }
            card.inputs[i] = value;
            return true;
        }
    }
    if (const std::string lead = CaptionLead(kModeCaption); line.starts_with(lead)) {
        const auto mode = ModeNamed(line.substr(lead.size()));
        if (!mode || card.mode) {
            return false;
        }
        card.mode = mode;
        return true;
    }
    const std::size_t number = card.rests.size() + 1;
    auto numbers = MatchLine(RestWithWaterLine(number), line);
    if (!numbers) {
        numbers = MatchWithOrWithoutUnit(RestLine(number), line);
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
    return MatchWithOrWithoutUnit(FinalVolumeLine(), line).has_value();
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

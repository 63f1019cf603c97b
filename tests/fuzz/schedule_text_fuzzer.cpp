// Any pasted bytes, read under several separators (one of them the text's first character):
// the reader gives a card, a column with a rest for every line that is not blank, or a
// refusal that names a line of the text. Whatever it accepts, written again as a card (a
// column as the rests alone) with that separator (or "," where the reader takes no such
// separator), bare or with the water, the warnings and the water to heat, as written or
// with every line's indent stripped, reads back the same.
#include "calc/CardText.h"
#include "calc/CardWords.h"
#include "calc/LooseNumber.h"
#include "calc/NumberText.h"
#include "calc/PastedSchedule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace quellmaro;

// 15 digits round the doubles from here up above the largest one, which no text then reads.
bool Writable(double value) {
    return std::fabs(value) < 1.797693134862315e308;
}

// The lines of a pasted text as a text editor shows them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

// Spaces, tabs and the no-break spaces web pages set, and nothing else.
bool IsBlank(std::string_view line) {
    constexpr std::array<std::string_view, 4> kSpaces{" ", "\t", "\u00A0", "\u202F"};
    while (!line.empty()) {
        const auto* space = std::ranges::find_if(
            kSpaces, [line](std::string_view blank) { return line.starts_with(blank); });
        if (space == kSpaces.end()) {
            return false;
        }
        line.remove_prefix(space->size());
    }
    return true;
}

enum class Layout : std::uint8_t { Bare, WithWater, Full };

// The card with its numbers written with `separator`; the water, the warnings, the final
// volume and the water to heat are never read back, so any will do.
CardText Written(const PastedCard& card, char32_t separator, Layout layout) {
    const auto write = [separator](double value) { return FormatNumber(value, separator); };
    CardText text;
    for (std::size_t i = 0; i < card.inputs.size(); ++i) {
        if (card.inputs[i]) {
            text.inputs[i] = write(*card.inputs[i]);
        }
    }
    if (card.tun && card.tun->heat) {
        text.tunHeat = write(*card.tun->heat);
    }
    if (card.tun && card.tun->volume) {
        text.tunVolume = write(*card.tun->volume);
    }
    text.mode = card.mode;
    text.model = card.model.value_or(HeatModel::Given);
    for (const double rest : card.rests) {
        CardText::Rest& written = text.rests.emplace_back();
        written.temperature = write(rest);
        if (layout != Layout::Bare) {
            written.water = CardText::Water{write(-1.5), write(95)};
        }
        if (layout == Layout::Full) {
            written.warnings = WarningSentences({.additionNotPositive = true,
                                                 .waterNotHotter = true,
                                                 .waterAboveBoiling = true,
                                                 .lastRestAboveFinal = true,
                                                 .tunOverflow = {{43.1, 40}}},
                                                write(78.5), written.temperature, separator);
        }
    }
    if (layout != Layout::Bare) {
        text.finalVolume = write(25.5);
        const CardText::Water strike{write(8.1), write(60.6)};
        text.waterToHeat = CardText::WaterToHeat{strike, std::nullopt};
        if (layout == Layout::Full) {
            text.waterToHeat->later = CardText::Water{write(12.7), write(95)};
        }
    }
    return text;
}

std::string Unindented(std::string_view text) {
    std::string out;
    for (const std::string_view line : Lines(text)) {
        out += line.substr(std::min(line.find_first_not_of(' '), line.size()));
        out += '\n';
    }
    return out;
}

void CheckReadsBack(const PastedCard& card, char32_t readUnder) {
    std::vector<double> numbers = card.rests;
    for (const auto& input : card.inputs) {
        if (input) {
            numbers.push_back(*input);
        }
    }
    const auto finite = [](double number) { return std::isfinite(number); };
    if (card.rests.empty() || !std::ranges::all_of(numbers, finite)) {
        std::abort();
    }
    if (!std::ranges::all_of(numbers, Writable)) {
        return;
    }
    // Written as the window would write it under the separator it was read with.
    const char32_t separator = LooseNumbers::TakesSeparator(readUnder) ? readUnder : U',';
    for (const Layout layout : {Layout::Bare, Layout::WithWater, Layout::Full}) {
        const std::string text = WriteCard(Written(card, separator, layout));
        std::vector<std::string> pastes{text};
        if (layout == Layout::Full) {
            pastes.push_back(Unindented(text));
        }
        for (const std::string& pasted : pastes) {
            const PastedSchedule back = ReadPastedSchedule(pasted, separator);
            const auto* backCard = std::get_if<PastedCard>(&back);
            if (backCard == nullptr || WriteCard(Written(*backCard, separator, layout)) != text) {
                std::abort();
            }
        }
    }
}

void CheckColumn(const PastedColumn& column, std::string_view text) {
    const auto lines = Lines(text);
    const auto rests = static_cast<std::size_t>(
        std::ranges::count_if(lines, [](std::string_view line) { return !IsBlank(line); }));
    if (column.rests.size() != rests) {
        std::abort();
    }
}

void CheckRefusal(const PasteRefusal& refusal, std::string_view text) {
    const auto lines = Lines(text);
    if (refusal.line == 0 || refusal.line > lines.size() + 1) {
        std::abort();
    }
    const std::string_view line = refusal.line <= lines.size() ? lines[refusal.line - 1] : "";
    if (refusal.text != line) {
        std::abort();
    }
}

// The separator a locale whose decimal symbol is the text's first character would give.
char32_t FirstCharacterAsSeparator(std::string_view text) {
    if (text.empty()) {
        return U'.';
    }
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return DecimalSeparatorFromSymbol(text.substr(0, length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Besides the two marks every locale's reader takes, one of the others by the text's
    // length, and the text's first character.
    constexpr std::array<char32_t, 6> kOthers{U'\'', U'٫', U'·', U'/', U'E', U' '};
    for (const char32_t separator :
         {U'.', U',', kOthers.at(size % kOthers.size()), FirstCharacterAsSeparator(text)}) {
        const PastedSchedule pasted = ReadPastedSchedule(text, separator);
        if (const auto* card = std::get_if<PastedCard>(&pasted)) {
            CheckReadsBack(*card, separator);
        } else if (const auto* column = std::get_if<PastedColumn>(&pasted)) {
            CheckColumn(*column, text);
            CheckReadsBack(PastedCard{{}, std::nullopt, HeatModel::Given, column->rests},
                           separator);
        } else {
            CheckRefusal(std::get<PasteRefusal>(pasted), text);
        }
    }
    return 0;
}

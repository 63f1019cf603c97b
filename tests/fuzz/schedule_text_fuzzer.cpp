// Any pasted bytes: the reader gives a card, a column or a refusal that names a line of
// the text, and whatever it accepts, written again as a card (a column as the rests alone)
// with either separator, with the water or without, reads back the same.
#include "calc/CardText.h"
#include "calc/NumberText.h"
#include "calc/PastedSchedule.h"

#include <algorithm>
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

// The card with its numbers written with `separator`; the water and the final volume are
// never read back, so any will do.
CardText Written(const PastedCard& card, char32_t separator, bool withWater) {
    CardText text;
    for (std::size_t i = 0; i < card.inputs.size(); ++i) {
        if (card.inputs[i]) {
            text.inputs[i] = FormatNumber(*card.inputs[i], separator);
        }
    }
    text.mode = card.mode;
    for (const double rest : card.rests) {
        CardText::Rest& written = text.rests.emplace_back();
        written.temperature = FormatNumber(rest, separator);
        if (withWater) {
            written.water = CardText::Water{"-1", "95"};
        }
    }
    if (withWater) {
        text.finalVolume = "25";
    }
    return text;
}

void CheckReadsBack(const PastedCard& card) {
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
    for (const char32_t separator : {U',', U'.'}) {
        for (const bool withWater : {false, true}) {
            const std::string text = WriteCard(Written(card, separator, withWater));
            const PastedSchedule back = ReadPastedSchedule(text);
            const auto* backCard = std::get_if<PastedCard>(&back);
            if (backCard == nullptr ||
                WriteCard(Written(*backCard, separator, withWater)) != text) {
                std::abort();
            }
        }
    }
}

void CheckRefusal(const PasteRefusal& refusal, std::string_view text) {
    const bool oneLine = refusal.text.find_first_of("\r\n") == std::string::npos;
    if (refusal.line == 0 || !oneLine || text.find(refusal.text) == std::string_view::npos) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PastedSchedule pasted = ReadPastedSchedule(text);
    if (const auto* card = std::get_if<PastedCard>(&pasted)) {
        CheckReadsBack(*card);
    } else if (const auto* column = std::get_if<PastedColumn>(&pasted)) {
        CheckReadsBack(PastedCard{{}, std::nullopt, column->rests});
    } else {
        CheckRefusal(std::get<PasteRefusal>(pasted), text);
    }
    return 0;
}

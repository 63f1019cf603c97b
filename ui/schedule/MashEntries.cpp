/*
 * Turns the typed input texts into numbers, in a tolerant and a strict way. ReadingOf runs
 * whenever entries change and leaves out what it cannot read, so the result can be compared with
 * the reading a calculation was made from. ReadInputs serves the calculation itself and lets the
 * first conversion error through. Both look only at inputs the current mode needs.
 */
#include "ui/schedule/MashEntries.h"

#include "calc/CalcErrors.h"
#include "ui/app/LocaleNumbers.h"

#include <algorithm>
#include <stdexcept>

namespace quellmaro {

namespace {

// The order the calculate command reads the inputs in, which decides whose error a brewer
// sees first when several texts are no numbers.
constexpr double MashInputs::*kReadingOrder[] = {
    &MashInputs::MaltHeatCapacity,     &MashInputs::MaltTemperature,
    &MashInputs::WaterTemperature,     &MashInputs::GristVolumeFactor,
    &MashInputs::MashVolume,           &MashInputs::FirstAdditionVolume,
    &MashInputs::FinalMashTemperature, &MashInputs::MaltMass,
};

bool Needed(const MashEntries& entries, std::size_t input) {
    return kInputWords.at(input).ListedIn(entries.mode);
}

} // namespace

std::size_t InputIndex(double MashInputs::*quantity) {
    // Matches by pointer to member, so the result follows the order of kInputWords and not that of
    // MashInputs.
    const auto* input = std::ranges::find(kInputWords, quantity, &InputWords::member);
    if (input == kInputWords.end()) {
        throw std::invalid_argument("no input holds this quantity");
    }
    return static_cast<std::size_t>(input - kInputWords.begin());
}

MashEntries DefaultEntries(char32_t separator) {
    MashEntries entries;
    for (const InputWords& input : kInputWords) {
        entries.texts << NumberToText(kDefaultMashInputs.*input.member, separator);
    }
    return entries;
}

MashReading ReadingOf(const MashEntries& entries, char32_t separator) {
    MashReading reading{entries.mode, entries.model, {}, entries.tun};
    for (std::size_t input = 0; input < kInputWords.size(); ++input) {
        // QStringList::value gives an empty string past the end, so a list shorter than
        // kInputWords reads as inputs left blank.
        const QString text = entries.texts.value(static_cast<qsizetype>(input));
        if (!Needed(entries, input) || text.isEmpty()) {
            continue;
        }
        try {
            reading.inputs.at(input) = TextToNumber(text, separator);
        } catch (const CalcError&) {
            // No number: nothing a calculation could have been made from.
        }
    }
    return reading;
}

bool InputMissing(const MashEntries& entries) {
    for (std::size_t input = 0; input < kInputWords.size(); ++input) {
        if (Needed(entries, input) &&
            entries.texts.value(static_cast<qsizetype>(input)).isEmpty()) {
            return true;
        }
    }
    return false;
}

// An empty text is not skipped here but goes to TextToNumber like the others; InputMissing is the
// check for that. Inputs the mode does not need keep the values of a default MashInputs.
MashInputs ReadInputs(const MashEntries& entries, char32_t separator) {
    MashInputs inputs;
    for (double MashInputs::*quantity : kReadingOrder) {
        const std::size_t input = InputIndex(quantity);
        if (Needed(entries, input)) {
            inputs.*quantity =
                TextToNumber(entries.texts.value(static_cast<qsizetype>(input)), separator);
        }
    }
    // Heat left out counts as 0, while a volume left out stays absent, so the two cases remain
    // distinct.
    inputs.TunHeat = entries.tun.heat.value_or(0);
    inputs.TunVolume = entries.tun.volume;
    return inputs;
}

} // namespace quellmaro

#pragma once

#include "calc/CardWords.h"
#include "calc/MashInputs.h"
#include "calc/MashTun.h"

#include <QString>
#include <QStringList>
#include <cstddef>

namespace quellmaro {

// What the brewer entered beside the rests: the eight input texts as typed, in the card's
// order of the inputs (kInputWords), the mode, the heat model and the tun.
struct MashEntries {
    QStringList texts;
    CalculationMode mode = CalculationMode::ByFinalVolume;
    HeatModel model = HeatModel::Given;
    MashTun tun;

    bool operator==(const MashEntries&) const = default;
};

// The place in kInputWords of the input that holds a quantity.
std::size_t InputIndex(double MashInputs::*quantity);

// A new window's entries: every default written with `separator`, by the final volume, the
// given relation.
MashEntries DefaultEntries(char32_t separator);

// The inputs as the calculation would read them now: the mode, the model, the tun, and each
// input the mode needs as a number, or nothing where its text is empty or no number. An
// input the mode does not read is nothing whatever its text.
struct MashReading {
    CalculationMode mode = CalculationMode::ByFinalVolume;
    HeatModel model = HeatModel::Given;
    PerInput<double> inputs;
    MashTun tun;

    bool operator==(const MashReading&) const = default;
};
MashReading ReadingOf(const MashEntries& entries, char32_t separator);

// Whether an input the mode needs is empty, the first check of a calculation.
bool InputMissing(const MashEntries& entries);

// The inputs the mode needs, read in the calculation's order (c, Tm, Tw, k, the mode's
// volume, Tend, M): the first text that is no number throws its ConversionError. A tun of no
// heat takes none.
MashInputs ReadInputs(const MashEntries& entries, char32_t separator);

} // namespace quellmaro

#pragma once

#include "calc/MashInputs.h"
#include "calc/PauseTable.h"
#include "calc/ScheduleWarnings.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace quellmaro {

// The inputs as the calculation would read them now: the mode, and each field the mode
// needs as a number, or nothing where its text is empty or no number. A field the mode does
// not read is nothing whatever it holds.
struct MashReading {
    CalculationMode mode = CalculationMode::ByFinalVolume;
    std::vector<std::optional<double>> inputs;

    bool operator==(const MashReading&) const = default;
};

// What one calculation left, and what it was calculated from.
struct CalculationResults {
    MashReading reading;
    std::vector<std::optional<double>> rests; // every line's TP once it was done
    double finalVolume = 0;
    double finalTemperature = 0; // as the brewer gave it
    std::vector<RowWarnings> warnings;

    bool operator==(const CalculationResults&) const = default;
};

// A schedule with nothing pending: the stored rows and the cursor, and the results.
struct SettledSchedule {
    PauseTable table;
    std::shared_ptr<const CalculationResults> results; // none before a calculation

    // Whether two schedules hold the same rows and results, wherever their cursors stand.
    bool SameValue(const SettledSchedule& other) const;
};

// Where the user stands in the grid: the current line and the current cell's column.
struct GridPlace {
    int line = -1;
    int column = 0;
};

// The input fields as the brewer filled them: each field's text in the card's order of the
// inputs, and the mode.
struct InputTexts {
    QStringList texts;
    CalculationMode mode = CalculationMode::ByFinalVolume;

    bool operator==(const InputTexts&) const = default;
};

// Where the inputs live. The document reads them for a step that changes them (a pasted
// card) and puts them back when that step is undone or redone.
class InputsKeeper {
public:
    virtual InputTexts Texts() const = 0;
    virtual void ShowTexts(const InputTexts& texts) = 0;

protected:
    ~InputsKeeper() = default;
};

// The rest temperature of every line, a pending new row included.
std::vector<std::optional<double>> LineRests(const PauseTable& table);

// The table as it would be once its pending row is dropped: what is stored, no more.
PauseTable StoredPart(const PauseTable& table);

} // namespace quellmaro

#pragma once

#include "calc/MashInputs.h"
#include "calc/PauseTable.h"
#include "calc/ScheduleWarnings.h"
#include "ui/schedule/MashEntries.h"

#include <memory>
#include <optional>
#include <vector>

namespace quellmaro {

// What one calculation left, and what it was calculated from.
struct CalculationResults {
    MashReading reading;
    MashInputs inputs;           // as read, the final temperature as the brewer gave it
    std::vector<PauseRow> lines; // every line once it was done, its water included
    double finalVolume = 0;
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

// The rests of the schedule: every line but a new row nothing was written into, which is
// no rest until it is given one. The place among them of a table line, none for that row.
std::vector<PauseRow> RestLines(const PauseTable& table);
std::optional<std::size_t> RestIndexOf(const PauseTable& table, int line);

// The table as it would be once its pending row is dropped: what is stored, no more.
PauseTable StoredPart(const PauseTable& table);

} // namespace quellmaro

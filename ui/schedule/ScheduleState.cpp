#include "ui/schedule/ScheduleState.h"

#include "calc/PauseNavigation.h"

namespace quellmaro {

bool SettledSchedule::SameValue(const SettledSchedule& other) const {
    const bool sameResults =
        results == other.results || (results && other.results && *results == *other.results);
    return sameResults && table.StoredRows() == other.table.StoredRows();
}

// Paired by where the new row was put, not by the cursor, which a view may not have moved
// onto it yet.
std::optional<std::size_t> RestIndexOf(const PauseTable& table, int line) {
    const int newRow = table.PendingLine();
    if (!IsUntouchedNewRow(table) || line < newRow) {
        return static_cast<std::size_t>(line);
    }
    if (line == newRow) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(line - 1);
}

std::vector<PauseRow> RestLines(const PauseTable& table) {
    std::vector<PauseRow> rests;
    rests.reserve(static_cast<std::size_t>(table.LineCount()));
    for (int line = 0; line < table.LineCount(); ++line) {
        if (RestIndexOf(table, line)) {
            rests.push_back(table.Line(line));
        }
    }
    return rests;
}

PauseTable StoredPart(const PauseTable& table) {
    PauseTable stored(table);
    stored.Cancel();
    return stored;
}

} // namespace quellmaro

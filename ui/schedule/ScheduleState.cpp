#include "ui/schedule/ScheduleState.h"

#include "calc/PauseNavigation.h"

namespace quellmaro {

bool SettledSchedule::SameValue(const SettledSchedule& other) const {
    const bool sameResults =
        results == other.results || (results && other.results && *results == *other.results);
    return sameResults && table.StoredRows() == other.table.StoredRows();
}

std::optional<std::size_t> RestIndexOf(const PauseTable& table, int line) {
    if (!IsUntouchedNewRow(table) || line < table.CurrentLine()) {
        return static_cast<std::size_t>(line);
    }
    if (line == table.CurrentLine()) {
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

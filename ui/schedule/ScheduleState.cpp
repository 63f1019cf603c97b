#include "ui/schedule/ScheduleState.h"

namespace quellmaro {

bool SettledSchedule::SameValue(const SettledSchedule& other) const {
    const bool sameResults =
        results == other.results || (results && other.results && *results == *other.results);
    return sameResults && table.StoredRows() == other.table.StoredRows();
}

std::vector<std::optional<double>> LineRests(const PauseTable& table) {
    std::vector<std::optional<double>> rests;
    rests.reserve(static_cast<std::size_t>(table.LineCount()));
    for (int line = 0; line < table.LineCount(); ++line) {
        rests.push_back(table.Line(line).TP);
    }
    return rests;
}

PauseTable StoredPart(const PauseTable& table) {
    PauseTable stored(table);
    stored.Cancel();
    return stored;
}

} // namespace quellmaro

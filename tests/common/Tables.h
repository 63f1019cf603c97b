#pragma once

#include "calc/PauseTable.h"

#include <optional>
#include <vector>

namespace quellmaro::testing_support {

using RestList = std::vector<std::optional<double>>;

// Rests with the given temperatures, stored in order with the last one current; an empty
// entry leaves TP empty.
inline PauseTable TableOf(const RestList& rests) {
    PauseTable table;
    for (const auto& rest : rests) {
        table.Append();
        table.SetField(PauseField::TP, rest);
        table.Commit();
    }
    return table;
}

// The TP of every line, a pending new row included.
inline RestList Rests(const PauseTable& table) {
    RestList rests;
    for (int line = 0; line < table.LineCount(); ++line) {
        rests.push_back(table.Line(line).TP);
    }
    return rests;
}

} // namespace quellmaro::testing_support

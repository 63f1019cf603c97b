/*
 * Turns a grid's keys into moves of a PauseTable. The table's own moves store or drop a pending
 * row, so the functions here weigh just the line numbers and whether a new row is still untouched.
 */
#include "calc/PauseNavigation.h"

#include <algorithm>

namespace quellmaro {

bool IsUntouchedNewRow(const PauseTable& table) {
    return table.State() == RowState::Adding && !table.PendingWritten();
}

void MoveDown(PauseTable& table) {
    const int line = table.CurrentLine();
    const int last = table.LineCount() - 1;
    if (IsUntouchedNewRow(table)) {
        if (line != last) {
            // The row below takes over the discarded row's line number, so no further move is
            // needed.
            table.Cancel();
        }
        return;
    }
    if (line == last) {
        table.Append();
    } else {
        table.MoveToLine(line + 1);
    }
}

void MoveUp(PauseTable& table) {
    const int line = table.CurrentLine();
    if (IsUntouchedNewRow(table)) {
        table.Cancel();
    }
    // `line` was read before the discard, but the lines above it keep their numbers.
    if (line > 0) {
        table.MoveToLine(line - 1);
    }
}

void MoveByLines(PauseTable& table, int lines) {
    // std::clamp needs an upper bound that is not below 0.
    if (table.LineCount() == 0) {
        return;
    }
    table.MoveToLine(std::clamp(table.CurrentLine() + lines, 0, table.LineCount() - 1));
}

void MoveToNextRow(PauseTable& table) {
    const int line = table.CurrentLine();
    if (line == table.LineCount() - 1) {
        table.Append();
    } else {
        table.MoveToLine(line + 1);
    }
}

bool MoveToPreviousRow(PauseTable& table) {
    const int line = table.CurrentLine();
    if (line <= 0) {
        return false;
    }
    table.MoveToLine(line - 1);
    return true;
}

} // namespace quellmaro

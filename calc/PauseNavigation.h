#pragma once

#include "calc/PauseTable.h"

namespace quellmaro {

// How a grid's keys move through a pause table. Each move goes through the table, which
// settles a pending row on the way; a new row that nothing was written into is the one
// exception the keys treat apart.

// A pending new row that nothing was written into.
bool IsUntouchedNewRow(const PauseTable& table);

// Down: the next line, or a new row after the last one (also in an empty table). On an
// untouched new row it does nothing when that row is the last line and discards it otherwise.
void MoveDown(PauseTable& table);
// Up: the line before; an untouched new row is discarded on the way.
void MoveUp(PauseTable& table);
// A page up or down: `lines` lines on, held to the first and last line.
void MoveByLines(PauseTable& table, int lines);
// Tab past the last column: the next row's line, or a new row after the last one.
void MoveToNextRow(PauseTable& table);
// Shift+Tab before the first column: the line before. False on the first line, where
// nothing moves.
bool MoveToPreviousRow(PauseTable& table);

} // namespace quellmaro

/*
 * Keeps a list of pause rows with a current line and at most one pending row, which is either a
 * new row or a working copy of a stored one. Writes to fields go to the pending row; moving away
 * settles it, storing it if something was written and dropping it otherwise. A new row takes up a
 * line before it is in rows_, so line numbers and row indexes differ by one after it. An observer
 * hears of changes, and a Batch gathers changed lines and current-line moves until it ends or the
 * line numbering is about to shift.
 */
#include "calc/PauseTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace quellmaro {

namespace {

struct FieldEntry {
    std::string_view name;
    PauseField field;
    std::optional<double> PauseRow::*member;
};

// EntryOf indexes this array by the enumerator's value, so the entries must stand in the order of
// PauseField.
constexpr std::array<FieldEntry, 7> kFields{{
    {"TP", PauseField::TP, &PauseRow::TP},
    {"TD", PauseField::TD, &PauseRow::TD},
    {"VD", PauseField::VD, &PauseRow::VD},
    {"TPF", PauseField::TPF, &PauseRow::TPF},
    {"VDF", PauseField::VDF, &PauseRow::VDF},
    {"TM", PauseField::TM, &PauseRow::TM},
    {"DT", PauseField::DT, &PauseRow::DT},
}};

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

const FieldEntry& EntryOf(PauseField field) {
    return kFields[static_cast<std::size_t>(field)];
}

} // namespace

std::string_view PauseFieldName(PauseField field) {
    return EntryOf(field).name;
}

const std::optional<double>& FieldOf(const PauseRow& row, PauseField field) {
    return row.*EntryOf(field).member;
}

PauseField PauseFieldNamed(std::string_view name) {
    for (const FieldEntry& entry : kFields) {
        if (SameName(entry.name, name)) {
            return entry.field;
        }
    }
    throw std::invalid_argument("PauseTable has no field '" + std::string(name) + "'");
}

// The observer and the batch bookkeeping are not taken over from `other`: a copy is a snapshot of
// the rows and the position, to be handed to Restore.
PauseTable::PauseTable(const PauseTable& other)
    : rows_(other.rows_), state_(other.state_), pending_(other.pending_),
      pendingLine_(other.pendingLine_), pendingWritten_(other.pendingWritten_),
      current_(other.current_), atEnd_(other.atEnd_), storedRevision_(other.storedRevision_) {}

void PauseTable::Restore(const PauseTable& snapshot) {
    if (observer_ != nullptr) {
        // Gathered line numbers refer to the rows about to be replaced, so they are reported
        // first.
        FlushBatch();
        observer_->AboutToReset();
    }
    rows_ = snapshot.rows_;
    state_ = snapshot.state_;
    pending_ = snapshot.pending_;
    pendingLine_ = snapshot.pendingLine_;
    pendingWritten_ = snapshot.pendingWritten_;
    current_ = snapshot.current_;
    atEnd_ = snapshot.atEnd_;
    // Counts on from this table's own revision instead of taking the snapshot's, so that a restore
    // also shows as a change.
    ++storedRevision_;
    // The reset covers the move of the current line, so an open batch must not report it again.
    batchPreviousCurrent_ = current_;
    if (observer_ != nullptr) {
        observer_->ResetDone();
    }
}

const PauseRow& PauseTable::Line(int line) const {
    if (line < 0 || line >= LineCount()) {
        throw std::out_of_range("PauseTable line out of range");
    }
    if (state_ != RowState::Browsing && line == pendingLine_) {
        return pending_;
    }
    const bool afterNewRow = state_ == RowState::Adding && line > pendingLine_;
    return rows_[static_cast<std::size_t>(afterNewRow ? line - 1 : line)];
}

void PauseTable::Append() {
    Settle();
    // RowCount is read after settling, so a pending new row that was just stored is counted and
    // the next one goes below it.
    AddPending(RowCount());
}

void PauseTable::Insert() {
    Settle();
    // Settling may move current_, so it is read afterwards. In an empty table it may be -1, which
    // is no place to insert at.
    AddPending(rows_.empty() ? 0 : current_);
}

void PauseTable::Commit() {
    if (state_ == RowState::Browsing) {
        return;
    }
    // Unlike Settle, this stores the pending row even if nothing was written into it.
    StorePending();
}

void PauseTable::Delete() {
    if (state_ == RowState::Adding) {
        // A new row is not in rows_ yet, so discarding it is the whole deletion.
        DropPending();
        return;
    }
    if (rows_.empty()) {
        return;
    }
    if (state_ == RowState::Editing) {
        // Ends the edit before its row goes, or pendingLine_ would point at a different row or
        // past the end.
        DropPending();
    }
    const int line = current_;
    if (observer_ != nullptr) {
        FlushBatch();
        observer_->LineAboutToBeRemoved(line);
    }
    rows_.erase(rows_.begin() + line);
    ++storedRevision_;
    if (observer_ != nullptr) {
        observer_->LineRemoved(line);
    }
    SetCurrent(std::min(line, RowCount() - 1));
}

void PauseTable::Cancel() {
    if (state_ != RowState::Browsing) {
        DropPending();
    }
}

void PauseTable::First() {
    Settle();
    SetCurrent(rows_.empty() ? -1 : 0);
    atEnd_ = rows_.empty();
}

void PauseTable::Last() {
    Settle();
    SetCurrent(RowCount() - 1);
    // Set at once here, whereas Next sets it only when there is no further row to step to.
    atEnd_ = true;
}

void PauseTable::Next() {
    Settle();
    if (current_ + 1 < RowCount()) {
        SetCurrent(current_ + 1);
        atEnd_ = false;
    } else {
        atEnd_ = true;
    }
}

void PauseTable::MoveTo(int row) {
    // Checked against the rows as they will be once the pending row is settled.
    const bool pendingNewRowKept = state_ == RowState::Adding && pendingWritten_;
    // Rows count from 1. With three stored rows and a written new one, 4 is valid; if the new row
    // is untouched, settling drops it and 3 is the highest.
    if (row < 1 || row > RowCount() + (pendingNewRowKept ? 1 : 0)) {
        throw std::out_of_range("PauseTable has no row " + std::to_string(row));
    }
    Settle();
    SetCurrent(row - 1);
    atEnd_ = false;
}

void PauseTable::MoveToLine(int line) {
    if (line < 0 || line >= LineCount()) {
        throw std::out_of_range("PauseTable line out of range");
    }
    // A move to the pending row's own line leaves it pending instead of settling it.
    if (state_ != RowState::Browsing && line == pendingLine_) {
        return;
    }
    // Worked out before Settle, which clears the state and pendingLine_.
    const bool newRowBefore = state_ == RowState::Adding && line > pendingLine_;
    const int rowsBefore = RowCount();
    Settle();
    // A discarded new row takes its line with it.
    const bool newRowDiscarded = newRowBefore && RowCount() == rowsBefore;
    SetCurrent(newRowDiscarded ? line - 1 : line);
    atEnd_ = false;
}

void PauseTable::Edit() {
    if (state_ != RowState::Browsing) {
        return;
    }
    if (rows_.empty()) {
        throw std::logic_error("PauseTable::Edit on an empty table");
    }
    state_ = RowState::Editing;
    // The edit works on a copy, so dropping it needs no undo in rows_.
    pending_ = rows_[static_cast<std::size_t>(current_)];
    pendingLine_ = current_;
    pendingWritten_ = false;
    NotifyChanged(current_, current_);
}

std::optional<double> PauseTable::Field(std::string_view name) const {
    return Field(PauseFieldNamed(name));
}

void PauseTable::SetField(std::string_view name, std::optional<double> value) {
    SetField(PauseFieldNamed(name), value);
}

std::optional<double> PauseTable::Field(PauseField field) const {
    // While the current row is pending, this reads its unsaved values, since Line returns pending_
    // for that line.
    return FieldOf(CurrentRow(), field);
}

void PauseTable::SetField(PauseField field, std::optional<double> value) {
    PauseRow& row = PendingOrThrow();
    row.*EntryOf(field).member = value;
    NoteWritten();
}

void PauseTable::SetBrewDayEntry(const BrewDayEntry& entry) {
    PendingOrThrow().brewDay = entry;
    NoteWritten();
}

void PauseTable::SetStoredBrewDayEntry(int line, const BrewDayEntry& entry) {
    const bool pendingHere = state_ != RowState::Browsing && line == pendingLine_;
    // A new row has no stored counterpart to write to. A row being edited has one, so it is
    // allowed.
    if (pendingHere && state_ == RowState::Adding) {
        throw std::logic_error("PauseTable brew-day entry written into a row not stored");
    }
    if (line < 0 || line >= LineCount()) {
        throw std::out_of_range("PauseTable line out of range");
    }
    const bool afterNewRow = state_ == RowState::Adding && line > pendingLine_;
    rows_[static_cast<std::size_t>(afterNewRow ? line - 1 : line)].brewDay = entry;
    if (pendingHere) {
        // Without this, storing the edit later would put the old entry back. pendingWritten_ stays
        // as it was, so the entry alone does not turn an untouched edit into a written one, and
        // cancelling the edit keeps the entry.
        pending_.brewDay = entry;
    }
    ++storedRevision_;
    NotifyChanged(line, line);
}

// A new row whose fields are all empty again holds nothing a brewer could see: it is as
// untouched as before anything was written into it.
void PauseTable::NoteWritten() {
    // In an edit any write counts, even one that repeats the stored value.
    pendingWritten_ = state_ == RowState::Editing || pending_ != PauseRow{};
    NotifyChanged(pendingLine_, pendingLine_);
}

PauseRow& PauseTable::PendingOrThrow() {
    if (state_ == RowState::Browsing) {
        throw std::logic_error("PauseTable field written while no row is pending");
    }
    return pending_;
}

const PauseRow& PauseTable::CurrentRow() const {
    if (current_ < 0) {
        throw std::logic_error("PauseTable field read with no current row");
    }
    return Line(current_);
}

void PauseTable::Settle() {
    if (state_ == RowState::Browsing) {
        return;
    }
    if (pendingWritten_) {
        StorePending();
    } else {
        DropPending();
    }
}

void PauseTable::StorePending() {
    // Kept for the notification, since pendingLine_ is reset before it.
    const int line = pendingLine_;
    if (state_ == RowState::Adding) {
        // The new row already had this line number while pending, so the observer hears of a
        // changed line, not of an inserted one.
        rows_.insert(rows_.begin() + line, pending_);
    } else {
        rows_[static_cast<std::size_t>(line)] = pending_;
    }
    state_ = RowState::Browsing;
    pendingLine_ = -1;
    ++storedRevision_;
    NotifyChanged(line, line);
}

void PauseTable::DropPending() {
    const int line = pendingLine_;
    const bool wasNew = state_ == RowState::Adding;
    if (wasNew && observer_ != nullptr) {
        FlushBatch();
        // Announced while the state still counts the new row as a line; LineRemoved follows once
        // it no longer does.
        observer_->LineAboutToBeRemoved(line);
    }
    state_ = RowState::Browsing;
    pendingLine_ = -1;
    if (!wasNew) {
        // A dropped edit leaves the line in place, but it shows the stored values again.
        NotifyChanged(line, line);
        return;
    }
    if (observer_ != nullptr) {
        observer_->LineRemoved(line);
    }
    SetCurrent(std::min(line, RowCount() - 1));
}

void PauseTable::AddPending(int line) {
    if (observer_ != nullptr) {
        FlushBatch();
        observer_->LineAboutToBeInserted(line);
    }
    // From here the new row exists as a line through the state and pendingLine_ alone; rows_ and
    // storedRevision_ change when it is stored.
    state_ = RowState::Adding;
    pending_ = PauseRow{};
    pendingLine_ = line;
    pendingWritten_ = false;
    atEnd_ = false;
    if (observer_ != nullptr) {
        observer_->LineInserted(line);
    }
    // Comes after LineInserted, so the observer knows the line before it is named as current. An
    // insert at the current line changes no number and so reports no move.
    SetCurrent(line);
}

void PauseTable::SetCurrent(int line) {
    const int previous = current_;
    current_ = line;
    // Inside a batch the move is not reported here; FlushBatch finds it by comparing current_ with
    // batchPreviousCurrent_.
    if (observer_ != nullptr && batchDepth_ == 0 && previous != line) {
        observer_->CurrentLineChanged(previous, line);
    }
}

void PauseTable::NotifyChanged(int first, int last) {
    if (observer_ == nullptr) {
        return;
    }
    if (batchDepth_ == 0) {
        observer_->LinesChanged(first, last);
        return;
    }
    batchFirst_ = batchFirst_ < 0 ? first : std::min(batchFirst_, first);
    batchLast_ = std::max(batchLast_, last);
}

void PauseTable::FlushBatch() {
    if (batchDepth_ == 0 || observer_ == nullptr) {
        return;
    }
    if (batchFirst_ >= 0) {
        observer_->LinesChanged(batchFirst_, batchLast_);
    }
    if (batchPreviousCurrent_ != current_) {
        observer_->CurrentLineChanged(batchPreviousCurrent_, current_);
    }
    // The batch may go on after a flush, so gathering starts afresh from the present current line.
    batchFirst_ = batchLast_ = -1;
    batchPreviousCurrent_ = current_;
}

PauseTable::Batch::Batch(PauseTable& table) : table_(table) {
    // Batches may nest; the outermost one alone records the starting line and flushes at its end.
    if (table_.batchDepth_++ == 0) {
        table_.batchPreviousCurrent_ = table_.current_;
    }
}

PauseTable::Batch::~Batch() {
    if (table_.batchDepth_ == 1) {
        // Must run before the depth drops, because FlushBatch does nothing at depth 0.
        table_.FlushBatch();
    }
    --table_.batchDepth_;
}

} // namespace quellmaro

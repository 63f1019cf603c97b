#pragma once

#include "calc/BrewDayEntry.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quellmaro {

// One rest of the mash schedule. Every field is either empty or holds a number.
struct PauseRow {
    std::optional<double> TP;  // rest temperature
    std::optional<double> TD;  // temperature of the water added to reach it
    std::optional<double> VD;  // volume of that water
    std::optional<double> TPF; // kept for the record layout; never written
    std::optional<double> VDF; // a copy of VD
    std::optional<double> TM;  // kept for the record layout; never written
    std::optional<double> DT;  // 0 whenever VD is written
    BrewDayEntry brewDay;      // what the brewer recorded at this rest on brew day

    bool operator==(const PauseRow&) const = default;
};

enum class PauseField { TP, TD, VD, TPF, VDF, TM, DT };

// The field a name stands for, case-insensitively; std::invalid_argument for an unknown name.
PauseField PauseFieldNamed(std::string_view name);
// The name a field goes by ("TP", "VD", ...).
std::string_view PauseFieldName(PauseField field);
// One field of a row.
const std::optional<double>& FieldOf(const PauseRow& row, PauseField field);

enum class RowState {
    Browsing, // nothing pending
    Editing,  // the current stored row is pending for change
    Adding,   // a new row is pending and not stored yet
};

// Told of every change to the lines of a PauseTable, with what a view needs to follow
// them one line at a time. Lines are 0-based and include a pending new row.
class PauseTableObserver {
public:
    virtual void LineAboutToBeInserted(int line) = 0;
    virtual void LineInserted(int line) = 0;
    virtual void LineAboutToBeRemoved(int line) = 0;
    virtual void LineRemoved(int line) = 0;
    // Values or state of the lines first..last changed.
    virtual void LinesChanged(int first, int last) = 0;
    virtual void CurrentLineChanged(int previous, int current) = 0;
    // Every line may have changed at once (a snapshot was restored).
    virtual void AboutToReset() = 0;
    virtual void ResetDone() = 0;

protected:
    ~PauseTableObserver() = default;
};

// The ordered rests of a schedule with a cursor and at most one pending row, as a grid
// edits them: a new row or an edit stays pending until it is committed, and moving
// away from it commits it when something was written into it and drops it otherwise.
class PauseTable {
public:
    PauseTable() = default;
    // A copy has the rows, the cursor and the pending row, but no observer: a view attached
    // to the original knows nothing of the copy.
    PauseTable(const PauseTable& other);
    PauseTable& operator=(const PauseTable&) = delete;
    ~PauseTable() = default;

    bool IsEmpty() const { return rows_.empty() && state_ != RowState::Adding; }
    int RowCount() const { return static_cast<int>(rows_.size()); }

    void Append();
    void Insert();
    void Commit();
    void Delete();
    void Cancel();
    void First();
    void Last();
    void Next();
    bool AtEnd() const { return atEnd_; }
    void MoveTo(int row); // 1-based; a bad number throws and changes nothing
    void Edit();
    // Stores the pending row when something was written into it, drops it otherwise: what
    // every move does first.
    void Settle();
    // Takes the rows, the cursor and the pending row of `snapshot`, a copy taken earlier; a
    // watching view is told of it once, as a reset.
    void Restore(const PauseTable& snapshot);

    // Fields of the current row; writing needs the row to be pending.
    std::optional<double> Field(std::string_view name) const;
    void SetField(std::string_view name, std::optional<double> value);
    std::optional<double> Field(PauseField field) const;
    void SetField(PauseField field, std::optional<double> value);
    // What the brew day recorded at the pending row's rest.
    void SetBrewDayEntry(const BrewDayEntry& entry);
    // The same at a stored line's rest, wherever the cursor stands and whatever is pending:
    // the cursor stays, and a row being edited there keeps the entry too. A new row not
    // stored yet has none (std::logic_error).
    void SetStoredBrewDayEntry(int line, const BrewDayEntry& entry);

    // What a grid shows: the stored rows with a pending new row at its place.
    int LineCount() const { return RowCount() + (state_ == RowState::Adding ? 1 : 0); }
    const PauseRow& Line(int line) const;
    int CurrentLine() const { return current_; } // -1 when there is no line
    // The line of the pending row, -1 when nothing is pending; it is where the row was put
    // even while the cursor has not come to it yet.
    int PendingLine() const { return state_ == RowState::Browsing ? -1 : pendingLine_; }
    RowState State() const { return state_; }
    // Whether a field of the pending row was written since it became pending; for a new
    // row, whether one of its fields now holds a value.
    bool PendingWritten() const { return state_ != RowState::Browsing && pendingWritten_; }
    // Moves to a line; a pending row is settled first, as for any move.
    void MoveToLine(int line);
    // The stored rows, in order, without a pending row.
    const std::vector<PauseRow>& StoredRows() const { return rows_; }
    // Counts the changes to the stored rows: equal counts, the same stored rows.
    unsigned long StoredRevision() const { return storedRevision_; }

    void SetObserver(PauseTableObserver* observer) { observer_ = observer; }

    // Within a batch, changes to values and the cursor are reported once, when the last
    // batch ends; inserted and removed lines are still reported as they happen.
    class Batch {
    public:
        explicit Batch(PauseTable& table);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PauseTable& table_;
    };

private:
    PauseRow& PendingOrThrow();
    void NoteWritten();
    const PauseRow& CurrentRow() const;
    void StorePending();
    void DropPending();
    void AddPending(int line);
    void SetCurrent(int line);
    void NotifyChanged(int first, int last);
    void FlushBatch();

    std::vector<PauseRow> rows_;
    RowState state_ = RowState::Browsing;
    PauseRow pending_;
    int pendingLine_ = -1;
    bool pendingWritten_ = false;
    int current_ = -1;
    bool atEnd_ = false;
    unsigned long storedRevision_ = 0;

    PauseTableObserver* observer_ = nullptr;

    int batchDepth_ = 0;
    int batchFirst_ = -1;
    int batchLast_ = -1;
    int batchPreviousCurrent_ = -1;
};

} // namespace quellmaro

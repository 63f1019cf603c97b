/*
 * Drives a pause table through its cursor, editing and storing calls and checks the rows, the
 * cursor and the notifications that result. At the centre is the pending row, new or under edit:
 * it shows among the lines at once, but its values reach the stored rows when it is committed, or
 * settled after something was written. Lines count from 0 and include a pending new row, while
 * MoveTo counts rows from 1. Describe turns a table into text for comparison, and two observers
 * stand in for views, one logging events, the other rebuilding the rows from them.
 */
#include "calc/PauseTable.h"

#include "tests/common/CaseName.h"
#include "tests/common/Tables.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quellmaro {
namespace {

using testing_support::RestList;
using testing_support::Rests;
using testing_support::TableOf;

TEST(PauseTable, NewTableIsEmptyAndAppendMakesItNot) {
    PauseTable table;
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.CurrentLine(), -1);
    table.Append();
    EXPECT_FALSE(table.IsEmpty());
    // The blank row is a line but not yet a stored row, so the two counts differ until it is
    // committed.
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.LineCount(), 1);
    EXPECT_EQ(table.State(), RowState::Adding);
}

TEST(PauseTable, AppendingTwiceWithoutTypingLeavesOnePendingRow) {
    PauseTable table = TableOf({52});
    table.Append();
    table.Append();
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.LineCount(), 2);
    EXPECT_EQ(table.CurrentLine(), 1);
}

TEST(PauseTable, AppendAfterWritingCommitsThePendingRow) {
    PauseTable table;
    table.Append();
    table.SetField("tp", 63.0); // names are case-insensitive
    table.Append();
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Line(0).TP, 63.0);
}

// A rest typed into a new row and erased again leaves a row a brewer sees empty, which
// moving on drops as if nothing had been typed; a stored row emptied stays, and reads 0.
TEST(PauseTable, ANewRowEmptiedAgainIsUntouched) {
    PauseTable table = TableOf({52});
    table.Append();
    table.SetField(PauseField::TP, 63.0);
    EXPECT_TRUE(table.PendingWritten());
    table.SetField(PauseField::TP, std::nullopt);
    EXPECT_FALSE(table.PendingWritten());
    // With the value erased, this Append drops the row instead of storing it, so 52 stays the one
    // stored row.
    table.Append();
    EXPECT_EQ(table.RowCount(), 1);

    table.First();
    table.Edit();
    table.SetField(PauseField::TP, std::nullopt);
    // The same empty value counts as written here because the stored row held 52; Next therefore
    // stores the blank over it.
    EXPECT_TRUE(table.PendingWritten());
    table.Next();
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Line(0).TP, std::nullopt);
}

TEST(PauseTable, CommitStoresAnEmptyNewRow) {
    PauseTable table;
    table.Append();
    // Commit stores the row even though nothing was typed, unlike a cursor move, which would drop
    // it.
    table.Commit();
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Line(0), PauseRow{});
    EXPECT_EQ(table.State(), RowState::Browsing);
}

TEST(PauseTable, DeleteOnPendingNewRowLeavesStoredRows) {
    PauseTable table = TableOf({52, 63});
    table.Append();
    table.Delete();
    EXPECT_EQ(Rests(table), (RestList{52, 63}));
    EXPECT_EQ(table.CurrentLine(), 1);
}

TEST(PauseTable, DeleteMovesToTheFollowingOrNewLastRow) {
    PauseTable table = TableOf({52, 63, 72});
    table.MoveTo(2);
    table.Delete();
    EXPECT_EQ(Rests(table), (RestList{52, 72}));
    EXPECT_EQ(table.CurrentLine(), 1);
    table.Delete();
    EXPECT_EQ(table.CurrentLine(), 0);
    table.Delete();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.CurrentLine(), -1);
    table.Delete(); // nothing left: does nothing
    EXPECT_TRUE(table.IsEmpty());
}

TEST(PauseTable, InsertGoesBeforeTheCurrentRow) {
    PauseTable table = TableOf({52, 72});
    table.MoveTo(2);
    table.Insert();
    EXPECT_EQ(table.CurrentLine(), 1);
    table.SetField("TP", 63.0);
    table.Commit();
    EXPECT_EQ(Rests(table), (RestList{52, 63, 72}));

    PauseTable empty;
    empty.Insert();
    EXPECT_EQ(empty.LineCount(), 1);
}

TEST(PauseTable, LinesShowThePendingNewRowInPlace) {
    PauseTable table = TableOf({52, 72});
    table.MoveTo(2);
    table.Insert();
    table.SetField("TP", 63.0);
    EXPECT_EQ(Rests(table), (RestList{52, 63, 72}));
    // Rests reads lines, so it shows 63 already; the stored rows are still 52 and 72.
    EXPECT_EQ(table.RowCount(), 2);
}

TEST(PauseTable, MovingSettlesThePendingRow) {
    PauseTable written = TableOf({52, 72});
    written.MoveTo(2);
    written.Insert();
    written.SetField("TP", 63.0);
    written.First();
    EXPECT_EQ(Rests(written), (RestList{52, 63, 72}));

    PauseTable untouched = TableOf({52, 72});
    untouched.MoveTo(2);
    untouched.Insert();
    untouched.MoveToLine(2); // the line of 72, which becomes line 1 once the new row goes
    EXPECT_EQ(Rests(untouched), (RestList{52, 72}));
    EXPECT_EQ(untouched.CurrentLine(), 1);
}

TEST(PauseTable, EditIsDroppedOrStoredWhenSettled) {
    PauseTable table = TableOf({52, 63});
    table.MoveTo(1);
    table.Edit();
    EXPECT_EQ(table.State(), RowState::Editing);
    table.SetField("TP", 50.0);
    table.Cancel();
    EXPECT_EQ(table.Line(0).TP, 52.0);

    table.Edit();
    table.SetField("TP", 50.0);
    table.Next();
    EXPECT_EQ(table.Line(0).TP, 50.0);
    EXPECT_EQ(table.CurrentLine(), 1);
}

TEST(PauseTable, EndFlag) {
    PauseTable table = TableOf({52, 63});
    table.First();
    EXPECT_FALSE(table.AtEnd());
    // Landing on the last row does not set the flag. It takes a further step, which leaves the
    // cursor where it is. Last sets the flag at once, and MoveTo clears it.
    table.Next();
    EXPECT_FALSE(table.AtEnd());
    EXPECT_EQ(table.CurrentLine(), 1);
    table.Next();
    EXPECT_TRUE(table.AtEnd());
    EXPECT_EQ(table.CurrentLine(), 1);
    table.MoveTo(1);
    EXPECT_FALSE(table.AtEnd());
    table.Last();
    EXPECT_TRUE(table.AtEnd());
}

TEST(PauseTable, MisuseIsLoud) {
    PauseTable table = TableOf({52});
    EXPECT_THROW(table.SetField("TP", 1.0), std::logic_error); // not pending
    // Puts the row under edit so that the wrong name, not the browsing state, is what makes the
    // next call throw.
    table.Edit();
    EXPECT_THROW(table.SetField("XX", 1.0), std::invalid_argument);
    EXPECT_THROW((void)table.Field("T"), std::invalid_argument);
    EXPECT_THROW(table.MoveTo(2), std::out_of_range);
    EXPECT_THROW((void)PauseTable{}.Field("TP"), std::logic_error);
}

// The lines as TP values ("_" for empty), the current one marked with its state:
// ">" browsing, "I" editing, "*" adding.
std::string Describe(const PauseTable& table) {
    std::string text;
    for (int line = 0; line < table.LineCount(); ++line) {
        if (!text.empty()) {
            text += ' ';
        }
        if (line == table.CurrentLine()) {
            text += table.State() == RowState::Adding    ? "*"
                    : table.State() == RowState::Editing ? "I"
                                                         : ">";
        }
        const auto& tp = table.Line(line).TP;
        text += tp ? std::to_string(static_cast<int>(*tp)) : "_";
    }
    return text;
}

// Rests 52, 63, 72 with one row pending on the line of 63.
enum class Pending { NewTyped, NewUntouched, EditTyped, EditUntouched };

PauseTable WithPending(Pending pending) {
    PauseTable table = TableOf({52, 63, 72});
    table.MoveTo(2);
    switch (pending) {
    case Pending::NewTyped:
        table.Insert();
        table.SetField(PauseField::TP, 57.0);
        break;
    case Pending::NewUntouched:
        table.Insert();
        break;
    case Pending::EditTyped:
        table.Edit();
        table.SetField(PauseField::TP, 60.0);
        break;
    case Pending::EditUntouched:
        table.Edit();
        break;
    }
    return table;
}

// Holds one operation with its four expected texts. The position in the array is the only link to
// the pending state, so a new state needs an entry in each case as well as in the list the test
// loops over.
struct SettleCase {
    const char* name;
    void (*operation)(PauseTable&);
    // What the table shows afterwards for each pending state, in the order of Pending.
    std::array<const char*, 4> after;
};

void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << c.name;
}

class SettlingPendingRow : public testing::TestWithParam<SettleCase> {};

// Every cursor operation first keeps a pending row that was written into and drops one
// that was not, then does its own move.
TEST_P(SettlingPendingRow, KeepsWhatWasTypedAndDropsTheRest) {
    const SettleCase& c = GetParam();
    const Pending states[] = {Pending::NewTyped, Pending::NewUntouched, Pending::EditTyped,
                              Pending::EditUntouched};
    for (std::size_t i = 0; i < std::size(states); ++i) {
        PauseTable table = WithPending(states[i]);
        c.operation(table);
        EXPECT_EQ(Describe(table), c.after[i]) << "pending state " << i;
    }
}

// In the first column 57 is stored, so row 3 is 63; in the others row 3 is 72. Insert goes before
// the row left current: 57 if it was kept, otherwise 63 or the edited 60. Next from an untouched
// new row starts from 63, which took over its line, and steps on to 72, unlike the down key in the
// navigation tests, which stops at 63.
INSTANTIATE_TEST_SUITE_P(
    CursorOperations, SettlingPendingRow,
    testing::Values(SettleCase{"Append",
                               [](PauseTable& table) { table.Append(); },
                               {"52 57 63 72 *_", "52 63 72 *_", "52 60 72 *_", "52 63 72 *_"}},
                    SettleCase{"Insert",
                               [](PauseTable& table) { table.Insert(); },
                               {"52 *_ 57 63 72", "52 *_ 63 72", "52 *_ 60 72", "52 *_ 63 72"}},
                    SettleCase{"First",
                               [](PauseTable& table) { table.First(); },
                               {">52 57 63 72", ">52 63 72", ">52 60 72", ">52 63 72"}},
                    SettleCase{"Last",
                               [](PauseTable& table) { table.Last(); },
                               {"52 57 63 >72", "52 63 >72", "52 60 >72", "52 63 >72"}},
                    SettleCase{"Next",
                               [](PauseTable& table) { table.Next(); },
                               {"52 57 >63 72", "52 63 >72", "52 60 >72", "52 63 >72"}},
                    SettleCase{"MoveTo",
                               [](PauseTable& table) { table.MoveTo(3); },
                               {"52 57 >63 72", "52 63 >72", "52 60 >72", "52 63 >72"}}),
    testing_support::CaseName());

TEST(PauseTable, CancelDropsAPendingNewRowInTheMiddle) {
    PauseTable table = WithPending(Pending::NewTyped);
    EXPECT_EQ(Describe(table), "52 *57 63 72");
    table.Cancel();
    EXPECT_EQ(Describe(table), "52 >63 72");
}

TEST(PauseTable, RowUnderEditReadsItsPendingValues) {
    PauseTable table = WithPending(Pending::EditTyped);
    // All three ways of reading give the pending 60 while the stored value is still 63, which
    // Cancel brings back.
    EXPECT_EQ(table.Field(PauseField::TP), 60.0);
    EXPECT_EQ(table.Field("tp"), 60.0);
    EXPECT_EQ(table.Line(1).TP, 60.0);
    table.Cancel();
    EXPECT_EQ(table.Field(PauseField::TP), 63.0);
}

TEST(PauseTable, MoveToABadRowChangesNothing) {
    PauseTable table = WithPending(Pending::NewTyped);
    // The row number has to be checked before the pending row is settled, since a refused move
    // must leave 57 pending. Once stored, 57 makes four rows, so 1 to 4 are valid and 6 and 0 are
    // not.
    EXPECT_THROW(table.MoveTo(6), std::out_of_range);
    EXPECT_THROW(table.MoveTo(0), std::out_of_range);
    EXPECT_EQ(Describe(table), "52 *57 63 72");
    // The row that settling will keep already counts.
    table.MoveTo(4);
    EXPECT_EQ(Describe(table), "52 57 63 >72");
}

TEST(PauseTable, DeletingAMiddleRowMakesTheOneAfterItCurrent) {
    PauseTable table = TableOf({45, 52, 63, 72});
    table.MoveTo(2);
    table.Delete();
    EXPECT_EQ(Describe(table), "45 >63 72");
}

// The untouched new row goes when the cursor moves, so the row number it seemed to add
// is no row at all; the table stays as it was.
TEST(PauseTable, MoveToARowOnlyAnUntouchedNewRowSeemedToAddIsRefused) {
    PauseTable table = TableOf({52, 63});
    table.Append();
    // Three lines show, but two rows would be left after settling, so row 3 is refused and the
    // blank stays pending.
    EXPECT_THROW(table.MoveTo(3), std::out_of_range);
    EXPECT_EQ(Describe(table), "52 63 *_");
    table.MoveTo(2);
    EXPECT_EQ(Describe(table), "52 >63");
}

// A snapshot taken while a written row is pending keeps that row once it settles.
TEST(PauseTable, ACopyKeepsAWrittenPendingRow) {
    PauseTable added = TableOf({52, 63});
    added.Append();
    added.SetField(PauseField::TP, 72.0);
    PauseTable edited = TableOf({52, 63});
    edited.MoveTo(1);
    edited.Edit();
    edited.SetField(PauseField::TP, 50.0);

    // The copies are made with the row still pending, so the written value has to travel with
    // them; moving in each copy then stores it.
    PauseTable addedCopy = added;
    PauseTable editedCopy = edited;
    addedCopy.First();
    editedCopy.Last();
    EXPECT_EQ(Describe(addedCopy), ">52 63 72");
    EXPECT_EQ(Describe(editedCopy), "50 >63");
}

// Records what a view would be told.
class Recorder final : public PauseTableObserver {
public:
    std::vector<std::string> events;
    // A question mark marks the call made before the change, so the order of each pair can be
    // checked.
    void LineAboutToBeInserted(int line) override { Add("insert?", line); }
    void LineInserted(int line) override { Add("insert", line); }
    void LineAboutToBeRemoved(int line) override { Add("remove?", line); }
    void LineRemoved(int line) override { Add("remove", line); }
    void LinesChanged(int first, int last) override {
        events.push_back("change " + std::to_string(first) + ".." + std::to_string(last));
    }
    void CurrentLineChanged(int, int current) override { Add("current", current); }
    void AboutToReset() override { events.emplace_back("reset?"); }
    void ResetDone() override { events.emplace_back("reset"); }

private:
    void Add(const char* what, int line) { events.push_back(what + (" " + std::to_string(line))); }
};

TEST(PauseTable, ObserverHearsEveryLineChange) {
    PauseTable table = TableOf({52});
    Recorder recorder;
    table.SetObserver(&recorder);
    table.Append();
    table.Append(); // drops the untouched row, adds another in its place
    table.SetField("TP", 63.0);
    table.Commit();
    table.MoveTo(1);
    table.Delete();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "insert? 1", "insert 1", "current 1", "remove? 1", "remove 1",
                                   "current 0", "insert? 1", "insert 1", "current 1", "change 1..1",
                                   "change 1..1", "current 0", "remove? 0", "remove 0"}));
}

TEST(PauseTable, ACopyIsNotWatched) {
    PauseTable table = TableOf({52});
    Recorder recorder;
    table.SetObserver(&recorder);
    // The copy starts without an observer, so its changes must not reach the view of the original.
    // It ends with 63 while the original keeps 52.
    PauseTable copy = table;
    copy.Append();
    copy.SetField(PauseField::TP, 63.0);
    copy.Commit();
    copy.MoveTo(1);
    copy.Delete();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(Rests(copy), (RestList{63}));
    EXPECT_EQ(Rests(table), (RestList{52}));
}

// A snapshot comes back whole: rows, cursor and pending row; a view hears one reset, and
// the stored rows count as changed.
TEST(PauseTable, RestoreTakesBackASnapshot) {
    PauseTable table = TableOf({52, 63, 72});
    table.MoveTo(2);
    table.Insert();
    table.SetField(PauseField::TP, 57.0);
    const PauseTable snapshot = table;
    table.Settle();
    table.MoveTo(1);
    table.Delete();
    Recorder recorder;
    // Attached after the changes above, so the list holds what Restore itself reports. The table
    // keeps its observer through Restore although the snapshot has none.
    table.SetObserver(&recorder);
    const unsigned long before = table.StoredRevision();
    table.Restore(snapshot);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"reset?", "reset"}));
    EXPECT_EQ(Describe(table), "52 *57 63 72");
    EXPECT_TRUE(table.PendingWritten());
    // The rows went back to older content, yet the revision must differ, so that comparing it with
    // a remembered number shows the change.
    EXPECT_NE(table.StoredRevision(), before);
    table.Settle();
    EXPECT_EQ(Describe(table), "52 >57 63 72");
}

// The end flag is part of what a snapshot gives back, whichever way it stood.
TEST(PauseTable, RestoreTakesBackTheEndFlag) {
    for (const bool atEnd : {true, false}) {
        PauseTable table = TableOf({52, 63});
        atEnd ? table.Last() : table.First();
        const PauseTable snapshot = table;
        atEnd ? table.First() : table.Last();
        // Makes sure the flag really moved away from the snapshot, without which the check after
        // Restore would prove nothing.
        ASSERT_NE(table.AtEnd(), atEnd);
        table.Restore(snapshot);
        EXPECT_EQ(table.AtEnd(), atEnd);
    }
}

// Settling stores what was written and drops what was not; only storing or deleting a row
// changes the stored revision.
TEST(PauseTable, SettleAndTheStoredRevision) {
    PauseTable table = TableOf({52});
    const unsigned long start = table.StoredRevision();
    table.Append();
    table.Settle();
    EXPECT_EQ(Describe(table), ">52");
    // Adding and dropping a blank row touches no stored row, and neither does the typing below:
    // the number changes when Settle stores 50.
    EXPECT_EQ(table.StoredRevision(), start);
    table.Edit();
    table.SetField(PauseField::TP, 50.0);
    EXPECT_EQ(table.StoredRevision(), start);
    table.Settle();
    EXPECT_EQ(Describe(table), ">50");
    EXPECT_NE(table.StoredRevision(), start);
}

TEST(PauseTable, FieldsByName) {
    for (const PauseField field : {PauseField::TP, PauseField::TD, PauseField::VD, PauseField::TPF,
                                   PauseField::VDF, PauseField::TM, PauseField::DT}) {
        EXPECT_EQ(PauseFieldNamed(PauseFieldName(field)), field);
    }
    // Different values per field expose a mixed-up mapping, and the fields left empty must come
    // back as no value, not 0. Designated initialisers have to follow the order of the
    // declaration.
    const PauseRow row{
        .TP = 1, .TD = 2, .VD = 3, .TPF = {}, .VDF = 5, .TM = {}, .DT = 7, .brewDay = {}};
    EXPECT_EQ(FieldOf(row, PauseField::VD), 3.0);
    EXPECT_EQ(FieldOf(row, PauseField::DT), 7.0);
    EXPECT_EQ(FieldOf(row, PauseField::TM), std::nullopt);
}

TEST(PauseTable, BatchReportsOneRangeAndTheFinalCurrentLine) {
    PauseTable table = TableOf({52, 63, 72});
    Recorder recorder;
    table.SetObserver(&recorder);
    {
        // The batch reports when it goes out of scope, so the inner braces must close before the
        // events are compared.
        const PauseTable::Batch batch(table);
        for (int row = 3; row >= 2; --row) {
            table.MoveTo(row);
            table.Edit();
            table.SetField("VD", 1.0);
            table.Commit();
        }
    }
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"change 1..2", "current 1"}));
}

// A view that follows only what it is told, reading the values of the lines it is told of.
class Mirror final : public PauseTableObserver {
public:
    // Takes the rows from the parameter, since table_ is declared last and is not yet bound when
    // lines_ is initialised.
    explicit Mirror(const PauseTable& table) : lines_(Rests(table)), table_(table) {}
    RestList lines_;
    int current_ = -1;

    void LineAboutToBeInserted(int) override {}
    void LineInserted(int line) override {
        lines_.insert(lines_.begin() + line, table_.Line(line).TP);
    }
    void LineAboutToBeRemoved(int) override {}
    void LineRemoved(int line) override { lines_.erase(lines_.begin() + line); }
    void LinesChanged(int first, int last) override {
        for (int line = first; line <= last; ++line) {
            // Reads the line as the table stands now; a change told after lines had shifted would
            // refresh the wrong one.
            lines_[static_cast<std::size_t>(line)] = table_.Line(line).TP;
        }
    }
    void CurrentLineChanged(int, int current) override { current_ = current; }
    void AboutToReset() override {}
    void ResetDone() override {
        lines_ = Rests(table_);
        current_ = table_.CurrentLine();
    }

private:
    const PauseTable& table_;
};

// Inside a batch, lines still come and go one at a time; the changes held back are told
// before each of them, so a view ends showing exactly the table.
TEST(PauseTable, BatchWithLinesInsertedAndRemovedInside) {
    PauseTable table = TableOf({52, 63, 72});
    Mirror view(table);
    table.SetObserver(&view);
    {
        const PauseTable::Batch batch(table);
        table.MoveTo(1);
        table.Edit();
        table.SetField(PauseField::TP, 50.0);
        table.Commit();
        table.Append();
        table.SetField(PauseField::TP, 78.0);
        table.Commit();
        table.MoveTo(3);
        table.Edit();
        table.SetField(PauseField::TP, 70.0);
        table.Commit();
        table.MoveTo(2);
        table.Delete();
        table.Insert();
        table.SetField(PauseField::TP, 60.0);
    }
    // The end of the batch does not settle the table: 60 is still pending, and the view must show
    // it as a line all the same.
    EXPECT_EQ(Describe(table), "50 *60 70 78");
    EXPECT_EQ(view.lines_, Rests(table));
    EXPECT_EQ(view.current_, table.CurrentLine());
}

} // namespace
} // namespace quellmaro

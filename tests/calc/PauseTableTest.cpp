#include "PauseTable.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace quellmaro {
namespace {

// Rests with the given temperatures, committed; std::nullopt leaves TP empty.
PauseTable TableOf(std::initializer_list<std::optional<double>> rests) {
    PauseTable table;
    for (const auto& rest : rests) {
        table.Append();
        table.SetField("TP", rest);
        table.Commit();
    }
    return table;
}

std::vector<std::optional<double>> Rests(const PauseTable& table) {
    std::vector<std::optional<double>> rests;
    for (int line = 0; line < table.LineCount(); ++line) {
        rests.push_back(table.Line(line).TP);
    }
    return rests;
}

using RestList = std::vector<std::optional<double>>;

TEST(PauseTable, NewTableIsEmptyAndAppendMakesItNot) {
    PauseTable table;
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.CurrentLine(), -1);
    table.Append();
    EXPECT_FALSE(table.IsEmpty());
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

TEST(PauseTable, CommitStoresAnEmptyNewRow) {
    PauseTable table;
    table.Append();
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

TEST(PauseTable, CellEditorHookWritesBeforeSettling) {
    PauseTable table = TableOf({52});
    table.Append();
    bool typing = true;
    table.SetCellEditorHook([&] {
        if (typing) {
            table.SetField("TP", 63.0);
            typing = false;
        }
    });
    table.Append(); // the typed value counts as written, so the row is kept
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.Line(1).TP, 63.0);
}

TEST(PauseTable, MisuseIsLoud) {
    PauseTable table = TableOf({52});
    EXPECT_THROW(table.SetField("TP", 1.0), std::logic_error); // not pending
    table.Edit();
    EXPECT_THROW(table.SetField("XX", 1.0), std::invalid_argument);
    EXPECT_THROW((void)table.Field("T"), std::invalid_argument);
    EXPECT_THROW(table.MoveTo(2), std::out_of_range);
    EXPECT_THROW((void)PauseTable{}.Field("TP"), std::logic_error);
}

// Records what a view would be told.
class Recorder final : public PauseTableObserver {
public:
    std::vector<std::string> events;
    void LineAboutToBeInserted(int line) override { Add("insert?", line); }
    void LineInserted(int line) override { Add("insert", line); }
    void LineAboutToBeRemoved(int line) override { Add("remove?", line); }
    void LineRemoved(int line) override { Add("remove", line); }
    void LinesChanged(int first, int last) override {
        events.push_back("change " + std::to_string(first) + ".." + std::to_string(last));
    }
    void CurrentLineChanged(int, int current) override { Add("current", current); }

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

TEST(PauseTable, BatchReportsOneRangeAndTheFinalCurrentLine) {
    PauseTable table = TableOf({52, 63, 72});
    Recorder recorder;
    table.SetObserver(&recorder);
    {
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

} // namespace
} // namespace quellmaro

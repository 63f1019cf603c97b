/*
 * Checks where key moves leave the cursor of a pause table and what becomes of a new row nobody
 * typed into. Each parameterised case gives a starting state, which Ready builds, a move to run on
 * it and the text Describe must return afterwards. One string thus pins the rows, the cursor and
 * the row state together, with a pending new row shown among the stored ones. A last test checks
 * the predicate that tells an untouched new row from other rows.
 */
#include "calc/PauseNavigation.h"

#include "tests/common/CaseName.h"
#include "tests/common/Tables.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace quellmaro {
namespace {

// The lines as TP values ("_" for empty), the current one marked with its state:
// ">" browsing, "*" adding.
std::string Describe(const PauseTable& table) {
    std::string text;
    for (int line = 0; line < table.LineCount(); ++line) {
        text += text.empty() ? "" : " ";
        if (line == table.CurrentLine()) {
            text += table.State() == RowState::Adding ? "*" : ">";
        }
        const auto& tp = table.Line(line).TP;
        // The cast drops the fraction, so 52.5 would read as 52; whole values keep the expected
        // texts exact.
        text += tp ? std::to_string(static_cast<int>(*tp)) : "_";
    }
    return text;
}

// Rests 52, 63 and 72, made ready as the name says.
PauseTable Ready(const std::string& state) {
    PauseTable table = testing_support::TableOf({52, 63, 72});
    if (state == "empty") {
        return PauseTable{};
    }
    // A state that matches no branch, a mistyped one included, returns the table as built, with
    // the cursor on 72.
    if (state == "first") {
        table.First();
    } else if (state == "middle") {
        table.MoveTo(2);
    } else if (state == "new last") {
        table.Append();
    } else if (state == "new in the middle") {
        table.MoveTo(2);
        table.Insert();
    } else if (state == "typed new last") {
        table.Append();
        table.SetField(PauseField::TP, 78.0);
    }
    return table;
}

struct MoveCase {
    const char* name;
    const char* state; // "last" leaves the table as built
    std::function<void(PauseTable&)> move;
    const char* after;
};

// GoogleTest finds this by argument lookup and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class Moves : public testing::TestWithParam<MoveCase> {};

TEST_P(Moves, LandWhereTheKeysSay) {
    const MoveCase& c = GetParam();
    PauseTable table = Ready(c.state);
    c.move(table);
    EXPECT_EQ(Describe(table), c.after);
}

const auto kDown = [](PauseTable& t) { MoveDown(t); };
const auto kUp = [](PauseTable& t) { MoveUp(t); };
const auto kNextRow = [](PauseTable& t) { MoveToNextRow(t); };
// The result says whether there was a row above to go to. A failed check here does not end the
// case, so the text is still compared.
const auto kPreviousRow = [](PauseTable& t) { EXPECT_TRUE(MoveToPreviousRow(t)); };

INSTANTIATE_TEST_SUITE_P(
    Keys, Moves,
    testing::Values(
        MoveCase{"down_in_an_empty_table_appends", "empty", kDown, "*_"},
        MoveCase{"down_moves_on", "middle", kDown, "52 63 >72"},
        MoveCase{"down_on_the_last_row_appends", "last", kDown, "52 63 72 *_"},
        MoveCase{"down_on_an_untouched_last_new_row_stays", "new last", kDown, "52 63 72 *_"},
        MoveCase{"down_discards_an_untouched_row_in_the_middle", "new in the middle", kDown,
                 "52 >63 72"},
        MoveCase{"down_stores_a_typed_new_row", "typed new last", kDown, "52 63 72 78 *_"},
        MoveCase{"up_moves_back", "middle", kUp, ">52 63 72"},
        MoveCase{"up_on_the_first_row_stays", "first", kUp, ">52 63 72"},
        MoveCase{"up_discards_an_untouched_last_new_row", "new last", kUp, "52 63 >72"},
        MoveCase{"up_from_an_untouched_row_in_the_middle_goes_above", "new in the middle", kUp,
                 ">52 63 72"},
        MoveCase{"a_page_down", "first", [](PauseTable& table) { MoveByLines(table, 2); },
                 "52 63 >72"},
        MoveCase{"a_page_down_stops_at_the_last_line", "first",
                 [](PauseTable& table) { MoveByLines(table, 10); }, "52 63 >72"},
        MoveCase{"a_page_up_stops_at_the_first_line", "last",
                 [](PauseTable& table) { MoveByLines(table, -10); }, ">52 63 72"},
        MoveCase{"a_page_in_an_empty_table_does_nothing", "empty",
                 [](PauseTable& table) { MoveByLines(table, 3); }, ""},
        MoveCase{"a_page_up_past_an_untouched_new_row", "new last",
                 [](PauseTable& table) { MoveByLines(table, -2); }, "52 >63 72"},
        MoveCase{"tab_past_the_row_moves_to_the_next", "middle", kNextRow, "52 63 >72"},
        MoveCase{"tab_past_the_last_row_appends", "last", kNextRow, "52 63 72 *_"},
        MoveCase{"shift_tab_before_the_row_moves_back", "middle", kPreviousRow, ">52 63 72"},
        MoveCase{"shift_tab_on_the_first_row_stays", "first",
                 [](PauseTable& table) { EXPECT_FALSE(MoveToPreviousRow(table)); }, ">52 63 72"}),
    testing_support::CaseName());

TEST(Moves, UntouchedMeansANewRowNothingWasWrittenInto) {
    EXPECT_TRUE(IsUntouchedNewRow(Ready("new last")));
    EXPECT_FALSE(IsUntouchedNewRow(Ready("typed new last")));
    EXPECT_FALSE(IsUntouchedNewRow(Ready("middle")));
    PauseTable edited = Ready("middle");
    // A stored row under edit is not a new row, so it does not count as untouched even before a
    // value is written.
    edited.Edit();
    EXPECT_FALSE(IsUntouchedNewRow(edited));
}

} // namespace
} // namespace quellmaro

// What the brewer's acts make of a rest's entry: every reading kept in order, the water
// poured counted once, the pour that went in fixed, and what is asked before recording.
#include "calc/BrewDayRecord.h"

#include "tests/common/BrewDays.h"
#include "tests/common/CaseName.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quellmaro {
namespace {

// The rest 52, 12 L asked for it, as the day shows it with `entry` and `advice` there.
BrewDayRest RestWith(BrewDayEntry entry, Advice advice = {}) {
    // Only what the acts and questions read from a rest is filled in. Other fields keep their
    // defaults, so a case that depends on one must set it after this returns.
    BrewDayRest rest;
    rest.rest = 52;
    rest.pourInForce = 12;
    rest.waterTemperature = 60.6;
    // Worked out before the move below, while the entry can still be read. Without a recorded pour
    // it falls back to the 12 L asked for, so Entry(11, {}) gives 11 and an empty entry gives 12.
    rest.poured = entry.poured.value_or(rest.pourInForce);
    rest.entry = std::move(entry);
    rest.advice = advice;
    return rest;
}

// The 0.7 in the expected entries and in the question's text comes from here. Changing it means
// changing those too.
const Advice kTopUp{Advice::Kind::TopUp, 0.7};

// The act is a closure, run inside the test body, so a failure in it is reported under the case's
// own name. `entry` is what the act must return.
struct Act {
    const char* name;
    std::function<BrewDayEntry()> act;
    BrewDayEntry entry;
};

// GoogleTest finds this overload by the argument's type and prints the name in failure messages
// instead of the struct's bytes.
void PrintTo(const Act& c, std::ostream* os) {
    *os << c.name;
}

class BrewDayRecord : public testing::TestWithParam<Act> {};

// The whole entry is compared, so an act that gets its own value right but disturbs the pour, an
// earlier reading or the water since the last one fails as well.
TEST_P(BrewDayRecord, KeepsWhatWentInAndEveryReading) {
    EXPECT_EQ(GetParam().act(), GetParam().entry);
}

// A reading pairs the water added just before it with the temperature read. `toppedUpSince` is
// water added after the last reading, which no reading covers yet.
BrewDayEntry Entry(std::optional<double> poured, std::vector<BrewDayReading> readings,
                   double toppedUpSince = 0) {
    BrewDayEntry entry;
    entry.poured = poured;
    entry.readings = std::move(readings);
    entry.toppedUpSince = toppedUpSince;
    return entry;
}

INSTANTIATE_TEST_SUITE_P(
    Acts, BrewDayRecord,
    testing::Values(
        Act{"a_pour_typed_as_asked_is_kept_as_typed", [] { return WithPour(RestWith({}), 12); },
            Entry(12, {})},
        Act{"a_pour_cleared_before_anything_else_follows_the_plan",
            [] { return WithPour(RestWith(Entry(11, {})), std::nullopt); }, Entry({}, {})},
        Act{"a_pour_cleared_after_a_reading_is_the_pour_that_went_in",
            [] {
                // The typed 11 is dropped but the reading stays. A mash that was read must have
                // had a pour, so the 12 L in force is fixed instead of the entry going back to no
                // pour.
                return WithPour(RestWith(Entry(11, {{0, 50}})), std::nullopt);
            },
            Entry(12, {{0, 50}})},
        Act{"the_first_reading_fixes_the_pour_in_force",
            [] { return WithReading(RestWith({}), 50); }, Entry(12, {{0, 50}})},
        Act{"a_reading_where_the_plan_asks_less_than_none_fixes_none",
            [] {
                // Changed after RestWith, so `poured` still says 12. The expected 0 shows that the
                // fixed pour comes from the pour in force, raised to none when it is negative.
                BrewDayRest rest = RestWith({});
                rest.pourInForce = -2.4;
                return WithReading(rest, 50);
            },
            Entry(0, {{0, 50}})},
        Act{"a_reading_after_the_wait_is_the_next",
            [] {
                // With waiting advised, a lower second reading is the mash cooling from 53 to 52,
                // so it is added with 0 L before it and the first one stays.
                return WithReading(RestWith(Entry(12, {{0, 53}}), {Advice::Kind::Wait, 0}), 52);
            },
            Entry(12, {{0, 53}, {0, 52}})},
        Act{"a_reading_typed_again_mends_the_last",
            [] {
                // The top-up is asked for but not marked poured, so 51 is taken as the same
                // reading typed again. It replaces 50 rather than following it.
                return WithReading(RestWith(Entry(12, {{0, 50}}), kTopUp), 51);
            },
            Entry(12, {{0, 51}})},
        Act{"a_reading_after_the_correction_comes_after_it",
            [] {
                // The 0.7 L moves from `toppedUpSince` into the new reading and the field returns
                // to 0. Left in both places, the water would be counted twice.
                return WithReading(RestWith(Entry(12, {{0, 50}}, 0.7)), 51.8);
            },
            Entry(12, {{0, 50}, {0.7, 51.8}})},
        Act{"the_correction_poured_awaits_a_reading",
            [] {
                // The volume is not passed in: it is the 0.7 L of the rest's advice. With no
                // reading after it, it is held in `toppedUpSince`.
                return WithCorrectionPoured(RestWith(Entry(12, {{0, 50}}), kTopUp));
            },
            Entry(12, {{0, 50}}, 0.7)},
        Act{"the_correction_poured_and_read_in_one",
            [] {
                // This ends in the same entry as marking the correction poured and then reading
                // 51.8, so both ways of recording it agree.
                return WithCorrectionPoured(RestWith(Entry(12, {{0, 50}}), kTopUp), 51.8);
            },
            Entry(12, {{0, 50}, {0.7, 51.8}})},
        Act{"no_correction_asked_pours_none",
            [] {
                return WithCorrectionPoured(RestWith(Entry(12, {{0, 53}}), {Advice::Kind::Wait}));
            },
            Entry(12, {{0, 53}})},
        Act{"clearing_a_reading_after_a_correction_leaves_the_correction_awaiting_one",
            [] {
                // The last reading goes, but the 0.7 L before it is in the mash for good, so it
                // returns to `toppedUpSince` and the total poured is unchanged.
                return WithReading(RestWith(Entry(12, {{0, 50}, {0.7, 51.8}})), std::nullopt);
            },
            Entry(12, {{0, 50}}, 0.7)},
        Act{"clearing_with_the_correction_awaiting_a_reading_keeps_it",
            [] {
                // There is no reading after the correction to clear. The 50 came before the water
                // and must not be removed in its place.
                return WithReading(RestWith(Entry(12, {{0, 50}}, 0.7)), std::nullopt);
            },
            Entry(12, {{0, 50}}, 0.7)}),
    testing_support::CaseName());

// Where the mash stands and what went in, from the entry.
TEST(BrewDayEntry, StandsAtTheLastReadingUnlessWaterWentInSince) {
    EXPECT_EQ(Entry(12, {{0, 50}, {0.7, 51.8}}).Measured(), 51.8);
    // The 50 was read before 0.7 L went in, so it no longer tells where the mash stands.
    EXPECT_EQ(Entry(12, {{0, 50}}, 0.7).Measured(), std::nullopt);
    EXPECT_EQ(Entry(12, {}).Measured(), std::nullopt);
    // Water before the readings and water since them are added up: 0 + 0.7 + 0.25 = 0.95.
    EXPECT_EQ(Entry(12, {{0, 50}, {0.7, 51.8}}, 0.25).ToppedUp(), 0.95);
}

TEST(BrewDayRecord, AsksWhetherTheCorrectionWentIn) {
    // The decimal mark comes from the argument: a point here gives "0.7", where a comma would give
    // "0,7".
    EXPECT_EQ(CorrectionQuestion(RestWith(Entry(12, {{0, 50}}), kTopUp), U'.'), "Долили 0.7 л?");
    // Nothing was asked for, or the correction is already marked poured.
    EXPECT_EQ(CorrectionQuestion(RestWith(Entry(12, {{0, 53}}), {Advice::Kind::Wait}), U','),
              std::nullopt);
    // The advice is still the top-up, so the missing question follows from the 0.7 L already in
    // the entry.
    EXPECT_EQ(CorrectionQuestion(RestWith(Entry(12, {{0, 50}}, 0.7), kTopUp), U','), std::nullopt);
}

struct Slip {
    const char* name;
    double pourInForce;
    double poured;
    std::optional<std::string> asked;
};

void PrintTo(const Slip& c, std::ostream* os) {
    *os << c.name;
}

class BrewDayPourQuestion : public testing::TestWithParam<Slip> {};

// The planned final volume is 25 L.
TEST_P(BrewDayPourQuestion, AsksAboutASlippedComma) {
    const Slip& c = GetParam();
    BrewDayRest rest = RestWith({});
    rest.pourInForce = c.pourInForce;
    EXPECT_EQ(PourQuestion(rest, c.poured, 25, U','), c.asked);
}

// The bounds are five times and a fifth of the plan, both included: for 4 L, 20 is asked about and
// 19.9 is not; for 5 L, 1 is asked about and 1.1 is not. 25.5 against 24 is far inside them and is
// caught by the 25 L final volume. With a plan of 0 or less there is no ratio to judge by, so 3 L
// passes.
INSTANTIATE_TEST_SUITE_P(
    Pours, BrewDayPourQuestion,
    testing::Values(Slip{"the_comma_left_out", 4.5, 45, "Залито 45 л, а по плану 4,5 л?"},
                    Slip{"five_times_the_pour", 4, 20, "Залито 20 л, а по плану 4 л?"},
                    Slip{"just_under_five_times", 4, 19.9, std::nullopt},
                    Slip{"a_comma_too_many", 4.5, 0.45, "Залито 0,45 л, а по плану 4,5 л?"},
                    Slip{"a_fifth_of_the_pour", 5, 1, "Залито 1 л, а по плану 5 л?"},
                    Slip{"just_over_a_fifth", 5, 1.1, std::nullopt},
                    Slip{"nothing_poured", 5, 0, std::nullopt},
                    Slip{"more_than_the_whole_mash", 24, 25.5, "Залито 25,5 л, а по плану 24 л?"},
                    Slip{"a_pour_where_the_plan_asks_none", 0, 3, std::nullopt},
                    Slip{"a_pour_where_the_plan_cannot_work", -2.4, 3, std::nullopt},
                    Slip{"the_plan_rounded_as_shown", 4.5000000001, 4.5, std::nullopt}),
    testing_support::CaseName());

struct Overflow {
    const char* name;
    std::optional<double> tun;
    std::function<void(testing_support::Brewer&)> before; // what was recorded already
    // An index into the plan's rests, where 0 is the strike at 52.
    std::size_t rest;
    double poured;
    std::optional<std::string> asked;
};

void PrintTo(const Overflow& c, std::ostream* os) {
    *os << c.name;
}

class BrewDayOverflowQuestion : public testing::TestWithParam<Overflow> {};

// The defaults' mash: the grist's 4,2 L, 12 L struck, then 4,1 L at 63.
TEST_P(BrewDayOverflowQuestion, AsksAboutAPourTheTunCannotHold) {
    const Overflow& c = GetParam();
    MashInputs in = kDefaultMashInputs;
    in.TunVolume = c.tun;
    testing_support::Brewer brewer(testing_support::PlanOf(
        in, {52, 63, 72}, CalculationMode::ByFirstAddition, HeatModel::Given));
    // Must run before the day is read below, since the mash volume is made of what was recorded.
    c.before(brewer);
    EXPECT_EQ(OverflowQuestion(brewer.Day(), c.rest, c.poured, in, U','), c.asked);
}

// A mash equal to the tun fits: 4.2 + 11.9 = 16.1 raises no question, while 4.2 + 12 = 16.2 does.
// At the second rest the strike counts too: 16.2 + 3.8 = 20 fits, 16.2 + 4 = 20.2 does not, and a
// strike recorded as 12.5 makes it 20.5.
INSTANTIATE_TEST_SUITE_P(
    Pours, BrewDayOverflowQuestion,
    testing::Values(Overflow{"the_strike_past_the_tun", 16.1, [](auto&) {}, 0, 12,
                             "Залито 12 л? Не поместится: затор 16,2 л, заторник 16,1 л."},
                    Overflow{"the_strike_just_filling_it", 16.1, [](auto&) {}, 0, 11.9,
                             std::nullopt},
                    Overflow{"a_later_pour_on_the_strike", 20, [](auto&) {}, 1, 4,
                             "Залито 4 л? Не поместится: затор 20,2 л, заторник 20 л."},
                    Overflow{"a_later_pour_that_fits", 20, [](auto&) {}, 1, 3.8, std::nullopt},
                    Overflow{"the_strike_as_poured_counts", 20,
                             [](testing_support::Brewer& b) { b.Pour(0, 12.5); }, 1, 3.8,
                             "Залито 3,8 л? Не поместится: затор 20,5 л, заторник 20 л."},
                    Overflow{"the_corrections_poured_count", 16.2,
                             [](testing_support::Brewer& b) {
                                 // The low reading comes first because it is what makes the day
                                 // ask for a correction. The 12 L asked about stands in for the
                                 // rest's own pour, so the mash is 4.2 + 12 + 0.7 = 16.9 L.
                                 b.Read(0, 50);
                                 b.CorrectionPoured(0);
                             },
                             0, 12, "Залито 12 л? Не поместится: затор 16,9 л, заторник 16,2 л."},
                    Overflow{"no_tun_volume", std::nullopt, [](auto&) {}, 0, 100, std::nullopt},
                    Overflow{"past_the_last_rest", 1, [](auto&) {}, 9, 1, std::nullopt}),
    testing_support::CaseName());

} // namespace
} // namespace quellmaro

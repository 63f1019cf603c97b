// A brew day followed rest after rest: the plan in force each rest starts from, the advice
// after each reading, and the final volume that comes of it, on both models and modes.
#include "calc/BrewDay.h"
#include "calc/BrewDayWords.h"
#include "calc/CalcErrors.h"
#include "calc/Infusion.h"
#include "calc/NumberText.h"
#include "calc/Rounding.h"
#include "tests/common/BlindBrew.h"
#include "tests/common/CaseName.h"
#include "tests/common/PathsHere.h"
#include "tests/common/RandomSchedules.h"
#include "tests/common/Tables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace quellmaro {
namespace {

// A calculated schedule as a brew day takes it: the rows with their pours and temperatures, and
// the final volume they come to. Both must be from one calculation, on the same inputs, model and
// path, or a day with nothing recorded would already differ from its plan.
struct Plan {
    std::vector<PauseRow> lines;
    double finalVolume = 0;
};

// The defaults with the rests 52, 63 and 72; the calculation adds the final 78.
Plan DefaultPlan(CalculationMode mode, HeatModel model, const MashInputs& inputs,
                 ExtendedPath path = kBuildPath) {
    PauseTable table = testing_support::TableOf({52, 63, 72});
    // The call fills in the table as well as returning the final volume, so the rows are taken
    // from the table only afterwards; it also adds the row for the final 78, which makes four
    // lines out of three rests.
    const double finalVolume = CalculateAdditionsOn(path, inputs, mode, table, model);
    return {table.StoredRows(), finalVolume};
}

BrewDay Follow(const Plan& plan, const MashInputs& inputs, HeatModel model,
               std::vector<BrewDayEntry> entries, ExtendedPath path = kBuildPath) {
    // A brew day refuses a count of entries other than the count of lines, so a case may list just
    // its first rests and the others are filled up as empty: {Read(50)} becomes four entries,
    // three of them with nothing recorded. A list longer than the plan would be cut short here
    // without a word.
    entries.resize(plan.lines.size());
    return {inputs, model, plan.lines, plan.finalVolume, entries, path};
}

using Kind = Advice::Kind;

// What the brewer recorded at a rest.
BrewDayEntry Read(double measured) {
    // No pour is recorded, so the rest counts as filled with the pour in force. The 0 paired with
    // the temperature is the correction poured before that reading, and none goes before the
    // first.
    return {std::nullopt, std::nullopt, {{0, measured}}};
}
// A pour without a temperature leaves the readings empty, which is not the same as a reading on
// the rest: the day then has to work out the temperature from the volume, as it does for Poured(4)
// below.
BrewDayEntry Poured(double poured, std::optional<double> measured = std::nullopt) {
    BrewDayEntry entry;
    entry.poured = poured;
    if (measured) {
        entry.readings = {{0, *measured}};
    }
    return entry;
}
// Read, then the correction poured, then, where given, read again.
BrewDayEntry ToppedUp(double first, double toppedUp, std::optional<double> then = std::nullopt) {
    // A correction is kept in one of two places. Once the mash is read again it belongs to that
    // reading, so ToppedUp(50, 0.7, 51.5) holds the readings {0, 50} and {0.7, 51.5}. Until then
    // it waits in toppedUpSince, and ToppedUp(50, 0.7) holds one reading and 0.7 L not yet
    // followed by another.
    BrewDayEntry entry = Read(first);
    if (then) {
        entry.readings.push_back({toppedUp, *then});
    } else {
        entry.toppedUpSince = toppedUp;
    }
    return entry;
}

// One day with what must come of it. The advice and the pours have four elements, one for each
// rest of the default plan, the final 78 included.
struct BrewDayCase {
    const char* name;
    CalculationMode mode;
    HeatModel model;
    std::vector<BrewDayEntry> entries; // in rest order; the rest recorded nothing
    std::vector<Advice> advice;
    // What the day asks for, not what was recorded: where Poured(4) answers a plan of 5 L, the 5
    // stays here and the shortfall shows up as advice.
    std::vector<double> pours; // of the plan in force, rest by rest
    const char* finalVolume;
    // Counted from zero, and the latest departure wins: with misses at rests 0 and 1 the value is
    // 1. Empty while the plan stands, which includes a mash read above its rest after the planned
    // pour, since it only has to cool.
    std::optional<std::size_t> leftAt;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrewDayCase& c, std::ostream* os) {
    *os << c.name;
}

// The mode decides which volume is fixed. By the strike the first pour stays at 12 L and the final
// volume follows from it, 38.3 L by the heat balance; by the final volume the end is held at 25 L
// and the strike water follows, 6.8 L.
constexpr auto kStrike = CalculationMode::ByFirstAddition;
constexpr auto kFinal = CalculationMode::ByFinalVolume;
constexpr auto kBalance = HeatModel::HeatBalance;
constexpr auto kGiven = HeatModel::Given;
const Advice kNone{};
const Advice kWait{Kind::Wait, 0};
Advice TopUp(double volume) {
    return {Kind::TopUp, volume};
}

class BrewDays : public testing::TestWithParam<BrewDayCase> {};

// Plan and day are made on the same arithmetic path, while the expected values are the same for
// each path, so a path that rounds to another tenth fails here. The checks do not stop the test,
// so one run reports the mismatches of all the paths.
TEST_P(BrewDays, FollowThePlanInForceOnEveryPath) {
    const BrewDayCase& c = GetParam();
    for (const ExtendedPath path : testing_support::PathsHere()) {
        const Plan plan = DefaultPlan(c.mode, c.model, kDefaultMashInputs, path);
        const BrewDay day = Follow(plan, kDefaultMashInputs, c.model, c.entries, path);
        std::vector<Advice> advice;
        std::vector<double> pours;
        for (const BrewDayRest& rest : day.Rests()) {
            advice.push_back(rest.advice);
            pours.push_back(rest.pourInForce);
        }
        EXPECT_EQ(advice, c.advice);
        // Vector equality compares the doubles exactly: a pour in force must be the very double
        // that 5.6 stands for, not one that merely prints as 5.6. An unrounded pour would fail
        // here even though its text looks right.
        EXPECT_EQ(pours, c.pours);
        EXPECT_EQ(FormatNumber(day.FinalVolume(), U','), c.finalVolume);
        EXPECT_EQ(day.LeftAt(), c.leftAt);
        EXPECT_EQ(day.Error(), "");
    }
}

// The final volumes can be checked by hand: add up the water that went in, with a recorded pour in
// place of the one asked for and the corrections included, and add 4.2 L. For the two misses that
// is 12 + 0.7 + 5.6 + 1.4 + 9.1 + 11.4 = 40.2, so 44.4 is expected; for the short pour 12 + 4 +
// 0.9 + 7.6 + 9.5 = 34, so 38.2. A changed pour therefore has to change the final volume of its
// case with it.
INSTANTIATE_TEST_SUITE_P(
    Defaults, BrewDays,
    testing::Values(BrewDayCase{"nothing_recorded_keeps_the_plan",
                                kStrike,
                                kBalance,
                                {},
                                {kNone, kNone, kNone, kNone},
                                {12, 5, 7.6, 9.5},
                                "38,3",
                                std::nullopt},
                    // 50 after 12 L at 57,8 °C: the tun took as much heat as 1,1 L of water,
                    // which every later pour of the heat balance warms too.
                    BrewDayCase{"strike_read_short_asks_for_more",
                                kStrike,
                                kBalance,
                                {Read(50)},
                                {TopUp(0.7), kNone, kNone, kNone},
                                {12, 5.6, 8.5, 10.7},
                                "41,7",
                                0},
                    BrewDayCase{"the_pour_asked_for_recorded_changes_nothing",
                                kStrike,
                                kBalance,
                                {Read(50), Poured(5.6, 63)},
                                {TopUp(0.7), kNone, kNone, kNone},
                                {12, 5.6, 8.5, 10.7},
                                "41,7",
                                0},
                    BrewDayCase{"a_second_miss_is_worked_from_the_water_in_the_tun",
                                kStrike,
                                kBalance,
                                {Read(50), Read(61)},
                                {TopUp(0.7), TopUp(1.4), kNone, kNone},
                                {12, 5.6, 9.1, 11.4},
                                "44,4",
                                1},
                    BrewDayCase{"a_second_reading_after_the_correction_went_in",
                                kStrike,
                                kBalance,
                                {ToppedUp(50, 0.7, 51.5)},
                                {TopUp(0.2), kNone, kNone, kNone},
                                {12, 5.6, 8.6, 10.8},
                                "42,1",
                                0},
                    BrewDayCase{"the_correction_went_in_and_nothing_read_yet",
                                kStrike,
                                kBalance,
                                {ToppedUp(50, 0.7)},
                                {kNone, kNone, kNone, kNone},
                                {12, 5.6, 8.5, 10.7},
                                "41,7",
                                0},
                    BrewDayCase{"less_poured_than_asked_is_corrected_without_a_reading",
                                kStrike,
                                kBalance,
                                {{}, Poured(4)},
                                {kNone, TopUp(0.9), kNone, kNone},
                                {12, 5, 7.6, 9.5},
                                "38,2",
                                1},
                    BrewDayCase{"above_the_rest_only_waits",
                                kFinal,
                                kBalance,
                                {Read(52.1)},
                                {kWait, kNone, kNone, kNone},
                                {6.8, 3.1, 4.8, 6.1},
                                "25",
                                std::nullopt},
                    BrewDayCase{"above_the_rest_with_another_pour_cools_to_it",
                                kFinal,
                                kBalance,
                                {Poured(7.5, 55)},
                                {kWait, kNone, kNone, kNone},
                                {6.8, 3.4, 5.2, 6.5},
                                "26,8",
                                0},
                    BrewDayCase{"given_relation_by_the_final_volume",
                                kFinal,
                                kGiven,
                                {Read(50)},
                                {TopUp(0.5), kNone, kNone, kNone},
                                {8.1, 3.3, 4.5, 5.4},
                                "26",
                                0},
                    BrewDayCase{"given_relation_pour_in_force_recorded",
                                kFinal,
                                kGiven,
                                {Read(50), Poured(3.3)},
                                {TopUp(0.5), kNone, kNone, kNone},
                                {8.1, 3.3, 4.5, 5.4},
                                "26",
                                0},
                    BrewDayCase{"given_relation_by_the_strike_on_the_last_rest",
                                kStrike,
                                kGiven,
                                {{}, {}, {}, Read(77)},
                                {kNone, kNone, kNone, TopUp(1.8)},
                                {12, 4.1, 5.7, 6.8},
                                "34,6",
                                3},
                    BrewDayCase{"a_reading_on_the_rest_keeps_the_plan",
                                kStrike,
                                kGiven,
                                {Read(52), Read(63)},
                                {kNone, kNone, kNone, kNone},
                                {12, 4.1, 5.7, 6.8},
                                "32,8",
                                std::nullopt}),
    testing_support::CaseName());

// An earlier reading changed re-plans from there on, whatever was read later.
TEST(BrewDay, AnEarlierReadingChangedReplansFromThere) {
    const Plan plan = DefaultPlan(kStrike, kBalance, kDefaultMashInputs);
    // The two days differ in the first reading alone, so whatever differs between them later must
    // come from it and not from the reading of 61 that they share.
    const BrewDay first = Follow(plan, kDefaultMashInputs, kBalance, {Read(50), Read(61)});
    const BrewDay changed = Follow(plan, kDefaultMashInputs, kBalance, {Read(49), Read(61)});
    EXPECT_NE(changed.Rests()[0].advice, first.Rests()[0].advice);
    EXPECT_NE(changed.Rests()[1].pourInForce, first.Rests()[1].pourInForce);
    EXPECT_NE(changed.FinalVolume(), first.FinalVolume());
}

// Water no hotter than the rest warms nothing: no correction, negative or otherwise, and no
// new plan from a temperature the mash cannot leave.
TEST(BrewDay, WaterThatCannotWarmTheMashAdvisesNoCorrection) {
    MashInputs cold = kDefaultMashInputs;
    cold.WaterTemperature = 60;
    for (const HeatModel model : {kGiven, kBalance}) {
        const Plan plan = DefaultPlan(kStrike, model, cold);
        // The second rest is at 63 and is read 2 degrees short, which would normally ask for a
        // correction; but water at 60 is colder than the mash itself, and no volume of it could
        // raise 61 to 63. The first rest, at 52, has nothing recorded, so the plan is whole up to
        // here.
        const BrewDay day = Follow(plan, cold, model, {{}, Read(61)});
        EXPECT_EQ(day.Rests()[1].advice, (Advice{Kind::CannotWarm, 0}));
        // The volume is compared with the untouched plan, and LeftAt stays empty: a reading that
        // cannot be acted on must not count as leaving the plan.
        EXPECT_EQ(day.FinalVolume(), plan.finalVolume);
        EXPECT_EQ(day.LeftAt(), std::nullopt);
        EXPECT_EQ(WordsOf(day, kStrike, U',').advice[1], "вода 60 °C не нагреет затор до 63 °C");
    }
}

// A re-plan that meets the calculation's error keeps the plan in force and says why.
TEST(BrewDay, ACalculationErrorKeepsThePlanInForce) {
    const Plan plan = DefaultPlan(kStrike, kBalance, kDefaultMashInputs);
    // The pour is still a finite double, just under the largest one of about 1.8e308, so it gets
    // through as a number and the failure comes from the calculation. The day must report that
    // through Error() and not let the exception out of its constructor.
    const BrewDay day = Follow(plan, kDefaultMashInputs, kBalance, {Poured(1.7e308)});
    EXPECT_EQ(day.Error(), "столько воды не вместит ни один заторный чан.");
    EXPECT_EQ(day.FinalVolume(), plan.finalVolume);
    // A plain double is compared with an optional here, so a plan line without a volume would fail
    // the check as well. The second rest is the first one a re-plan from the strike would have
    // changed.
    EXPECT_EQ(day.Rests()[1].pourInForce, plan.lines[1].VD);
    EXPECT_EQ(day.LeftAt(), std::nullopt);
}

TEST(BrewDay, WantsAnEntryForEveryLine) {
    const Plan plan = DefaultPlan(kStrike, kBalance, kDefaultMashInputs);
    // The constructor is called directly because Follow would pad the entries to the right count.
    // Four lines meet a single empty entry here, and the mismatch is a caller's mistake, hence
    // std::invalid_argument and not a text in Error().
    EXPECT_THROW(BrewDay(kDefaultMashInputs, kBalance, plan.lines, plan.finalVolume, {{}}),
                 std::invalid_argument);
}

// Corrections are hot water, heated with the later pours wherever they go in; the strike
// water keeps its own temperature.
TEST(BrewDay, CorrectionsAreHeatedWithTheLaterPours) {
    const Plan plan = DefaultPlan(kStrike, kBalance, kDefaultMashInputs);
    const BrewDay strike = Follow(plan, kDefaultMashInputs, kBalance, {Read(50)});
    std::vector<double> followed;
    for (const PauseRow& line : strike.FollowedLines()) {
        followed.push_back(*line.VD);
    }
    // In the followed lines a correction is added to the pour of its own rest: 12 + 0.7 = 12.7 at
    // the strike. Summing these lines for heating would therefore put the 0.7 L with the strike
    // water, at the wrong temperature.
    EXPECT_EQ(followed, (std::vector<double>{12.7, 5.6, 8.5, 10.7}));
    // The 0.7 L correction leaves the strike at 12 L and joins the later water: 0.7 + 5.6 + 8.5 +
    // 10.7 = 25.5 L at 95 °C. The comparison is exact, so the sum has to come out as the double
    // 25.5 itself.
    EXPECT_EQ(strike.Water(), (WaterToHeat{{12, plan.lines[0].TD.value()}, HeatedWater{25.5, 95}}));
    const BrewDay second = Follow(plan, kDefaultMashInputs, kBalance, {Read(50), Read(61)});
    // Both corrections count now, and the later pours are those of the second re-plan: 0.7 + 5.6 +
    // 1.4 + 9.1 + 11.4 = 28.2 L.
    EXPECT_EQ(second.Water(), (WaterToHeat{{12, plan.lines[0].TD.value()}, HeatedWater{28.2, 95}}));
    // With nothing recorded there are no corrections to move, so the day must agree with the water
    // worked out from the plan's own lines.
    EXPECT_EQ(Follow(plan, kDefaultMashInputs, kBalance, {}).Water(), WaterToHeatOf(plan.lines));
}

// A brewer who does exactly as the day says, in a mash that misses (BrewBlind), in a tun
// that takes no heat and in one that takes some the plan knows nothing of: every rest ends,
// after its corrections, on it.
TEST(BrewDay, ABrewerWhoDoesAsToldEndsEachRestOnIt) {
    // The fixed seed repeats the same engine output on each run, so a failure can be met again.
    // The distributions of the standard library may still turn that output into other numbers on
    // another implementation.
    std::mt19937_64 random(20261218);
    int followed = 0;
    for (int i = 0; i < 300; ++i) {
        testing_support::RandomSchedule mash = testing_support::DrawSchedule(random);
        // Rests a thermometer that reads to a tenth can tell.
        for (double& rest : mash.rests) {
            rest = RoundToTenth(rest);
        }
        // The final mash temperature is a rest too, the last one, and is held outside the list of
        // rests, so it needs the same rounding. Both are rounded before planning, so that the plan
        // and the thermometer aim at the same temperature.
        mash.in.FinalMashTemperature = RoundToTenth(mash.in.FinalMashTemperature);
        for (const HeatModel model : {kGiven, kBalance}) {
            for (const CalculationMode mode : {kStrike, kFinal}) {
                for (const ExtendedPath path : testing_support::PathsHere()) {
                    const testing_support::PlannedDay plan = testing_support::PlanOf(
                        mash.in, {mash.rests.begin(), mash.rests.end()}, mode, model, path);
                    // Only a plan that can work is brewed.
                    if (!std::ranges::all_of(plan.lines, [](const PauseRow& line) {
                            // Both conditions must hold for each line: a pour above zero, and
                            // water below 100 °C. One line that fails them drops the whole plan,
                            // since a day cannot be followed past a rest that cannot be poured.
                            return *line.VD > 0 && *line.TD < 100;
                        })) {
                        continue;
                    }
                    ++followed;
                    testing_support::BrewBlind(plan, random);
                    // The second brew is in a tun that takes some heat, given as an amount drawn
                    // between 0 and a fifth of the strike water: less than 2.4 L for a strike of
                    // 12 L. The draw advances the generator that the schedules come from, so
                    // adding or removing a draw here changes the mashes that follow.
                    testing_support::BrewBlind(
                        plan, random,
                        std::uniform_real_distribution<double>(0, 0.2)(random) *
                            *plan.lines.front().VD);
                }
            }
        }
    }
    // A skipped plan checks nothing, so without this count the test could pass while brewing next
    // to nothing. There are 300 draws by 2 models by 2 modes, or 1200 tries for each path.
    EXPECT_GT(followed, 300); // the draw brews a plan in most of its tries
}

// The bits of a number, none where there is no number, to tell -0 from +0 as well.
std::optional<std::uint64_t> BitsOf(std::optional<double> value) {
    // Equality of doubles takes -0 and +0 for the same and NaN for different from itself; equality
    // of the bits does neither. A plain double converts to the optional parameter, so volumes with
    // and without an optional go through the same comparison.
    return value ? std::optional(std::bit_cast<std::uint64_t>(*value)) : std::nullopt;
}

// With no deviation nothing moves: every pour typed as the plan asks and every rest read on
// its temperature leave each pour, each line followed, the water to heat and the final
// volume to the last bit, in either mode, and the day done.
TEST(BrewDay, NoDeviationKeepsEveryNumberToTheLastBit) {
    std::mt19937_64 random(20261219);
    int followed = 0;
    for (int i = 0; i < 300; ++i) {
        const testing_support::RandomSchedule mash = testing_support::DrawSchedule(random);
        for (const HeatModel model : {kGiven, kBalance}) {
            for (const CalculationMode mode : {kStrike, kFinal}) {
                for (const ExtendedPath path : testing_support::PathsHere()) {
                    // Declared outside the try so that it outlives it: only the planning may fail
                    // with a CalcError and be skipped, while an error raised later, in following
                    // the day, still fails the test.
                    testing_support::PlannedDay planned;
                    try {
                        // Unlike the brewed days above, a plan is not dropped for a negative pour
                        // or for water too hot to be had: whatever could be calculated has to be
                        // kept bit for bit.
                        planned = testing_support::PlanOf(
                            mash.in, {mash.rests.begin(), mash.rests.end()}, mode, model, path);
                    } catch (const CalcError&) {
                        continue; // no plan to follow
                    }
                    testing_support::Brewer brewer(planned);
                    // A copy of the day before anything is recorded. It supplies the count of
                    // rests for both loops, whatever the brewer's own day becomes as entries go
                    // in.
                    const BrewDay plan = brewer.Day();
                    for (std::size_t r = 0; r < plan.Rests().size(); ++r) {
                        // The rest is asked for anew at each step, so the pour typed is the one in
                        // force after the entries before it. Had an earlier entry moved the plan,
                        // the moved pour would be typed here and the comparison with the planned
                        // lines would show it.
                        brewer.Pour(r, brewer.Rest(r).pourInForce);
                        brewer.Read(r, brewer.Rest(r).rest);
                    }
                    ++followed;
                    // Taken only after the last entry, so the checks below see the day as it
                    // stands with each rest poured and read.
                    const BrewDay& day = brewer.Day();
                    // The asserts end the test at the first difference, as one wrong bit would
                    // likely repeat through hundreds of days. The message gives the number of the
                    // draw, which with the fixed seed is enough to find the schedule again.
                    ASSERT_EQ(BitsOf(day.FinalVolume()), BitsOf(planned.finalVolume))
                        << "mash " << i;
                    for (std::size_t r = 0; r < plan.Rests().size(); ++r) {
                        const PauseRow& line = planned.lines[r];
                        ASSERT_EQ(BitsOf(day.FollowedLines()[r].VD), BitsOf(line.VD))
                            << "mash " << i << " rest " << r;
                        ASSERT_EQ(BitsOf(day.FollowedLines()[r].TD), BitsOf(line.TD))
                            << "mash " << i << " rest " << r;
                        // The pour kept for the rest is compared as well as the line followed, so
                        // a typed pour that was rounded or replaced on its way in is caught even
                        // if the line came out right.
                        ASSERT_EQ(BitsOf(day.Rests()[r].poured), BitsOf(line.VD))
                            << "mash " << i << " rest " << r;
                    }
                    // For a plan with a pour of zero or less WaterToHeatOf gives nothing, and the
                    // day must then give nothing as well.
                    ASSERT_EQ(day.Water(), WaterToHeatOf(planned.lines)) << "mash " << i;
                    ASSERT_EQ(day.LeftAt(), std::nullopt) << "mash " << i;
                    ASSERT_TRUE(day.Done()) << "mash " << i;
                }
            }
        }
    }
    // One path makes 1200 tries, so with a single path no more than 199 of them may be lost to a
    // CalcError before this fails.
    EXPECT_GT(followed, 1000); // most draws can be planned in both modes
}

// One set of words for the view, the card, the sheet and the screen reader.
struct WordsCase {
    const char* name;
    HeatModel model;
    std::vector<BrewDayEntry> entries;
    // One text for each rest, in full: what was recorded there, in the order it happened, then
    // what to do. Empty where the plan stands and nothing was recorded.
    std::vector<std::string> underRests;
    // The short form, with what is still to be done. A rest whose pour is recorded and needs no
    // correction is empty here, though its full text still says "Залито 5,6 л".
    std::vector<std::string> now;
    std::string state;
    // The advice with its rest named in front, so that it can be understood without seeing the
    // table. Empty when there is nothing to advise.
    std::string said;
    // Set only where the plan has been left; a mash that just has to cool keeps its volume and has
    // none.
    std::optional<std::string> newFinalVolume;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.name;
}

class BrewDaySaid : public testing::TestWithParam<WordsCase> {};

TEST_P(BrewDaySaid, InTheBrewersNotation) {
    const WordsCase& c = GetParam();
    const Plan plan = DefaultPlan(kStrike, c.model, kDefaultMashInputs);
    // The mode is passed twice, to the plan and to the words, and has to be the same in both,
    // because the wording of the final volume depends on it.
    const BrewDayWords words =
        WordsOf(Follow(plan, kDefaultMashInputs, c.model, c.entries), kStrike, U',');
    EXPECT_EQ(words.underRests, c.underRests);
    EXPECT_EQ(words.now, c.now);
    EXPECT_EQ(words.state, c.state);
    EXPECT_EQ(words.said, c.said);
    EXPECT_EQ(words.newFinalVolume, c.newFinalVolume);
}

// The numbers in the texts are those of the cases with the same readings in BrewDays (0.7, 5.6,
// 8.5 and 10.7 L, then 41.7 L), so a change in the calculation has to be made in both places. The
// last case shows that advice to wait and "Все идет по плану." go together: cooling down to the
// rest is no departure.
INSTANTIATE_TEST_SUITE_P(
    Words, BrewDaySaid,
    testing::Values(
        WordsCase{"plan_stands",
                  kBalance,
                  {},
                  {"", "", "", ""},
                  {"", "", "", ""},
                  "Все идет по плану.",
                  "",
                  std::nullopt},
        WordsCase{"strike_short",
                  kBalance,
                  {Read(50)},
                  {"Залито 12 л, замер 50 °C: долить еще 0,7 л воды 95 °C",
                   "По новому плану: долить 5,6 л воды 95 °C",
                   "По новому плану: долить 8,5 л воды 95 °C",
                   "По новому плану: долить 10,7 л воды 95 °C"},
                  {"долить еще 0,7 л воды 95 °C", "долить 5,6 л", "долить 8,5 л", "долить 10,7 л"},
                  "Затор ушел от плана у паузы 52 °C.",
                  "Пауза 52 °C: долить еще 0,7 л воды 95 °C",
                  "41,7"},
        WordsCase{
            "second_reading_after_the_correction",
            kBalance,
            {ToppedUp(50, 0.7, 51.5), Poured(5.6)},
            {"Залито 12 л, замер 50 °C, долито 0,7 л, замер 51,5 °C: долить еще 0,2 л "
             "воды 95 °C",
             "Залито 5,6 л", "По новому плану: долить 8,6 л воды 95 °C",
             "По новому плану: долить 10,8 л воды 95 °C"},
            {"долито 0,7 л; долить еще 0,2 л воды 95 °C", "", "долить 8,6 л", "долить 10,8 л"},
            "Затор ушел от плана у паузы 52 °C.",
            "Пауза 52 °C: долить еще 0,2 л воды 95 °C",
            "42,1"},
        WordsCase{"above_the_rest",
                  kGiven,
                  {Read(53)},
                  {"Залито 12 л, замер 53 °C: подождите, пока затор остынет до 52 °C", "", "", ""},
                  {"подождите, пока затор остынет до 52 °C", "", "", ""},
                  "Все идет по плану.",
                  "Пауза 52 °C: подождите, пока затор остынет до 52 °C",
                  std::nullopt}),
    testing_support::CaseName());

// Days worked through by hand: a pour with no reading, short of the plan by the given
// relation (19,6 L of mash at 52 take 4 L of 95 °C water to about 60,8 °C, then 1,5 L more
// to 63) and by the heat balance (13 L with the malt take 4,5 L to about 61,7 °C), poured
// over, and a reading a tenth short whose correction rounds to nothing.
struct WorkedDay {
    const char* name;
    HeatModel model;
    CalculationMode mode;
    // By the final volume this does not shape the pours: such cases give 12 here, yet their strike
    // comes out at 6.8 or 8.1 L.
    double strike; // the strike water, by the strike volume
    // At least one entry is needed, since the test looks up the rest of the last one by the count
    // less one.
    std::vector<BrewDayEntry> entries;
    std::string now; // at the last rest recorded
    std::vector<double> pours;
    std::string finalVolume;
    std::string state;
};

void PrintTo(const WorkedDay& c, std::ostream* os) {
    *os << c.name;
}

class BrewDayWorked : public testing::TestWithParam<WorkedDay> {};

TEST_P(BrewDayWorked, ToTheTenthOnEveryPath) {
    const WorkedDay& c = GetParam();
    MashInputs in = kDefaultMashInputs;
    in.FirstAdditionVolume = c.strike;
    for (const ExtendedPath path : testing_support::PathsHere()) {
        const Plan plan = DefaultPlan(c.mode, c.model, in, path);
        const BrewDay day = Follow(plan, in, c.model, c.entries, path);
        const BrewDayWords words = WordsOf(day, c.mode, U',');
        std::vector<double> pours;
        for (const BrewDayRest& rest : day.Rests()) {
            pours.push_back(rest.pourInForce);
        }
        // Follow pads its own copy of the entries, so the case's list still has the length it was
        // written with, and its last element is the last rest recorded. With {{}, Poured(4)} that
        // is index 1, the rest at 63.
        EXPECT_EQ(words.now[c.entries.size() - 1], c.now);
        EXPECT_EQ(pours, c.pours);
        EXPECT_EQ(words.finalVolume, c.finalVolume);
        EXPECT_EQ(words.state, c.state);
    }
}

// The volumes add up as in the cases above, with 4.2 L on top of the water: 15.4 + 4 + 1.5 + 7.1 +
// 8.4 = 36.4, which makes 40.6. The bracket with the volume first meant appears as soon as the
// plan is left, even where both round to 40.8, and reads "по плану" by the strike but "задан" by
// the final volume. At 51.9 the correction rounds to zero, so there is neither advice nor
// departure, and no bracket.
INSTANTIATE_TEST_SUITE_P(
    ByHand, BrewDayWorked,
    testing::Values(WorkedDay{"given_relation_four_litres_of_five",
                              kGiven,
                              kStrike,
                              15.4,
                              {{}, Poured(4)},
                              "по расчету 60,8 °C: долить еще 1,5 л воды 95 °C",
                              {15.4, 5, 7.1, 8.4},
                              "Конечный V: 40,6 л (по плану 39,7 л)",
                              "Затор ушел от плана у паузы 63 °C."},
                    WorkedDay{"heat_balance_four_and_a_half_litres_of_five_three",
                              kBalance,
                              kStrike,
                              13,
                              {{}, Poured(4.5)},
                              "по расчету 61,7 °C: долить еще 0,8 л воды 95 °C",
                              {13, 5.3, 8.1, 10.2},
                              "Конечный V: 40,8 л (по плану 40,8 л)",
                              "Затор ушел от плана у паузы 63 °C."},
                    WorkedDay{"heat_balance_poured_over",
                              kBalance,
                              kStrike,
                              13,
                              {{}, Poured(6.5)},
                              "по расчету 64,8 °C: подождите, пока затор остынет до 63 °C",
                              {13, 5.3, 8.6, 10.8},
                              "Конечный V: 43,1 л (по плану 40,8 л)",
                              "Затор ушел от плана у паузы 63 °C."},
                    WorkedDay{"heat_balance_a_tenth_short_by_the_final_volume",
                              kBalance,
                              kFinal,
                              12,
                              {Read(51.9)},
                              "",
                              {6.8, 3.1, 4.8, 6.1},
                              "Конечный V: 25 л",
                              "Все идет по плану."},
                    WorkedDay{"read_pour_read_by_the_final_volume",
                              kGiven,
                              kFinal,
                              12,
                              {ToppedUp(50, 0.5, 51.8)},
                              "долито 0,5 л; долить еще 0,1 л воды 95 °C",
                              {8.1, 3.3, 4.6, 5.4},
                              "Конечный V: 26,2 л (задан 25 л)",
                              "Затор ушел от плана у паузы 52 °C."}),
    testing_support::CaseName());

// A log's columns hold what was recorded: the pour in force where only the thermometer was
// read, nothing where nothing was recorded.
TEST(BrewDaySaid, ColumnsOfTheLog) {
    const Plan plan = DefaultPlan(kStrike, kBalance, kDefaultMashInputs);
    const BrewDayWords words = WordsOf(
        Follow(plan, kDefaultMashInputs, kBalance, {Read(50), {}, Poured(8.25)}), kStrike, U',');
    // The 12 was never typed: a reading implies that the planned water went in. The 8.25 was typed
    // and keeps its hundredths, since a log repeats what the brewer wrote, while the second rest,
    // skipped between two recorded ones, stays blank.
    EXPECT_EQ(words.poured, (std::vector<std::string>{"12", "", "8,25", ""}));
    EXPECT_EQ(words.measured, (std::vector<std::string>{"50", "", "", ""}));
}

// A final volume worked out anew is rounded as the pours are: never -0,299999999999997.
TEST(BrewDaySaid, VolumesRoundedToATenth) {
    // The rounding has to come before the formatting, as the number text alone would show the
    // stray digits. The second argument is the decimal mark, so a point works as well as a comma.
    EXPECT_EQ(BrewDayVolume(-0.299999999999997, U','), "-0,3");
    EXPECT_EQ(BrewDayVolume(40.600000000000001, U'.'), "40.6");
}

struct Refusal {
    const char* name;
    double value;
    // Picks the function under test, so one table of cases serves both kinds of entry.
    bool reading; // else a pour
    bool refused;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class BrewDayRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(BrewDayRefuses, WhatNoMashCanHave) {
    const Refusal& c = GetParam();
    // Both functions return an optional reason, empty for a value that is accepted. Only its
    // presence is checked here, so a change of wording does not break these cases.
    const auto refusal = c.reading ? ReadingRefusal(c.value) : PourRefusal(c.value);
    EXPECT_EQ(refusal.has_value(), c.refused);
}

// The limits of a reading are themselves refused, 0 and 100 alike, while 0.1 is accepted. A pour
// of exactly 0 is allowed, as water may be left out. The upper limit of a pour is not pinned down,
// only that it lies between 20000 and 1e20 L. NaN compares false with any limit, so a check that
// merely asks whether the value is too small or too large would let it through; these cases hold
// the functions to refusing it.
INSTANTIATE_TEST_SUITE_P(Entries, BrewDayRefuses,
                         testing::Values(Refusal{"reading_below_freezing", -3, true, true},
                                         Refusal{"reading_at_zero", 0, true, true},
                                         Refusal{"reading_just_above_zero", 0.1, true, false},
                                         Refusal{"reading_of_a_rest", 63.5, true, false},
                                         Refusal{"reading_at_the_boil", 100, true, true},
                                         Refusal{"reading_beyond_the_boil", 150, true, true},
                                         Refusal{"reading_of_no_number", NAN, true, true},
                                         Refusal{"pour_of_nothing", 0, false, false},
                                         Refusal{"pour_below_nothing", -5, false, true},
                                         Refusal{"pour_of_a_big_brewhouse", 20000, false, false},
                                         Refusal{"pour_beyond_any_tun", 1e20, false, true},
                                         Refusal{"pour_of_no_number", NAN, false, true}),
                         testing_support::CaseName());

} // namespace
} // namespace quellmaro

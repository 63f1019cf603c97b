// Every road a brewer takes at the kettle, walked through a calculated plan on both models,
// both modes and both extended paths: what the day advises after it, and that nothing it
// says asks for water below zero, is in English, or leaves the view's column.
#include "calc/BrewDayRecord.h"
#include "calc/BrewDayWords.h"
#include "calc/CalcErrors.h"
#include "calc/CardWords.h"
#include "calc/NumberText.h"
#include "calc/Rounding.h"
#include "tests/common/BrewDays.h"
#include "tests/common/CaseName.h"
#include "tests/common/PathsHere.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace quellmaro {
namespace {

using testing_support::Brewer;
using Kind = Advice::Kind;

std::string Text(double value) {
    return FormatNumber(value, U',');
}

// A text with every number in it made one mark, to compare the shapes of texts.
std::string Shape(const std::string& text) {
    // The minus sign and either decimal mark belong to the number, so "долить еще 0,7 л" and
    // "долить еще 12 л" both become "долить еще # л". Static, so the pattern is compiled once.
    static const std::regex number("-?[0-9]+([,.][0-9]+)?");
    return std::regex_replace(text, number, "#");
}

// What the day must never say, whatever the brewer did.
void ExpectNothingFalse(const BrewDay& day, const BrewDayWords& words) {
    // Matches a minus straight after the words that introduce a volume to add. A minus elsewhere
    // in a text is not caught by it.
    static const std::regex negative("(долить|еще) -");
    static const std::regex latin("[A-Za-z]");
    static const std::regex degrees("°C");
    std::vector<std::string> longest;
    for (const std::string& text : LongestAdvice(U',')) {
        longest.push_back(text);
    }
    for (std::size_t r = 0; r < day.Rests().size(); ++r) {
        // Checked whatever the kind of advice, as the followed lines add this volume to the pour.
        EXPECT_GE(day.Rests()[r].advice.volume, 0) << "rest " << r;
        for (const std::string& said : {words.now[r], words.advice[r], words.underRests[r]}) {
            EXPECT_FALSE(std::regex_search(said, negative)) << said;
        }
        // An empty line means there is nothing to say under that rest, so its form is checked only
        // when there is text.
        if (!words.underRests[r].empty()) {
            EXPECT_TRUE(IsBrewDayLine(words.underRests[r])) << words.underRests[r];
        }
        // "Теперь" keeps to the shapes its column is as wide as, and to their widths.
        if (!words.now[r].empty()) {
            // Sizes are in bytes, but texts of one shape share their letters, so the comparison
            // comes down to how long the numbers are. A match in shape alone would let a wider
            // number leave the column.
            EXPECT_TRUE(std::ranges::any_of(longest, [&](const std::string& text) {
                return Shape(text) == Shape(words.now[r]) && text.size() >= words.now[r].size();
            })) << words.now[r];
        }
    }
    for (const std::string& said : {words.headline, words.state, words.said}) {
        EXPECT_FALSE(std::regex_search(said, negative)) << said;
        // The "°C" is taken out first, because its Latin C would make a correct Russian text fail.
        EXPECT_FALSE(std::regex_search(std::regex_replace(said, degrees, ""), latin)) << said;
    }
}

// One course of acts with what must hold after it. `walk` records on a brewer whose plan is
// already calculated, and `check` gets that brewer afterwards, so it can copy it to try further
// acts.
struct Road {
    const char* name;
    MashInputs in;
    testing_support::RestList rests;
    // What the brewer does; then what the day must say of it, given the plan as it was
    // before anything was recorded.
    std::function<void(Brewer&)> walk;
    std::function<void(const Brewer&, const BrewDay& plan, const BrewDayWords&)> check;
    std::optional<CalculationMode> onlyMode; // where the other mode cannot calculate it
    std::optional<HeatModel> onlyModel;      // where the other model has no such road
};

void PrintTo(const Road& road, std::ostream* os) {
    *os << road.name;
}

class BrewDayRoads : public testing::TestWithParam<Road> {};

// Runs the road for both models, both modes and the paths PathsHere() gives, leaving out what the
// road rules out. The general checks on the texts come before the road's own, so a road need not
// repeat them.
TEST_P(BrewDayRoads, AdviseWhatTheMashNeeds) {
    const Road& road = GetParam();
    // Counts the runs, so that a road whose limits left no combination fails at the end instead of
    // passing without checking anything.
    int walked = 0;
    for (const HeatModel model : {HeatModel::Given, HeatModel::HeatBalance}) {
        for (const CalculationMode mode :
             {CalculationMode::ByFinalVolume, CalculationMode::ByFirstAddition}) {
            if ((road.onlyMode && mode != *road.onlyMode) ||
                (road.onlyModel && model != *road.onlyModel)) {
                continue;
            }
            for (const ExtendedPath path : testing_support::PathsHere()) {
                SCOPED_TRACE(testing::Message() << "model " << static_cast<int>(model) << " mode "
                                                << static_cast<int>(mode));
                // A new brewer for each combination, so nothing recorded under one model, mode or
                // path carries over to the next.
                Brewer brewer(testing_support::PlanOf(road.in, road.rests, mode, model, path));
                // A copy taken before the walk. Once the walk has recorded something, the brewer's
                // day can no longer tell what the plan was.
                const BrewDay plan = brewer.Day();
                road.walk(brewer);
                // Worded after the walk, with the next rest as the one to speak of. A road that
                // needs another rest spoken of makes its own words.
                const BrewDayWords words =
                    WordsOf(brewer.Day(), mode, U',', brewer.Day().NextRest());
                ExpectNothingFalse(brewer.Day(), words);
                road.check(brewer, plan, words);
                ++walked;
            }
        }
    }
    EXPECT_GT(walked, 0);
}

const MashInputs kDefaults = kDefaultMashInputs;
// The default mash with other water for the pours. The default water shows as 95 °C in the texts
// below; 78 and 60 give roads where it warms too little or not at all.
MashInputs WaterAt(double temperature) {
    MashInputs in = kDefaultMashInputs;
    in.WaterTemperature = temperature;
    return in;
}

// Rounded to a tenth, as a brewer would measure it: 0.8 of a 4.1 L pour is 3.28, recorded as 3.3.
// The pour in force is read at the moment of the call, so earlier records count.
double PourAt(const Brewer& brewer, std::size_t rest, double share) {
    return RoundToTenth(brewer.Rest(rest).pourInForce * share);
}

// Doubles are compared exactly on purpose: a plan that was kept gives the very same numbers, while
// one calculated anew could differ in the last digits. Both days must have the same number of
// rests, as the loop indexes both by the first one's count.
void ExpectPlanKept(const BrewDay& day, const BrewDay& plan) {
    EXPECT_EQ(day.LeftAt(), std::nullopt);
    EXPECT_EQ(day.FinalVolume(), plan.FinalVolume());
    EXPECT_EQ(day.FollowedLines(), plan.FollowedLines());
    for (std::size_t r = 0; r < day.Rests().size(); ++r) {
        EXPECT_EQ(day.Rests()[r].pourInForce, plan.Rests()[r].pourInForce);
    }
}

// The last two fields of a road narrow the mode and the model; std::nullopt leaves both choices
// in. An expectation that holds under one model or mode alone needs either such a limit or a
// branch inside its check.
INSTANTIATE_TEST_SUITE_P(
    AtTheKettle, BrewDayRoads,
    testing::Values(
        Road{"a_pour_short_of_the_plan_is_corrected_before_any_reading",
             kDefaults,
             {52, 63, 72},
             [](Brewer& b) { b.Pour(1, PourAt(b, 1, 0.8)); },
             [](const Brewer& b, const BrewDay& plan, const BrewDayWords& words) {
                 const BrewDayRest& rest = b.Rest(1);
                 // An assertion that stops the check, because the prediction is dereferenced on
                 // the next line.
                 ASSERT_TRUE(rest.predicted);
                 EXPECT_LT(*rest.predicted, 63);
                 ASSERT_EQ(rest.advice.kind, Kind::TopUp);
                 // The heat balance is how water mixes: the pour and its correction make the
                 // pour asked for, to the tenth each was rounded to.
                 if (b.Plan().model == HeatModel::HeatBalance) {
                     // Rounding to a tenth moves a number by at most 0.05, so the two together may
                     // be off by 0.1. The 1e-9 is for floating-point error at that edge.
                     EXPECT_NEAR(rest.poured + rest.advice.volume, plan.Rests()[1].pourInForce,
                                 0.1 + 1e-9);
                 }
                 // The short pour alone leaves the plan, with no reading needed, and the rest
                 // after it gets a new pour.
                 EXPECT_EQ(b.Day().LeftAt(), 1);
                 EXPECT_TRUE(b.Rest(2).replanned);
                 // rfind with position 0 looks at the start of the text only. The volume that
                 // follows is left open here, since it differs between the models.
                 EXPECT_EQ(words.now[1].rfind("по расчету " + Text(RoundToTenth(*rest.predicted)) +
                                                  " °C: долить еще ",
                                              0),
                           0)
                     << words.now[1];
                 EXPECT_EQ(words.headline, "Пауза 63 °C: " + words.now[1]);
             },
             std::nullopt,
             std::nullopt},
        Road{"a_pour_over_the_plan_waits_before_any_reading",
             kDefaults,
             {52, 63, 72},
             [](Brewer& b) { b.Pour(1, PourAt(b, 1, 1.3)); },
             [](const Brewer& b, const BrewDay& plan, const BrewDayWords& words) {
                 ASSERT_TRUE(b.Rest(1).predicted);
                 EXPECT_GT(*b.Rest(1).predicted, 63);
                 EXPECT_EQ(b.Rest(1).advice.kind, Kind::Wait);
                 // Water cannot be taken out again, so the surplus shows in the final volume in
                 // both modes, even the one that plans towards a set volume.
                 EXPECT_GT(b.Day().FinalVolume(), plan.FinalVolume());
                 EXPECT_NE(words.now[1].find("подождите, пока затор остынет до 63 °C"),
                           std::string::npos);
             },
             std::nullopt,
             std::nullopt},
        Road{"read_pour_read_asks_whether_the_correction_went_in",
             kDefaults,
             {52, 63, 72},
             [](Brewer& b) { b.Read(0, 50); },
             [](const Brewer& b, const BrewDay&, const BrewDayWords&) {
                 // Kept as a value, since the correction's size is needed below to judge brewers
                 // that have recorded more since.
                 const Advice asked = b.Rest(0).advice;
                 ASSERT_EQ(asked.kind, Kind::TopUp);
                 EXPECT_EQ(CorrectionQuestion(b.Rest(0), U','),
                           "Долили " + BrewDayVolume(asked.volume, U',') + " л?");
                 Brewer yes = b; // Да: it went in, then the reading
                 // Both answers start from copies of the same state, so recording one does not
                 // affect the other. Here the 50 stays and 51.8 follows the correction; below,
                 // 51.8 takes the place of 50.
                 yes.CorrectionPoured(0, 51.8);
                 Brewer no = b; // Нет: the first reading was a typo
                 no.Read(0, 51.8);
                 EXPECT_EQ(yes.Entries()[0].readings,
                           (std::vector<BrewDayReading>{{0, 50}, {asked.volume, 51.8}}));
                 EXPECT_EQ(no.Entries()[0].readings, (std::vector<BrewDayReading>{{0, 51.8}}));
                 // 51.8 is still short of 52, so a further top-up may be advised, and the followed
                 // line already includes it. With that taken off, the strike and the one
                 // correction must remain, neither missing nor counted twice.
                 EXPECT_EQ(yes.Day().FollowedLines()[0].VD.value() - yes.Rest(0).advice.volume,
                           b.Rest(0).poured + asked.volume);
                 // The correction stays in the final volume of the first brewer and is absent from
                 // the second's. The 0.2 L allows for the remaining pours, which the two days work
                 // out from different mashes.
                 EXPECT_GT(yes.Day().FinalVolume(), no.Day().FinalVolume() + asked.volume - 0.2);
                 const std::string line = WordsOf(yes.Day(), b.Plan().mode, U',').underRests[0];
                 EXPECT_NE(line.find(", замер 50 °C, долито " + BrewDayVolume(asked.volume, U',') +
                                     " л, замер 51,8 °C"),
                           std::string::npos)
                     << line;
                 // Whether 51.8 still calls for a top-up is left to the model, so the question is
                 // tied to the advice instead of to a fixed answer.
                 EXPECT_EQ(CorrectionQuestion(no.Rest(0), U',').has_value(),
                           no.Rest(0).advice.kind == Kind::TopUp);
             },
             std::nullopt,
             std::nullopt},
        Road{"a_reading_a_tenth_short_keeps_the_plan",
             kDefaults,
             {52, 63, 72},
             [](Brewer& b) { b.Read(0, 51.9); },
             [](const Brewer& b, const BrewDay& plan, const BrewDayWords& words) {
                 // Being 0.1 below the rest is close enough to ask for no water, and the pours
                 // that follow stay as planned.
                 EXPECT_EQ(b.Rest(0).advice.kind, Kind::None);
                 ExpectPlanKept(b.Day(), plan);
                 EXPECT_EQ(words.state, "Все идет по плану.");
             },
             std::nullopt,
             std::nullopt},
        Road{"a_reading_a_tenth_over_only_waits",
             kDefaults,
             {52, 63, 72},
             [](Brewer& b) { b.Read(0, 52.1); },
             [](const Brewer& b, const BrewDay& plan, const BrewDayWords& words) {
                 // Too warm by the same tenth does bring advice, but waiting adds no water, so the
                 // plan is kept just as it is for 51.9.
                 EXPECT_EQ(b.Rest(0).advice.kind, Kind::Wait);
                 ExpectPlanKept(b.Day(), plan);
                 EXPECT_EQ(words.state, "Все идет по плану.");
             },
             std::nullopt,
             std::nullopt},
        Road{"what_went_in_stays_when_an_earlier_reading_changes",
             kDefaults,
             {52, 63, 72},
             [](Brewer& b) {
                 // The order is the point. The reading at 63 fixes that rest's pour as it stood
                 // after the 50; changing the 50 to 51 then moves the pour in force, but not the
                 // water already in the mash.
                 b.Read(0, 50);
                 b.Read(1, 63);
                 b.Read(0, 51);
             },
             [](const Brewer& b, const BrewDay&, const BrewDayWords& words) {
                 const BrewDayRest& rest = b.Rest(1);
                 ASSERT_TRUE(rest.entry.poured);
                 // Makes sure that the replan really moved the pour. If the two were equal, the
                 // checks below could not tell which one was used.
                 EXPECT_NE(*rest.entry.poured, rest.pourInForce);
                 EXPECT_EQ(rest.poured, *rest.entry.poured);
                 EXPECT_EQ(words.underRests[1],
                           "Залито " + Text(*rest.entry.poured) + " л, замер 63 °C" +
                               (words.advice[1].empty() ? "" : ": " + words.advice[1]));
                 // The line followed is the water that went in plus what is still advised, not the
                 // pour the new plan would ask for.
                 EXPECT_EQ(b.Day().FollowedLines()[1].VD, *rest.entry.poured + rest.advice.volume);
             },
             std::nullopt,
             std::nullopt},
        Road{"a_slipped_comma_is_asked_about",
             kDefaults,
             {52, 63, 72},
             [](Brewer&) {},
             [](const Brewer& b, const BrewDay& plan, const BrewDayWords&) {
                 const BrewDayRest& rest = b.Rest(1);
                 const double asked = rest.pourInForce;
                 const double finalVolume = plan.FinalVolume();
                 const auto question = [&](double poured) {
                     return PourQuestion(rest, poured, finalVolume, U',');
                 };
                 // Ten times the pour is beyond the fivefold bound, as a tenth of it is below.
                 // Half again as much or half as much lies well inside and must not bother the
                 // brewer.
                 EXPECT_EQ(question(asked * 10), "Залито " + Text(asked * 10) + " л, а по плану " +
                                                     BrewDayVolume(asked, U',') + " л?");
                 EXPECT_TRUE(question(asked / 10));
                 EXPECT_TRUE(question(finalVolume + 0.1));
                 EXPECT_FALSE(question(asked * 1.5));
                 EXPECT_FALSE(question(asked / 2));
                 EXPECT_FALSE(question(0)); // nothing poured is no slip of the comma
             },
             std::nullopt,
             std::nullopt},
        Road{"a_replan_that_cannot_be_worked_out_says_why_and_still_waits",
             WaterAt(78),
             {52},
             [](Brewer& b) {
                 // Recorded before the reading, which would otherwise find no pour and fix the
                 // planned one.
                 b.Pour(0, 3);
                 b.Read(0, 53);
             },
             [](const Brewer& b, const BrewDay&, const BrewDayWords& words) {
                 EXPECT_EQ(words.state, "Новый план не рассчитать: вода долива не горячее паузы, "
                                        "которую она должна дать.");
                 // 53 is over 52 whatever becomes of the later plan, so the advice to wait must
                 // not be lost when the replan fails. The reason for the failure goes into the
                 // state and not into the rest's own text.
                 EXPECT_EQ(b.Rest(0).advice.kind, Kind::Wait);
                 EXPECT_EQ(words.now[0], "подождите, пока затор остынет до 52 °C");
             },
             CalculationMode::ByFinalVolume,
             HeatModel::HeatBalance},
        Road{"the_headline_moves_on_and_the_day_ends",
             kDefaults,
             {52, 63, 72},
             [](Brewer&) {},
             [](const Brewer& b, const BrewDay&, const BrewDayWords& words) {
                 const PauseRow& strike = b.Plan().lines[0];
                 EXPECT_EQ(words.headline,
                           "Залить: " + Text(*strike.VD) + " л воды " + Text(*strike.TD) + " °C");
                 // The brewer passed in is constant, so the walk is made on a copy. The original
                 // stays unrecorded for the missed reading further down.
                 Brewer walking = b;
                 for (std::size_t r = 0; r < b.Plan().lines.size(); ++r) {
                     // Reading the plan's own temperature at each rest calls for no correction, so
                     // the next rest comes up at once.
                     walking.Read(r, *b.Plan().lines[r].TP);
                     const BrewDayWords now = WordsOf(walking.Day(), b.Plan().mode, U',');
                     // While a rest remains, the headline must ask for its pour. After the last
                     // reading there is no next rest to look up, and the day must be done.
                     if (r + 1 < b.Plan().lines.size()) {
                         const BrewDayRest& next = walking.Rest(r + 1);
                         EXPECT_EQ(walking.Day().NextRest(), r + 1);
                         EXPECT_EQ(now.headline, "Пауза " + Text(next.rest) + " °C: долить " +
                                                     BrewDayVolume(next.pourInForce, U',') +
                                                     " л воды " + Text(next.waterTemperature) +
                                                     " °C");
                     } else {
                         EXPECT_TRUE(walking.Day().Done());
                         EXPECT_EQ(now.headline, "Все паузы пройдены.");
                         EXPECT_EQ(now.state, "Все паузы пройдены.");
                     }
                 }
                 // A correction pending is what to do now.
                 Brewer missed = b;
                 missed.Read(0, 52);
                 missed.Read(1, 61);
                 const BrewDayWords corrected = WordsOf(missed.Day(), b.Plan().mode, U',');
                 // 61 leaves the second rest short of 63, so the day stays there although a
                 // reading was recorded. Moving on to 72 would hide the correction.
                 EXPECT_EQ(missed.Day().NextRest(), 1);
                 EXPECT_EQ(corrected.headline, "Пауза 63 °C: " + corrected.now[1]);
             },
             std::nullopt,
             std::nullopt},
        Road{"the_screen_reader_says_the_entry_just_recorded",
             kDefaults,
             {52, 63, 72},
             [](Brewer& b) {
                 // Ends by going back to the first rest after the second was read, so the entry
                 // just recorded is not the one the day would come to next.
                 b.Read(0, 50);
                 b.Read(1, 63);
                 b.Read(0, 49);
             },
             [](const Brewer& b, const BrewDay&, const BrewDayWords&) {
                 // Worded again with the first rest named, because the words handed to the check
                 // speak of the next rest. The 49 is below 52, so a top-up is what must be said.
                 const BrewDayWords words = WordsOf(b.Day(), b.Plan().mode, U',', 0);
                 EXPECT_EQ(words.said, "Пауза 52 °C: долить еще " +
                                           BrewDayVolume(b.Rest(0).advice.volume, U',') +
                                           " л воды 95 °C");
             },
             std::nullopt,
             std::nullopt},
        Road{"water_no_hotter_than_the_strike_still_warms_a_mash_below_it",
             WaterAt(60),
             {52, 63, 72},
             [](Brewer& b) { b.Read(0, 50); },
             [](const Brewer& b, const BrewDay&, const BrewDayWords& words) {
                 // 60 °C warms a mash to 52; only a plan of no strike water cannot work.
                 const bool noStrike = b.Plan().lines[0].VD < 0;
                 // The combinations differ in whether the plan has a strike at all, so the
                 // expected advice follows the sign of the first line instead of limiting the road
                 // to one mode.
                 EXPECT_EQ(b.Rest(0).advice.kind, noStrike ? Kind::CannotWork : Kind::TopUp);
                 if (noStrike) {
                     EXPECT_EQ(words.now[0], "план не сработает: долив не больше нуля");
                     EXPECT_EQ(words.state, "План не сработает: долив не больше нуля.");
                 }
             },
             std::nullopt,
             std::nullopt},
        Road{"water_that_cannot_warm_counts_what_went_in",
             WaterAt(60),
             {52, 63, 72},
             [](Brewer& b) {
                 // An explicit zero is a recorded pour, unlike an empty one: without it the
                 // reading at 58 would fix the planned pour as if it had gone in.
                 b.Pour(1, 0);
                 b.Read(1, 58);
             },
             [](const Brewer& b, const BrewDay& plan, const BrewDayWords& words) {
                 EXPECT_EQ(b.Rest(1).advice.kind, Kind::CannotWarm);
                 EXPECT_EQ(words.advice[1], "вода 60 °C не нагреет затор до 63 °C");
                 // No top-up is possible with 60 °C water at a rest of 63, so the line stays at
                 // the 0 L recorded instead of returning to the planned volume.
                 EXPECT_EQ(b.Day().FollowedLines()[1].VD, 0);
                 EXPECT_EQ(b.Day().LeftAt(), 1);
                 EXPECT_NE(b.Day().FinalVolume(), plan.FinalVolume());
                 // The water to heat must be summed from the lines being followed, or it would
                 // still include the pour that was skipped.
                 EXPECT_EQ(b.Day().Water(), WaterToHeatOf(b.Day().FollowedLines()));
             },
             std::nullopt,
             std::nullopt},
        Road{"a_replan_past_a_rest_planned_below_zero_asks_no_negative_pour",
             kDefaults,
             {52, 42, 63, 72, 50},
             [](Brewer& b) { b.Read(0, 50); },
             [](const Brewer& b, const BrewDay&, const BrewDayWords& words) {
                 // Confirms the setting: hot water cannot bring a mash from 52 down to 42, so the
                 // calculated pour is below zero. The texts must then say that the plan will not
                 // work, without showing the number.
                 ASSERT_LT(b.Rest(1).pourInForce, 0);
                 EXPECT_EQ(words.now[1], "план не сработает: долив не больше нуля");
                 EXPECT_EQ(words.underRests[1],
                           "По новому плану долив не больше нуля: план не сработает");
             },
             std::nullopt,
             std::nullopt},
        Road{"the_plan_done_as_it_says_changes_nothing",
             kDefaults,
             {52, 63, 72},
             [](Brewer& b) {
                 for (std::size_t r = 0; r < b.Plan().lines.size(); ++r) {
                     // The pour is read from the brewer at each step, after the earlier rests were
                     // recorded, and typed in by hand. Recording exactly what was asked must not
                     // count as leaving the plan.
                     b.Pour(r, b.Rest(r).pourInForce);
                     b.Read(r, b.Rest(r).rest);
                 }
             },
             [](const Brewer& b, const BrewDay& plan, const BrewDayWords& words) {
                 ExpectPlanKept(b.Day(), plan);
                 // The water to heat is compared as well, so typed pours equal to the plan's must
                 // not be added on top of them.
                 EXPECT_EQ(b.Day().Water(), plan.Water());
                 EXPECT_TRUE(b.Day().Done());
                 EXPECT_EQ(words.state, "Все паузы пройдены.");
             },
             std::nullopt,
             std::nullopt}),
    testing_support::CaseName());

} // namespace
} // namespace quellmaro

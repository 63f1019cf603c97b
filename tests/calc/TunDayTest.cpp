// The tun a brew day learns from its strike, in a simulated mash whose tun takes heat: the
// day after the strike's correction hits its rests, and the next brew's strike hits its rest.
#include "calc/BrewDay.h"
#include "calc/BrewDayWords.h"
#include "calc/NumberText.h"
#include "calc/Replan.h"
#include "calc/Rounding.h"
#include "tests/common/BrewDays.h"
#include "tests/common/PathsHere.h"
#include "tests/common/RandomSchedules.h"
#include "tests/common/SimulatedMash.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace quellmaro {
namespace {

using testing_support::Brewer;
using testing_support::PlanOf;
using testing_support::SimulatedMash;

constexpr auto kBalance = HeatModel::HeatBalance;
constexpr auto kStrike = CalculationMode::ByFirstAddition;

// 6 kg of malt at 23 °C struck with 12 L at 57,8 °C in a tun worth 1,5 L of water: the
// strike reads 49,3, teaches the tun, and its correction of 1 L brings 52; every later rest
// is then reached on its first pour, to 43,1 L.
TEST(TunDay, TheWorkedMashLearnsItsTunAtTheStrike) {
    for (const ExtendedPath path : testing_support::PathsHere()) {
        MashInputs in = kDefaultMashInputs;
        in.TunVolume = 40;
        Brewer brewer(PlanOf(in, {52, 63, 72}, kStrike, kBalance, path));
        SimulatedMash mash(6, 0.4, 23, 1.5);
        mash.Pour(brewer.Rest(0).pourInForce, brewer.Rest(0).waterTemperature);
        ASSERT_EQ(brewer.Rest(0).waterTemperature, 57.8);
        ASSERT_EQ(mash.Reading(), 49.3);
        brewer.Read(0, mash.Reading());
        EXPECT_EQ(brewer.Day().LearnedTun(), 1.5);
        EXPECT_EQ(WordsOf(brewer.Day(), kStrike, U',').tun,
                  "Заторник забрал тепло, как 1,5 л воды");
        ASSERT_EQ(brewer.Rest(0).advice, (Advice{Advice::Kind::TopUp, 1}));
        mash.Pour(1, 95);
        EXPECT_EQ(mash.Reading(), 52);
        brewer.CorrectionPoured(0, mash.Reading());

        std::vector<double> pours;
        for (std::size_t r = 1; r < 4; ++r) {
            pours.push_back(brewer.Rest(r).pourInForce);
            mash.Pour(brewer.Rest(r).pourInForce, 95);
            EXPECT_NEAR(mash.Temperature(), brewer.Rest(r).rest, 0.3) << "rest " << r;
            brewer.Read(r, mash.Reading());
        }
        EXPECT_EQ(pours, (std::vector<double>{5.8, 8.9, 11.2}));
        EXPECT_EQ(FormatNumber(brewer.Day().FinalVolume(), U','), "43,1");
        // In a tun of 40 L the day's own last pour would not fit, and says so.
        const std::vector<RowWarnings>& warned = brewer.Day().Warnings();
        EXPECT_FALSE(warned[2].tunOverflow);
        ASSERT_TRUE(warned[3].tunOverflow);
        EXPECT_EQ(FormatNumber(warned[3].tunOverflow->mash, U','), "43,1");
        EXPECT_EQ(warned[3].tunOverflow->tun, 40);
        EXPECT_EQ(brewer.Day().LearnedTun(), 1.5); // the later readings teach nothing more

        // The next brew, with the tun the card carries: its strike lands on the rest.
        MashInputs next = in;
        next.TunHeat = *brewer.Day().LearnedTun();
        const testing_support::PlannedDay again =
            PlanOf(next, {52, 63, 72}, kStrike, kBalance, path);
        EXPECT_EQ(again.lines[0].TD, 61.4);
        SimulatedMash nextMash(6, 0.4, 23, 1.5);
        nextMash.Pour(12, *again.lines[0].TD);
        EXPECT_EQ(nextMash.Reading(), 52);
    }
}

// A strike on its rest teaches a tun of no heat and keeps the plan; the given relation
// learns the tun too, for the card, and keeps its own relation.
TEST(TunDay, WhatTheStrikeTeachesAndWhereItCounts) {
    Brewer exact(PlanOf(kDefaultMashInputs, {52, 63, 72}, kStrike, kBalance));
    exact.Read(0, 52);
    EXPECT_EQ(exact.Day().LearnedTun(), 0.0);
    EXPECT_EQ(WordsOf(exact.Day(), kStrike, U',').tun, "заторник тепла не забрал");
    EXPECT_EQ(exact.Day().LeftAt(), std::nullopt);

    const testing_support::PlannedDay given =
        PlanOf(kDefaultMashInputs, {52, 63, 72}, kStrike, HeatModel::Given);
    Brewer learned(given);
    learned.Read(0, 49.3);
    EXPECT_EQ(learned.Day().LearnedTun(), 1.5);
    // The given relation's re-plan is the same with the tun as without.
    testing_support::PlannedDay withTun = given;
    withTun.in.TunHeat = 1.5;
    Brewer told(withTun);
    told.Read(0, 49.3);
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(told.Rest(r).pourInForce, learned.Rest(r).pourInForce) << r;
        EXPECT_EQ(told.Rest(r).advice, learned.Rest(r).advice) << r;
    }

    // A reading that tells nothing of the tun: at or above the strike water's temperature.
    Brewer hot(given);
    hot.Read(0, 60);
    EXPECT_EQ(hot.Day().LearnedTun(), std::nullopt);
    EXPECT_EQ(WordsOf(hot.Day(), kStrike, U',').tun, std::nullopt);
}

// Water at 90 °C where the plan says 95, typed at the rest 63 before its pour: that pour and
// every later one are worked with it, from the mash at 52; the rests before keep theirs.
TEST(TunDay, WaterTypedAtARestReplansItAndWhatFollows) {
    for (const ExtendedPath path : testing_support::PathsHere()) {
        const testing_support::PlannedDay plan =
            PlanOf(kDefaultMashInputs, {52, 63, 72}, kStrike, kBalance, path);
        Brewer brewer(plan);
        brewer.Read(0, 52);
        brewer.Water(1, 90);
        // ((63 - 52) × (12 + 2,4)) / (90 - 63) = 5,87, and on from there.
        MashInputs cooler = kDefaultMashInputs;
        cooler.WaterTemperature = 90;
        const Replan replan =
            ReplanFromMeasurementOn(path, cooler, {52, 63, 72, 78}, {12}, 52, kBalance);
        EXPECT_EQ(brewer.Rest(0).pourInForce, 12);
        EXPECT_EQ(brewer.Rest(1).pourInForce, 5.9);
        for (std::size_t r = 1; r < 4; ++r) {
            EXPECT_EQ(brewer.Rest(r).pourInForce, replan.later[r - 1]) << r;
            EXPECT_EQ(brewer.Rest(r).waterTemperature, 90) << r;
        }
        // The later rests are poured with the kettle as it now is: nothing to predict there.
        for (std::size_t r = 2; r < 4; ++r) {
            EXPECT_EQ(brewer.Rest(r).predicted, std::nullopt) << r;
            EXPECT_EQ(brewer.Rest(r).advice, Advice{}) << r;
        }
        EXPECT_EQ(brewer.Day().FinalVolume(), replan.finalVolume);
        EXPECT_EQ(WordsOf(brewer.Day(), kStrike, U',').finalVolume,
                  "Конечный V: 47,4 л (по плану 38,3 л)");
        // Cleared, the plan is back.
        brewer.Water(1, std::nullopt);
        EXPECT_EQ(brewer.Rest(1).pourInForce, plan.lines[1].VD);
        EXPECT_EQ(brewer.Rest(2).pourInForce, plan.lines[2].VD);
        // Poured and read short there, the correction is worked with the water as it is.
        brewer.Water(1, 90);
        brewer.Read(1, 62);
        MashInputs mash = cooler;
        const Replan there = ReplanFromMeasurementOn(path, mash, {52, 63, 72, 78},
                                                     {12, brewer.Rest(1).poured}, 62, kBalance);
        EXPECT_EQ(brewer.Rest(1).advice, (Advice{Advice::Kind::TopUp, there.correction}));
        EXPECT_EQ(brewer.Rest(2).pourInForce, there.later.front());
    }
}

// A tun anywhere from none to 3 L, a schedule as brewers mash, both modes: after the strike's
// correction, every later rest is reached on its first pour within what a tenth of a litre
// moves the mash and the thermometer's tenth. The next brew's strike, with the tun the day
// learned, lands on its rest within what the tenths it was worked from move it: the strike
// water's own, the learned tun's, and the strike reading's the tun was learned from.
TEST(TunDay, EveryRestAfterTheStrikeIsReached) {
    std::mt19937_64 random(4545);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    for (int i = 0; i < 300; ++i) {
        MashInputs in = kDefaultMashInputs;
        in.MaltMass = RoundToTenth(uniform(3, 30));
        in.MaltTemperature = RoundToTenth(uniform(10, 25));
        in.FirstAdditionVolume = RoundToTenth(in.MaltMass * uniform(2.5, 4));
        in.MashVolume = RoundToTenth(in.MaltMass * uniform(5, 7));
        const double tun = uniform(0, 3);
        std::vector<std::optional<double>> rests;
        for (double rest = std::round(uniform(45, 55)); rest < 78;
             rest += std::round(uniform(4, 12))) {
            rests.emplace_back(rest);
        }
        for (const CalculationMode mode : {kStrike, CalculationMode::ByFinalVolume}) {
            Brewer brewer(PlanOf(in, rests, mode, kBalance));
            SimulatedMash mash(in.MaltMass, in.MaltHeatCapacity, in.MaltTemperature, tun);
            const auto tolerance = [&] { return 0.05 + mash.TenthOfALitre(95) + 1e-9; };
            mash.Pour(brewer.Rest(0).pourInForce, brewer.Rest(0).waterTemperature);
            brewer.Read(0, mash.Reading());
            for (int n = 0; brewer.Rest(0).advice.kind == Advice::Kind::TopUp; ++n) {
                ASSERT_LT(n, 3) << i;
                mash.Pour(brewer.Rest(0).advice.volume, 95);
                brewer.CorrectionPoured(0, mash.Reading());
            }
            if (brewer.Rest(0).advice.kind == Advice::Kind::Wait) {
                mash.CoolTo(brewer.Rest(0).rest);
            }
            for (std::size_t r = 1; r < brewer.Day().Rests().size(); ++r) {
                mash.Pour(brewer.Rest(r).pourInForce, 95);
                ASSERT_NEAR(mash.Temperature(), brewer.Rest(r).rest, tolerance())
                    << "mash " << i << " rest " << r;
                brewer.Read(r, mash.Reading());
                if (brewer.Rest(r).advice.kind == Advice::Kind::Wait) {
                    mash.CoolTo(brewer.Rest(r).rest);
                }
                mash.CoolTo(std::fmax(mash.Temperature(), brewer.Rest(r).rest));
            }
            ASSERT_TRUE(brewer.Day().LearnedTun()) << i;
            MashInputs next = in;
            next.TunHeat = *brewer.Day().LearnedTun();
            const testing_support::PlannedDay again = PlanOf(next, rests, mode, kBalance);
            const double water = *again.lines[0].VD;
            const double rest = *rests.front();
            const double held = water + in.MaltMass * in.MaltHeatCapacity + tun;
            const double read = brewer.Rest(0).entry.readings.front().measured;
            const double strikeWater = brewer.Rest(0).waterTemperature;
            // The strike water's tenth of a degree, and the tun's error: its tenth, and what
            // the reading's tenth moved it by, E depending on m as (S − m) × W1 / (m − Tm).
            const double fromMalt = read - in.MaltTemperature;
            const double tunError = 0.05 + 0.05 * (strikeWater - in.MaltTemperature) *
                                               brewer.Rest(0).poured / (fromMalt * fromMalt);
            const double strikeTolerance =
                0.05 * water / held + tunError * (rest - in.MaltTemperature) / held + 1e-9;
            SimulatedMash nextMash(in.MaltMass, in.MaltHeatCapacity, in.MaltTemperature, tun);
            nextMash.Pour(water, *again.lines[0].TD);
            ASSERT_NEAR(nextMash.Temperature(), rest, strikeTolerance)
                << "mash " << i << " tun " << tun << " learned " << next.TunHeat;
        }
    }
}

} // namespace
} // namespace quellmaro

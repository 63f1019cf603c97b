#pragma once

// A brewer who does exactly as the brew day says, in a simulated mash that misses: each
// rest's pour loses a random part of its heat, the thermometer reads to a tenth, the tun
// takes `tunHeat` litres of water's heat, and the brewer pours what the view asks,
// sometimes a little more or less than asked and typed as poured, and the corrections,
// marked poured before the next reading or confirmed after it. Fails the test where a rest
// ends off it by more than a tenth of a litre moves the mash, or where the water the day
// counts is not the water in the tun.
#include "calc/BrewDayRecord.h"
#include "calc/Rounding.h"
#include "tests/common/BrewDays.h"
#include "tests/common/SimulatedMash.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace quellmaro::testing_support {

// The brew day of `plan`, done as it says in a simulated mash; fails where a rest ends off it.
inline void BrewBlind(const PlannedDay& plan, std::mt19937_64& random, double tunHeat = 0) {
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const MashInputs& in = plan.in;
    // The heat balance is the simulated mash itself where the tun takes no heat. The given
    // relation reckons a jump to a rest near the water's temperature short of what a real
    // mash takes, and its corrections close in on the rest a part at a time.
    const bool exact = plan.model == HeatModel::HeatBalance && tunHeat == 0;
    const int maxCorrections = exact ? 2 : 30;
    Brewer brewer(plan);
    SimulatedMash mash(in.MaltMass, in.MaltHeatCapacity, in.MaltTemperature, tunHeat);
    for (std::size_t r = 0; r < plan.lines.size(); ++r) {
        const double rest = *plan.lines[r].TP;
        const auto tolerance = [&] {
            return 0.05 + mash.TenthOfALitre(in.WaterTemperature) + 1e-9;
        };
        const BrewDayRest atRest = brewer.Rest(r);
        double pour = atRest.pourInForce;
        if (random() % 4 == 0) { // poured otherwise, and typed as poured
            pour = RoundToTenth(pour * uniform(0.7, 1.3));
            brewer.Pour(r, pour);
        }
        // Heat the strike loses is what the heat balance learns the tun from: there it is a
        // tun's, warming with the mash at every later rest, not lost to the air.
        const bool lost = random() % 2 == 0 && (r > 0 || plan.model != HeatModel::HeatBalance);
        mash.Pour(pour, atRest.waterTemperature, lost ? uniform(0, 2) : 0);
        // Where nothing was lost, the exact model knew where the pour would take the mash:
        // to its rest by the plan in force, or where it predicted.
        if (exact && !lost) {
            ASSERT_EQ(brewer.Rest(r).predicted.has_value(), pour != atRest.pourInForce);
            ASSERT_NEAR(mash.Temperature(), brewer.Rest(r).predicted.value_or(rest), tolerance())
                << "rest " << rest;
        }
        // A pour the day predicted a correction for is corrected before the first reading,
        // marked poured then or confirmed with the reading.
        bool confirm = false;
        if (brewer.Rest(r).advice.kind == Advice::Kind::TopUp) {
            mash.Pour(brewer.Rest(r).advice.volume, in.WaterTemperature);
            confirm = random() % 2 == 0;
            if (!confirm) {
                brewer.CorrectionPoured(r);
            }
        }
        if (exact && !lost) {
            const bool waits = brewer.Rest(r).advice.kind == Advice::Kind::Wait;
            ASSERT_NEAR(waits ? std::fmin(mash.Temperature(), rest) : mash.Temperature(), rest,
                        tolerance())
                << "rest " << rest;
        }
        if (confirm) {
            ASSERT_TRUE(CorrectionQuestion(brewer.Rest(r), U','));
            brewer.CorrectionPoured(r, mash.Reading());
        } else {
            brewer.Read(r, mash.Reading());
        }
        for (int corrections = 0; brewer.Rest(r).advice.kind == Advice::Kind::TopUp;
             ++corrections) {
            ASSERT_LT(corrections, maxCorrections) << "rest " << rest;
            mash.Pour(brewer.Rest(r).advice.volume, in.WaterTemperature);
            // The exact model brings the mash to its rest with one correction.
            if (exact) {
                ASSERT_NEAR(mash.Temperature(), rest, tolerance()) << "rest " << rest;
            }
            if (random() % 2 == 0) {
                brewer.CorrectionPoured(r);
                brewer.Read(r, mash.Reading());
            } else {
                // Read with the correction not marked poured: asked, and it went in.
                ASSERT_TRUE(CorrectionQuestion(brewer.Rest(r), U','));
                brewer.CorrectionPoured(r, mash.Reading());
            }
        }
        if (brewer.Rest(r).advice.kind == Advice::Kind::Wait) {
            mash.CoolTo(rest);
            brewer.Read(r, mash.Reading());
        }
        ASSERT_NEAR(mash.Temperature(), rest, tolerance()) << "rest " << rest;
    }
    double counted = 0;
    for (const PauseRow& line : brewer.Day().FollowedLines()) {
        counted += *line.VD;
    }
    EXPECT_NEAR(counted, mash.Water(), 1e-9 * mash.Water());
    EXPECT_TRUE(brewer.Day().Done());
}

} // namespace quellmaro::testing_support

#include "calc/BrewDay.h"

#include "calc/CalcErrors.h"
#include "calc/MashTun.h"
#include "calc/Replan.h"
#include "calc/Rounding.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quellmaro {

namespace {

// More than the largest brewery's mash tun holds: a pour past it is a slip of the keys.
constexpr double kLargestPour = 100000;

} // namespace

BrewDay::BrewDay(const MashInputs& inputs, HeatModel model, const std::vector<PauseRow>& planned,
                 double plannedFinalVolume, const std::vector<BrewDayEntry>& entries,
                 ExtendedPath path)
    : finalVolume_(plannedFinalVolume), followed_(planned),
      waterTemperature_(inputs.WaterTemperature) {
    if (entries.size() != planned.size()) {
        throw std::invalid_argument("BrewDay: an entry for every planned line");
    }
    std::vector<double> restTemperatures;
    std::vector<double> pours;
    for (const PauseRow& line : planned) {
        restTemperatures.push_back(line.TP.value_or(0));
        pours.push_back(line.VD.value_or(0));
    }
    std::vector<double> inTun; // the water that went in for each rest so far
    bool replanned = false;
    // What the day is worked with: the water as the kettle gives it, and under the heat
    // balance the tun the strike measured.
    MashInputs day = inputs;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        BrewDayRest& rest = rests_.emplace_back();
        rest.entry = entries[i];
        rest.rest = restTemperatures[i];
        if (i > 0 && rest.entry.water && *rest.entry.water != day.WaterTemperature) {
            day.WaterTemperature = *rest.entry.water;
            replanned = ReplanWater(day, model, restTemperatures, inTun, pours, path) || replanned;
        }
        rest.pourInForce = pours[i];
        rest.waterTemperature =
            i == 0 ? rest.entry.water.value_or(planned[i].TD.value_or(inputs.WaterTemperature))
                   : day.WaterTemperature;
        rest.poured = rest.entry.poured.value_or(rest.pourInForce);
        rest.replanned = replanned;
        const double toppedUp = rest.entry.ToppedUp();
        const double water = rest.poured + toppedUp;
        const std::optional<double> measured = rest.entry.Measured();
        const bool below = measured && *measured < rest.rest;
        const bool above = measured && *measured > rest.rest;
        inTun.push_back(water);
        const bool tunAnew = i == 0 && LearnTun(rest, day, model, path);
        if (rest.poured == rest.pourInForce && toppedUp == 0 && !below && !tunAnew) {
            rest.advice.kind = above ? Advice::Kind::Wait : Advice::Kind::None;
            continue;
        }
        // No water at or below the rest warms the mash to it: nothing to pour, and nothing
        // to plan anew from a temperature the mash will not leave.
        if (below && day.WaterTemperature <= rest.rest) {
            rest.advice.kind = Advice::Kind::CannotWarm;
            continue;
        }
        Replan replan;
        try {
            // Sums past the double range are the calculation's overflow on either path.
            if (!std::ranges::all_of(inTun, [](double litres) { return std::isfinite(litres); })) {
                throw FloatOverflowError();
            }
            replan = ReplanFromMeasurementOn(path, day, restTemperatures, inTun,
                                             measured.value_or(rest.rest), model);
        } catch (const CalcError& error) {
            error_ = error.what();
            continue;
        }
        if (!(replan.correction >= 0)) {
            rest.advice.kind = Advice::Kind::CannotWarm;
            continue;
        }
        rest.leftPlan = true;
        leftAt_ = i;
        replanned = true;
        if (replan.correction > 0) {
            rest.advice = {Advice::Kind::TopUp, replan.correction};
        } else if (above) {
            rest.advice.kind = Advice::Kind::Wait;
        }
        inTun.back() += replan.correction;
        std::copy(replan.later.begin(), replan.later.end(),
                  pours.begin() + static_cast<std::ptrdiff_t>(i + 1));
        finalVolume_ = replan.finalVolume;
    }
    for (std::size_t i = 0; i < planned.size(); ++i) {
        followed_[i].VD = inTun[i];
    }
    warnings_ = ScheduleWarnings(followed_, inputs);
}

// The strike's first reading, of its pour and its water as poured, tells the tun; under the
// heat balance the day is worked with it from then on. True where it is not the tun the
// plan was worked with, so that the later pours are worked anew.
bool BrewDay::LearnTun(const BrewDayRest& strike, MashInputs& day, HeatModel model,
                       ExtendedPath path) {
    const std::vector<BrewDayReading>& readings = strike.entry.readings;
    if (readings.empty() || readings.front().toppedUpBefore != 0) {
        return false;
    }
    try {
        learnedTun_ = LearnedTunHeat(day, strike.waterTemperature, strike.poured,
                                     readings.front().measured, path);
    } catch (const CalcError&) {
        learnedTun_.reset(); // a strike past the double range teaches nothing
    }
    if (!learnedTun_ || model != HeatModel::HeatBalance || *learnedTun_ == day.TunHeat) {
        return false;
    }
    day.TunHeat = *learnedTun_;
    return true;
}

// Water at another temperature from this rest on: its pour and every later one worked anew
// from the rest before, where the mash stands. False where it cannot be worked out.
bool BrewDay::ReplanWater(const MashInputs& day, HeatModel model, const std::vector<double>& rests,
                          const std::vector<double>& inTun, std::vector<double>& pours,
                          ExtendedPath path) {
    Replan replan;
    try {
        replan = ReplanFromMeasurementOn(path, day, rests, inTun, rests[inTun.size() - 1], model);
    } catch (const CalcError& error) {
        error_ = error.what();
        return false;
    }
    std::copy(replan.later.begin(), replan.later.end(),
              pours.begin() + static_cast<std::ptrdiff_t>(inTun.size()));
    finalVolume_ = replan.finalVolume;
    return true;
}

std::optional<std::size_t> BrewDay::NextRest() const {
    const auto last = std::find_if(rests_.rbegin(), rests_.rend(), [](const BrewDayRest& rest) {
        return rest.entry != BrewDayEntry{};
    });
    if (last == rests_.rend()) {
        return rests_.empty() ? std::nullopt : std::optional<std::size_t>(0);
    }
    const auto at = static_cast<std::size_t>(rests_.rend() - last) - 1;
    const bool settled = last->entry.Measured() && last->advice.kind != Advice::Kind::TopUp &&
                         last->advice.kind != Advice::Kind::Wait;
    if (!settled) {
        return at;
    }
    return at + 1 < rests_.size() ? std::optional<std::size_t>(at + 1) : std::nullopt;
}

std::optional<WaterToHeat> BrewDay::Water() const {
    if (rests_.empty()) {
        return std::nullopt;
    }
    // The strike water is heated to its own temperature; whatever tops it up is hot water.
    const BrewDayRest& strike = rests_.front();
    const double hot = strike.entry.ToppedUp() + strike.advice.volume;
    std::vector<PauseRow> heated = followed_;
    heated.front().VD = strike.poured;
    if (hot != 0) {
        PauseRow corrections;
        corrections.TD = waterTemperature_;
        corrections.VD = hot;
        heated.push_back(corrections);
    }
    std::optional<WaterToHeat> water = WaterToHeatOf(heated);
    // Sums of the brew day's own pours, shown as its pours are.
    if (water && leftAt_) {
        water->strike.volume = RoundToTenth(water->strike.volume);
        if (water->later) {
            water->later->volume = RoundToTenth(water->later->volume);
        }
    }
    return water;
}

std::optional<std::string> ReadingRefusal(double measured) {
    if (!(measured > 0 && measured < kBoilingPoint)) {
        return "Затор не бывает такой температуры: замер должен быть выше 0 и ниже 100 °C.";
    }
    return std::nullopt;
}

std::optional<std::string> PourRefusal(double poured) {
    if (!(poured >= 0)) {
        return "Залито не может быть меньше нуля.";
    }
    if (poured > kLargestPour) {
        return "Столько воды не вместит ни один заторный чан.";
    }
    return std::nullopt;
}

} // namespace quellmaro

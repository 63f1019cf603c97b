#include "calc/BrewDay.h"

#include "calc/CalcErrors.h"
#include "calc/MashTun.h"
#include "calc/Replan.h"
#include "calc/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace quellmaro {

namespace {

// More than the largest brewery's mash tun holds: a pour past it is a slip of the keys.
constexpr double kLargestPour = 100000;

// Why a re-plan could not be worked out, in the brewer's words.
std::string ReasonOf(const CalcError& error) {
    if (dynamic_cast<const FloatOverflowError*>(&error) != nullptr) {
        return "столько воды не вместит ни один заторный чан.";
    }
    // A zero divisor in a re-plan is water no hotter than the temperature it must leave.
    return "вода долива не горячее паузы, которую она должна дать.";
}

} // namespace

// Follows the rests in order, each from the plan in force when the brewer gets there.
class BrewDay::Follower {
public:
    Follower(BrewDay& day, const MashInputs& inputs, HeatModel model,
             const std::vector<PauseRow>& planned, ExtendedPath path)
        : day_(day), inputs_(inputs), model_(model), path_(path) {
        for (const PauseRow& line : planned) {
            rests_.push_back(line.TP.value_or(0));
            pours_.push_back(line.VD.value_or(0));
        }
    }

    const std::vector<double>& InTun() const { return inTun_; }

    void Follow(std::size_t i, double waterTemperature, const BrewDayEntry& entry) {
        BrewDayRest& rest = day_.rests_.emplace_back();
        rest.rest = rests_[i];
        // The kettle at another temperature from here on: this pour and the later ones are
        // worked with it.
        if (i > 0 && entry.water && *entry.water != inputs_.WaterTemperature) {
            inputs_.WaterTemperature = *entry.water;
            ReplanWater(i);
        }
        rest.pourInForce = pours_[i];
        rest.waterTemperature = i == 0 ? waterTemperature : inputs_.WaterTemperature;
        rest.entry = entry;
        rest.poured = entry.poured.value_or(rest.pourInForce);
        rest.replanned = replanned_;
        inTun_.push_back(rest.poured + entry.ToppedUp());
        // Untold, a later pour's water is the kettle's as an earlier rest left it.
        const double pourWater = entry.water.value_or(rest.waterTemperature);
        const bool pourAsPlanned =
            rest.poured == rest.pourInForce && pourWater == rest.waterTemperature;
        if (i == 0) {
            LearnTun(rest, pourWater);
        }
        const bool waterAsPlanned = pourAsPlanned && entry.ToppedUp() == 0;
        std::optional<double> at = entry.Measured();
        try {
            // A pour no reading followed yet takes the mash where the model puts it.
            if (!pourAsPlanned && entry.readings.empty() && entry.toppedUpSince == 0) {
                // Into a tun the plan left no water in, or less, no model can tell where a
                // pour takes the mash: the plan cannot work.
                if (i > 0 && WaterIn(i) <= 0) {
                    rest.advice.kind = Advice::Kind::CannotWork;
                    from_ = rest.rest;
                    return;
                }
                RequireFiniteWater();
                rest.predicted =
                    PredictedTemperatureOn(path_, inputs_, inTun_, from_, pourWater, model_);
                at = rest.predicted;
            }
            FollowFrom(i, rest, at, waterAsPlanned);
        } catch (const CalcError& error) {
            day_.error_ = ReasonOf(error);
            from_ = rest.rest; // the plan in force stands from here
        }
    }

private:
    // The rest `i` at `at` (none: at its rest), the water in the tun as the plan had it or
    // not: the advice there, and the later rests re-planned where the mash left the plan.
    void FollowFrom(std::size_t i, BrewDayRest& rest, std::optional<double> at,
                    bool waterAsPlanned) {
        const bool below = at && *at < rest.rest;
        const bool above = at && *at > rest.rest;
        from_ = rest.rest;
        if (above) {
            rest.advice.kind = Advice::Kind::Wait;
        }
        if (waterAsPlanned && !below) {
            return;
        }
        // No water at or below the rest warms the mash to it, and a tun the plan gave no
        // water or less cannot work: nothing to pour either way, and the mash stays where it
        // was read. What went in still counts in what follows, as from the rest.
        const bool cannotWarm = below && inputs_.WaterTemperature <= rest.rest;
        if (cannotWarm) {
            rest.advice.kind = Advice::Kind::CannotWarm;
            from_ = *at;
            if (waterAsPlanned) {
                return;
            }
        }
        Replan replan = ReplanAt(cannotWarm ? rest.rest : at.value_or(rest.rest));
        const bool dry = WaterIn(inTun_.size()) <= 0;
        if (below && !cannotWarm && (dry || !(replan.correction >= 0))) {
            rest.advice.kind = Advice::Kind::CannotWork;
            from_ = *at;
            if (waterAsPlanned) {
                return;
            }
            replan = ReplanAt(rest.rest);
        }
        // A correction that rounds to nothing leaves the plan in force.
        if (waterAsPlanned && replan.correction == 0) {
            return;
        }
        rest.leftPlan = true;
        day_.leftAt_ = i;
        replanned_ = true;
        if (replan.correction > 0) {
            rest.advice = {Advice::Kind::TopUp, replan.correction};
        }
        inTun_.back() += replan.correction;
        std::copy(replan.later.begin(), replan.later.end(),
                  pours_.begin() + static_cast<std::ptrdiff_t>(i + 1));
        day_.finalVolume_ = replan.finalVolume;
    }

    // The water that went in for the first `rests` rests.
    double WaterIn(std::size_t rests) const {
        return std::accumulate(inTun_.begin(), inTun_.begin() + static_cast<std::ptrdiff_t>(rests),
                               0.0);
    }

    // The strike's first reading, after its pour of `water` as poured, tells the tun. Where
    // the strike fell short of its rest, the heat balance works the day with it from then on:
    // its correction and every later pour. One that reached its rest keeps the plan, whose
    // tun the reading matches but for its tenth.
    void LearnTun(const BrewDayRest& strike, double water) {
        const std::vector<BrewDayReading>& readings = strike.entry.readings;
        if (readings.empty() || readings.front().toppedUpBefore != 0) {
            return;
        }
        const double measured = readings.front().measured;
        try {
            day_.learnedTun_ = LearnedTunHeat(inputs_, water, strike.poured, measured, path_);
        } catch (const CalcError&) {
            return; // a strike past the double range teaches nothing
        }
        if (day_.learnedTun_ && model_ == HeatModel::HeatBalance && measured < strike.rest) {
            inputs_.TunHeat = *day_.learnedTun_;
        }
    }

    // The pour of rest `i` and every later one worked anew from the rest before, where the
    // mash stands, with the water as it now is.
    void ReplanWater(std::size_t i) {
        try {
            const Replan replan = ReplanAt(rests_[i - 1]);
            std::copy(replan.later.begin(), replan.later.end(),
                      pours_.begin() + static_cast<std::ptrdiff_t>(i));
            day_.finalVolume_ = replan.finalVolume;
            replanned_ = true;
        } catch (const CalcError& error) {
            day_.error_ = ReasonOf(error);
        }
    }

    Replan ReplanAt(double measured) const {
        RequireFiniteWater();
        return ReplanFromMeasurementOn(path_, inputs_, rests_, inTun_, measured, model_);
    }

    // Sums past the double range are the calculation's overflow on either path.
    void RequireFiniteWater() const {
        if (!std::ranges::all_of(inTun_, [](double litres) { return std::isfinite(litres); })) {
            throw FloatOverflowError();
        }
    }

    BrewDay& day_;
    MashInputs inputs_; // as the day goes: the kettle's water, the tun the strike measured
    HeatModel model_;
    ExtendedPath path_;
    std::vector<double> rests_;
    std::vector<double> pours_; // of the plan in force
    std::vector<double> inTun_; // the water that went in for each rest so far
    double from_ = 0;           // where the rest before left the mash
    bool replanned_ = false;
};

BrewDay::BrewDay(const MashInputs& inputs, HeatModel model, const std::vector<PauseRow>& planned,
                 double plannedFinalVolume, const std::vector<BrewDayEntry>& entries,
                 ExtendedPath path)
    : finalVolume_(plannedFinalVolume), plannedFinalVolume_(plannedFinalVolume), followed_(planned),
      waterTemperature_(inputs.WaterTemperature) {
    if (entries.size() != planned.size()) {
        throw std::invalid_argument("BrewDay: an entry for every planned line");
    }
    Follower follower(*this, inputs, model, planned, path);
    for (std::size_t i = 0; i < planned.size(); ++i) {
        follower.Follow(i, planned[i].TD.value_or(inputs.WaterTemperature), entries[i]);
    }
    for (std::size_t i = 0; i < planned.size(); ++i) {
        followed_[i].VD = follower.InTun()[i];
        followed_[i].TD = entries[i].water.value_or(rests_[i].waterTemperature);
    }
    warnings_ = ScheduleWarnings(followed_, inputs);
}

std::optional<std::size_t> BrewDay::NextRest() const {
    const auto last = std::find_if(rests_.rbegin(), rests_.rend(), [](const BrewDayRest& rest) {
        return rest.entry != BrewDayEntry{};
    });
    if (last == rests_.rend()) {
        return rests_.empty() ? std::nullopt : std::optional<std::size_t>(0);
    }
    const auto at = static_cast<std::size_t>(rests_.rend() - last) - 1;
    const bool more = at + 1 < rests_.size();
    // A rest nothing can bring the mash to is passed on to the next; the last is not done.
    const bool settled = last->entry.Measured() && last->advice.kind != Advice::Kind::TopUp &&
                         last->advice.kind != Advice::Kind::Wait && (more || !last->Stuck());
    if (!settled) {
        return at;
    }
    return more ? std::optional<std::size_t>(at + 1) : std::nullopt;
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

std::optional<std::string> WaterRefusal(double water) {
    if (!(water > 0 && water <= kBoilingPoint)) {
        return "Вода не бывает такой температуры: она должна быть выше 0 и не выше 100 °C.";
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

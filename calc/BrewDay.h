#pragma once

#include "calc/BrewDayEntry.h"
#include "calc/ExtendedPaths.h"
#include "calc/MashInputs.h"
#include "calc/PauseTable.h"
#include "calc/ScheduleWarnings.h"
#include "calc/WaterToHeat.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quellmaro {

// What the mash needs at a rest after what was recorded there.
struct Advice {
    enum class Kind {
        None,
        TopUp,      // `volume` litres more at the water temperature
        Wait,       // above its rest: let it cool, pour nothing
        CannotWarm, // below its rest, and the water is not hotter than the rest
        CannotWork, // below its rest in a tun the plan gave no water or less: pour nothing
    };
    Kind kind = Kind::None;
    double volume = 0;

    bool operator==(const Advice&) const = default;
};

// One rest of a brew day, as the brewer gets there.
struct BrewDayRest {
    double rest = 0;
    double pourInForce = 0;      // what the plan in force asks to pour for it
    double waterTemperature = 0; // of that pour
    BrewDayEntry entry;
    double poured = 0; // what went in for it: as recorded, else the pour in force
    // Where the model puts the mash after a pour that no reading followed yet.
    std::optional<double> predicted;
    bool replanned = false; // the plan in force here is a re-plan of an earlier rest
    bool leftPlan = false;  // the plan was worked out anew from here
    Advice advice;

    // Below its rest with nothing to pour that would bring it there.
    bool Stuck() const {
        return advice.kind == Advice::Kind::CannotWarm || advice.kind == Advice::Kind::CannotWork;
    }

    bool operator==(const BrewDayRest&) const = default;
};

// A brew day followed rest after rest through a calculated plan. Each rest starts from the
// plan in force when the brewer gets there. A pour that differs from it, with no reading
// yet, takes the mash where the model puts it (`predicted`); a reading takes that place. A
// rest whose water differs from the plan in force, or whose mash is below the rest by more
// than a correction that rounds to nothing, re-plans every later rest from the water then
// in the tun (ReplanFromMeasurement), and the correction it asks for counts as poured there
// from then on. A mash above its rest only waits.
class BrewDay {
public:
    // `planned` are the calculated lines, `entries` what was recorded at each of them
    // (std::invalid_argument when they are not as many). Never throws the calculation's
    // errors: a re-plan that meets one leaves the plan in force as it was, and Error() says
    // why.
    BrewDay(const MashInputs& inputs, HeatModel model, const std::vector<PauseRow>& planned,
            double plannedFinalVolume, const std::vector<BrewDayEntry>& entries,
            ExtendedPath path = kBuildPath);

    const std::vector<BrewDayRest>& Rests() const { return rests_; }
    // The final volume of the plan in force, grist included, and of the calculated plan.
    double FinalVolume() const { return finalVolume_; }
    double PlannedFinalVolume() const { return plannedFinalVolume_; }
    // The last rest the plan was worked out anew from; none while the first plan stands.
    std::optional<std::size_t> LeftAt() const { return leftAt_; }
    // The rest the brewer acts at now: the first with nothing recorded, unless the last
    // rest recorded still waits for a reading, water or cooling, or is the final rest and
    // stuck below it; none once the day is done.
    std::optional<std::size_t> NextRest() const;
    bool Done() const { return !rests_.empty() && !NextRest(); }
    // The tun the strike's first reading measured, as litres of water; none before it, or
    // where the reading tells nothing of it. Under the heat balance the day is worked with it.
    std::optional<double> LearnedTun() const { return learnedTun_; }
    // The hot water's temperature, which every correction is poured at.
    double WaterTemperature() const { return waterTemperature_; }
    // Why a re-plan could not be worked out, in words; empty when every one could.
    const std::string& Error() const { return error_; }

    // The planned lines with the water the mash gets: what went in for each rest, the
    // corrections poured or asked for there included. The chart and the warnings follow them.
    const std::vector<PauseRow>& FollowedLines() const { return followed_; }
    const std::vector<RowWarnings>& Warnings() const { return warnings_; }
    // The water to heat for them: the strike water as poured, and the later pours together
    // with every correction, which is hot water whichever rest it goes into.
    std::optional<WaterToHeat> Water() const;

private:
    class Follower;
    friend class Follower;

    std::vector<BrewDayRest> rests_;
    std::optional<double> learnedTun_;
    double finalVolume_ = 0;
    double plannedFinalVolume_ = 0;
    std::optional<std::size_t> leftAt_;
    std::string error_;
    std::vector<PauseRow> followed_;
    std::vector<RowWarnings> warnings_;
    double waterTemperature_ = 0;
};

// A reading or a pour that no brew day can have, in words; none when it can be recorded.
std::optional<std::string> ReadingRefusal(double measured);
std::optional<std::string> PourRefusal(double poured);
// A water temperature no pour can have: above 0 and at most 100 °C.
std::optional<std::string> WaterRefusal(double water);

} // namespace quellmaro

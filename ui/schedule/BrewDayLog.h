#pragma once

#include "calc/BrewDay.h"
#include "calc/PauseTable.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quellmaro {

struct CalculationResults;

// What the brewer records on brew day, and the day followed from it through the fresh
// results. Each act is one step of the schedule's history, named here and made by the
// schedule; an act is taken only while there is a day to record it in (fresh results) and
// only with a value a brew day can have (ReadingRefusal, PourRefusal, WaterRefusal).
class BrewDayLog {
public:
    // Writes `entry` into the line of rest `rest` (0-based) as one step called `name`.
    using MakeStep =
        std::function<void(std::size_t rest, const BrewDayEntry& entry, const QString& name)>;

    BrewDayLog(MakeStep makeStep, std::function<char32_t()> separator);

    // Follows the day anew when the results or an entry changed, not at every keystroke;
    // none when the results are not fresh. True when the day changed.
    bool Follow(const std::shared_ptr<const CalculationResults>& fresh, const PauseTable& table);
    const BrewDay* Day() const { return day_ ? &*day_ : nullptr; }
    // The rest whose act made the day as it stands; none when something else did (a step
    // undone, a calculation).
    std::optional<std::size_t> JustRecorded() const { return justRecorded_; }

    // The water poured for a rest (none: the pour of the plan in force).
    void RecordPour(std::size_t rest, std::optional<double> poured);
    // The temperature of the water poured at a rest, or that the kettle now gives for the
    // pours to come (none: the plan's); refused as WaterRefusal says.
    void RecordWater(std::size_t rest, std::optional<double> water);
    // The temperature read at a rest: the first, or in place of the current one; none clears it.
    void RecordReading(std::size_t rest, std::optional<double> measured);
    // The correction asked for at a rest went in, and then, where given, this was read.
    void RecordCorrectionPoured(std::size_t rest, std::optional<double> thenRead = std::nullopt);

private:
    const BrewDayRest* RestAt(std::size_t rest) const;
    void Record(std::size_t rest, const BrewDayEntry& entry, const QString& name);
    QString Label(double temperature) const;

    MakeStep makeStep_;
    std::function<char32_t()> separator_;
    std::optional<BrewDay> day_;
    // What it was followed from.
    std::shared_ptr<const CalculationResults> results_;
    std::vector<BrewDayEntry> entries_;
    std::optional<std::size_t> justRecorded_;
    std::optional<std::size_t> recording_; // while an act's step is being made
};

} // namespace quellmaro

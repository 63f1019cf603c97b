#pragma once

#include "calc/MashInputs.h"
#include "calc/PauseTable.h"

#include <optional>
#include <vector>

namespace quellmaro {

// What may be wrong with one calculated rest. Never a refusal: the calculation stores
// whatever the formulas give, and these only point at rows a brewer should look at twice.
struct RowWarnings {
    bool additionNotPositive = false; // VD is zero or negative
    bool waterNotHotter = false;      // a later addition's water is not hotter than its rest
    bool waterAboveBoiling = false;   // TD above 100 degrees Celsius
    // The last rest lies above the final mash temperature the brewer gave, so the mash is
    // taken to that rest instead.
    bool lastRestAboveFinal = false;
    // The mash after this rest's water, grist included, is more than the tun holds.
    struct TunOverflow {
        double mash = 0;
        double tun = 0;
        bool operator==(const TunOverflow&) const = default;
    };
    std::optional<TunOverflow> tunOverflow = std::nullopt;

    bool Any() const {
        return additionNotPositive || waterNotHotter || waterAboveBoiling || lastRestAboveFinal ||
               tunOverflow.has_value();
    }
    bool operator==(const RowWarnings&) const = default;
};

inline constexpr double kBoilingPoint = 100; // the program's temperatures are Celsius

// The warnings of every line of a table calculated with `inputs`, in line order. Empty
// fields (a row that was never calculated) warn of nothing; the tun's volume is looked at
// while every line before has its water. A sum beyond the double range raises
// FloatOverflowError.
std::vector<RowWarnings> ScheduleWarnings(const PauseTable& table, const MashInputs& inputs);
// The same for rows in order.
std::vector<RowWarnings> ScheduleWarnings(const std::vector<PauseRow>& lines,
                                          const MashInputs& inputs);

} // namespace quellmaro

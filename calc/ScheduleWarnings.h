#pragma once

#include "calc/PauseTable.h"

#include <vector>

namespace quellmaro {

// What may be wrong with one calculated rest. Never a refusal: the calculation stores
// whatever the formulas give, and these only point at rows a brewer should look at twice.
struct RowWarnings {
    bool additionNotPositive = false; // VD is zero or negative
    bool waterNotHotter = false;      // a later addition's water is not hotter than its rest
    bool waterAboveBoiling = false;   // TD above 100 degrees Celsius

    bool Any() const { return additionNotPositive || waterNotHotter || waterAboveBoiling; }
    bool operator==(const RowWarnings&) const = default;
};

inline constexpr double kBoilingPoint = 100; // the program's temperatures are Celsius

// The warnings of every line of a calculated table, in line order. Empty fields (a row
// that was never calculated) warn of nothing.
std::vector<RowWarnings> ScheduleWarnings(const PauseTable& table);

} // namespace quellmaro

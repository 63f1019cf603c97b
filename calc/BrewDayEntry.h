#pragma once

#include <optional>

namespace quellmaro {

// What the brewer recorded at one rest on brew day. It travels with its rest, so that
// inserting, deleting or pasting rests never pairs it with another one.
struct BrewDayEntry {
    std::optional<double> poured;   // litres poured for the rest; none: as the plan in force asks
    double toppedUp = 0;            // the corrections poured in since, at the water temperature
    std::optional<double> measured; // the temperature read after all of it

    bool operator==(const BrewDayEntry&) const = default;
};

} // namespace quellmaro

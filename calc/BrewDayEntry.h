#pragma once

#include <optional>
#include <vector>

namespace quellmaro {

// A temperature read at a rest, and the corrections poured in just before it.
struct BrewDayReading {
    double toppedUpBefore = 0; // corrections poured since the pour or the reading before
    double measured = 0;

    bool operator==(const BrewDayReading&) const = default;
};

// What the brewer recorded at one rest on brew day. It travels with its rest, so that
// inserting, deleting or pasting rests never pairs it with another one.
struct BrewDayEntry {
    // Litres poured for the rest: as typed, or the pour in force fixed once anything was
    // recorded after it; none: the pour of the plan in force.
    std::optional<double> poured;
    // The pour's water temperature as poured; none: the plan's.
    std::optional<double> water;
    std::vector<BrewDayReading> readings; // every reading at the rest, in order
    double toppedUpSince = 0;             // corrections poured since the last reading

    // Every correction poured in at the rest.
    double ToppedUp() const {
        double all = toppedUpSince;
        for (const BrewDayReading& reading : readings) {
            all += reading.toppedUpBefore;
        }
        return all;
    }
    // Where the mash stands now: the last reading, unless water went in since.
    std::optional<double> Measured() const {
        if (readings.empty() || toppedUpSince != 0) {
            return std::nullopt;
        }
        return readings.back().measured;
    }

    bool operator==(const BrewDayEntry&) const = default;
};

} // namespace quellmaro

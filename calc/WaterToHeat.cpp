/*
 * Folds a schedule's rows into what has to be heated: the first row's pour alone, and the later
 * pours summed at the one temperature they share. The table overload copies its rows in line order
 * and hands them to the vector overload, which does the work. One unusable row leaves no result at
 * all, not a partial sum.
 */
#include "calc/WaterToHeat.h"

#include "calc/HeatBalance.h"

namespace quellmaro {

namespace {

// A pour of no water or less is no water to heat: a sum with it would say too little.
std::optional<HeatedWater> WaterOf(const PauseRow& row) {
    // Written as a negated `>` so that a NaN volume, which compares false, is refused too.
    if (!row.VD || !row.TD || !(*row.VD > 0)) {
        return std::nullopt;
    }
    return HeatedWater{*row.VD, *row.TD};
}

} // namespace

std::optional<WaterToHeat> WaterToHeatOf(const PauseTable& table) {
    std::vector<PauseRow> lines;
    lines.reserve(static_cast<std::size_t>(table.LineCount()));
    for (int line = 0; line < table.LineCount(); ++line) {
        lines.push_back(table.Line(line));
    }
    return WaterToHeatOf(lines);
}

std::optional<WaterToHeat> WaterToHeatOf(const std::vector<PauseRow>& lines) {
    if (lines.empty()) {
        return std::nullopt;
    }
    const auto strike = WaterOf(lines.front());
    if (!strike) {
        return std::nullopt;
    }
    WaterToHeat water{*strike, std::nullopt};
    for (auto row = lines.begin() + 1; row != lines.end(); ++row) {
        const auto addition = WaterOf(*row);
        if (!addition || (water.later && addition->temperature != water.later->temperature)) {
            return std::nullopt;
        }
        if (water.later) {
            water.later->volume = Add(water.later->volume, addition->volume);
        } else {
            // The first later row sets the temperature that the rows after it must match exactly.
            water.later = addition;
        }
    }
    return water;
}

} // namespace quellmaro

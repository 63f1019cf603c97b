#include "calc/WaterToHeat.h"

#include "calc/HeatBalance.h"

namespace quellmaro {

namespace {

std::optional<HeatedWater> WaterOf(const PauseRow& row) {
    if (!row.VD || !row.TD) {
        return std::nullopt;
    }
    return HeatedWater{*row.VD, *row.TD};
}

} // namespace

std::optional<WaterToHeat> WaterToHeatOf(const PauseTable& table) {
    if (table.LineCount() == 0) {
        return std::nullopt;
    }
    const auto strike = WaterOf(table.Line(0));
    if (!strike) {
        return std::nullopt;
    }
    WaterToHeat water{*strike, std::nullopt};
    for (int line = 1; line < table.LineCount(); ++line) {
        const auto addition = WaterOf(table.Line(line));
        if (!addition || (water.later && addition->temperature != water.later->temperature)) {
            return std::nullopt;
        }
        if (water.later) {
            water.later->volume = Add(water.later->volume, addition->volume);
        } else {
            water.later = addition;
        }
    }
    return water;
}

} // namespace quellmaro

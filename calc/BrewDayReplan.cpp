/*
 * Sets a recorded brew day beside the calculated lines, finds the last line where the two part and
 * has the later pours worked out anew from there. ReplanOfLines has to run first: FollowedLines
 * and HeatedLines turn its result back into table lines, and both count from the line it holds, so
 * they need the same planned and recorded lines it was made from.
 */
#include "calc/BrewDayReplan.h"

namespace quellmaro {

double PouredAt(const PauseRow& recorded, const PauseRow& planned) {
    return recorded.VDF.value_or(planned.VD.value_or(0));
}

bool LeftThePlan(const PauseRow& recorded, const PauseRow& planned) {
    const bool pourMissed = PouredAt(recorded, planned) != planned.VD.value_or(0);
    const bool restMissed = recorded.TM && *recorded.TM != planned.TP.value_or(0);
    return pourMissed || restMissed;
}

std::optional<BrewDayReplan> ReplanOfLines(const std::vector<PauseRow>& planned,
                                           const std::vector<PauseRow>& recorded,
                                           const MashInputs& inputs, HeatModel model) {
    std::optional<std::size_t> last;
    for (std::size_t line = 0; line < planned.size() && line < recorded.size(); ++line) {
        // A later departure replaces an earlier one, because the earlier pours go into the re-plan
        // as poured anyway.
        if (LeftThePlan(recorded[line], planned[line])) {
            last = line;
        }
    }
    if (!last) {
        return std::nullopt;
    }
    std::vector<double> rests;
    rests.reserve(planned.size());
    for (const PauseRow& row : planned) {
        rests.push_back(row.TP.value_or(0));
    }
    std::vector<double> poured;
    poured.reserve(*last + 1);
    for (std::size_t line = 0; line <= *last; ++line) {
        poured.push_back(PouredAt(recorded[line], planned[line]));
    }
    // A line that left the plan by its pour alone has no reading, so its mash is taken to be at
    // its rest.
    const double measured = recorded[*last].TM.value_or(rests[*last]);
    return BrewDayReplan{*last, measured,
                         ReplanFromMeasurement(inputs, rests, poured, measured, model)};
}

std::vector<PauseRow> FollowedLines(const std::vector<PauseRow>& planned,
                                    const std::vector<PauseRow>& recorded,
                                    const BrewDayReplan& replan) {
    std::vector<PauseRow> lines = planned;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (line < replan.line) {
            lines[line].VD = PouredAt(recorded[line], planned[line]);
        } else if (line == replan.line) {
            lines[line].VD = PouredAt(recorded[line], planned[line]) + replan.replan.correction;
        } else {
            lines[line].VD = replan.replan.later[line - replan.line - 1];
        }
    }
    return lines;
}

std::vector<PauseRow> HeatedLines(const std::vector<PauseRow>& planned,
                                  const std::vector<PauseRow>& recorded,
                                  const BrewDayReplan& replan, double waterTemperature) {
    std::vector<PauseRow> lines = FollowedLines(planned, recorded, replan);
    const double correction = replan.replan.correction;
    // A strike of 10 l with a correction of 0.7 l comes from FollowedLines as 10.7 l; here it goes
    // back to 10 l and the 0.7 l becomes an extra last line, so the result may be one line longer
    // than the plan. On later lines the correction stays within the pour.
    if (replan.line == 0 && correction != 0) {
        lines.front().VD = PouredAt(recorded.front(), planned.front());
        PauseRow hot;
        hot.TD = waterTemperature;
        hot.VD = correction;
        lines.push_back(hot);
    }
    return lines;
}

} // namespace quellmaro

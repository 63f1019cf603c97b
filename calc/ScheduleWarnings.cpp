#include "calc/ScheduleWarnings.h"

#include "calc/MashProfile.h"

#include <algorithm>

namespace quellmaro {

std::vector<RowWarnings> ScheduleWarnings(const PauseTable& table, const MashInputs& inputs) {
    std::vector<PauseRow> lines;
    lines.reserve(static_cast<std::size_t>(table.LineCount()));
    for (int line = 0; line < table.LineCount(); ++line) {
        lines.push_back(table.Line(line));
    }
    return ScheduleWarnings(lines, inputs);
}

std::vector<RowWarnings> ScheduleWarnings(const std::vector<PauseRow>& lines,
                                          const MashInputs& inputs) {
    std::vector<RowWarnings> warnings(lines.size());
    // The mash after each line's water, the dry grist first, as far as the lines have water.
    std::vector<MashState> mash;
    if (inputs.TunVolume) {
        const auto watered =
            std::ranges::find_if(lines, [](const PauseRow& row) { return !row.VD.has_value(); });
        mash = MashProfile(std::vector<PauseRow>(lines.begin(), watered), inputs);
    }
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const PauseRow& row = lines[line];
        RowWarnings& warning = warnings[line];
        warning.additionNotPositive = row.VD && *row.VD <= 0;
        if (row.TD) {
            // The strike water is worked out to bring the malt to the first rest; only the
            // later additions, hot water at a set temperature, can fall short of theirs.
            warning.waterNotHotter = line > 0 && *row.TD <= row.TP.value_or(0);
            warning.waterAboveBoiling = *row.TD > kBoilingPoint;
        }
        const bool last = line + 1 == lines.size();
        warning.lastRestAboveFinal =
            last && row.VD && row.TP.value_or(0) > inputs.FinalMashTemperature;
        if (line + 1 < mash.size() && mash[line + 1].volume > *inputs.TunVolume) {
            warning.tunOverflow =
                RowWarnings::TunOverflow{mash[line + 1].volume, *inputs.TunVolume};
        }
    }
    return warnings;
}

} // namespace quellmaro

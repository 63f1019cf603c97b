#include "calc/ScheduleWarnings.h"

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
    }
    return warnings;
}

} // namespace quellmaro

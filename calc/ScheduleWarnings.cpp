#include "calc/ScheduleWarnings.h"

namespace quellmaro {

std::vector<RowWarnings> ScheduleWarnings(const PauseTable& table, const MashInputs& inputs) {
    std::vector<RowWarnings> warnings(static_cast<std::size_t>(table.LineCount()));
    for (int line = 0; line < table.LineCount(); ++line) {
        const PauseRow& row = table.Line(line);
        RowWarnings& warning = warnings[static_cast<std::size_t>(line)];
        warning.additionNotPositive = row.VD && *row.VD <= 0;
        if (row.TD) {
            // The strike water is worked out to bring the malt to the first rest; only the
            // later additions, hot water at a set temperature, can fall short of theirs.
            warning.waterNotHotter = line > 0 && *row.TD <= row.TP.value_or(0);
            warning.waterAboveBoiling = *row.TD > kBoilingPoint;
        }
        const bool last = line == table.LineCount() - 1;
        warning.lastRestAboveFinal =
            last && row.VD && row.TP.value_or(0) > inputs.FinalMashTemperature;
    }
    return warnings;
}

} // namespace quellmaro

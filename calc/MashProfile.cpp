/*
 * Turns calculated additions into the points of a volume and temperature curve. The table overload
 * copies its lines into rows and hands them to the other, which keeps a running sum.
 */
#include "calc/MashProfile.h"

#include "calc/HeatBalance.h"

namespace quellmaro {

std::vector<MashState> MashProfile(const PauseTable& table, const MashInputs& inputs) {
    std::vector<PauseRow> lines;
    lines.reserve(static_cast<std::size_t>(table.LineCount()));
    for (int line = 0; line < table.LineCount(); ++line) {
        lines.push_back(table.Line(line));
    }
    return MashProfile(lines, inputs);
}

std::vector<MashState> MashProfile(const std::vector<PauseRow>& lines, const MashInputs& inputs) {
    if (lines.empty()) {
        return {};
    }
    // The starting point is the grist alone: 6 kg at a factor of 0.7 give 4.2 litres, and a first
    // addition of 12 then makes 16.2.
    std::vector<MashState> profile{
        {AddProduct(0.0, inputs.GristVolumeFactor, inputs.MaltMass), inputs.MaltTemperature}};
    profile.reserve(lines.size() + 1);
    for (const PauseRow& row : lines) {
        // One row without a volume discards the points gathered so far, so a caller never gets a
        // partial curve.
        if (!row.VD) {
            return {};
        }
        profile.push_back({Add(profile.back().volume, *row.VD),
                           row.TP.value_or(0)}); // an empty rest is calculated as 0
    }
    return profile;
}

} // namespace quellmaro

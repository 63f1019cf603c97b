#include "calc/MashProfile.h"

#include "calc/HeatBalance.h"

namespace quellmaro {

std::vector<MashState> MashProfile(const PauseTable& table, const MashInputs& inputs) {
    if (table.LineCount() == 0) {
        return {};
    }
    std::vector<MashState> profile{
        {AddProduct(0.0, inputs.GristVolumeFactor, inputs.MaltMass), inputs.MaltTemperature}};
    profile.reserve(static_cast<std::size_t>(table.LineCount()) + 1);
    for (int line = 0; line < table.LineCount(); ++line) {
        const PauseRow& row = table.Line(line);
        if (!row.VD) {
            return {};
        }
        profile.push_back({Add(profile.back().volume, *row.VD),
                           row.TP.value_or(0)}); // an empty rest is calculated as 0
    }
    return profile;
}

} // namespace quellmaro

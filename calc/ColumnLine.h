#pragma once

#include "calc/LooseNumber.h"

#include <optional>
#include <string_view>

namespace quellmaro {

// The rest a line of a pasted column gives, by the rule PastedColumn states; none for a
// line that gives none, a blank one included. Its no-break spaces are plain ones already.
std::optional<double> ColumnRest(std::string_view line, const LooseNumbers& numbers);

} // namespace quellmaro

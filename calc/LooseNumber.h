#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quellmaro {

// Numbers in text from anywhere (a spreadsheet, a forum post, another locale's card), read
// as the grid's cell editor takes them but with either "," or "." as the decimal mark.

// The length of the number written at the start of `text`: an optional sign, digits with at
// most one decimal mark and at least one digit, then an optional "E" or "e" with an optional
// sign and digits. 0 where no number starts there.
std::size_t NumberLength(std::string_view text);

// The value of a number NumberLength measured; none beyond the double range.
std::optional<double> NumberValue(std::string_view number);

} // namespace quellmaro

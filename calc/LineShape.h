#pragma once

#include "calc/LooseNumber.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellmaro {

// A line of fixed words around numbers: words[0], a number, words[1], ..., a number, and
// the last word. The card's writer fills a shape in and its reader matches the same shape.
using LineShape = std::vector<std::string>;

// The line with `texts` in its places, one text fewer than the shape has words
// (std::invalid_argument otherwise).
std::string FillLine(const LineShape& shape, std::initializer_list<std::string_view> texts);
std::string FillLine(const LineShape& shape, const std::vector<std::string>& texts);

// The numbers of a line of this shape, as `numbers` measures them, in order; none when the
// line has another shape.
std::optional<std::vector<std::string_view>>
MatchLine(const LineShape& shape, std::string_view line,
          const LooseNumbers& numbers = LooseNumbers());

// The numbers of the shape a line starts with, and the rest of the line after it; none
// when the line starts otherwise.
struct LeadMatch {
    std::vector<std::string_view> numbers;
    std::string_view rest;
};
std::optional<LeadMatch> MatchLead(const LineShape& shape, std::string_view line,
                                   const LooseNumbers& numbers = LooseNumbers());

} // namespace quellmaro

/*
 * Writes and reads lines made of fixed words with numbers between them. Both FillLine overloads go
 * through Filled, and MatchLine is MatchLead plus the demand that nothing is left over. For the
 * words "Add ", " l at " and " C", the texts 4.7 and 95 give "Add 4.7 l at 95 C", and matching
 * that line returns the two numbers.
 */
#include "calc/LineShape.h"

#include <stdexcept>
#include <utility>

namespace quellmaro {

namespace {

template <typename Texts> std::string Filled(const LineShape& shape, const Texts& texts) {
    // Adding 1 on this side avoids an unsigned wrap for an empty shape, which is refused here
    // before front() is called.
    if (texts.size() + 1 != shape.size()) {
        throw std::invalid_argument("a line shape filled with the wrong number of texts");
    }
    std::string line = shape.front();
    auto word = shape.begin();
    for (const std::string_view text : texts) {
        line += text;
        line += *++word;
    }
    return line;
}

} // namespace

std::string FillLine(const LineShape& shape, std::initializer_list<std::string_view> texts) {
    return Filled(shape, texts);
}

std::string FillLine(const LineShape& shape, const std::vector<std::string>& texts) {
    return Filled(shape, texts);
}

std::optional<LeadMatch> MatchLead(const LineShape& shape, std::string_view line,
                                   const LooseNumbers& numbers) {
    if (shape.empty() || !line.starts_with(shape.front())) {
        return std::nullopt;
    }
    line.remove_prefix(shape.front().size());
    LeadMatch found;
    for (auto word = shape.begin() + 1; word != shape.end(); ++word) {
        // Length takes all that reads as a number, a trailing mark included: "5, " measures as
        // "5,", so a next word of ", " would not match there.
        const std::size_t length = numbers.Length(line);
        if (length == 0 || !line.substr(length).starts_with(*word)) {
            return std::nullopt;
        }
        // These are views into the caller's text, which must outlive the match.
        found.numbers.push_back(line.substr(0, length));
        line.remove_prefix(length + word->size());
    }
    found.rest = line;
    return found;
}

std::optional<std::vector<std::string_view>>
MatchLine(const LineShape& shape, std::string_view line, const LooseNumbers& numbers) {
    auto found = MatchLead(shape, line, numbers);
    if (!found || !found->rest.empty()) {
        return std::nullopt;
    }
    return std::move(found->numbers);
}

} // namespace quellmaro

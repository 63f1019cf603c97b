#include "calc/LineShape.h"

#include <stdexcept>

namespace quellmaro {

std::string FillLine(const LineShape& shape, std::initializer_list<std::string_view> texts) {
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

std::optional<std::vector<std::string_view>>
MatchLine(const LineShape& shape, std::string_view line, const LooseNumbers& numbers) {
    if (shape.empty() || !line.starts_with(shape.front())) {
        return std::nullopt;
    }
    line.remove_prefix(shape.front().size());
    std::vector<std::string_view> found;
    for (auto word = shape.begin() + 1; word != shape.end(); ++word) {
        const std::size_t length = numbers.Length(line);
        if (length == 0 || !line.substr(length).starts_with(*word)) {
            return std::nullopt;
        }
        found.push_back(line.substr(0, length));
        line.remove_prefix(length + word->size());
    }
    if (!line.empty()) {
        return std::nullopt;
    }
    return found;
}

} // namespace quellmaro

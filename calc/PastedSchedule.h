#pragma once

#include "calc/CardWords.h"
#include "calc/MashInputs.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quellmaro {

// A brew card pasted back: the inputs it lists, its mode if it names one, and its rests in
// order. What it says of the water and the final volume is calculated again, never read.
struct PastedCard {
    PerInput<double> inputs;
    std::optional<CalculationMode> mode;
    std::vector<double> rests;

    bool operator==(const PastedCard&) const = default;
};

// Rests one a line, as a spreadsheet, a note or a forum post has them: the first number of
// every line that has one.
struct PastedColumn {
    std::vector<double> rests;

    bool operator==(const PastedColumn&) const = default;
};

// A text that gives no schedule, and the first of its lines that could not be read: its
// number from 1 and its text as pasted. Where the text ends before any rest, it is the line
// after the last one, empty.
struct PasteRefusal {
    std::size_t line = 0;
    std::string text;

    bool operator==(const PasteRefusal&) const = default;
};

using PastedSchedule = std::variant<PastedCard, PastedColumn, PasteRefusal>;

// Reads pasted UTF-8 text, its lines ended by "\n", "\r\n" or "\r". It is a card when any
// line starts as a card line does (a caption of the card and ": ", a rest's number and
// ". Пауза ") or is a warning line; a card must then be read whole, every line that is not
// blank one of its lines, with the rests numbered from 1 in order, at least one.
// Otherwise it is a column, with at least one number. Numbers take "," or "." as their
// decimal mark; one beyond the double range makes its line unreadable.
PastedSchedule ReadPastedSchedule(std::string_view utf8Text);

} // namespace quellmaro

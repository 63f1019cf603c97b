#pragma once

#include "calc/CardWords.h"
#include "calc/MashInputs.h"
#include "calc/MashTun.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quellmaro {

// A brew card pasted back: the inputs it lists, its mode if it names one, its heat model,
// its tun, and its rests in order. What it says of the water, the final volume and the water
// to heat is calculated again, never read. A card that lists inputs or a mode without naming
// the model is of the given relation, as cards were before the model had a line, and has no
// tun but the one its lines give; one of rests alone names no model and no tun.
struct PastedCard {
    PerInput<double> inputs;
    std::optional<CalculationMode> mode;
    std::optional<HeatModel> model;
    std::vector<double> rests;
    std::optional<MashTun> tun = std::nullopt;

    bool operator==(const PastedCard&) const = default;
};

// Rests one a line, as a spreadsheet, a note or a forum post has them. Blank lines are
// skipped; every other line is a rest, or the paste is refused at it. A rest's line:
// - starts, after any spaces and tabs, with its number as LooseNumbers reads it: an
//   optional sign ("+", "-" or "−"), digits (ASCII or full width) with at most one decimal
//   mark, an optional exponent;
// - then may have a temperature unit, joined to the number or after spaces or tabs: "°C",
//   "℃", "°" or "C" (Latin or Cyrillic), a word's end;
// - then ends, or goes on after a space or tab with words that name no other number the
//   rest could be. Those are a temperature (a degree sign anywhere, or a number with the
//   unit C, joined or as the next word) and several bare numbers: words, as spaces and tabs
//   part them, that are all numbers, units, numbers with their unit or dashes between them.
// So "72 15 мин" and "63,5 °C\t20 мин" are rests 72 and 63,5; "52 63", "52\t63\t72",
// "52 - 63", "15 мин при 52 °C", "52, 63", "52;63" and "Шаг 1: 52" are refused.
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

// Reads pasted UTF-8 text, its lines ended by "\n", "\r\n" or "\r", in which a no-break space
// (U+00A0, U+202F), as web pages set "52 °C", counts as a space. It is a card when any
// line, spaces and tabs at its ends set aside, starts as a card line does (a caption of the
// card and ": ", a rest's number and ". Пауза ") or is a warning; a card must then be read
// whole, every line that is not blank one of its lines, however indented, with the rests
// numbered from 1 in order, at least one. Otherwise it is a column, with at least one rest.
// Numbers take ",", "." or `separator` as their decimal mark, the separator only where
// LooseNumbers takes it (not a digit, a sign, "E" or "e", a space, a tab or a line end);
// one beyond the double range makes its line unreadable.
PastedSchedule ReadPastedSchedule(std::string_view utf8Text, char32_t separator = U'.');

// The rest pasted text gives a single cell: its one line that is not blank, read as a line of
// a column is. None for any other text: several rests, words first, several lines.
std::optional<double> ReadPastedRest(std::string_view utf8Text, char32_t separator = U'.');

} // namespace quellmaro

/*
 * Checks that pasted text is read as a card, as a column of rests, or is refused at one line with
 * that line's text. Fixed tables cover whole pastes, then single lines set between two good rests,
 * with the one-cell reader run on the same lines. The round trip builds a card, writes it with
 * WriteCard and expects the reader to return it. The property tests generate columns at random and
 * compare them with the values ParseNumber gives for a plain ASCII spelling. Expected values are
 * complete results, so an input, mode, model or tun set by mistake fails the comparison too.
 */
#include "calc/PastedSchedule.h"

#include "calc/CardText.h"
#include "calc/LooseNumber.h"
#include "calc/NumberText.h"
#include "tests/common/CardInputs.h"
#include "tests/common/CaseName.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace quellmaro {

// GoogleTest finds PrintTo by argument-dependent lookup, which does not look into the unnamed
// namespace below, so the printers for the library's types stand outside it. An input that is not
// set prints as "-", and a mode or model that is not set prints as 0.
void PrintTo(const PastedCard& card, std::ostream* os) {
    *os << "card, inputs";
    for (const auto& input : card.inputs) {
        *os << ' ' << (input ? std::to_string(*input) : "-");
    }
    *os << ", mode " << (card.mode ? static_cast<int>(*card.mode) : 0) << ", model "
        << (card.model ? static_cast<int>(*card.model) : 0) << ", tun ";
    // A tun that is set but has no heat or volume prints -1 for it, a value no card can give
    // because the reader refuses amounts below zero. That keeps it apart from "as it is", where
    // the card says nothing of a tun.
    if (card.tun) {
        *os << card.tun->heat.value_or(-1) << " L, " << card.tun->volume.value_or(-1) << " L";
    } else {
        *os << "as it is";
    }
    *os << ", rests";
    for (const double rest : card.rests) {
        *os << ' ' << rest;
    }
}

void PrintTo(const PastedColumn& column, std::ostream* os) {
    *os << "column";
    for (const double rest : column.rests) {
        *os << ' ' << rest;
    }
}

void PrintTo(const PasteRefusal& refusal, std::ostream* os) {
    *os << "refused at line " << refusal.line << ": '" << refusal.text << "'";
}

namespace {

using testing_support::DefaultCardInputs;

// The numbers here use the decimal comma, yet most cases read the card with the full stop as the
// separator: the reader takes both marks whichever one the user has. Several cases below find
// places in this text by its captions or count its lines, so a change to the worked card can move
// their expected line numbers.
const std::string kCard(testing_support::kWorkedCard);

// By the volume of the first addition, from a full-stop locale, through Windows line ends,
// with warnings under two rests and no line end after the last line.
const std::string kFirstAdditionCard = "Масса солода, кг.: 6\r\n"
                                       "tº солода: 23 °C\r\n"
                                       "tº долив. воды: 95 °C\r\n"
                                       "Конечная tº затора: 78 °C\r\n"
                                       "Коэф. V помола: 0.7 л/кг\r\n"
                                       "Относ. теплоемкость солода: 0.4\r\n"
                                       "Объем первого долива, л.: 12\r\n"
                                       "Тип расчета: По V первого долива\r\n"
                                       "\r\n"
                                       "1. Пауза 52 °C: залить 12 л воды 57.8 °C\r\n"
                                       "2. Пауза 63 °C: долить 4.1 л воды 95 °C\r\n"
                                       "    Вода горячее кипятка (выше 100 °C).\r\n"
                                       "3. Пауза 80 °C: долить 5.7 л воды 95 °C\r\n"
                                       "    Последняя пауза выше конечной tº затора (78 °C): "
                                       "затор доводится до 80 °C.\r\n"
                                       "Конечный V: 32.8 л";

// The card expected when all inputs are listed. The converter passed here returns each value
// unchanged, so the inputs stay numbers; CardRoundTrip hands the same helper a formatter to get
// the matching texts, and the two sides cannot drift apart.
PastedCard Card(CalculationMode mode, std::vector<double> rests,
                HeatModel model = HeatModel::Given) {
    // It lists inputs: a tun without its lines is none.
    return {DefaultCardInputs(mode, [](double value) { return value; }), mode, model,
            std::move(rests), MashTun{}};
}

// With no inputs listed, the inputs, mode, model and tun all stay unset, meaning the card does not
// speak of them. That differs from Card, where an empty MashTun states that there is no tun.
PastedCard RestsAlone(std::vector<double> rests) {
    return {{}, std::nullopt, std::nullopt, std::move(rests)};
}

// Every line of `text` with its leading spaces replaced by `indent`.
std::string Reindented(const std::string& text, const std::string& indent) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a line end after the last line, find gives npos and the line runs to the end of
        // the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // In a line of spaces alone the search stops at its line end, or finds nothing at the end
        // of the text; either way the line becomes empty.
        const std::size_t first = std::min(text.find_first_not_of(' ', start), end);
        // Blank lines get the indent too, and the last line gains a line end even if it had none.
        // Only spaces are stripped, so a tab that stood at the front would stay behind the new
        // indent.
        out += indent + text.substr(first, end - first) + "\n";
        start = end + 1;
    }
    return out;
}

// The separator defaults to the full stop, and a case names one only where the text needs it or
// where another one must not disturb the reading.
struct PasteCase {
    const char* name;
    std::string text;
    PastedSchedule expected;
    char32_t separator = U'.';
};

void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadPastedScheduleTest : public testing::TestWithParam<PasteCase> {};

TEST_P(ReadPastedScheduleTest, GivesTheScheduleOrTheLineItCouldNotRead) {
    EXPECT_EQ(ReadPastedSchedule(GetParam().text, GetParam().separator), GetParam().expected);
}

// Pastes that hold plain rests, one to a line, and those that come near to it but are refused. A
// single line that cannot be read refuses the whole paste, so no case expects part of a column.
std::vector<PasteCase> Columns() {
    return {
        {"plain", "52\n63\n72", PastedColumn{{52, 63, 72}}},
        {"units_and_either_mark", "52 °C\n63,5 °C\n72.5°C\n", PastedColumn{{52, 63.5, 72.5}}},
        {"spreadsheet_tabs", "52\t15 мин\n63\t40 мин\n72\t20 мин\n", PastedColumn{{52, 63, 72}}},
        {"words_before_numbers", "Паузы:\n\n  белковая 52\n\nосахаривание: 63\n",
         PasteRefusal{1, "Паузы:"}},
        {"indented_with_blank_lines", "\n  52\n\t\n\t63 °C\n  \n", PastedColumn{{52, 63}}},
        {"signs_and_exponents", "-3e1\n+7,5E-1\n.5\n5.\n1e\n-,5e+1",
         PastedColumn{{-30, 0.75, 0.5, 5, 1, -5}}},
        {"text_joined_to_a_number", "52\n-,5e+1x", PasteRefusal{2, "-,5e+1x"}},
        {"one_mark_no_grouping", "1.234,5\n1 000", PasteRefusal{1, "1.234,5"}},
        {"crlf", "52\r\n63\r\n", PastedColumn{{52, 63}}},
        {"carriage_returns", "52\r63\r\r72", PastedColumn{{52, 63, 72}}},
        {"first_number_of_a_line", "пауза 2: 63", PasteRefusal{1, "пауза 2: 63"}},
        {"no_numbers", "\n  \nпросто текст\nбез чисел\n", PasteRefusal{3, "просто текст"}},
        {"empty", "", PasteRefusal{1, ""}},
        {"blank", "\n \t\n", PasteRefusal{3, ""}},
        {"number_too_big", "52\n1e400 и 63\n1e999", PasteRefusal{2, "1e400 и 63"}},
        {"exponent_past_reading", "52\r\n-1e5000\r\n", PasteRefusal{2, "-1e5000"}},
        {"beyond_the_largest_double", "-1,8e308", PasteRefusal{1, "-1,8e308"}},
        {"hops_and_gravity", "IBU 35\nOG 1.052", PasteRefusal{1, "IBU 35"}},
        {"users_separator_alone", "52'5\n63\n٫5", PasteRefusal{3, "٫5"}, U'\''},
        {"arabic_separator", "52٫5 °C\n63,5", PastedColumn{{52.5, 63.5}}, U'٫'},
    };
}

// Pastes that hold numbered rests, with or without inputs, a tun and the advice printed under a
// rest. The partly filled cards are built first by setting fields on RestsAlone, so what a case
// leaves unset is visible here.
std::vector<PasteCase> Cards() {
    PastedCard handWritten = RestsAlone({52, 63});
    // InputCaptioned gives the place of the input with this caption. Taking value() makes an
    // unknown caption throw here instead of leaving the expected card without the input, and at()
    // guards the place itself.
    handWritten.inputs.at(InputCaptioned("tº солода").value()) = 23;
    handWritten.inputs.at(InputCaptioned("Коэф. V помола").value()) = 0.75;
    handWritten.model = HeatModel::Given; // it lists inputs, so it was copied without the box
    handWritten.tun = MashTun{};          // and without a tun
    // The numbers of the rests are 52 and 80; the 100, 78 and 80 in the warnings must not turn
    // into rests once the indent that sets them apart is stripped.
    const std::string warnedCard = "1. Пауза 52 °C: залить 8,1 л воды 60,6 °C\n"
                                   "    Вода горячее кипятка (выше 100 °C).\n"
                                   "2. Пауза 80 °C: долить 3,2 л воды 95 °C\n"
                                   "    Последняя пауза выше конечной tº затора (78 °C): "
                                   "затор доводится до 80 °C.\n";
    // One listed input is enough to settle the model and the tun: the card is then taken as a plan
    // without the heat balance and without a tun, where a card of rests alone leaves both as they
    // are.
    PastedCard malt23 = RestsAlone({52});
    malt23.inputs.at(InputCaptioned("tº солода").value()) = 23;
    malt23.model = HeatModel::Given;
    malt23.tun = MashTun{};
    PastedCard tunned = Card(CalculationMode::ByFinalVolume, {52, 63, 72, 78});
    tunned.tun = MashTun{1.5, 40};
    // The last input line of kCard, its seventh. It has to match that text exactly, since the
    // place for the tun's lines is found by searching for it.
    const std::string inputsEnd = "Объем затора, л.: 25\n";
    const auto withTun = [&](const std::string& lines) {
        std::string text = kCard;
        // insert returns a reference to the local copy, but the lambda's deduced return type is a
        // plain string, so the caller gets a value of its own.
        return text.insert(text.find(inputsEnd) + inputsEnd.size(), lines);
    };
    // A heat of 0 is a statement about the tun, while the missing volume stays unset. The tun's
    // line is not an input, so the inputs, the mode and the model remain unset as well.
    PastedCard heatAlone = RestsAlone({52});
    heatAlone.tun = MashTun{0.0, std::nullopt};
    const std::string modelLine = "Модель расчета: Полный тепловой баланс\n";
    // A complete rest to stand beside the line being tested: put first, it makes that line number
    // 2; put last, it leaves it at number 1 and still gives the card a rest.
    const std::string restLine = "1. Пауза 52 °C\n";
    return {
        {"whole", kCard, Card(CalculationMode::ByFinalVolume, {52, 63, 72, 78})},
        {"warned_crlf_full_stop", kFirstAdditionCard,
         Card(CalculationMode::ByFirstAddition, {52, 63, 80})},
        {"rests_alone", "1. Пауза 52 °C\n2. Пауза 63 °C\n3. Пауза 72 °C\n",
         RestsAlone({52, 63, 72})},
        {"by_hand", "tº солода: 23\nКоэф. V помола: 0.75 л/кг  \n\n1. Пауза 52\n2. Пауза 63 °C",
         handWritten},
        {"cut_in_a_line", kCard.substr(0, kCard.find("во", kCard.find("3. Пауза"))),
         PasteRefusal{12, "3. Пауза 72 °C: долить 4,3 л "}},
        {"cut_after_a_rest", kCard.substr(0, kCard.find("3. Пауза")),
         Card(CalculationMode::ByFinalVolume, {52, 63})},
        {"cut_before_the_rests", kCard.substr(0, kCard.find("1. Пауза")), PasteRefusal{10, ""}},
        {"cut_above_the_rests", kCard.substr(kCard.find("3. Пауза")),
         PasteRefusal{1, "3. Пауза 72 °C: долить 4,3 л воды 95 °C"}},
        {"rests_out_of_order", "1. Пауза 52 °C\n3. Пауза 72 °C\n2. Пауза 63 °C\n",
         PasteRefusal{2, "3. Пауза 72 °C"}},
        {"strike_water_later", "1. Пауза 52 °C\n2. Пауза 63 °C: залить 3 л воды 95 °C",
         PasteRefusal{2, "2. Пауза 63 °C: залить 3 л воды 95 °C"}},
        {"column_line_in_a_card", "1. Пауза 52 °C\n63\n", PasteRefusal{2, "63"}},
        {"unit_not_the_cards", "tº солода: 23 л\n1. Пауза 52 °C",
         PasteRefusal{1, "tº солода: 23 л"}},
        {"input_twice", "tº солода: 23 °C\ntº солода: 25 °C\n1. Пауза 52 °C",
         PasteRefusal{2, "tº солода: 25 °C"}},
        {"unknown_mode", "Тип расчета: на глаз\n1. Пауза 52 °C",
         PasteRefusal{1, "Тип расчета: на глаз"}},
        {"warning_above_every_rest", "    Вода горячее кипятка (выше 100 °C).\n1. Пауза 52 °C",
         PasteRefusal{1, "    Вода горячее кипятка (выше 100 °C)."}},
        {"rest_too_big", "1. Пауза 52 °C\n2. Пауза 1e999 °C\n",
         PasteRefusal{2, "2. Пауза 1e999 °C"}},
        {"input_too_big", "Масса солода, кг.: 2e308\n1. Пауза 52 °C",
         PasteRefusal{1, "Масса солода, кг.: 2e308"}},
        // Forums and chats strip the indent, or indent every line.
        {"warnings_unindented", Reindented(warnedCard, ""), RestsAlone({52, 80})},
        {"every_line_indented", Reindented(kCard, "\t  "),
         Card(CalculationMode::ByFinalVolume, {52, 63, 72, 78})},
        {"unindented_warning_alone", "Вода горячее кипятка (выше 100 °C).\n1. Пауза 52 °C",
         PasteRefusal{1, "Вода горячее кипятка (выше 100 °C)."}},
        // The tun's lines after the inputs; a card of them and rests sets the tun alone.
        {"tun", withTun("Заторник: 1,5 л воды\nОбъем заторника: 40 л\n"), tunned, U','},
        {"tun_units_left_out", withTun("Заторник: 1.5\nОбъем заторника: 40\n"), tunned},
        {"tun_heat_alone", "Заторник: 0 л воды\n" + restLine, heatAlone},
        {"tun_below_zero", withTun("Заторник: -0,5 л воды\n"),
         PasteRefusal{8, "Заторник: -0,5 л воды"}, U','},
        {"tun_of_no_number", "Заторник: много л воды\n" + restLine,
         PasteRefusal{1, "Заторник: много л воды"}},
        {"tun_volume_of_zero", "Объем заторника: 0 л\n" + restLine,
         PasteRefusal{1, "Объем заторника: 0 л"}},
        {"tun_volume_below_zero", "Объем заторника: -40 л\n" + restLine,
         PasteRefusal{1, "Объем заторника: -40 л"}},
        {"tun_twice", "Заторник: 1 л воды\nЗаторник: 1 л воды\n" + restLine,
         PasteRefusal{2, "Заторник: 1 л воды"}},
        {"tun_warning_skipped", restLine + "    не поместится: затор 43,1 л, заторник 40 л\n",
         RestsAlone({52})},
        {"heat_balance", modelLine + restLine,
         PastedCard{{}, std::nullopt, HeatModel::HeatBalance, {52}}},
        {"heat_balance_twice", modelLine + modelLine + restLine,
         PasteRefusal{2, "Модель расчета: Полный тепловой баланс"}},
        {"unknown_model", "Модель расчета: своя\n" + restLine,
         PasteRefusal{1, "Модель расчета: своя"}},
        {"water_to_heat_skipped",
         restLine + "Нагреть: 8,1 л воды до 60,6 °C и 12,7 л воды до 95 °C\n", RestsAlone({52})},
        {"strike_water_to_heat_skipped", restLine + "Нагреть: 8.1 л воды до 60.6 °C",
         RestsAlone({52})},
        {"water_to_heat_cut", restLine + "Нагреть: 8,1 л воды до 60,6 °C и 12,7 л",
         PasteRefusal{2, "Нагреть: 8,1 л воды до 60,6 °C и 12,7 л"}},
        {"water_to_heat_without_numbers", restLine + "Нагреть: воды до кипения",
         PasteRefusal{2, "Нагреть: воды до кипения"}},
        {"water_to_heat_above_the_rests", "Нагреть: 8,1 л воды до 60,6 °C\n" + restLine,
         RestsAlone({52})},
        // What a brew day recorded and re-planned under the rests: a pasted card is a plan.
        {"brew_day_skipped",
         restLine + "    Залито 12 л, замер 50 °C: долить еще 0,7 л воды 95 °C\n"
                    "2. Пауза 63 °C\n"
                    "    По новому плану: долить 5,2 л воды 95 °C\n"
                    "3. Пауза 72 °C\n"
                    "    Залито 7 л, замер 74,5 °C: подождите, пока затор остынет до 72 °C\n"
                    "4. Пауза 78 °C\n"
                    "    Залито 4 л\n"
                    "5. Пауза 80 °C\n"
                    "    Залито 4 л, замер 80 °C\n"
                    "Новый конечный V: 40 л\n",
         RestsAlone({52, 63, 72, 78, 80})},
        // Every reading in order, a pour no reading followed yet, and a plan that cannot work.
        {"brew_day_of_many_readings_skipped",
         restLine + "    Залито 12 л, замер 50 °C, долито 0,7 л, замер 51,8 °C, долито 0,2 л\n"
                    "2. Пауза 63 °C\n"
                    "    Залито 4 л, по расчету 60,8 °C: долить еще 1,5 л воды 95 °C\n"
                    "3. Пауза 42 °C\n"
                    "    По новому плану долив не больше нуля: план не сработает\n"
                    "4. Пауза 72 °C\n"
                    "    Залито 0 л, замер 50 °C: план не сработает: долив не больше нуля\n",
         RestsAlone({52, 63, 42, 72})},
        {"brew_day_reading_cut", restLine + "    Залито 12 л, замер 50 °C, долито\n",
         PasteRefusal{2, "    Залито 12 л, замер 50 °C, долито"}},
        {"brew_day_advice_unknown", restLine + "    Залито 12 л, замер 50 °C: помешать\n",
         PasteRefusal{2, "    Залито 12 л, замер 50 °C: помешать"}},
        {"brew_day_above_every_rest", "    Залито 12 л\n" + restLine,
         PasteRefusal{1, "    Залито 12 л"}},
        {"brew_day_without_numbers", restLine + "    Залито немного\n",
         PasteRefusal{2, "    Залито немного"}},
        // A separator beyond "," and "." in the card's numbers and in a warning's.
        {"card_under_a_separator",
         "1. Пауза 52'5 °C: залить 8'1 л воды 60'6 °C\n"
         "    Последняя пауза выше конечной tº затора (78 °C): "
         "затор доводится до 80'5 °C.",
         RestsAlone({52.5}), U'\''},
        // Web pages set spaces as no-break ones, in a caption's unit and a warning's indent.
        {"no_break_spaces",
         "tº солода: 23\u00A0°C\n1.\u00A0Пауза 52\u202F°C\n"
         "\u00A0\u00A0\u00A0\u00A0Вода горячее кипятка (выше 100 °C).\n",
         malt23},
        {"card_under_another_separator", "1. Пауза 52'5 °C", PasteRefusal{1, "1. Пауза 52'5 °C"}},
    };
}

// The prefix sets the two lists apart in the test names, so a case name has to be unique only
// within its own list.
INSTANTIATE_TEST_SUITE_P(Columns, ReadPastedScheduleTest, testing::ValuesIn(Columns()),
                         testing_support::CaseName{});
INSTANTIATE_TEST_SUITE_P(Cards, ReadPastedScheduleTest, testing::ValuesIn(Cards()),
                         testing_support::CaseName{});

// One line of a column, pasted between two rests: the rest it gives, nothing if it is blank,
// or the refusal of the whole paste at it.
enum class Gives : std::uint8_t { Rest, Nothing, Refusal };

// The rest is compared only when the line is expected to give one; for the other outcomes it keeps
// its 0 unused.
struct ColumnLineCase {
    const char* name;
    std::string line;
    Gives gives;
    double rest = 0;
};

void PrintTo(const ColumnLineCase& c, std::ostream* os) {
    *os << c.name;
}

class ColumnLineTest : public testing::TestWithParam<ColumnLineCase> {};

// The line stands between 50 and 80, so a reader that stops early, or that skips a bad line, shows
// up as a missing or a wrongly kept neighbour.
TEST_P(ColumnLineTest, GivesTheRestAtItsStartOrRefusesThePaste) {
    const ColumnLineCase& c = GetParam();
    const PastedSchedule pasted = ReadPastedSchedule("50\n" + c.line + "\n80\n");
    switch (c.gives) {
    case Gives::Rest:
        EXPECT_EQ(pasted, PastedSchedule(PastedColumn{{50, c.rest, 80}}));
        break;
    case Gives::Nothing:
        // The blank line leaves no gap and no zero between its neighbours.
        EXPECT_EQ(pasted, PastedSchedule(PastedColumn{{50, 80}}));
        break;
    case Gives::Refusal:
        // The second line is always the one at fault, and its text comes back as it was pasted.
        EXPECT_EQ(pasted, PastedSchedule(PasteRefusal{2, c.line}));
        break;
    }
    // Pasted alone into a cell, the line gives the same rest, or none.
    EXPECT_EQ(ReadPastedRest(c.line),
              c.gives == Gives::Rest ? std::optional<double>(c.rest) : std::nullopt);
}

// A cell takes one line's rest: blank lines around it are let be, a second line is not.
TEST(ReadPastedRestTest, TakesOneLineOnly) {
    // The comma is taken although the separator defaults to another mark, and the minutes in the
    // next cell are ignored as they are in a column.
    EXPECT_EQ(ReadPastedRest("\n  63,5 °C\t20 мин \r\n\n"), 63.5);
    EXPECT_EQ(ReadPastedRest("\u00A0−5\u00A0°C"), -5);
    EXPECT_EQ(ReadPastedRest("52'5", U'\''), 52.5);
    // A lone carriage return ends a line as well, so "52\r63" is two lines. Unlike
    // ReadPastedSchedule, this reader gives no line or text for a refusal, and blank text looks
    // the same as unreadable text.
    for (const std::string_view refused : {"52\n63", "52\r63", "", " \n\t", "Шаг 1: 52"}) {
        EXPECT_EQ(ReadPastedRest(refused), std::nullopt) << refused;
    }
}

// What follows the first number decides. A second number is let be if it counts something else, as
// in "72 15 мин", but refuses the line if it stands bare or carries a temperature unit, as in "52
// 63" and "15 мин при 52 °C". In "52, 15 мин" the comma is a decimal mark without digits after it,
// so the number is still 52; after a unit the same comma is refused. A word must be set off by a
// blank: "52 и 63" gives 52, while "52мин" gives nothing. A no-break space counts as a blank and
// never as a grouping mark.
INSTANTIATE_TEST_SUITE_P(
    Lines, ColumnLineTest,
    testing::Values(ColumnLineCase{"bare", "52", Gives::Rest, 52},
                    ColumnLineCase{"indented", " \t 52", Gives::Rest, 52},
                    ColumnLineCase{"degrees_celsius", "52 °C", Gives::Rest, 52},
                    ColumnLineCase{"degrees_celsius_joined", "52°C", Gives::Rest, 52},
                    ColumnLineCase{"celsius_sign", "52℃", Gives::Rest, 52},
                    ColumnLineCase{"degree_alone", "52 °", Gives::Rest, 52},
                    ColumnLineCase{"latin_c", "52C", Gives::Rest, 52},
                    ColumnLineCase{"cyrillic_c", "52 °С", Gives::Rest, 52},
                    ColumnLineCase{"unit_in_its_own_cell", "52\t°C\t15 мин", Gives::Rest, 52},
                    ColumnLineCase{"minutes_after_a_tab", "72\t15 мин", Gives::Rest, 72},
                    ColumnLineCase{"minutes_after_a_space", "72 15 мин", Gives::Rest, 72},
                    ColumnLineCase{"no_break_space", "52\u00A0°C", Gives::Rest, 52},
                    ColumnLineCase{"narrow_no_break", "63,5\u202F°C\u00A020 мин", Gives::Rest,
                                   63.5},
                    ColumnLineCase{"grouped_by_no_break", "1\u00A0000", Gives::Refusal},
                    ColumnLineCase{"no_break_space_alone", "\u00A0\u202F", Gives::Nothing},
                    ColumnLineCase{"unit_then_minutes", "63,5 °C 20 мин", Gives::Rest, 63.5},
                    ColumnLineCase{"a_word_not_a_unit", "52 Cabernet", Gives::Rest, 52},
                    ColumnLineCase{"a_range_of_words", "52 и 63", Gives::Rest, 52},
                    ColumnLineCase{"unicode_minus", "−5", Gives::Rest, -5},
                    ColumnLineCase{"full_width", "５２", Gives::Rest, 52},
                    ColumnLineCase{"full_width_mark_and_sign", "－６３，５ ℃", Gives::Rest, -63.5},
                    ColumnLineCase{"full_width_full_stop", "６３．５", Gives::Rest, 63.5},
                    ColumnLineCase{"mark_at_the_end", "52, 15 мин", Gives::Rest, 52},
                    ColumnLineCase{"empty", "", Gives::Nothing},
                    ColumnLineCase{"blank", " \t ", Gives::Nothing},
                    ColumnLineCase{"hops", "хмель 30 г", Gives::Refusal},
                    ColumnLineCase{"bitterness", "IBU 35", Gives::Refusal},
                    ColumnLineCase{"gravity", "OG 1.052", Gives::Refusal},
                    ColumnLineCase{"step_number", "Шаг 1: 52 °C", Gives::Refusal},
                    ColumnLineCase{"minutes_then_temperature", "15 мин при 52 °C", Gives::Refusal},
                    ColumnLineCase{"minutes_then_latin_c", "15 мин при 52 C", Gives::Refusal},
                    ColumnLineCase{"minutes_then_celsius", "15 мин при 52℃", Gives::Refusal},
                    ColumnLineCase{"spreadsheet_row", "52\t63\t72", Gives::Refusal},
                    ColumnLineCase{"two_numbers", "52 63", Gives::Refusal},
                    ColumnLineCase{"two_temperatures", "52 °C 63 °C", Gives::Refusal},
                    ColumnLineCase{"second_with_its_unit", "52 63°C", Gives::Refusal},
                    ColumnLineCase{"range", "52 - 63", Gives::Refusal},
                    ColumnLineCase{"range_by_dash", "52 — 63", Gives::Refusal},
                    ColumnLineCase{"list", "52, 63", Gives::Refusal},
                    ColumnLineCase{"joined_by_semicolon", "52;63", Gives::Refusal},
                    ColumnLineCase{"joined_by_dash", "52–63", Gives::Refusal},
                    ColumnLineCase{"unit_then_punctuation", "52 °C, 15 мин", Gives::Refusal},
                    ColumnLineCase{"word_joined", "52мин", Gives::Refusal},
                    ColumnLineCase{"ideographic_space", "52　63", Gives::Refusal},
                    ColumnLineCase{"full_width_row", "５２ ６３", Gives::Refusal},
                    ColumnLineCase{"full_width_letters", "ｆ５２", Gives::Refusal},
                    ColumnLineCase{"sign_alone", "−", Gives::Refusal},
                    ColumnLineCase{"unit_alone", "°C", Gives::Refusal},
                    ColumnLineCase{"beyond_the_double_range", "1e309 °C", Gives::Refusal}),
    testing_support::CaseName{});

// The decimal marks beyond "," and ".": the user's separator, unless a number could be read
// two ways with it.
TEST(LooseNumbersTest, TakeASeparatorThatLeavesNumbersOneReading) {
    // Odd choices are allowed as long as they mean nothing else inside a number. The degree sign
    // is among them although it also begins a unit, and so is U+1D7D8, a digit shape that the
    // reader does not count as a digit. On failure the code is printed as an integer, because a
    // narrow stream has no character output for char32_t.
    for (const char32_t taken : {U',', U'.', U'\'', U'·', U'٫', U'/', U':', U'°', U'𝟘'}) {
        EXPECT_TRUE(LooseNumbers::TakesSeparator(taken)) << static_cast<unsigned>(taken);
    }
    // Each of these already has a meaning in or around a number: a digit in ASCII or full width, a
    // sign, an exponent mark, a blank or a line end.
    for (const char32_t ambiguous : {U'0', U'9', U'５', U'+', U'-', U'−', U'＋', U'－', U'E', U'e',
                                     U' ', U'\t', U'\r', U'\n', U'\u00A0', U'\u202F'}) {
        EXPECT_FALSE(LooseNumbers::TakesSeparator(ambiguous)) << static_cast<unsigned>(ambiguous);
    }
    // With the space as the separator, the minutes after a rest stay minutes.
    EXPECT_EQ(ReadPastedSchedule("72 15 мин", U' '), PastedSchedule(PastedColumn{{72}}));
    // Read as a separator, the E would make this 5.2; it stays an exponent mark and gives 5 × 100.
    EXPECT_EQ(ReadPastedSchedule("5E2", U'E'), PastedSchedule(PastedColumn{{500}}));
    // The minus does not become a decimal mark either, so the line is two joined numbers and is
    // refused.
    EXPECT_EQ(ReadPastedSchedule("5-2", U'-'), PastedSchedule(PasteRefusal{1, "5-2"}));
}

// Whatever the writer writes, under any separator the reader takes, with the indentation as
// written, stripped, or added to every line, reads back as the card it was written from.
struct RoundTripCase {
    const char* name;
    // For the round trip this has to be a separator that TakesSeparator accepts; any other one is
    // not used in reading, and the written numbers would not come back.
    char32_t separator;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class CardRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CardRoundTrip, ReadsBackWhatWasWritten) {
    const char32_t separator = GetParam().separator;
    // The writer's side receives texts, so all numbers go through this one formatter, and they
    // must survive its 15 digits for the comparison to be exact.
    const auto written = [separator](double value) { return FormatNumber(value, separator); };
    // The rests are chosen for their spelling and not as a sensible schedule: decimals that bring
    // out the separator, a minus sign, and 1.5e20, which is written with an exponent. The heat
    // balance is used because its model line must be read back too.
    PastedCard card = Card(CalculationMode::ByFinalVolume, {52.5, 63, 72.25, -0.5, 1.5e20, 78},
                           HeatModel::HeatBalance);
    // Both values have decimals, so the separator also appears in the tun's two lines.
    card.tun = MashTun{1.25, 40.5};

    CardText text;
    // The same mode as in the expected card, since the mode decides which inputs are listed.
    text.inputs = DefaultCardInputs(CalculationMode::ByFinalVolume, written);
    text.tunHeat = written(*card.tun->heat);
    text.tunVolume = written(*card.tun->volume);
    text.mode = card.mode;
    text.model = card.model.value_or(HeatModel::Given);
    for (const double rest : card.rests) {
        // The addition and all four warnings are repeated under each rest whatever its value, so
        // that the reader has to pass over each sentence, with its numbers in this separator,
        // between two rests. None of it is in the expected card: only the rest itself is read
        // back.
        text.rests.push_back({written(rest), CardText::Water{written(-7.6), written(60.6)},
                              WarningSentences({.additionNotPositive = true,
                                                .waterAboveBoiling = true,
                                                .lastRestAboveFinal = true,
                                                .tunOverflow = {{43.15, 40.5}}},
                                               written(78), written(rest), separator),
                              std::nullopt});
    }
    // The final volume and the water to heat are results, so the reader has to recognise their
    // lines and drop them.
    text.finalVolume = written(25.5);
    text.waterToHeat = CardText::WaterToHeat{{written(8.1), written(60.6)},
                                             CardText::Water{written(12.7), written(95)}};
    const std::string cardText = WriteCard(text);

    for (const std::string& pasted :
         {cardText, Reindented(cardText, ""), Reindented(cardText, "\t")}) {
        // The three texts differ only in their indentation, so the expected card is the same for
        // all of them.
        EXPECT_EQ(ReadPastedSchedule(pasted, separator), PastedSchedule(card)) << pasted;
    }
    // The second round writes the shorter form: only the strike water to heat, no model line for
    // the heat balance and no tun.
    text.waterToHeat->later.reset();
    text.model = HeatModel::Given;
    text.tunHeat.reset();
    text.tunVolume.reset();
    PastedCard given = card;
    given.model = HeatModel::Given;
    // The card still lists its inputs, so leaving out the tun's lines means an empty tun and not
    // an unset one.
    given.tun = MashTun{};
    EXPECT_EQ(ReadPastedSchedule(WriteCard(text), separator), PastedSchedule(given));
}

// The colon and the slash are the hard ones, because they also occur in the card's own wording: a
// caption ends with a colon, and the unit л/кг contains a slash.
INSTANTIATE_TEST_SUITE_P(
    Separators, CardRoundTrip,
    testing::Values(RoundTripCase{"comma", U','}, RoundTripCase{"full_stop", U'.'},
                    RoundTripCase{"apostrophe", U'\''}, RoundTripCase{"middle_dot", U'·'},
                    RoundTripCase{"arabic_decimal", U'٫'}, RoundTripCase{"slash", U'/'},
                    RoundTripCase{"colon", U':'}),
    testing_support::CaseName{});

// Lines a brewer writes a rest with: a number spelled in any of the ways the reader takes,
// a unit or none, and words after it or none. The column they make is those numbers, and a
// line that does not start with its number, or names another rest, refuses the paste there.
class ColumnProperty : public testing::TestWithParam<RoundTripCase> {
protected:
    // The list must not be empty, or size() - 1 would wrap round. The result refers into the list,
    // which for a braced argument lives only until the end of the full expression, so callers copy
    // it or use it at once. They also name T themselves, since it cannot be deduced from braces.
    template <typename T> const T& Pick(const std::vector<T>& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_)];
    }
    // True about once in n calls, as both bounds belong to the range.
    bool OneIn(int n) { return std::uniform_int_distribution<int>(1, n)(random_) == 1; }

    // Digits in ASCII or full width, the ASCII ones appended to `plain`.
    std::string Digits(std::size_t count, std::string& plain) {
        // Each digit is drawn once and written twice: to the returned text in either width, and to
        // `plain` in ASCII, so that both spell the same number. A count of 0 leaves `plain` as it
        // is and returns an empty text.
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            const int digit = std::uniform_int_distribution<int>(0, 9)(random_);
            plain += static_cast<char>('0' + digit);
            text += OneIn(3) ? EncodeUtf8(U'０' + static_cast<char32_t>(digit))
                             : std::string(1, static_cast<char>('0' + digit));
        }
        return text;
    }

    // A number as it may be written, and its value as the cell editor reads it in ASCII.
    std::pair<std::string, double> Number() {
        // Each pair holds the sign as it is pasted and the ASCII sign that means the same; the
        // first choice is no sign at all.
        const std::pair<std::string, std::string> sign = Pick<std::pair<std::string, std::string>>(
            {{"", ""}, {"+", "+"}, {"-", "-"}, {"−", "-"}, {"－", "-"}, {"＋", "+"}});
        std::string plain = sign.second;
        std::string text = sign.first;
        const std::size_t whole = std::uniform_int_distribution<std::size_t>(0, 3)(random_);
        // Without whole digits at least one fraction digit is required, because a sign or a mark
        // alone would be no number for this reader.
        const std::size_t fraction =
            std::uniform_int_distribution<std::size_t>(whole == 0 ? 1 : 0, 2)(random_);
        text += Digits(whole, plain);
        // A mark is written before fraction digits and, one time in four, after a whole number
        // that has none, which gives forms such as "5,". The pasted text may use any of five marks
        // while `plain` always gets the full stop.
        if (fraction > 0 || OneIn(4)) {
            plain += '.';
            text += Pick<std::string>({",", ".", "，", "．", EncodeUtf8(GetParam().separator)});
            text += Digits(fraction, plain);
        }
        if (OneIn(5)) {
            const std::string mark = Pick<std::string>({"e", "E"});
            const std::string exponentSign = Pick<std::string>({"", "+", "-"});
            // The mark and the sign have to reach `plain` before the call below adds the
            // exponent's digit to it. With one digit the exponent stays within ±9, so the value is
            // never near the limits of a double.
            plain += mark + exponentSign;
            text += mark + exponentSign + Digits(1, plain);
        }
        // The expected value comes from the strict parser and not from the reader under test. For
        // example "−5２，5" has the plain form "-52.5" and so the value -52.5.
        return {text, ParseNumber(plain, U'.')};
    }

    std::pair<std::string, double> RestLine() {
        auto [number, value] = Number();
        // Any unit may meet any tail, so the tails are limited to those that name no second
        // temperature: minutes, words, a count such as "2 раза", and a word that starts like a
        // unit, "C2H5OH".
        const std::string line =
            Pick<std::string>({"", " ", "\t", "  \t"}) + number +
            Pick<std::string>({"", "°C", " °C", "℃", " ℃", "°", " C", "С", "\t°C"}) +
            Pick<std::string>({"", " 15 мин", "\t20 мин", " белковая пауза", "  (осахаривание)",
                               "\tмин", " 2 раза", " C2H5OH"});
        return {line, value};
    }

    std::string NotARestLine() {
        const std::string number = Number().first;
        // Half of the lines put something before the number, so that the line does not start with
        // it. The other half start well and then spoil it with a second rest or with a word joined
        // to the number. Each ending has to be wrong after any number that Number can make.
        if (OneIn(2)) {
            return Pick<std::string>({"Пауза ", "IBU ", "t=", "~", "(", "шаг 1: ", "°C ", "x"}) +
                   number;
        }
        return number + Pick<std::string>({" 63", "\t63\t72", " при 63 °C", "мин", ", 63", " - 63",
                                           " °C 63 °C", " 15 мин, 63 C"});
    }

    // The three line ends the reader knows, mixed freely within one text.
    std::string LineEnd() { return Pick<std::string>({"\n", "\r\n", "\r"}); }

    // The seed is fixed and each test has its own fixture, so a run repeats with the same build.
    // Another compiler or library may produce other lines, because the distributions and the order
    // in which the joined Pick calls are evaluated are not fixed by the language; the checks
    // therefore rest on no particular line.
    std::mt19937 random_{20240531};
};

TEST_P(ColumnProperty, ReadsTheNumberAtTheStartOfEveryLine) {
    const char32_t separator = GetParam().separator;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        PastedColumn expected;
        const int lines = std::uniform_int_distribution<int>(1, 5)(random_);
        for (int i = 0; i < lines; ++i) {
            if (OneIn(4)) {
                // An empty line ending in "\n" may follow a "\r" and merge with it into a single
                // line end. That does no harm here, since blank lines add no rest and no line
                // number is compared.
                text += Pick<std::string>({"", " ", "\t "}) + LineEnd();
            }
            // The expected column grows together with the text, one value for each line written.
            const auto [line, value] = RestLine();
            text += line + LineEnd();
            expected.rests.push_back(value);
        }
        EXPECT_EQ(ReadPastedSchedule(text, separator), PastedSchedule(expected)) << text;
    }
}

TEST_P(ColumnProperty, RefusesAtTheFirstLineThatIsNoRest) {
    const char32_t separator = GetParam().separator;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        // With 0 the bad line is the first one, so a refusal is also tested before any rest has
        // been read.
        const int before = std::uniform_int_distribution<int>(0, 3)(random_);
        for (int i = 0; i < before; ++i) {
            text += RestLine().first + "\n";
        }
        // Kept in a variable because each call draws a new line, and the same text is needed in
        // the paste and in the expected refusal.
        const std::string bad = NotARestLine();
        // A good rest follows the bad line, so a reader that skips what it cannot read would
        // return a column and fail here.
        text += bad + LineEnd() + RestLine().first;
        // Each line before the bad one is a rest with a single line end, so its number is their
        // count plus one.
        EXPECT_EQ(ReadPastedSchedule(text, separator),
                  PastedSchedule(PasteRefusal{static_cast<std::size_t>(before) + 1, bad}))
            << text;
    }
}

// The comma and the full stop are already among the marks Number draws from; the apostrophe and
// the Arabic mark add a spelling that is readable only under that separator.
INSTANTIATE_TEST_SUITE_P(Separators, ColumnProperty,
                         testing::Values(RoundTripCase{"comma", U','},
                                         RoundTripCase{"full_stop", U'.'},
                                         RoundTripCase{"apostrophe", U'\''},
                                         RoundTripCase{"arabic_decimal", U'٫'}),
                         testing_support::CaseName{});

} // namespace
} // namespace quellmaro

#include "calc/PastedSchedule.h"

#include "tests/common/CardInputs.h"
#include "tests/common/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quellmaro {

void PrintTo(const PastedCard& card, std::ostream* os) {
    *os << "card, inputs";
    for (const auto& input : card.inputs) {
        *os << ' ' << (input ? std::to_string(*input) : "-");
    }
    *os << ", mode " << (card.mode ? static_cast<int>(*card.mode) : 0) << ", rests";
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

PastedCard Card(CalculationMode mode, std::vector<double> rests) {
    return {DefaultCardInputs(mode, [](double value) { return value; }), mode, std::move(rests)};
}

PastedCard RestsAlone(std::vector<double> rests) {
    return {{}, std::nullopt, std::move(rests)};
}

struct PasteCase {
    const char* name;
    std::string text;
    PastedSchedule expected;
};

void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadPastedScheduleTest : public testing::TestWithParam<PasteCase> {};

TEST_P(ReadPastedScheduleTest, GivesTheScheduleOrTheLineItCouldNotRead) {
    EXPECT_EQ(ReadPastedSchedule(GetParam().text), GetParam().expected);
}

std::vector<PasteCase> Columns() {
    return {
        {"plain", "52\n63\n72", PastedColumn{{52, 63, 72}}},
        {"units_and_either_mark", "52 °C\n63,5 °C\n72.5°C\n", PastedColumn{{52, 63.5, 72.5}}},
        {"spreadsheet_tabs", "52\t15 мин\n63\t40 мин\n72\t20 мин\n", PastedColumn{{52, 63, 72}}},
        {"words_and_empty_lines", "Паузы:\n\n  белковая 52\n\nосахаривание: 63\n",
         PastedColumn{{52, 63}}},
        {"signs_and_exponents", "-3e1\n+7,5E-1\n.5\n5.\n1e\n-,5e+1x",
         PastedColumn{{-30, 0.75, 0.5, 5, 1, -5}}},
        {"one_mark_no_grouping", "1.234,5\n1 000", PastedColumn{{1.234, 1}}},
        {"crlf", "52\r\n63\r\n", PastedColumn{{52, 63}}},
        {"carriage_returns", "52\r63\r\r72", PastedColumn{{52, 63, 72}}},
        {"first_number_of_a_line", "пауза 2: 63", PastedColumn{{2}}},
        {"no_numbers", "\n  \nпросто текст\nбез чисел\n", PasteRefusal{3, "просто текст"}},
        {"empty", "", PasteRefusal{1, ""}},
        {"blank", "\n \t\n", PasteRefusal{3, ""}},
        {"number_too_big", "52\n1e400 и 63\n1e999", PasteRefusal{2, "1e400 и 63"}},
        {"exponent_past_reading", "52\r\n-1e5000\r\n", PasteRefusal{2, "-1e5000"}},
        {"beyond_the_largest_double", "-1,8e308", PasteRefusal{1, "-1,8e308"}},
    };
}

std::vector<PasteCase> Cards() {
    PastedCard handWritten = RestsAlone({52, 63});
    handWritten.inputs.at(InputCaptioned("tº солода").value()) = 23;
    handWritten.inputs.at(InputCaptioned("Коэф. V помола").value()) = 0.75;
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
    };
}

INSTANTIATE_TEST_SUITE_P(Columns, ReadPastedScheduleTest, testing::ValuesIn(Columns()),
                         testing_support::CaseName{});
INSTANTIATE_TEST_SUITE_P(Cards, ReadPastedScheduleTest, testing::ValuesIn(Cards()),
                         testing_support::CaseName{});

} // namespace
} // namespace quellmaro

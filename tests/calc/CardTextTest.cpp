/*
 * Checks the wording of a brewing card and of its warnings, character by character, against
 * Russian text typed out here. Small builders fill a CardText with ready-made figures and
 * WriteCard turns it into text, so a failure there points to the writing and not to the
 * arithmetic. The builders stack: Calculated supplies inputs and mode, ByFinalVolume adds rests
 * and a final volume, and the heat balance and tun cards change a copy of that. The last two tests
 * cover WarningSentences, which words a row's warnings, and IsWarningSentence, which must
 * recognise those sentences again.
 */
#include "calc/CardText.h"

#include "calc/NumberText.h"
#include "tests/common/CardInputs.h"
#include "tests/common/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quellmaro {
namespace {

using testing_support::DefaultCardInputs;

// Spelt out here instead of being taken from the code under test, so a change of wording there
// fails. The same string goes into the warned card and is expected from WarningSentences.
const std::string kVolumeWarning =
    "Объем долива не больше нуля: пауза ниже предыдущей или конечный объем мал для засыпи.";
const std::string kColdWarning = "Вода долива не горячее паузы, которую она должна дать.";

// The start of a calculated card: the inputs of a new window and the mode.
CardText Calculated(CalculationMode mode, char32_t separator) {
    CardText card;
    // The separator reaches only the inputs. The rests and the final volume are plain strings, so
    // each caller has to type them with the same separator.
    card.inputs =
        DefaultCardInputs(mode, [&](double value) { return FormatNumber(value, separator); });
    card.mode = mode;
    return card;
}

// A rest with an addition: its temperature, then the litres and degrees of the water. The last
// member of the Rest stays empty.
CardText::Rest WithWater(std::string rest, std::string volume, std::string water,
                         std::vector<std::string> warnings = {}) {
    return {std::move(rest), CardText::Water{std::move(volume), std::move(water)},
            std::move(warnings), std::nullopt};
}

struct WriteCase {
    const char* name;
    CardText card;
    std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case by it
// instead of dumping the whole card.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteCardTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteCardTest, WritesTheCardAsTheWindowCopiesIt) {
    // The whole text is compared at once, so blank lines, indentation and the final line break
    // count too.
    EXPECT_EQ(WriteCard(GetParam().card), GetParam().text);
}

// The figures agree with each other: the additions sum to 20,8 l, and the grist's own 0,7 l/kg * 6
// kg = 4,2 l brings that to the final 25 l. Other cards start from this one, and kWorkedCard is
// its text, so a changed figure must be changed there as well.
CardText ByFinalVolume() {
    CardText card = Calculated(CalculationMode::ByFinalVolume, U',');
    card.rests = {WithWater("52", "8,1", "60,6"), WithWater("63", "3,2", "95"),
                  WithWater("72", "4,3", "95"), WithWater("78", "5,2", "95")};
    card.finalVolume = "25";
    return card;
}

// Here the final volume follows from the additions: 12 + 4.1 + 5.7 + 6.8 = 28.6 l, and 4.2 l of
// grist make 32.8 l.
CardText ByFirstAddition() {
    CardText card = Calculated(CalculationMode::ByFirstAddition, U'.');
    card.rests = {WithWater("52", "12", "57.8"), WithWater("63", "4.1", "95"),
                  WithWater("72", "5.7", "95"), WithWater("78", "6.8", "95")};
    card.finalVolume = "32.8";
    return card;
}

// Water at 70 °C, too cold for the rests: every addition but the last comes out negative.
CardText Warned() {
    CardText card = Calculated(CalculationMode::ByFinalVolume, U',');
    // Replaces the default temperature in the inputs, found by its caption and not by its
    // position. The rests below must name the same 70 °C.
    card.inputs.at(InputCaptioned("tº долив. воды").value()) = "70";
    // The negative volume also explains water colder than the rest: 52 + 6 * 0,4 * (52 - 23) /
    // -7,6 gives 42,8. The cold warning starts at 72, the first rest above the 70 °C water, and 78
    // has that one alone because its 37,5 l are positive.
    card.rests = {WithWater("52", "-7,6", "42,8", {kVolumeWarning}),
                  WithWater("63", "-2,1", "70", {kVolumeWarning}),
                  WithWater("72", "-7", "70", {kVolumeWarning, kColdWarning}),
                  WithWater("78", "37,5", "70", {kColdWarning})};
    card.finalVolume = "25";
    return card;
}

// Worked out by the full heat balance, with the water to heat under the final volume.
CardText HeatBalanceWithWaterToHeat() {
    CardText card = ByFinalVolume();
    // Only the model changes. The rests keep the figures of ByFinalVolume, as the case is about
    // the extra line of text and not about the results of the model.
    card.model = HeatModel::HeatBalance;
    // The strike water comes first, then all later additions together, since they share one
    // temperature: 3,2 + 4,3 + 5,2 = 12,7 l at 95 °C.
    card.waterToHeat = CardText::WaterToHeat{{"8,1", "60,6"}, CardText::Water{"12,7", "95"}};
    return card;
}

// The worked card with the heat model's line under the mode and the water to heat last.
std::string WorkedCardUnderHeatBalance() {
    std::string text(testing_support::kWorkedCard);
    const std::string modeLine = "Тип расчета: По конеч. V затора\n";
    // The search relies on kWorkedCard holding the mode line exactly as spelt above, line break
    // included. The result of find is not checked, so rewording that line means changing it here
    // too.
    text.insert(text.find(modeLine) + modeLine.size(), "Модель расчета: Полный тепловой баланс\n");
    return text + "Нагреть: 8,1 л воды до 60,6 °C и 12,7 л воды до 95 °C\n";
}

CardText WithTun() {
    CardText card = ByFinalVolume();
    card.tunHeat = "1,5";
    card.tunVolume = "40";
    return card;
}

// The worked card with the tun's lines after the inputs.
std::string WorkedCardWithTun() {
    std::string text(testing_support::kWorkedCard);
    const std::string inputsEnd = "Объем затора, л.: 25\n";
    // The mash volume is the last input line, so the tun's lines land between the inputs and the
    // mode.
    return text.insert(text.find(inputsEnd) + inputsEnd.size(),
                       "Заторник: 1,5 л воды\nОбъем заторника: 40 л\n");
}

CardText StrikeWaterToHeat() {
    // No inputs, mode or final volume are set, and the expected text has no lines for them and no
    // blank line before the first rest.
    CardText card;
    card.rests = {WithWater("80", "12", "91,4")};
    // Without later additions there is no second water, and the line ends after the strike's
    // temperature with no "и" part.
    card.waterToHeat = CardText::WaterToHeat{{"12", "91,4"}, std::nullopt};
    return card;
}

CardText RestsAlone() {
    CardText card;
    // Rests without water: each line stops after the temperature, with no colon or verb.
    card.rests = {{"52", {}, {}, {}}, {"63", {}, {}, {}}, {"72", {}, {}, {}}};
    return card;
}

// Between them the cases cover both separators, both modes and the optional lines. The first rest
// says "залить" and later ones "долить", the volume input's caption follows the mode, and warnings
// stand under their rest, indented by four spaces.
INSTANTIATE_TEST_SUITE_P(
    Cards, WriteCardTest,
    testing::Values(WriteCase{"by_final_volume_comma", ByFinalVolume(),
                              std::string(testing_support::kWorkedCard)},
                    WriteCase{"by_first_addition_full_stop", ByFirstAddition(),
                              "Масса солода, кг.: 6\n"
                              "tº солода: 23 °C\n"
                              "tº долив. воды: 95 °C\n"
                              "Конечная tº затора: 78 °C\n"
                              "Коэф. V помола: 0.7 л/кг\n"
                              "Относ. теплоемкость солода: 0.4\n"
                              "Объем первого долива, л.: 12\n"
                              "Тип расчета: По V первого долива\n"
                              "\n"
                              "1. Пауза 52 °C: залить 12 л воды 57.8 °C\n"
                              "2. Пауза 63 °C: долить 4.1 л воды 95 °C\n"
                              "3. Пауза 72 °C: долить 5.7 л воды 95 °C\n"
                              "4. Пауза 78 °C: долить 6.8 л воды 95 °C\n"
                              "Конечный V: 32.8 л\n"},
                    WriteCase{"warned_rests", Warned(),
                              "Масса солода, кг.: 6\n"
                              "tº солода: 23 °C\n"
                              "tº долив. воды: 70 °C\n"
                              "Конечная tº затора: 78 °C\n"
                              "Коэф. V помола: 0,7 л/кг\n"
                              "Относ. теплоемкость солода: 0,4\n"
                              "Объем затора, л.: 25\n"
                              "Тип расчета: По конеч. V затора\n"
                              "\n"
                              "1. Пауза 52 °C: залить -7,6 л воды 42,8 °C\n"
                              "    Объем долива не больше нуля: пауза ниже предыдущей или конечный "
                              "объем мал для засыпи.\n"
                              "2. Пауза 63 °C: долить -2,1 л воды 70 °C\n"
                              "    Объем долива не больше нуля: пауза ниже предыдущей или конечный "
                              "объем мал для засыпи.\n"
                              "3. Пауза 72 °C: долить -7 л воды 70 °C\n"
                              "    Объем долива не больше нуля: пауза ниже предыдущей или конечный "
                              "объем мал для засыпи.\n"
                              "    Вода долива не горячее паузы, которую она должна дать.\n"
                              "4. Пауза 78 °C: долить 37,5 л воды 70 °C\n"
                              "    Вода долива не горячее паузы, которую она должна дать.\n"
                              "Конечный V: 25 л\n"},
                    WriteCase{"heat_balance_and_water_to_heat", HeatBalanceWithWaterToHeat(),
                              WorkedCardUnderHeatBalance()},
                    WriteCase{"tun", WithTun(), WorkedCardWithTun()},
                    WriteCase{"strike_water_to_heat", StrikeWaterToHeat(),
                              "1. Пауза 80 °C: залить 12 л воды 91,4 °C\n"
                              "Нагреть: 12 л воды до 91,4 °C\n"},
                    WriteCase{"rests_alone", RestsAlone(),
                              "1. Пауза 52 °C\n"
                              "2. Пауза 63 °C\n"
                              "3. Пауза 72 °C\n"}),
    testing_support::CaseName{});

// The grid's tooltip and the card give these reasons in these words and in this order.
TEST(WarningSentences, SayEveryWarningInOrder) {
    // Every warning is set at once, which fixes their order as well as their wording. The overflow
    // pair is the mash volume, then the tun's.
    const RowWarnings all{.additionNotPositive = true,
                          .waterNotHotter = true,
                          .waterAboveBoiling = true,
                          .lastRestAboveFinal = true,
                          .tunOverflow = {{43.1, 40}}};
    const std::vector<std::string> expected{
        kVolumeWarning, kColdWarning, "Вода горячее кипятка (выше 100 °C).",
        "Последняя пауза выше конечной tº затора (76 °C): затор доводится до 78,5 °C.",
        "не поместится: затор 43,1 л, заторник 40 л"};
    // The two temperatures arrive as finished text and appear unchanged, while the tun's volumes
    // are numbers formatted with the separator: 43.1 becomes "43,1" and 40 stays "40".
    EXPECT_EQ(WarningSentences(all, "76", "78,5", U','), expected);
    EXPECT_EQ(WarningSentences({.waterAboveBoiling = true}, "76", "78,5", U','),
              std::vector<std::string>{expected[2]});
    // With a full stop as separator only the volume's notation changes; the temperatures play no
    // part in this sentence.
    EXPECT_EQ(WarningSentences({.tunOverflow = {{43.1, 40}}}, "76", "78,5", U'.'),
              std::vector<std::string>{"не поместится: затор 43.1 л, заторник 40 л"});
    EXPECT_TRUE(WarningSentences({}, "76", "78,5", U',').empty());
}

TEST(WarningSentences, AreKnownForAnyTemperatures) {
    // The numbers are chosen for awkward notation: a sign with an exponent, a decimal comma, a
    // very large volume and a fraction. Recognition must not depend on the usual short figures.
    for (const std::string& sentence : WarningSentences({.additionNotPositive = true,
                                       .waterNotHotter = true,
                                       .waterAboveBoiling = true,
                                       .lastRestAboveFinal = true,
                                       .tunOverflow = {{1e20, 0.25}}},
                                                        "-1.5E3", "80,25", U',')) {
        EXPECT_TRUE(IsWarningSentence(sentence)) << sentence;
        // One extra character at the end must be enough to reject a sentence, so a match on its
        // beginning alone would fail here.
        EXPECT_FALSE(IsWarningSentence(sentence + "!")) << sentence;
    }
    // Near misses: an empty string, a sentence without its bracketed part, one lacking a
    // temperature, one lacking only the closing full stop, and two with the tun's volume cut off
    // or left out.
    for (const char* other :
         {"", "Вода горячее кипятка.",
          "Последняя пауза выше конечной tº затора (76 °C): затор доводится до °C.",
          "Последняя пауза выше конечной tº затора (76 °C): затор доводится до 78 °C",
          "не поместится: затор 43,1 л", "не поместится: затор 43,1 л, заторник л"}) {
        EXPECT_FALSE(IsWarningSentence(other)) << other;
    }
}

} // namespace
} // namespace quellmaro

#pragma once

#include "calc/LineShape.h"
#include "calc/MashInputs.h"
#include "calc/PauseTable.h"
#include "calc/ScheduleWarnings.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellmaro {

// The words the window, the grid and the brew card share, and the card's lines made of
// them, for the card's writer and for the reader of a card pasted back.

// One input field as the window labels it and the card lists it.
struct InputWords {
    double MashInputs::*member;
    std::string_view caption;
    std::string_view unit;                 // empty where the caption names it
    std::optional<CalculationMode> onlyIn; // a volume is given, and listed, in its mode alone

    constexpr bool ListedIn(CalculationMode mode) const { return !onlyIn || *onlyIn == mode; }
};

// The inputs in the card's order, the window's rows from the top; the two volumes last.
inline constexpr std::array<InputWords, 8> kInputWords{{
    {&MashInputs::MaltMass, "Масса солода, кг.", "", std::nullopt},
    {&MashInputs::MaltTemperature, "tº солода", "°C", std::nullopt},
    {&MashInputs::WaterTemperature, "tº долив. воды", "°C", std::nullopt},
    {&MashInputs::FinalMashTemperature, "Конечная tº затора", "°C", std::nullopt},
    {&MashInputs::GristVolumeFactor, "Коэф. V помола", "л/кг", std::nullopt},
    {&MashInputs::MaltHeatCapacity, "Относ. теплоемкость солода", "", std::nullopt},
    {&MashInputs::MashVolume, "Объем затора, л.", "", CalculationMode::ByFinalVolume},
    {&MashInputs::FirstAdditionVolume, "Объем первого долива, л.", "",
     CalculationMode::ByFirstAddition},
}};

// A text or a number for each input, in the places of kInputWords; empty where none is given.
template <typename Value> using PerInput = std::array<std::optional<Value>, kInputWords.size()>;

// The place in kInputWords of the input with this caption.
std::optional<std::size_t> InputCaptioned(std::string_view caption);

inline constexpr std::string_view kModeCaption = "Тип расчета";
// The mode as the window's switch names it.
std::string_view ModeName(CalculationMode mode);
std::optional<CalculationMode> ModeNamed(std::string_view name);

// The relation the additions are worked out by. The card has a line for the heat balance
// alone, named as the window's check box names it; a card without one is of the given one.
inline constexpr std::string_view kHeatModelCaption = "Модель расчета";
inline constexpr std::string_view kHeatBalanceName = "Полный тепловой баланс";

// The mash tun, each on a line of its own after the inputs: "Заторник: " 1,5 " л воды" and
// "Объем заторника: " 40 " л".
inline constexpr std::string_view kTunHeatCaption = "Заторник";
inline constexpr std::string_view kTunVolumeCaption = "Объем заторника";
LineShape TunHeatLine();
LineShape TunVolumeLine();
// What a strike's reading told of the tun: "Заторник забрал тепло, как 1,5 л воды", or
// "заторник тепла не забрал" for a tun of no heat.
std::string LearnedTunWords(double heat, char32_t separator);

inline constexpr std::string_view kFinalVolumeCaption = "Конечный V";
// What the brewer heats before mashing in: the strike water and the later additions.
inline constexpr std::string_view kWaterToHeatCaption = "Нагреть";

// The window's two groups, which the printed sheet heads its parts with, and the title of
// the rows' numbers on the card and the sheet.
inline constexpr std::string_view kInputsCaption = "Начальные данные";
inline constexpr std::string_view kRestsCaption = "Паузы и доливы";
inline constexpr std::string_view kRowNumberTitle = "№";

// The title of the grid's column of a rest's TP, VD or TD (std::invalid_argument for the
// fields the grid does not show).
std::string_view ColumnTitle(PauseField field);

// Why a rest cannot work, a sentence for each warning, as the grid's tooltip and the card
// say them. The temperatures are written as the window shows them: the final mash
// temperature the brewer gave and the rest's own; the volumes with `separator`.
std::vector<std::string> WarningSentences(const RowWarnings& warnings,
                                          std::string_view finalTemperature, std::string_view rest,
                                          char32_t separator);
// Whether a text is one of those sentences, for any temperatures `numbers` reads.
bool IsWarningSentence(std::string_view text, const LooseNumbers& numbers = LooseNumbers());

// The card's lines. A line with a caption starts with CaptionLead(caption).
std::string CaptionLead(std::string_view caption);
LineShape InputLine(const InputWords& input); // "tº солода: " 23 " °C"
std::string ModeLine(CalculationMode mode); // "Тип расчета: По конеч. V затора"
std::string HeatBalanceLine(); // "Модель расчета: Полный тепловой баланс"
// A rest line starts with its number, from 1, and kRestLead.
inline constexpr std::string_view kRestLead = ". Пауза ";
LineShape RestLine(std::size_t number); // "1. Пауза " 52 " °C"
// The same with the water it takes: "1. Пауза " 52 " °C: залить " 8,1 " л воды " 60,6 " °C".
LineShape RestWithWaterLine(std::size_t number);
// Under its rest, each warning sentence after this indent.
inline constexpr std::string_view kWarningIndent = "    ";
LineShape FinalVolumeLine(); // "Конечный V: " 25 " л"
// The brew day's words said in more than one place: its view's title and the log's columns.
inline constexpr std::string_view kBrewDayTitle = "Ход варки";
inline constexpr std::string_view kPouredTitle = "Залито, л";
inline constexpr std::string_view kMeasuredTitle = "Замер, °C";
// A correction that went in: "долито " 0,7 " л".
LineShape ToppedUpLine();
// Under a rest, what the brew day recorded there: "Залито " 12 " л", where no reading
// followed the pour yet ", по расчету " 60,8 " °C", then in order ", замер " 50 " °C" for
// each reading and ", долито " 0,7 " л" for the corrections before it or awaiting one, and
// what the mash still needs: ": " and the correction.
enum class Correction { TopUp, Wait, CannotWarm, CannotWork };
enum class LoggedStep { Predicted, ToppedUp, Measured };
LineShape BrewDayLine(const std::vector<LoggedStep>& steps, std::optional<Correction> correction);
// Whether a line is one the brew day writes under a rest, for the card's reader.
bool IsBrewDayLine(std::string_view line, const LooseNumbers& numbers = LooseNumbers());
// The correction alone, as the brew-day view says it: "долить еще " 0,7 " л воды " 95 " °C",
// "подождите, пока затор остынет до " 52 " °C", "вода " 60 " °C не нагреет затор до " 63
// " °C" and, where the plan gave the tun no water or less, "план не сработает: долив не
// больше нуля".
LineShape CorrectionLine(Correction correction);
// Where a pour no reading followed yet took the mash: "по расчету " 60,8 " °C".
LineShape PredictedLine();
// A pour of the plan in force: "долить " 5,2 " л воды " 95 " °C".
LineShape PourLine();
// The strike water, before it is in: "Залить: " 12,5 " л воды " 49,8 " °C".
LineShape StrikeLine();
// Under a later rest, its pour worked out anew: "По новому плану: долить " 5,2 " л воды " 95
// " °C", or where that is no water or less, that the plan cannot work; and the final volume
// that comes of it: "Новый конечный V: " 40,6 " л".
LineShape ReplannedLine();
LineShape ReplannedCannotWorkLine();
LineShape NewFinalVolumeLine();
// The strike water alone: "Нагреть: " 8,1 " л воды до " 60,6 " °C".
LineShape WaterToHeatLine();
// And the later additions together: "Нагреть: " 8,1 " л воды до " 60,6 " °C и " 12,7
// " л воды до " 95 " °C".
LineShape WaterToHeatWithLaterLine();

} // namespace quellmaro

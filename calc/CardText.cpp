/*
 * Turns a filled CardText into the plain text of a brew card, one line at a time. An optional part
 * gets its line only where it holds a value. The wording comes from CardWords, mostly as line
 * shapes, and the numbers arrive already written as text, so nothing is rounded or formatted here.
 */
#include "calc/CardText.h"

#include "calc/LineShape.h"

namespace quellmaro {

std::string WriteCard(const CardText& card) {
    std::string text;
    const auto addLine = [&text](std::string_view line) {
        text += line;
        text += '\n';
    };
    // One index picks both the caption and its value, so the card's inputs must keep the order of
    // kInputWords.
    for (std::size_t i = 0; i < kInputWords.size(); ++i) {
        if (const auto& value = card.inputs[i]) {
            addLine(FillLine(InputLine(kInputWords[i]), {*value}));
        }
    }
    if (card.tunHeat) {
        addLine(FillLine(TunHeatLine(), {*card.tunHeat}));
    }
    if (card.tunVolume) {
        addLine(FillLine(TunVolumeLine(), {*card.tunVolume}));
    }
    if (card.mode) {
        addLine(ModeLine(*card.mode));
    }
    if (card.model == HeatModel::HeatBalance) {
        addLine(HeatBalanceLine());
    }
    // Text is still empty here if nothing above was written, so a card of rests alone does not
    // start with a blank line.
    if (!text.empty()) {
        addLine("");
    }
    for (std::size_t i = 0; i < card.rests.size(); ++i) {
        const CardText::Rest& rest = card.rests[i];
        // Counted from 1, as the shapes expect: number 1 also selects the wording of the first
        // pour.
        const std::size_t number = i + 1;
        if (rest.water) {
            addLine(FillLine(RestWithWaterLine(number),
                             {rest.temperature, rest.water->volume, rest.water->temperature}));
        } else {
            addLine(FillLine(RestLine(number), {rest.temperature}));
        }
        if (rest.brewDay) {
            addLine(std::string(kWarningIndent) + *rest.brewDay);
        }
        for (const std::string& warning : rest.warnings) {
            addLine(std::string(kWarningIndent) + warning);
        }
    }
    if (card.finalVolume) {
        addLine(FillLine(FinalVolumeLine(), {*card.finalVolume}));
    }
    if (card.newFinalVolume) {
        addLine(FillLine(NewFinalVolumeLine(), {*card.newFinalVolume}));
    }
    if (const auto& water = card.waterToHeat) {
        const CardText::Water& strike = water->strike;
        if (const auto& later = water->later) {
            addLine(FillLine(WaterToHeatWithLaterLine(), {strike.volume, strike.temperature,
                                                          later->volume, later->temperature}));
        } else {
            addLine(FillLine(WaterToHeatLine(), {strike.volume, strike.temperature}));
        }
    }
    return text;
}

} // namespace quellmaro

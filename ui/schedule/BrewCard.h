#pragma once

#include "calc/CardText.h"
#include "calc/MashInputs.h"
#include "calc/PauseTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quellmaro {

// The schedule as a brewer copies it into a brew log or a forum post: the inputs, the
// mode, one line per rest and the final volume, as plain text and as an HTML table. All
// numbers are texts already written with the user's separator.
struct BrewCard {
    struct Input {
        QString caption;
        QString value;
        QString unit; // empty where the caption names it
    };
    struct Rest {
        QString temperature;
        QString volume; // of the water to add; empty before a calculation
        QString waterTemperature;
        QStringList warnings; // why this rest cannot work as calculated; empty when it can
        QString brewDay;      // what the brew day recorded or re-planned here; empty if nothing
        // What the brew day recorded at this rest: the litres poured and the °C measured after
        // the pour; empty where nothing was.
        QString poured;
        QString measured;
    };
    struct Water {
        QString volume;
        QString temperature;
    };
    // What to heat: the strike water, and the later additions together where there are any.
    struct WaterToHeat {
        Water strike;
        std::optional<Water> later;
    };

    QList<Input> inputs; // the mode's volume among them
    // The tun the results were calculated with: the litres of water its heat is worth and the
    // litres it holds, empty where not given.
    QString tunHeat;
    QString tunVolume;
    QString modeCaption; // as the window labels them
    QString mode;
    HeatModel model = HeatModel::Given;
    QString finalVolumeCaption;
    QList<Rest> rests;
    QString finalVolume;    // empty: no fresh results, so the card holds the rests alone
    QString newFinalVolume; // where the brew day re-planned it
    std::optional<WaterToHeat> waterToHeat;

    // Whether the card holds fresh results: the inputs, the mode, the water and the final
    // volume. Without them it holds the rests alone.
    bool Calculated() const { return !finalVolume.isEmpty(); }

    // The tun's lines as inputs, in the card's words, for the tables that list the inputs.
    QList<Input> TunInputs() const;

    // The calculation's model as the card names it, empty for the given relation; and the
    // line that says what water to heat, empty without it.
    QString ModelLine() const;
    QString WaterToHeatLine() const;
    // "Новый конечный V: 40 л", empty while the plan stands.
    QString NewFinalVolumeLine() const;

    // The plain text, and the final line of the HTML, are in the card's own words
    // (calc/CardWords.h): the captions above name the inputs and the mode, and head the
    // rows of the HTML's first table.
    QString PlainText() const;
    QString Html() const;

private:
    std::optional<CardText::WaterToHeat> CardWater() const;
};

class ScheduleDocument;

// The title of the grid's column of a rest's TP, VD or TD, as the card and the sheet head it.
QString ColumnTitleText(PauseField field);

// The card of the schedule as it stands: its rests (a new row nothing was written into is
// none), and with fresh results the inputs they were calculated from, the mode, each rest's
// water and warnings, what the brew day recorded and re-planned, and the final volumes,
// every number in the user's notation.
BrewCard MakeBrewCard(const ScheduleDocument& schedule);

} // namespace quellmaro

/*
 * Gathers a schedule into a card of finished text and writes that card as plain text or as HTML.
 * MakeBrewCard formats the numbers once, in the schedule's own notation, and the card's methods
 * work only from the resulting strings. An empty string or an empty optional means there is
 * nothing to show, and the writers test for that before adding a line, column or paragraph.
 * PlainText and WaterToHeatLine turn the strings back into a CardText for WriteCard, while Html
 * builds its own markup from the same fields.
 */
#include "ui/schedule/BrewCard.h"

#include "calc/BrewDayWords.h"
#include "calc/CalcErrors.h"
#include "calc/CardText.h"
#include "calc/CardWords.h"
#include "calc/WaterToHeat.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/VisualStyle.h"
#include "ui/schedule/ScheduleDocument.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <string_view>

namespace quellmaro {

namespace {

QString WithUnit(const QString& value, const QString& unit) {
    return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

// Escapes the text itself, so callers pass it raw: "td" and "5 < 6" give "<td>5 &lt; 6</td>". Both
// arguments go into one arg call, which fills the places in a single pass, so a "%1" within the
// text stays as it is.
QString Cell(const QString& tag, const QString& text) {
    return QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
}

std::string Std(const QString& text) {
    return text.toStdString();
}

// Passes the length along because a string_view need not end in a null character.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One rest's brew-day words, empty without a brew day.
QString BrewDayText(const std::vector<std::string>& perRest, qsizetype rest) {
    return rest < static_cast<qsizetype>(perRest.size())
               ? Utf8(perRest[static_cast<std::size_t>(rest)])
               : QString();
}

// What to heat for the calculated lines, in the user's notation; none where it cannot be
// said, a sum beyond the double range included.
std::optional<BrewCard::WaterToHeat> WaterOf(const BrewDay& brewDay, char32_t separator) {
    std::optional<WaterToHeat> water;
    // Only a CalcError turns into "nothing to say"; another exception goes on to the caller.
    try {
        water = brewDay.Water();
    } catch (const CalcError&) {
        return std::nullopt;
    }
    if (!water) {
        return std::nullopt;
    }
    const auto written = [separator](const HeatedWater& heated) {
        return BrewCard::Water{NumberToText(heated.volume, separator),
                               NumberToText(heated.temperature, separator)};
    };
    BrewCard::WaterToHeat shown{written(water->strike), std::nullopt};
    if (water->later) {
        shown.later = written(*water->later);
    }
    return shown;
}

} // namespace

QString ColumnTitleText(PauseField field) {
    return Utf8(ColumnTitle(field));
}

BrewCard MakeBrewCard(const ScheduleDocument& schedule) {
    const char32_t separator = schedule.Separator();
    // Absent becomes an empty string, while zero is still written as a number, so the two stay
    // distinct on the card.
    const auto number = [separator](const std::optional<double>& value) {
        return value ? NumberToText(*value, separator) : QString();
    };
    BrewCard card;
    card.modeCaption = Utf8(kModeCaption);
    card.finalVolumeCaption = Utf8(kFinalVolumeCaption);
    // Results count only while the schedule says they are fresh. Otherwise this is null, and the
    // inputs, tun, mode, final volume and brew day below are all left unset, though the rests are
    // still listed.
    const CalculationResults* results = schedule.Fresh() ? schedule.Results() : nullptr;
    if (results != nullptr) {
        for (std::size_t input = 0; input < kInputWords.size(); ++input) {
            if (const std::optional<double>& value = results->reading.inputs.at(input)) {
                const InputWords& words = kInputWords.at(input);
                card.inputs.append({Utf8(words.caption), number(value), Utf8(words.unit)});
            }
        }
        card.tunHeat = number(results->reading.tun.heat);
        card.tunVolume = number(results->reading.tun.volume);
        card.mode = Utf8(ModeName(results->reading.mode));
        card.model = results->reading.model;
        card.finalVolume = number(results->finalVolume);
    }
    BrewDayWords brewDay;
    // Asked for only with results at hand, since WordsOf below takes the mode from their reading.
    if (const BrewDay* day = results != nullptr ? schedule.BrewDayNow() : nullptr) {
        card.waterToHeat = WaterOf(*day, separator);
        // The tun the strike measured goes to the next brew's strike.
        if (const std::optional<double> tun = day->LearnedTun()) {
            // Replaces the heat taken from the reading above, so it has to come after it; with
            // nothing learned, the reading's value stands.
            card.tunHeat = number(*tun);
        }
        brewDay = WordsOf(*day, results->reading.mode, separator);
        card.newFinalVolume = Utf8(brewDay.newFinalVolume.value_or(std::string()));
    }
    const PauseTable& table = schedule.Table();
    for (int line = 0; line < table.LineCount(); ++line) {
        if (!RestIndexOf(table, line)) {
            continue;
        }
        const PauseRow& row = table.Line(line);
        const auto rest = static_cast<qsizetype>(card.rests.size());
        BrewCard::Rest& added = card.rests.emplace_back();
        // A missing temperature is written as 0, whereas a missing volume or water temperature
        // below stays empty.
        added.temperature = number(row.TP.value_or(0));
        added.volume = number(row.VD);
        added.waterTemperature = number(row.TD);
        added.warnings = schedule.WarningSentencesOf(line);
        added.brewDay = BrewDayText(brewDay.underRests, rest);
        added.poured = BrewDayText(brewDay.poured, rest);
        added.measured = BrewDayText(brewDay.measured, rest);
    }
    return card;
}

QString BrewCard::PlainText() const {
    const bool calculated = Calculated();
    CardText text;
    if (calculated) {
        for (const Input& input : inputs) {
            // The slot is found by caption, not by position, because MakeBrewCard leaves out
            // absent inputs: without the first input, the second stands at position 0 of the list.
            // A caption that is not recognised makes value() throw, so captions must stay as
            // kInputWords has them.
            text.inputs.at(InputCaptioned(Std(input.caption)).value()) = Std(input.value);
        }
        if (!tunHeat.isEmpty()) {
            text.tunHeat = Std(tunHeat);
        }
        if (!tunVolume.isEmpty()) {
            text.tunVolume = Std(tunVolume);
        }
        // The mode is likewise read back from its displayed name, and a name that is not known
        // throws.
        text.mode = ModeNamed(Std(mode)).value();
        text.model = model;
        text.finalVolume = Std(finalVolume);
        if (!newFinalVolume.isEmpty()) {
            text.newFinalVolume = Std(newFinalVolume);
        }
        text.waterToHeat = CardWater();
    }
    for (const Rest& rest : rests) {
        CardText::Rest& written = text.rests.emplace_back();
        written.temperature = Std(rest.temperature);
        // The rest's strings may hold volumes from the table even without results; they are
        // written only on a calculated card.
        if (calculated) {
            written.water = CardText::Water{Std(rest.volume), Std(rest.waterTemperature)};
        }
        if (!rest.brewDay.isEmpty()) {
            written.brewDay = Std(rest.brewDay);
        }
        for (const QString& warning : rest.warnings) {
            written.warnings.push_back(Std(warning));
        }
    }
    return QString::fromStdString(WriteCard(text));
}

std::optional<CardText::WaterToHeat> BrewCard::CardWater() const {
    if (!waterToHeat) {
        return std::nullopt;
    }
    const auto written = [](const Water& water) {
        return CardText::Water{Std(water.volume), Std(water.temperature)};
    };
    CardText::WaterToHeat card{written(waterToHeat->strike), std::nullopt};
    if (waterToHeat->later) {
        card.later = written(*waterToHeat->later);
    }
    return card;
}

QList<BrewCard::Input> BrewCard::TunInputs() const {
    // The unit is what the card's line has after the number.
    const auto input = [](std::string_view caption, const LineShape& line, const QString& value) {
        // Trimmed because WithUnit puts its own space between the value and the unit.
        return Input{Utf8(caption), value, Utf8(line.back()).trimmed()};
    };
    QList<Input> tun;
    if (!tunHeat.isEmpty()) {
        tun.append(input(kTunHeatCaption, TunHeatLine(), tunHeat));
    }
    if (!tunVolume.isEmpty()) {
        tun.append(input(kTunVolumeCaption, TunVolumeLine(), tunVolume));
    }
    return tun;
}

QString BrewCard::ModelLine() const {
    return model == HeatModel::HeatBalance ? QString::fromStdString(HeatBalanceLine()) : QString();
}

// Writes a card that holds nothing but the water, so the wording is the same as in PlainText, then
// trims the white space around it. Html calls it only when there is water to heat.
QString BrewCard::WaterToHeatLine() const {
    CardText text;
    text.waterToHeat = CardWater();
    const QString line = QString::fromStdString(WriteCard(text));
    return line.trimmed();
}

QString BrewCard::NewFinalVolumeLine() const {
    if (newFinalVolume.isEmpty()) {
        return {};
    }
    // The namespace is spelled out because the plain name would find this member instead of the
    // free function that gives the line's shape.
    return QString::fromStdString(FillLine(quellmaro::NewFinalVolumeLine(), {Std(newFinalVolume)}));
}

QString BrewCard::Html() const {
    const bool calculated = Calculated();
    QString html;
    if (calculated) {
        html += QStringLiteral("<table>");
        for (const Input& input : inputs + TunInputs()) {
            html += QStringLiteral("<tr>") + Cell(QStringLiteral("td"), input.caption) +
                    Cell(QStringLiteral("td"), WithUnit(input.value, input.unit)) +
                    QStringLiteral("</tr>");
        }
        html += QStringLiteral("<tr>") + Cell(QStringLiteral("td"), modeCaption) +
                Cell(QStringLiteral("td"), mode) + QStringLiteral("</tr>");
        if (model == HeatModel::HeatBalance) {
            html += QStringLiteral("<tr>") + Cell(QStringLiteral("td"), Utf8(kHeatModelCaption)) +
                    Cell(QStringLiteral("td"), Utf8(kHeatBalanceName)) + QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    // Titles and cells are built separately and must keep one order: number, temperature, volume
    // and water temperature, brew day, warnings.
    QStringList titles{QString::fromUtf8(kRowNumberTitle), ColumnTitleText(PauseField::TP)};
    if (calculated) {
        titles << ColumnTitleText(PauseField::VD) << ColumnTitleText(PauseField::TD);
    }
    // A schedule that can work has no column for what cannot.
    const bool warned =
        std::ranges::any_of(rests, [](const Rest& r) { return !r.warnings.isEmpty(); });
    // One rest with words is enough for the column; the other rests then get an empty cell in it.
    const bool brewed =
        std::ranges::any_of(rests, [](const Rest& r) { return !r.brewDay.isEmpty(); });
    if (brewed) {
        titles << QString::fromUtf8(kBrewDayTitle);
    }
    if (warned) {
        titles << QStringLiteral("Предупреждения");
    }
    html += QStringLiteral("<table border=\"1\"><tr>");
    for (const QString& title : titles) {
        html += Cell(QStringLiteral("th"), title);
    }
    html += QStringLiteral("</tr>");
    for (qsizetype i = 0; i < rests.size(); ++i) {
        QStringList cells{QString::number(i + 1), rests[i].temperature};
        if (calculated) {
            cells << rests[i].volume << rests[i].waterTemperature;
        }
        html += QStringLiteral("<tr>");
        if (brewed) {
            cells << rests[i].brewDay;
        }
        for (const QString& cell : cells) {
            html += Cell(QStringLiteral("td"), cell);
        }
        // This cell does not go through Cell, which would escape the line breaks between warnings.
        // Each warning is escaped alone and then joined, so "a<b" and "c" give "a&lt;b<br>c". A
        // rest without warnings still gets its empty cell, which keeps the row as long as the
        // titles.
        if (warned) {
            QStringList reasons;
            for (const QString& warning : rests[i].warnings) {
                reasons << warning.toHtmlEscaped();
            }
            html += QStringLiteral("<td style=\"color:%1\">%2</td>")
                        .arg(WarningColor().name(), reasons.join(QStringLiteral("<br>")));
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (calculated) {
        const std::string line = FillLine(FinalVolumeLine(), {Std(finalVolume)});
        html += QStringLiteral("<p>") + QString::fromStdString(line).toHtmlEscaped() +
                QStringLiteral("</p>");
        if (!newFinalVolume.isEmpty()) {
            html += QStringLiteral("<p>") + NewFinalVolumeLine().toHtmlEscaped() +
                    QStringLiteral("</p>");
        }
        if (waterToHeat) {
            html +=
                QStringLiteral("<p>") + WaterToHeatLine().toHtmlEscaped() + QStringLiteral("</p>");
        }
    }
    return html;
}

} // namespace quellmaro

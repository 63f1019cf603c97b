/*
 * Renders one brewing schedule, held as ready-formatted strings, in two forms: plain text and an
 * HTML fragment. Both walk the same fields in the same order: inputs and mode, then the rests with
 * their warnings, then the final volume. Nothing is computed or stored here, and a non-empty final
 * volume is what marks the schedule as calculated. Without it, both forms shrink to the rest
 * temperatures and warnings.
 */
#include "ui/window/BrewCard.h"

#include "ui/grid/PauseTableModel.h"

#include <QStringList>
#include <algorithm>

namespace quellmaro {

namespace {

const QString kDegrees = QStringLiteral(" °C");

QString WithUnit(const QString& value, const QString& unit) {
    return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

// The text is escaped here, so callers pass it raw; the tag goes in as it is. Both values are
// filled in by one arg call, so a "%1" inside the text stays as typed.
QString Cell(const QString& tag, const QString& text) {
    return QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
}

} // namespace

// Returns plain text for both forms, so Html has to escape it.
QString BrewCard::FinalVolumeLine() const {
    return finalVolumeCaption + QStringLiteral(": ") + finalVolume + QStringLiteral(" л");
}

QString BrewCard::PlainText() const {
    QStringList lines;
    const bool calculated = !finalVolume.isEmpty();
    if (calculated) {
        for (const Input& input : inputs) {
            lines << input.caption + QStringLiteral(": ") + WithUnit(input.value, input.unit);
        }
        // The empty string becomes a blank line between the inputs and the rests.
        lines << modeCaption + QStringLiteral(": ") + mode << QString();
    }
    for (qsizetype i = 0; i < rests.size(); ++i) {
        const Rest& rest = rests[i];
        QString line = QStringLiteral("%1. Пауза %2").arg(i + 1).arg(rest.temperature + kDegrees);
        if (calculated) {
            // The first rest is filled, later ones are topped up: at i = 1, with 62, 3,5 and 95,
            // the line reads "2. Пауза 62 °C: долить 3,5 л воды 95 °C".
            line += QStringLiteral(": %1 %2 л воды %3")
                        .arg(i == 0 ? QStringLiteral("залить") : QStringLiteral("долить"),
                             rest.volume, rest.waterTemperature + kDegrees);
        }
        lines << line;
        for (const QString& warning : rest.warnings) {
            lines << QStringLiteral("    ") + warning;
        }
    }
    if (calculated) {
        lines << FinalVolumeLine();
    }
    // join puts breaks only between lines, so the last one gets its own; with no lines at all the
    // result is a single line break.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString BrewCard::Html() const {
    const bool calculated = !finalVolume.isEmpty();
    QString html;
    if (calculated) {
        html += QStringLiteral("<table>");
        for (const Input& input : inputs) {
            html += QStringLiteral("<tr>") + Cell(QStringLiteral("td"), input.caption) +
                    Cell(QStringLiteral("td"), WithUnit(input.value, input.unit)) +
                    QStringLiteral("</tr>");
        }
        html += QStringLiteral("<tr>") + Cell(QStringLiteral("td"), modeCaption) +
                Cell(QStringLiteral("td"), mode) + QStringLiteral("</tr></table>");
    }
    // The titles and the cells of each row below are built under the same conditions and in the
    // same order; a column added to one needs its match in the other.
    QStringList titles{QStringLiteral("№"),
                       PauseTableModel::ColumnTitle(PauseTableModel::ColumnTP)};
    if (calculated) {
        titles << PauseTableModel::ColumnTitle(PauseTableModel::ColumnVD)
               << PauseTableModel::ColumnTitle(PauseTableModel::ColumnTD);
    }
    // A schedule that can work has no column for what cannot.
    const bool warned =
        std::ranges::any_of(rests, [](const Rest& r) { return !r.warnings.isEmpty(); });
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
        for (const QString& cell : cells) {
            html += Cell(QStringLiteral("td"), cell);
        }
        // A rest without warnings still gets an empty cell, which keeps its row as wide as the
        // header.
        if (warned) {
            QStringList reasons;
            for (const QString& warning : rests[i].warnings) {
                // Each warning is escaped before joining, because Cell would escape the <br>
                // between them too.
                reasons << warning.toHtmlEscaped();
            }
            html += QStringLiteral("<td style=\"color:%1\">%2</td>")
                        .arg(PauseTableModel::WarningColor().name(),
                             reasons.join(QStringLiteral("<br>")));
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (calculated) {
        html += QStringLiteral("<p>") + FinalVolumeLine().toHtmlEscaped() + QStringLiteral("</p>");
    }
    return html;
}

} // namespace quellmaro

/*
 * Puts a re-planned brew day into sentences, one note for each planned rest. The calculated lines
 * are walked beside the recorded ones. Rests before the one the plan was left at report what was
 * recorded, that rest adds the correction it needs, and later rests show their new pours. Without
 * a re-plan the notes come back empty.
 */
#include "ui/schedule/BrewDayNotes.h"

#include "calc/CardWords.h"
#include "calc/LineShape.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/schedule/ScheduleDocument.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace quellmaro {

namespace {

// The result is a copy, so callers may pass views of temporary strings that live only until the
// call ends.
QString Filled(const LineShape& shape, std::initializer_list<std::string_view> texts) {
    return QString::fromStdString(FillLine(shape, texts));
}

} // namespace

BrewDayNotes MakeBrewDayNotes(const ScheduleDocument& schedule) {
    BrewDayNotes notes;
    const std::optional<BrewDayReplan>& replanned = schedule.Replanned();
    if (!replanned) {
        return notes;
    }
    const auto text = [&schedule](double value) {
        return NumberToText(value, schedule.Separator()).toStdString();
    };
    const std::vector<PauseRow>& planned = schedule.Results()->lines;
    // Indexed below with the line numbers of planned, so both lists must have the same length, as
    // ScheduleDocument::Refresh demands of fresh results.
    const std::vector<PauseRow> recorded = RestLines(schedule.Table());
    const double water = schedule.Results()->inputs.WaterTemperature;
    const Replan& replan = replanned->replan;
    const double rest = planned[replanned->line].TP.value_or(0);
    // A top-up takes precedence. With nothing to add, a reading of 54 at a rest of 52 says to wait
    // until 52, and a reading of exactly 52 needs no correction.
    if (replan.correction > 0) {
        notes.correction =
            Filled(CorrectionLine(Correction::TopUp), {text(replan.correction), text(water)});
    } else if (replanned->measured > rest) {
        notes.correction = Filled(CorrectionLine(Correction::Wait), {text(rest)});
    }
    for (std::size_t line = 0; line < planned.size(); ++line) {
        const PauseRow& row = recorded[line];
        const std::string poured = text(PouredAt(row, planned[line]));
        const QString entry =
            row.TM ? Filled(BrewDayLine(true, Correction::None), {poured, text(*row.TM)})
                   : Filled(BrewDayLine(false, Correction::None), {poured});
        QString note;
        if (line == replanned->line) {
            // A correction comes of a measurement, and follows it on its line.
            note = notes.correction.isEmpty() ? entry
                                              : entry + QStringLiteral(": ") + notes.correction;
        } else if (line < replanned->line && (LeftThePlan(row, planned[line]) || row.TM)) {
            note = entry;
        } else if (line > replanned->line) {
            note = Filled(ReplannedLine(), {text(replan.later[line - replanned->line - 1]),
                                            text(planned[line].TD.value_or(water))});
        }
        // Appended even when empty, so that a note's index stays the index of its rest.
        notes.underRests << note;
    }
    notes.newFinalVolume = QString::fromStdString(text(replan.finalVolume));
    return notes;
}

} // namespace quellmaro

/*
 * Derives a BrewDay from fresh results and the brew day entries in the table, and turns each act
 * of the brewer into a new entry for its rest. The log does not write to the table: a recording
 * method checks the value, builds the entry and a step name from the rest as followed so far, and
 * hands both to makeStep_. The day itself changes only when Follow is called with the table that
 * now holds the entry. Follow must therefore run before makeStep_ returns if the change is to be
 * credited to the act.
 */
#include "ui/schedule/BrewDayLog.h"

#include "calc/BrewDayRecord.h"
#include "calc/BrewDayWords.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/schedule/ScheduleState.h"

#include <utility>

namespace quellmaro {

BrewDayLog::BrewDayLog(MakeStep makeStep, std::function<char32_t()> separator)
    : makeStep_(std::move(makeStep)), separator_(std::move(separator)) {}

bool BrewDayLog::Follow(const std::shared_ptr<const CalculationResults>& fresh,
                        const PauseTable& table) {
    // Without fresh results the day is dropped, and the answer is true only if there was one to
    // drop. entries_ may keep its old content, because the comparison below asks for day_ first.
    if (!fresh) {
        results_.reset();
        justRecorded_.reset();
        return std::exchange(day_, std::nullopt).has_value();
    }
    std::vector<BrewDayEntry> entries;
    entries.reserve(fresh->lines.size());
    for (const PauseRow& line : RestLines(table)) {
        entries.push_back(line.brewDay);
    }
    // Results are compared by pointer, so a new calculation starts the day anew even if its
    // numbers came out the same.
    if (day_ && results_ == fresh && entries_ == entries) {
        return false;
    }
    day_.emplace(fresh->inputs, fresh->reading.model, fresh->lines, fresh->finalVolume, entries);
    results_ = fresh;
    entries_ = std::move(entries);
    justRecorded_ = recording_;
    return true;
}

const BrewDayRest* BrewDayLog::RestAt(std::size_t rest) const {
    // The pointer reaches into day_ and dies when Follow replaces the day, which can happen inside
    // Record. Callers therefore finish the entry and the name before that call.
    return day_ && rest < day_->Rests().size() ? &day_->Rests()[rest] : nullptr;
}

void BrewDayLog::RecordPour(std::size_t rest, std::optional<double> poured) {
    const BrewDayRest* shown = RestAt(rest);
    if (shown == nullptr || (poured && PourRefusal(*poured))) {
        return;
    }
    const BrewDayEntry entry = WithPour(*shown, poured);
    const QString restLabel = Label(shown->rest);
    // The name goes by the pour that ended up in the entry, not by the argument.
    Record(rest, entry,
           entry.poured ? QStringLiteral("залито %1 л у паузы %2")
                              .arg(NumberToText(*entry.poured, separator_()), restLabel)
                        : QStringLiteral("залито по плану у паузы %1").arg(restLabel));
}

void BrewDayLog::RecordWater(std::size_t rest, std::optional<double> water) {
    const BrewDayRest* shown = RestAt(rest);
    if (shown == nullptr || (water && WaterRefusal(*water))) {
        return;
    }
    Record(rest, WithWater(*shown, water),
           water ? QStringLiteral("вода %1 у паузы %2").arg(Label(*water), Label(shown->rest))
                 : QStringLiteral("вода по плану у паузы %1").arg(Label(shown->rest)));
}

void BrewDayLog::RecordReading(std::size_t rest, std::optional<double> measured) {
    const BrewDayRest* shown = RestAt(rest);
    if (shown == nullptr || (measured && ReadingRefusal(*measured))) {
        return;
    }
    Record(rest, WithReading(*shown, measured),
           measured
               ? QStringLiteral("замер %1 у паузы %2").arg(Label(*measured), Label(shown->rest))
               : QStringLiteral("очистка замера у паузы %1").arg(Label(shown->rest)));
}

// The correction is in the tun: the next reading is worked from the water then in it.
void BrewDayLog::RecordCorrectionPoured(std::size_t rest, std::optional<double> thenRead) {
    const BrewDayRest* shown = RestAt(rest);
    // Only a rest that asks for a top-up can have one poured, and the step's name takes the volume
    // from that same advice.
    if (shown == nullptr || shown->advice.kind != Advice::Kind::TopUp ||
        (thenRead && ReadingRefusal(*thenRead))) {
        return;
    }
    Record(rest, WithCorrectionPoured(*shown, thenRead),
           QStringLiteral("долито %1 л у паузы %2")
               .arg(QString::fromStdString(BrewDayVolume(shown->advice.volume, separator_())),
                    Label(shown->rest)));
}

void BrewDayLog::Record(std::size_t rest, const BrewDayEntry& entry, const QString& name) {
    // Set only while the step is made, so a Follow caused by an undo or a calculation finds it
    // empty and JustRecorded then names no rest.
    recording_ = rest;
    makeStep_(rest, entry, name);
    recording_.reset();
}

QString BrewDayLog::Label(double temperature) const {
    return NumberToText(temperature, separator_()) + QStringLiteral(" °C");
}

} // namespace quellmaro

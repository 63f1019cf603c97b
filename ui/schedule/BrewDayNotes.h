#pragma once

#include <QString>
#include <QStringList>

namespace quellmaro {

class ScheduleDocument;

// The brew day in words, every number in the user's notation: under each rest what was
// recorded or re-planned there, what the mash still needs at the rest the plan was left at,
// and the final volume that comes of it. All empty while the plan stands.
struct BrewDayNotes {
    QStringList underRests; // one per rest, empty where there is nothing to say
    QString correction; // "долить еще 0,7 л воды 95 °C", "подождите, пока затор остынет до 52 °C"
    QString newFinalVolume; // the number alone
};

BrewDayNotes MakeBrewDayNotes(const ScheduleDocument& schedule);

} // namespace quellmaro

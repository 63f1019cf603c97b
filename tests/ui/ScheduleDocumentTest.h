#pragma once

#include <QObject>

namespace quellmaro::test {

// The schedule's rules without a window: which steps each action makes, their names, and
// what undo and redo show; that freshness follows what the results belong to; what the
// brew day takes, and that the results are told of once per change.
class ScheduleDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void steps_data();
    void steps();
    void brewDay_data();
    void brewDay();
    void oneResultsChangedPerChange_data();
    void oneResultsChangedPerChange();
    void undoRedoRoundTripsFromEverySettledState();
};

} // namespace quellmaro::test

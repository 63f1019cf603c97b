#pragma once

#include <QObject>

namespace quellmaro::test {

// The schedule's rules without a window: which steps each action makes, their names, and
// what undo and redo show; and that freshness follows what the results belong to.
class ScheduleDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void steps_data();
    void steps();
    void undoRedoRoundTripsFromEverySettledState();
};

} // namespace quellmaro::test

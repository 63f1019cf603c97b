#pragma once

#include "calc/PauseTable.h"
#include "ui/grid/PauseTableModel.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>

namespace quellmaro {

// Everything the window shows of a schedule: the table with its cursor, the calculation's
// results, the final volume and the current cell's column.
struct ScheduleState {
    PauseTable table;
    PauseTableModel::Results results;
    QString finalVolume;
    int column = 0;
};

// What the history looks at after every event, read without copying the table: whether the
// stored rests or the final volume changed, and where the user stands.
struct ScheduleGlance {
    unsigned long revision = 0;
    QString finalVolume;
    bool stale = false;  // the results no longer belong to the inputs
    bool settled = true; // no row pending
    int line = -1;
    int column = 0;
};

// The schedule's undo history. Every change to the stored rests becomes one step, with the
// whole state before and after it, as the user saw them: a change the grid makes once the
// key or click that made it is done, a command of the window (which may change many rows)
// once the command is done.
class ScheduleHistory : public QObject {
    Q_OBJECT

public:
    using Capture = std::function<ScheduleState()>;
    using Glance = std::function<ScheduleGlance()>;
    // Puts a state back, with the current cell at `line` and `column`.
    using Restore = std::function<void(const ScheduleState&, int line, int column)>;
    // `label` names a rest for a step's text ("63 °C").
    using RestLabel = std::function<QString(const std::optional<double>&)>;

    ScheduleHistory(Capture capture, Glance glance, Restore restore, RestLabel restLabel,
                    QObject* parent);

    QUndoStack& Stack() { return stack_; }

    // Runs one command of the window as one step, named `text` or, when empty, after what
    // it did to the rests.
    void Record(const QString& text, const std::function<void()>& command);
    // Something changed (a row stored, the current cell moved): the history looks once the
    // event that changed it is over.
    void Touch();
    // Makes a step of what changed since the last look, or only notes where the user now is.
    void Flush();
    void Undo();
    void Redo();

    // Steps kept: a brew day's worth, a few hundred kilobytes each on the longest schedules.
    static constexpr int kSteps = 256;

private:
    void Push(const QString& text);
    QString Describe(const ScheduleState& before, const ScheduleState& after) const;

    Capture capture_;
    Glance glance_;
    Restore restore_;
    RestLabel restLabel_;
    QUndoStack stack_;
    std::shared_ptr<const ScheduleState> last_; // the state the history stands at
    QPoint where_;                              // the last settled current cell: line, column
    int commands_ = 0;                          // commands under way
    bool looking_ = false;                      // a look is due once this event is over
};

} // namespace quellmaro

#pragma once

#include "calc/PauseTable.h"
#include "ui/grid/PauseTableModel.h"

#include <QObject>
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

// The schedule's undo history. Every change to the stored rests becomes one step, with the
// whole state before and after it, as the user saw them: a change the grid makes once the
// key or click that made it is done, a command of the window (which may change many rows)
// once the command is done.
class ScheduleHistory : public QObject {
    Q_OBJECT

public:
    using Capture = std::function<ScheduleState()>;
    using Restore = std::function<void(const ScheduleState&)>;
    // `label` names a rest for a step's text ("63 °C").
    using RestLabel = std::function<QString(const std::optional<double>&)>;

    ScheduleHistory(Capture capture, Restore restore, RestLabel restLabel, QObject* parent);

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
    Restore restore_;
    RestLabel restLabel_;
    QUndoStack stack_;
    std::shared_ptr<const ScheduleState> last_; // the state the history stands at
    int commands_ = 0;                          // commands under way
    bool looking_ = false;                      // a look is due once this event is over
};

} // namespace quellmaro

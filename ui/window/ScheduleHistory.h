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
// whole state before and after it: a change the grid makes as it happens, a command of
// the window (which may change many rows) once it is done.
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
    // Makes a step of what changed since the last one, unless a command is under way.
    void Sync();
    void Undo();
    void Redo();

    static constexpr int kSteps = 100;

private:
    void Push(const QString& text);
    QString Describe(const ScheduleState& before, const ScheduleState& after) const;

    Capture capture_;
    Restore restore_;
    RestLabel restLabel_;
    QUndoStack stack_;
    std::shared_ptr<const ScheduleState> last_; // the state the history stands at
    int commands_ = 0;                          // commands under way
};

} // namespace quellmaro

#include "ui/window/ScheduleHistory.h"

#include <QScopedValueRollback>
#include <QUndoCommand>
#include <utility>

namespace quellmaro {

namespace {

using State = std::shared_ptr<const ScheduleState>;

// One step: the state before and after it, both already seen by the user.
class Step : public QUndoCommand {
public:
    Step(State before, State after, const QString& text, const ScheduleHistory::Restore& restore)
        : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)),
          restore_(restore) {}

    void undo() override { restore_(*before_); }
    void redo() override {
        // Pushed once it has happened: the first redo is the change itself.
        if (std::exchange(pushed_, false)) {
            return;
        }
        restore_(*after_);
    }

private:
    State before_;
    State after_;
    ScheduleHistory::Restore restore_;
    bool pushed_ = true;
};

} // namespace

ScheduleHistory::ScheduleHistory(Capture capture, Restore restore, RestLabel restLabel,
                                 QObject* parent)
    : QObject(parent), capture_(std::move(capture)), restore_(std::move(restore)),
      restLabel_(std::move(restLabel)) {
    stack_.setUndoLimit(kSteps);
}

void ScheduleHistory::Record(const QString& text, const std::function<void()>& command) {
    Flush();
    {
        const QScopedValueRollback underWay(commands_, commands_ + 1);
        command(); // one that fails leaves what it changed to the next step
    }
    Push(text);
}

void ScheduleHistory::Touch() {
    if (!std::exchange(looking_, true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                looking_ = false;
                Flush();
            },
            Qt::QueuedConnection);
    }
}

void ScheduleHistory::Flush() {
    if (commands_ == 0) {
        Push({});
    }
}

void ScheduleHistory::Push(const QString& text) {
    if (!last_) {
        last_ = std::make_shared<const ScheduleState>(capture_());
        return;
    }
    auto now = std::make_shared<const ScheduleState>(capture_());
    const bool changed = now->table.StoredRevision() != last_->table.StoredRevision() ||
                         now->finalVolume != last_->finalVolume;
    if (!changed) {
        // Only the current cell moved: where the next step starts from, unless a row is
        // pending, which a step never goes back to.
        if (now->table.State() == RowState::Browsing) {
            last_ = now;
        }
        return;
    }
    const QString name = text.isEmpty() ? Describe(*last_, *now) : text;
    stack_.push(new Step(std::exchange(last_, now), now, name, [this](const ScheduleState& s) {
        const QScopedValueRollback restoring(commands_, commands_ + 1);
        restore_(s);
        last_ = std::make_shared<const ScheduleState>(capture_());
    }));
}

void ScheduleHistory::Undo() {
    Flush();
    stack_.undo();
}

void ScheduleHistory::Redo() {
    Flush();
    stack_.redo();
}

// What happened to the rests, as the menu names it.
QString ScheduleHistory::Describe(const ScheduleState& before, const ScheduleState& after) const {
    const std::vector<PauseRow>& was = before.table.StoredRows();
    const std::vector<PauseRow>& is = after.table.StoredRows();
    std::size_t first = 0;
    while (first < was.size() && first < is.size() && was[first].TP == is[first].TP) {
        ++first;
    }
    if (is.size() == was.size() + 1) {
        return QStringLiteral("добавление паузы %1").arg(restLabel_(is[first].TP));
    }
    if (was.size() == is.size() + 1) {
        return QStringLiteral("удаление паузы %1").arg(restLabel_(was[first].TP));
    }
    if (first < is.size()) {
        return QStringLiteral("изменение паузы %1").arg(restLabel_(is[first].TP));
    }
    return QStringLiteral("изменение пауз");
}

} // namespace quellmaro

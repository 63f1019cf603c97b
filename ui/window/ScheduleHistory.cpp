#include "ui/window/ScheduleHistory.h"

#include <QScopedValueRollback>
#include <QUndoCommand>
#include <utility>

namespace quellmaro {

namespace {

using State = std::shared_ptr<const ScheduleState>;

// One step: the state before and after it, both already seen by the user, each with the
// current cell the user saw it with.
class Step : public QUndoCommand {
public:
    Step(State before, QPoint beforeAt, State after, QPoint afterAt, const QString& text,
         std::function<void(const ScheduleState&, QPoint)> restore)
        : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)),
          beforeAt_(beforeAt), afterAt_(afterAt), restore_(std::move(restore)) {}

    void undo() override { restore_(*before_, beforeAt_); }
    void redo() override {
        // Pushed once it has happened: the first redo is the change itself.
        if (std::exchange(pushed_, false)) {
            return;
        }
        restore_(*after_, afterAt_);
    }

private:
    State before_;
    State after_;
    QPoint beforeAt_;
    QPoint afterAt_;
    std::function<void(const ScheduleState&, QPoint)> restore_;
    bool pushed_ = true;
};

} // namespace

ScheduleHistory::ScheduleHistory(Capture capture, Glance glance, Restore restore,
                                 RestLabel restLabel, QObject* parent)
    : QObject(parent), capture_(std::move(capture)), glance_(std::move(glance)),
      restore_(std::move(restore)), restLabel_(std::move(restLabel)) {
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
    const ScheduleGlance now = glance_();
    const bool changed = last_ && (now.revision != last_->table.StoredRevision() ||
                                   now.finalVolume != last_->finalVolume);
    if (last_ && !changed) {
        // Only the current cell moved: where the next step starts from, unless a row is
        // pending, which a step never goes back to.
        if (now.settled) {
            where_ = QPoint(now.line, now.column);
            // An input made the results stale: a step back comes back to them stale.
            if (now.stale != last_->results.stale) {
                last_ = std::make_shared<const ScheduleState>(capture_());
            }
        }
        return;
    }
    auto after = std::make_shared<const ScheduleState>(capture_());
    const QPoint afterAt(now.line, now.column);
    if (last_) {
        const QString name = text.isEmpty() ? Describe(*last_, *after) : text;
        stack_.push(new Step(last_, where_, after, afterAt, name,
                             [this](const ScheduleState& state, QPoint at) {
                                 const QScopedValueRollback restoring(commands_, commands_ + 1);
                                 restore_(state, at.x(), at.y());
                                 last_ = std::make_shared<const ScheduleState>(capture_());
                                 where_ = at;
                             }));
    }
    last_ = std::move(after);
    where_ = afterAt;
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

#include "ui/app/MouseGestures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace quellmaro {

namespace {

// The release itself goes on: a control that never saw the press takes no click from it,
// and other watches of the gesture wait for it.
bool IsPressOrDrag(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::MouseMove;
}

// Lives for one gesture: it looks at every event until the mouse button is released,
// does what it was made for, and goes.
class GestureWatch : public QObject {
public:
    GestureWatch() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            done_ = true;
            // Off the list at once: deletion waits for an event loop, which may be far off.
            QCoreApplication::instance()->removeEventFilter(this);
            Released();
            deleteLater();
            return false;
        }
        return Take(watched, event);
    }

    // Whether the event, before the release, goes no further.
    virtual bool Take(QObject* watched, QEvent* event) = 0;
    virtual void Released() {}

private:
    bool done_ = false;
};

class ReleaseWait : public GestureWatch {
public:
    ReleaseWait(QObject* context, std::function<void()> action)
        : context_(context), action_(std::move(action)) {}

private:
    bool Take(QObject*, QEvent*) override { return false; }
    // Queued: the release reaches its control first.
    void Released() override {
        if (context_ != nullptr) {
            QMetaObject::invokeMethod(context_, std::move(action_), Qt::QueuedConnection);
        }
    }

    QPointer<QObject> context_;
    std::function<void()> action_;
};

class PressSwallow : public GestureWatch {
public:
    explicit PressSwallow(QWidget* target) : target_(target) {}

private:
    bool Take(QObject* watched, QEvent* event) override {
        if (!IsPressOrDrag(event->type()) || target_ == nullptr || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        return widget == target_ || target_->isAncestorOf(widget);
    }

    QPointer<QWidget> target_;
};

} // namespace

bool MouseButtonHeld() {
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

void AfterGesture(QObject* context, std::function<void()> action) {
    if (MouseButtonHeld()) {
        new ReleaseWait(context, std::move(action));
    } else {
        QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
    }
}

void SwallowPressOn(QWidget* target) {
    if (MouseButtonHeld()) {
        new PressSwallow(target);
    }
}

} // namespace quellmaro

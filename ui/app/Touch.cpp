#include "ui/app/Touch.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

namespace quellmaro {

namespace {

// Watches the presses on one widget: a touch that neither moves nor lifts before the hold
// time is over becomes a context menu at the finger.
class LongPress : public QObject {
public:
    explicit LongPress(QWidget* target) : QObject(target), target_(target) {
        hold_.setSingleShot(true);
        hold_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        connect(&hold_, &QTimer::timeout, this, &LongPress::OpenMenu);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (FromTouchScreen(*press)) {
                pressedAt_ = press->position().toPoint();
                hold_.start();
            }
            break;
        }
        case QEvent::MouseMove:
            if ((static_cast<QMouseEvent*>(event)->position().toPoint() - pressedAt_)
                    .manhattanLength() > QApplication::startDragDistance()) {
                hold_.stop();
            }
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Hide:
            hold_.stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Sent as a right-click's is: the menu runs its own loop, and the finger's release,
    // which pressed nothing in it, chooses nothing.
    void OpenMenu() {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, pressedAt_,
                               target_->mapToGlobal(pressedAt_));
        QApplication::sendEvent(target_, &menu);
    }

    QWidget* target_;
    QTimer hold_;
    QPoint pressedAt_;
};

} // namespace

void OpenMenuOnLongPress(QWidget* target) {
    new LongPress(target);
}

bool FromTouchScreen(const QMouseEvent& press) {
    return press.source() == Qt::MouseEventSynthesizedByQt ||
           press.device()->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace quellmaro

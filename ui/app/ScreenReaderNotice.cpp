#include "ui/app/ScreenReaderNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QVariant>
#include <chrono>

namespace quellmaro {

namespace {

constexpr char kNotificationProperty[] = "quellmaroNotification";

// Long enough for a screen reader to take in the notice as shown.
constexpr std::chrono::milliseconds kSayingTime{1000};

QAccessibleInterface* NotificationAccessibility(const QString&, QObject* object) {
    if (object->isWidgetType() && object->property(kNotificationProperty).toBool()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

void MakeNotification(QWidget& widget) {
    static const bool installed = (QAccessible::installFactory(NotificationAccessibility), true);
    Q_UNUSED(installed);
    widget.setProperty(kNotificationProperty, true);
}

void AnnounceNotification(QWidget& notification) {
    QAccessibleEvent shown(&notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// A window of its own, as the balloon is: a notification inside a dialog has Orca say the
// whole dialog again before it. Shown, it is a transparent point that never takes the focus.
ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QWidget(parent, Qt::ToolTip) {
    MakeNotification(*this);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowOpacity(0);
    resize(1, 1);
    parent->window()->installEventFilter(this);
    hideOnceSaid_.setSingleShot(true);
    hideOnceSaid_.setInterval(kSayingTime);
    connect(&hideOnceSaid_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void ScreenReaderNotice::Follow(const QString& text) {
    if (text == last_) {
        return;
    }
    last_ = text;
    setAccessibleName(text);
    // What stands as the window opens is read in its labels; only a change is news.
    QWidget* window = parentWidget()->window();
    if (!text.isEmpty() && window->isVisible()) {
        // Shown anew each time: Orca says a notification as it comes into sight.
        hide();
        move(window->geometry().topLeft());
        show();
        AnnounceNotification(*this);
        hideOnceSaid_.start();
    }
}

// It goes with the window it speaks for.
bool ScreenReaderNotice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide) {
        hide();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quellmaro

#include "ui/app/ScreenReaderNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QVariant>
#include <chrono>

namespace quellmaro {

namespace {

constexpr char kNotificationProperty[] = "quellmaroNotification";

// Between a sentence going out of sight and the next coming into it: a hide and a show in
// one breath a screen reader may take for nothing.
constexpr std::chrono::milliseconds kBetweenSentences{300};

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
    showAnew_.setSingleShot(true);
    showAnew_.setInterval(kBetweenSentences);
    connect(&showAnew_, &QTimer::timeout, this, &ScreenReaderNotice::Show);
    hide();
}

void ScreenReaderNotice::Follow(const QString& text) {
    if (text == last_) {
        return;
    }
    last_ = text;
    // What stands as the window opens is read in its labels; only a change is news.
    if (text.isEmpty() || !parentWidget()->window()->isVisible()) {
        showAnew_.stop();
        setAccessibleName(text);
        return;
    }
    // Orca says a notification as it comes into sight, and stays with it while it shows: one
    // in sight goes first, and the new one follows a moment later.
    if (isVisible()) {
        hide();
        showAnew_.start();
    } else if (!showAnew_.isActive()) {
        Show();
    }
}

void ScreenReaderNotice::Show() {
    setAccessibleName(last_);
    move(parentWidget()->window()->geometry().topLeft());
    show();
    AnnounceNotification(*this);
}

// It goes with the window it speaks for.
bool ScreenReaderNotice::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide) {
        showAnew_.stop();
        hide();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quellmaro

#include "ui/app/ScreenReaderNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace quellmaro {

namespace {

constexpr char kNotificationProperty[] = "quellmaroNotification";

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

ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QWidget(parent) {
    MakeNotification(*this);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void ScreenReaderNotice::Follow(const QString& text) {
    if (text == last_) {
        return;
    }
    last_ = text;
    setAccessibleName(text);
    // What stands as the window opens is read in its labels; only a change is news.
    if (!text.isEmpty() && window()->isVisible()) {
        AnnounceNotification(*this);
    }
}

} // namespace quellmaro

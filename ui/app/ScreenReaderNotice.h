#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

namespace quellmaro {

// Makes a widget a notification to screen readers, named by its accessible name. Orca says
// a notification as its "showing" state turns on, wherever the focus is. Call it before
// anything asks for the widget's accessible interface, which is made once.
void MakeNotification(QWidget& widget);

// Tells screen readers that the notification shows, for them to say it now. Qt tells them
// of no tool tip window shown, and of no child shown a second time.
void AnnounceNotification(QWidget& notification);

// A sentence said by a screen reader as it changes, while its window is open; nothing of
// it is seen, since what it says is shown elsewhere.
class ScreenReaderNotice : public QWidget {
    Q_OBJECT

public:
    explicit ScreenReaderNotice(QWidget* parent);

    // Says the text once when it differs from the last one. An empty text says nothing,
    // so that the same sentence coming back later is said again.
    void Follow(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();

    QString last_;
    QTimer showAnew_; // the next sentence, once the last has gone out of sight
};

} // namespace quellmaro

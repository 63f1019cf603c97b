#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace quellmaro {

// The view's own keys for a screen with no keyboard: the digits, the decimal mark, erase and
// Enter ("Ввод"). A tap on an entry it serves brings it up beside that entry's row, never over
// the entries there;
// each key is sent to the entry as the key itself, so the entry refuses what it refuses from a
// keyboard. It goes with Enter, and when the entry loses the focus.
class NumberPad : public QFrame {
    Q_OBJECT

public:
    // `mark` is the decimal mark as the brewer's locale writes it.
    NumberPad(std::function<QString()> mark, QWidget* view);

    // Brings the pad up on a tap on `entry` (a press from a touch screen, or any press while
    // `anyPress` says so: a view that fills its screen).
    void Serve(QLineEdit* entry);
    void SetAnyPress(std::function<bool()> anyPress) { anyPress_ = std::move(anyPress); }
    void ShowFor(QLineEdit* entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* AddKey(const QString& face, int key, int row, int column, int rowSpan = 1);
    void Press(int key, const QString& text);
    void PlaceBeside(const QLineEdit& entry);

    std::function<QString()> mark_;
    std::function<bool()> anyPress_ = [] { return false; };
    QGridLayout* keys_ = nullptr;
    QPushButton* markKey_ = nullptr;
    QPointer<QLineEdit> target_;
    QList<QPointer<QLineEdit>> served_;
};

} // namespace quellmaro

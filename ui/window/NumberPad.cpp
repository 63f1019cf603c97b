#include "ui/window/NumberPad.h"

#include "ui/app/Touch.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace quellmaro {

namespace {

constexpr int kGap = 6;        // between the pad and its entry
constexpr int kKeyPixels = 46; // a finger's target on the 7" screen; larger where the view is

} // namespace

NumberPad::NumberPad(std::function<QString()> mark, QWidget* view)
    : QFrame(view), mark_(std::move(mark)) {
    setObjectName(QStringLiteral("NumberPad"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    keys_ = new QGridLayout(this);
    keys_->setSpacing(4);
    keys_->setContentsMargins(4, 4, 4, 4);
    // The telephone's layout turned as a calculator's: 7 8 9 at the top.
    for (int digit = 1; digit <= 9; ++digit) {
        AddKey(QString::number(digit), Qt::Key_0 + digit, 2 - (digit - 1) / 3, (digit - 1) % 3);
    }
    AddKey(QStringLiteral("0"), Qt::Key_0, 3, 0);
    markKey_ = AddKey(mark_(), Qt::Key_Comma, 3, 1);
    markKey_->setObjectName(QStringLiteral("PadMark"));
    QPushButton* erase = AddKey(QStringLiteral("⌫"), Qt::Key_Backspace, 3, 2);
    erase->setObjectName(QStringLiteral("PadErase"));
    erase->setAccessibleName(QStringLiteral("Стереть"));
    QPushButton* enter = AddKey(QStringLiteral("Ввод"), Qt::Key_Return, 0, 3, 4);
    enter->setObjectName(QStringLiteral("PadEnter"));
    hide();
}

QPushButton* NumberPad::AddKey(const QString& face, int key, int row, int column, int rowSpan) {
    auto* button = new QPushButton(face, this);
    button->setObjectName(QStringLiteral("PadKey") + face);
    button->setAccessibleName(face);
    button->setFocusPolicy(Qt::NoFocus); // the entry keeps the focus and its typing
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setMinimumSize(kKeyPixels, kKeyPixels);
    connect(button, &QPushButton::clicked, this, [this, button, key] {
        Press(key, key == Qt::Key_Backspace || key == Qt::Key_Return ? QString() : button->text());
    });
    keys_->addWidget(button, row, column, rowSpan, 1);
    return button;
}

void NumberPad::Serve(QLineEdit* entry) {
    entry->installEventFilter(this);
    served_.removeAll(nullptr);
    served_.append(entry);
}

// After the press is done, so that the entry has the focus and its cursor where tapped.
bool NumberPad::eventFilter(QObject* watched, QEvent* event) {
    auto* entry = qobject_cast<QLineEdit*>(watched);
    if (entry != nullptr && event->type() == QEvent::MouseButtonPress &&
        (FromTouchScreen(*static_cast<QMouseEvent*>(event)) || anyPress_())) {
        QMetaObject::invokeMethod(
            this, [this, entry = QPointer(entry)] { ShowFor(entry); }, Qt::QueuedConnection);
    } else if (entry != nullptr && entry == target_ && event->type() == QEvent::FocusOut) {
        hide();
    }
    return QFrame::eventFilter(watched, event);
}

void NumberPad::ShowFor(QLineEdit* entry) {
    if (entry == nullptr || !entry->isEnabled() || !entry->isVisible()) {
        return;
    }
    target_ = entry;
    markKey_->setText(mark_());
    entry->setFocus(Qt::MouseFocusReason);
    adjustSize();
    PlaceBeside(*entry);
    show();
    raise();
}

// The key as a keyboard gives it, through the entry's own refusals. Enter records the entry,
// which is then done with the pad.
void NumberPad::Press(int key, const QString& text) {
    QLineEdit* entry = target_;
    if (entry == nullptr) {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(entry, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(entry, &release);
    if (key == Qt::Key_Return) {
        hide();
    }
}

// To the right of the entries on the entry's row where the view has room, so that the brewer
// can tap the next one; else to their left, else below or above the entry; level with it as
// far as the view allows.
void NumberPad::PlaceBeside(const QLineEdit& entry) {
    const QWidget& view = *parentWidget();
    const auto inView = [&view](const QWidget& widget) {
        return QRect(widget.mapTo(&view, QPoint(0, 0)), widget.size());
    };
    QRect at = inView(entry);
    const QRect band(0, at.top(), view.width(), at.height());
    for (const QLineEdit* other : served_) {
        if (other != nullptr && other->isVisible() && inView(*other).intersects(band)) {
            at |= inView(*other);
        }
    }
    const QSize size = this->size();
    const int level = std::clamp(at.center().y() - size.height() / 2, 0,
                                 std::max(0, view.height() - size.height()));
    QPoint place;
    if (at.right() + kGap + size.width() < view.width()) {
        place = {at.right() + kGap, level};
    } else if (at.left() - kGap - size.width() >= 0) {
        place = {at.left() - kGap - size.width(), level};
    } else {
        const int left = std::clamp(at.left(), 0, std::max(0, view.width() - size.width()));
        const bool roomBelow = at.bottom() + kGap + size.height() < view.height();
        place = {left, roomBelow ? at.bottom() + kGap : at.top() - kGap - size.height()};
    }
    move(place);
}

} // namespace quellmaro

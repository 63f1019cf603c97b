#include "ui/window/KettleLook.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace quellmaro {

namespace {

// The 7" screen, and what reads and works there from a step away.
constexpr QSize kKettleScreen(800, 480);
constexpr qreal kHeadlineInk = 26;
constexpr qreal kTextInk = 13;
constexpr qreal kTarget = 46;

// The smallest pixel size of `face` whose capitals are at least `ink` tall.
int PixelsForInk(QFont face, qreal ink) {
    int pixels = 6;
    face.setPixelSize(pixels);
    while (CapitalInk(face) < ink && pixels < 1000) {
        face.setPixelSize(++pixels);
    }
    return pixels;
}

bool IsControl(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractButton*>(widget) != nullptr;
}

bool IsTarget(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractButton*>(widget) != nullptr;
}

int Scaled(int pixels, qreal ratio) {
    return pixels >= QWIDGETSIZE_MAX ? pixels : static_cast<int>(std::ceil(pixels * ratio));
}

} // namespace

qreal CapitalInk(const QFont& font) {
    return QFontMetricsF(font).tightBoundingRect(QStringLiteral("Н")).height();
}

KettleSizes KettleSizesFor(QSize area, const QFont& face) {
    const qreal scale = std::min(area.width() / qreal(kKettleScreen.width()),
                                 area.height() / qreal(kKettleScreen.height()));
    return {.headlinePixels = PixelsForInk(face, kHeadlineInk * scale),
            .textPixels = PixelsForInk(face, kTextInk * scale),
            .target = static_cast<int>(std::ceil(kTarget * scale))};
}

bool IsSmallScreen(const QScreen& screen, QSize windowFrame) {
    const QSize available = screen.availableGeometry().size();
    return screen.geometry().height() <= kKettleScreen.height() ||
           available.height() < windowFrame.height() || available.width() < windowFrame.width();
}

KettleLook::KettleLook(QWidget& view, QWidget* headline, std::function<void()> refit)
    : QObject(&view), view_(view), headline_(headline), refit_(std::move(refit)) {
    view.installEventFilter(this);
    // A finger drags the steps up and down, as on a phone.
    for (const QScrollArea* steps : view.findChildren<QScrollArea*>()) {
        QScroller::grabGesture(steps->viewport(), QScroller::TouchGesture);
    }
}

bool KettleLook::FillsItsScreen() const {
    return (view_.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) != 0;
}

void KettleLook::Toggle() {
    if (FillsItsScreen()) {
        view_.showNormal();
    } else {
        view_.showFullScreen();
    }
}

void KettleLook::Show(QSize windowFrame) {
    const QScreen* screen = view_.screen();
    if (screen != nullptr && IsSmallScreen(*screen, windowFrame)) {
        view_.setGeometry(screen->geometry()); // where no window manager fills it
        view_.showFullScreen();
    } else {
        view_.show();
    }
}

// A state change comes before the size it brings: both are followed.
bool KettleLook::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view_ &&
        (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)) {
        if (FillsItsScreen() != filled_) {
            filled_ = FillsItsScreen();
            emit fillingChanged(filled_);
            refit_();
        } else if (filled_ && event->type() == QEvent::Resize) {
            Apply();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool KettleLook::Apply() {
    if (!FillsItsScreen()) {
        Restore();
        return false;
    }
    view_.setMaximumHeight(QWIDGETSIZE_MAX);
    // Sized by the screen it fills, which its window may reach only later, or never where no
    // window manager acts on the state.
    const QScreen& screen = *view_.screen();
    const QSize area =
        (view_.isFullScreen() ? screen.geometry() : screen.availableGeometry()).size();
    const KettleSizes sizes = KettleSizesFor(area, view_.font());
    for (QWidget* control : view_.findChildren<QWidget*>()) {
        if (!IsControl(control)) {
            continue;
        }
        if (!made_.contains(control)) {
            const auto* label = qobject_cast<const QLabel*>(control);
            made_.insert(control, {control->font(), control->minimumSize(), control->maximumSize(),
                                   label != nullptr && label->wordWrap()});
            connect(control, &QObject::destroyed, this, [this, control] { made_.remove(control); });
        }
        const Made& made = made_[control];
        const int pixels = control == headline_ ? sizes.headlinePixels : sizes.textPixels;
        QFont font = control->font();
        font.setPixelSize(pixels);
        control->setFont(font);
        // A width kept for a text (the advice's column, an entry's number) grows with it.
        const qreal ratio = pixels / qreal(QFontInfo(made.font).pixelSize());
        const int target = IsTarget(control) ? sizes.target : 0;
        int width = std::max(Scaled(made.minimum.width(), ratio), target);
        // A word on a button keeps a margin a finger can see round it.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            width = std::max(width,
                             button->fontMetrics().horizontalAdvance(button->text()) + target / 2);
        }
        control->setMinimumSize(width, std::max(made.minimum.height(), target));
        control->setMaximumWidth(
            std::max(Scaled(made.maximum.width(), ratio), control->minimumWidth()));
    }
    // Columns apart by a finger's breadth, so that a title does not run into the next.
    for (QGridLayout* columns : view_.findChildren<QGridLayout*>()) {
        const int made = madeSpacing_.value(columns, columns->horizontalSpacing());
        madeSpacing_.insert(columns, made);
        columns->setHorizontalSpacing(std::max(made, sizes.target / 4));
    }
    // Large as it is, the headline wraps rather than take the view past the screen's edge.
    if (auto* headline = qobject_cast<QLabel*>(headline_.data())) {
        headline->setWordWrap(true);
    }
    FitWidth(area.width());
    return true;
}

// What scrolls only up and down is as wide as what it holds, and a column of words that wrap
// (the advice) gives up what the view is then wider than its screen: wider, the window would
// leave the screen's state for a size of its own.
void KettleLook::FitWidth(int width) {
    const auto holdWhatScrolls = [this] {
        for (QScrollArea* scroll : view_.findChildren<QScrollArea*>()) {
            if (QLayout* held = scroll->widget()->layout()) {
                held->activate(); // measured anew, its columns' sizes cached till then
            }
            scroll->setMinimumWidth(scroll->widget()->minimumSizeHint().width() +
                                    scroll->verticalScrollBar()->sizeHint().width() +
                                    2 * scroll->frameWidth());
        }
    };
    holdWhatScrolls();
    const int excess = view_.minimumSizeHint().width() - width;
    if (excess <= 0) {
        return;
    }
    for (QLabel* words : view_.findChildren<QLabel*>()) {
        if (words->wordWrap() && words->minimumWidth() == words->maximumWidth() &&
            words->minimumWidth() > 2 * excess) {
            words->setFixedWidth(words->minimumWidth() - excess);
        }
    }
    holdWhatScrolls();
}

void KettleLook::Restore() {
    for (auto made = made_.cbegin(); made != made_.cend(); ++made) {
        QWidget* control = made.key();
        QFont font = made->font;
        font.setWeight(control->font().weight()); // the rest marked next may have moved
        control->setFont(font);
        control->setMinimumSize(made->minimum);
        control->setMaximumSize(made->maximum);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setWordWrap(made->wraps);
        }
        disconnect(control, &QObject::destroyed, this, nullptr);
    }
    made_.clear();
    for (auto made = madeSpacing_.cbegin(); made != madeSpacing_.cend(); ++made) {
        made.key()->setHorizontalSpacing(made.value());
    }
    madeSpacing_.clear();
}

} // namespace quellmaro

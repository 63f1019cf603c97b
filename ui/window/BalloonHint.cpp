#include "ui/window/BalloonHint.h"

#include "ui/app/Dialogs.h"
#include "ui/app/ScreenReaderNotice.h"
#include "ui/app/WindowTitle.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <qguiapplication_platform.h>

#if QUELLMARO_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace quellmaro {

namespace {

constexpr int kStemHeight = 12;
constexpr int kStemHalfWidth = 8;
constexpr int kStemOffset = 10; // the stem stands this far left of the balloon's middle
constexpr int kPadding = 8;
constexpr int kCornerRadius = 6;
constexpr int kMaxTextWidth = 300;

QPainterPath Outline(QSize size, bool stemOnTop, int tipX) {
    const int bodyTop = stemOnTop ? kStemHeight : 0;
    const QRectF body(0.5, bodyTop + 0.5, size.width() - 1.0, size.height() - kStemHeight - 1.0);
    QPainterPath path;
    path.addRoundedRect(body, kCornerRadius, kCornerRadius);
    QPainterPath stem;
    if (stemOnTop) {
        stem.moveTo(tipX, 0.5);
        stem.lineTo(tipX - kStemHalfWidth, body.top() + 1);
        stem.lineTo(tipX + kStemHalfWidth, body.top() + 1);
    } else {
        stem.moveTo(tipX, size.height() - 0.5);
        stem.lineTo(tipX - kStemHalfWidth, body.bottom() - 1);
        stem.lineTo(tipX + kStemHalfWidth, body.bottom() - 1);
    }
    stem.closeSubpath();
    return path.united(stem);
}

} // namespace

BalloonPlacement PlaceBalloon(QPoint target, QSize size, const QRect& screen) {
    const bool below = target.y() - screen.top() <= screen.height() / 2;
    int left = target.x() - size.width() / 2 + kStemOffset;
    int top = below ? target.y() : target.y() - size.height();
    // Inside the screen, the right and bottom edges first so that the left and top win on
    // a screen smaller than the balloon.
    left = std::max(std::min(left, screen.right() + 1 - size.width()), screen.left());
    top = std::max(std::min(top, screen.bottom() + 1 - size.height()), screen.top());
    // The stem keeps to the straight part of the edge it stands on.
    const int stemMargin = kCornerRadius + kStemHalfWidth;
    const int stemX =
        std::clamp(target.x() - left, stemMargin, std::max(stemMargin, size.width() - stemMargin));
    return {QRect(QPoint(left, top), size), below, stemX};
}

namespace {

#if QUELLMARO_HAVE_XCB
// The connection to the X server, when the program runs on one.
xcb_connection_t* X11Connection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}
#endif

// Whether the platform's windows take an opacity of their own. Elsewhere (Wayland, the
// offscreen platform) asking for one only logs that it cannot be done.
bool WindowsTakeOpacity() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows") ||
           platform == QLatin1String("cocoa");
}

// Whether the desktop composites its windows, so that the balloon's edges can be soft and
// see-through instead of cut by a mask.
bool DesktopComposites() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wayland") || platform == QLatin1String("windows") ||
        platform == QLatin1String("cocoa")) {
        return true;
    }
#if QUELLMARO_HAVE_XCB
    // On X11 a compositing manager owns the _NET_WM_CM_S<screen> selection.
    xcb_connection_t* connection = X11Connection();
    if (platform == QLatin1String("xcb") && connection != nullptr) {
        const QByteArray name = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, name.size(), name.constData()), nullptr);
        if (atom == nullptr) {
            return false;
        }
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        const bool composited =
            atom->atom != XCB_ATOM_NONE && owner != nullptr && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
        std::free(atom);
        return composited;
    }
#endif
    return false;
}

} // namespace

BalloonHint::BalloonHint(QWidget* owner, BalloonTimings timings)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      timings_(timings), windowOpacity_(WindowsTakeOpacity()),
      // A balloon that fades by painting itself needs a see-through background to fade on.
      translucent_(!windowOpacity_ || DesktopComposites()) {
    setObjectName(QStringLiteral("BalloonHint1"));
    // Coarse timers would end the show up to a twentieth early.
    timer_.setTimerType(Qt::PreciseTimer);
    setWindowTitle(DrawnTitle({}));
    MakeNotification(*this); // named by its text, said as it shows wherever the focus is
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground, translucent_);
    setFocusPolicy(Qt::NoFocus);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &BalloonHint::Advance);
    if (owner != nullptr) {
        owner->window()->installEventFilter(this);
    }
}

bool BalloonHint::OwnerShown() const {
    const QWidget* owner = parentWidget();
    return owner == nullptr || (owner->window()->isVisible() && !owner->window()->isMinimized());
}

void BalloonHint::Withdraw() {
    timer_.stop();
    if (phase_ == BalloonPhase::Hidden) {
        return;
    }
    hide();
    phase_ = BalloonPhase::Hidden;
    emit stepped(phase_, step_, -1);
}

bool BalloonHint::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Hide || type == QEvent::WindowStateChange) && !OwnerShown()) {
        Withdraw();
    }
    return QWidget::eventFilter(watched, event);
}

void BalloonHint::SetDescription(const QString& text) {
    description_ = text;
    setAccessibleName(DisplayText());
    update();
}

void BalloonHint::ShowBalloonAt(QPoint globalPoint) {
    target_ = globalPoint;
    if (phase_ == BalloonPhase::Hidden || phase_ == BalloonPhase::Waiting) {
        Enter(BalloonPhase::Waiting, timings_.delay);
        return;
    }
    PlaceAtTarget();
    SetOpacity(1.0);
    AnnounceNotification(*this);
    Enter(BalloonPhase::Visible, timings_.visible);
}

void BalloonHint::Advance() {
    switch (phase_) {
    case BalloonPhase::Hidden:
        return;
    case BalloonPhase::Waiting:
        if (!OwnerShown()) {
            Withdraw(); // over a window no longer there it would point at nothing
            return;
        }
        PlaceAtTarget();
        step_ = 0;
        SetOpacity(0.0);
        show();
        // A blind user cannot see why a key was refused: said each time it appears or is
        // replaced.
        AnnounceNotification(*this);
        Enter(BalloonPhase::FadingIn, 0);
        return;
    case BalloonPhase::FadingIn:
        SetOpacity(qreal(++step_) / timings_.fadeInSteps);
        if (step_ < timings_.fadeInSteps) {
            Enter(BalloonPhase::FadingIn, timings_.fadeStep);
        } else {
            Enter(BalloonPhase::Visible, timings_.visible);
        }
        return;
    case BalloonPhase::Visible:
        step_ = 0;
        Enter(BalloonPhase::FadingOut, timings_.fadeStep);
        return;
    case BalloonPhase::FadingOut:
        SetOpacity(1.0 - qreal(++step_) / timings_.fadeOutSteps);
        if (step_ < timings_.fadeOutSteps) {
            Enter(BalloonPhase::FadingOut, timings_.fadeStep);
        } else {
            Withdraw();
        }
        return;
    }
}

// Each fade step reaches the window system at its tick, not when some later event happens
// to flush the connection.
void BalloonHint::SetOpacity(qreal opacity) {
    opacity_ = opacity;
    if (!windowOpacity_) {
        repaint(); // painted at the step's opacity, now
        return;
    }
    setWindowOpacity(opacity);
#if QUELLMARO_HAVE_XCB
    if (xcb_connection_t* connection = X11Connection()) {
        xcb_flush(connection);
    }
#endif
}

void BalloonHint::Enter(BalloonPhase phase, int wait) {
    phase_ = phase;
    timer_.start(wait);
    emit stepped(phase_, step_, wait);
}

void BalloonHint::PlaceAtTarget() {
    const QScreen* screen = QGuiApplication::screenAt(target_);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect screenArea = screen != nullptr ? screen->geometry() : QRect();
    const BalloonPlacement placement = PlaceBalloon(target_, BalloonSize(), screenArea);
    stemOnTop_ = placement.stemOnTop;
    stemX_ = placement.stemX;
    setGeometry(placement.geometry);
    if (!translucent_) {
        CutToOutline();
    }
    update();
}

// Where the desktop cannot show see-through edges, a mask cuts the balloon to its outline,
// every pixel the border is drawn on included, so that it shows all round.
void BalloonHint::CutToOutline() {
    QBitmap shape(size());
    shape.fill(Qt::color0);
    QPainter painter(&shape);
    painter.setPen(QPen(Qt::color1, 1));
    painter.setBrush(Qt::color1);
    painter.drawPath(Outline(size(), stemOnTop_, stemX_));
    painter.end();
    setMask(shape);
}

QString BalloonHint::DisplayText() const {
    // The line feed and carriage return pair of the messages is one line break.
    QString text = description_;
    return text.replace(QLatin1String("\n\r"), QLatin1String("\n")).remove(QLatin1Char('\r'));
}

QSize BalloonHint::BalloonSize() const {
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, kMaxTextWidth, 1000),
                                                  Qt::TextWordWrap, DisplayText());
    return {text.width() + 2 * kPadding, text.height() + 2 * kPadding + kStemHeight};
}

void BalloonHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!windowOpacity_) {
        painter.setOpacity(opacity_);
    }
    const QPainterPath outline = Outline(size(), stemOnTop_, stemX_);
    QLinearGradient fill(0, 0, 0, height());
    // From the hint colour at the top to a third lighter at the bottom.
    const QColor top = palette().color(QPalette::ToolTipBase);
    fill.setColorAt(0, top);
    fill.setColorAt(1, top.lighter(133));
    painter.fillPath(outline, fill);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPath(outline);

    const int textTop = (stemOnTop_ ? kStemHeight : 0) + kPadding;
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(
        QRect(kPadding, textTop, width() - 2 * kPadding, height() - kStemHeight - 2 * kPadding),
        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, DisplayText());
}

} // namespace quellmaro

#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace quellmaro {

// How a balloon comes and goes, in milliseconds.
struct BalloonTimings {
    int delay = 500;   // from the request to the first fade-in step
    int fadeStep = 20; // between two steps of a fade
    int fadeInSteps = 10;
    int visible = 2000; // at full strength
    int fadeOutSteps = 11;
};

enum class BalloonPhase { Hidden, Waiting, FadingIn, Visible, FadingOut };

struct BalloonPlacement {
    QRect geometry;
    bool stemOnTop; // hanging below the point; otherwise standing above it
    int stemX;      // where the stem's tip meets the point, from the balloon's left edge
};

// Where a balloon of `size` goes to point at `target` on `screen`: below the point, or above
// it when the point lies in the lower half of the screen, its stem 10 pixels left of its
// middle; moved inside the screen where it would cross an edge, its stem still on the point.
BalloonPlacement PlaceBalloon(QPoint target, QSize size, const QRect& screen);

// A rounded box with a stem pointing at a screen point, faded in and out by itself. It
// never takes the focus, and typing, focus changes and the mouse leave it alone.
class BalloonHint : public QWidget {
    Q_OBJECT

public:
    explicit BalloonHint(QWidget* owner, BalloonTimings timings = {});

    void SetDescription(const QString& text);
    QString Description() const { return description_; }

    // Asks for the balloon at a screen point. One already up or fading is replaced at
    // once, at full strength, and its time starts anew.
    void ShowBalloonAt(QPoint globalPoint);

    // Goes at once, whatever its phase: shown, fading or still to come.
    void Withdraw();

    BalloonPhase Phase() const { return phase_; }
    // How strongly the balloon shows at this step of its fade, 0 to 1.
    qreal Opacity() const { return opacity_; }
    bool StemOnTop() const { return stemOnTop_; }
    QPoint Target() const { return target_; }

signals:
    // Each step of the balloon's life as it is taken: the phase it enters, its step within
    // that phase, and how long until the next step (-1 once it is hidden).
    void stepped(BalloonPhase phase, int step, int nextStepMs);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The owner's window hidden or minimised takes the balloon with it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Advance();
    void SetOpacity(qreal opacity);
    void Enter(BalloonPhase phase, int wait);
    void PlaceAtTarget();
    bool OwnerShown() const;
    void CutToOutline();
    QSize BalloonSize() const;
    QString DisplayText() const;

    BalloonTimings timings_;
    QTimer timer_;
    BalloonPhase phase_ = BalloonPhase::Hidden;
    int step_ = 0;
    QString description_;
    QPoint target_;
    bool stemOnTop_ = true;
    int stemX_ = 0;
    qreal opacity_ = 1.0;
    bool windowOpacity_; // fades as a window where the platform can, by painting elsewhere
    bool translucent_;   // soft edges on a compositing desktop, a mask elsewhere
};

} // namespace quellmaro

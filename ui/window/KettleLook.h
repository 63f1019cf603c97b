#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

class QGridLayout;
class QScreen;
class QWidget;

namespace quellmaro {

// What the kettle view measures for a view of `area` pixels, the 7" screen's 800 x 480 being
// the unit: the ink of a capital of the headline (26 px there) and of all other text (13 px),
// and the shorter side of whatever a finger uses (46 px). The fonts are pixel sizes of `face`.
struct KettleSizes {
    int headlinePixels = 0;
    int textPixels = 0;
    int target = 0;
};
KettleSizes KettleSizesFor(QSize area, const QFont& face);

// The ink height of a capital in `font`, as it is drawn.
qreal CapitalInk(const QFont& font);

// A screen as short as the Pi's 7" one, or one the main window does not fit with its frame:
// there the brew day fills the screen.
bool IsSmallScreen(const QScreen& screen, QSize windowFrame);

// Keeps the brew-day view readable from a step away and worked by a finger while it fills
// its screen (full screen or maximised): its text and targets grow with its size, not its
// columns apart. Back in a window, every control is as it was made. `refit` sizes the view
// as a window.
class KettleLook : public QObject {
    Q_OBJECT

public:
    KettleLook(QWidget& view, QWidget* headline, std::function<void()> refit);

    bool FillsItsScreen() const;
    // Full screen and back, as the brewer asks.
    void Toggle();
    // Shows the view: full screen on a small screen (see IsSmallScreen), a window elsewhere.
    void Show(QSize windowFrame);
    // The sizes for the view as it is now: true while it fills its screen, when it is sized
    // by the screen and not by its contents.
    bool Apply();

signals:
    void fillingChanged(bool fills);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Made {
        QFont font;
        QSize minimum;
        QSize maximum;
        bool wraps = false;
    };

    void FitWidth(int width);
    void Restore();

    QWidget& view_;
    QPointer<QWidget> headline_;
    std::function<void()> refit_;
    QHash<QWidget*, Made> made_;           // as each control was made, while it is kettle-sized
    QHash<QGridLayout*, int> madeSpacing_; // and each grid's spacing between its columns
    bool filled_ = false;
};

} // namespace quellmaro

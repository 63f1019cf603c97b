#include "tests/wayland/WaylandTest.h"

#include "tests/ui/UiTestSupport.h"
#include "ui/window/BalloonHint.h"

#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <vector>

namespace quellmaro::test {

namespace {

// The compositor's whole output as it stands now, by weston-screenshooter.
QImage Screenshot() {
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10'000) || shooter.exitCode() != 0) {
        qWarning("weston-screenshooter failed: %s", shooter.readAllStandardError().constData());
        return {};
    }
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    return shots.isEmpty()
               ? QImage()
               : QImage(folder.filePath(shots.front())).convertToFormat(QImage::Format_RGB32);
}

// The box around every pixel that differs between two screenshots by more than `threshold`
// in some channel.
QRect Changed(const QImage& before, const QImage& after, int threshold = 24) {
    QRect box;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))}) > threshold) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// How far each pixel of `box` has come from `hidden` towards `shown` in `between`, for the
// pixels that change plainly: the median of those fractions.
double FadedFraction(const QImage& hidden, const QImage& between, const QImage& shown,
                     const QRect& box) {
    std::vector<double> fractions;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor h = hidden.pixelColor(x, y);
            const QColor m = between.pixelColor(x, y);
            const QColor s = shown.pixelColor(x, y);
            const int span = s.lightness() - h.lightness();
            if (std::abs(span) >= 40) {
                fractions.push_back(double(m.lightness() - h.lightness()) / span);
            }
        }
    }
    if (fractions.empty()) {
        return -1;
    }
    std::nth_element(fractions.begin(), fractions.begin() + fractions.size() / 2, fractions.end());
    return fractions[fractions.size() / 2];
}

} // namespace

void WaylandTest::init() {
    FailOnUncaughtErrors();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("does not support")));
}

// A refused key shows the balloon beside its field, and it fades in: a screenshot taken
// three steps into the fade shows it part of the way between nothing and full strength.
void WaylandTest::balloonFadesBesideTheField() {
    const QImage desktop = Screenshot();
    QVERIFY(!desktop.isNull());
    TForm2 window([] { return QStringLiteral(","); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300); // the compositor's next frame
    const QImage withWindow = Screenshot();
    const QRect frame = Changed(desktop, withWindow);
    QVERIFY2(frame.width() >= window.width() && frame.height() >= window.height(),
             qPrintable(
                 QStringLiteral("window drawn over %1x%2").arg(frame.width()).arg(frame.height())));

    BalloonHint* balloon = window.BalloonHint1;
    QImage fading;
    connect(balloon, &BalloonHint::stepped, &window, [&](BalloonPhase phase, int step, int) {
        // The event loop stands still while the screenshot is taken, and the fade with it.
        if (phase == BalloonPhase::FadingIn && step == 3) {
            fading = Screenshot();
        }
    });
    QVERIFY(!window.LabeledEdit1KeyPress(window.LabeledEdit1, U'x'));
    QTRY_COMPARE_WITH_TIMEOUT(balloon->Phase(), BalloonPhase::Visible, 5000);
    QVERIFY(!fading.isNull());
    QTest::qWait(300); // the compositor's next frame; the balloon stays 2000 ms
    const QImage full = Screenshot();
    full.save(QStringLiteral("wayland-balloon.png"));

    const QRect shownBalloon = Changed(withWindow, full);
    QVERIFY2(shownBalloon.width() > 100 && shownBalloon.height() > 20,
             qPrintable(QStringLiteral("balloon drawn over %1x%2")
                            .arg(shownBalloon.width())
                            .arg(shownBalloon.height())));
    // Where the window thinks the balloon is, relative to itself, is where it is on screen.
    const QMargins margins = window.windowHandle()->frameMargins();
    const QPoint clientOnScreen = frame.topLeft() + QPoint(margins.left(), margins.top());
    const QPoint expected = balloon->geometry().topLeft() - window.geometry().topLeft();
    const QPoint actual = shownBalloon.topLeft() - clientOnScreen;
    QVERIFY2((actual - expected).manhattanLength() <= 6,
             qPrintable(QStringLiteral("balloon at %1,%2 of the window, expected %3,%4")
                            .arg(actual.x())
                            .arg(actual.y())
                            .arg(expected.x())
                            .arg(expected.y())));

    const double fraction = FadedFraction(withWindow, fading, full, shownBalloon);
    QVERIFY2(
        fraction > 0.1 && fraction < 0.6,
        qPrintable(
            QStringLiteral("three steps into the fade-in the balloon showed at %1").arg(fraction)));
}

// A message box opens on its own; nothing here may assume where the compositor puts it.
void WaylandTest::messageBoxShows() {
    const auto box =
        MessageBoxFor({DialogKind::Error, QString(), QStringLiteral("Floating point overflow.")});
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    box->close();
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::WaylandTest)

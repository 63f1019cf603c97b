#pragma once

#include <QObject>

namespace quellmaro::test {

// The window as a Wayland compositor shows it, read back from Weston's screenshots.
class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void balloonFadesBesideTheField();
    void messageBoxShows();
};

} // namespace quellmaro::test

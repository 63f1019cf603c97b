#pragma once

#include <QApplication>

namespace quellmaro {

// The application object: empty title, the window's font as everyone's default (so
// that style-sheet polishing cannot fall back to another face), and an event delivery is the last
// stop for an error that leaves an event handler, where the error is shown in the error box and the
// program goes on.
class QuellmaroApplication : public QApplication {
    Q_OBJECT

public:
    QuellmaroApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace quellmaro

#pragma once

#include <QApplication>
#include <QLocale>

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

// Loads Qt's own translations (qtbase) for a locale's language from Qt's translations
// folder, in place of any loaded before, so that what Qt itself draws (the fields' context
// menu, standard buttons) speaks the user's language. False when there is none to load.
bool InstallToolkitTranslations(const QLocale& locale);

} // namespace quellmaro

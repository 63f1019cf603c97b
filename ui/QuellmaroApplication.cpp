#include "QuellmaroApplication.h"

#include "Dialogs.h"
#include "Fonts.h"

#include <exception>

namespace quellmaro {

QuellmaroApplication::QuellmaroApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationDisplayName(kApplicationTitle);
    RegisterTahoma();
    setFont(Tahoma(kWindowFontPixels));
}

bool QuellmaroApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    // Every handler reports its own errors; one that arrives here slipped past its handler,
    // which the warning makes visible to the tests.
    try {
        handled = QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        qWarning("Uncaught exception in an event handler: %s", error.what());
        Dialogs::ShowError(QString::fromUtf8(error.what()));
    }
    return handled;
}

} // namespace quellmaro

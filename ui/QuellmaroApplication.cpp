#include "QuellmaroApplication.h"

#include "Dialogs.h"
#include "ErrorReporting.h"
#include "Fonts.h"

namespace quellmaro {

QuellmaroApplication::QuellmaroApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationDisplayName(kApplicationTitle);
    RegisterTahoma();
    setFont(Tahoma(kWindowFontPixels));
}

bool QuellmaroApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace quellmaro

#include "ui/app/QuellmaroApplication.h"

#include "ui/app/Dialogs.h"
#include "ui/app/ErrorReporting.h"
#include "ui/app/Fonts.h"
#include "ui/app/WindowTitle.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace quellmaro {

bool InstallToolkitTranslations(const QLocale& locale) {
    static QTranslator toolkit;
    QCoreApplication::removeTranslator(&toolkit);
    const bool loaded = toolkit.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded) {
        QCoreApplication::installTranslator(&toolkit);
    }
    return loaded;
}

QuellmaroApplication::QuellmaroApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationDisplayName(kApplicationTitle);
    setDesktopFileName(QStringLiteral("org.quellmaro.Quellmaro")); // the menu entry and icon
    InstallToolkitTranslations(QLocale::system());
    RegisterTahoma();
    setFont(Tahoma(kWindowFontPixels));
}

bool QuellmaroApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    // Every handler reports its own errors; one that arrives here slipped past its handler,
    // which the warning makes visible to the tests.
    if (!RunReportingErrors([&] { handled = QApplication::notify(receiver, event); })) {
        qWarning("Uncaught exception in an event handler");
    }
    return handled;
}

} // namespace quellmaro

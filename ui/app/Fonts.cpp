#include "ui/app/Fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace quellmaro {

void RegisterTahoma() {
    // Only the regular face: Qt's FreeType engine falls back to another family for Wine's
    // tahomabd.ttf, while bold synthesised from the regular face looks right.
    const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(regular)) {
        QFontDatabase::addApplicationFont(regular);
    }
}

bool TahomaInstalled() {
    return QFontDatabase::families().contains(QStringLiteral("Tahoma"));
}

QFont Tahoma(int pixels, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace quellmaro

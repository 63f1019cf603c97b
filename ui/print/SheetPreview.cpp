#include "ui/print/SheetPreview.h"

#include "ui/app/BuildSettings.h"
#include "ui/app/BusyCursor.h"
#include "ui/app/Dialogs.h"
#include "ui/print/BrewSheet.h"
#include "ui/print/PagePreviewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace quellmaro {

namespace {

// The print module where the program is installed, else on Qt's library paths (the
// program's own folder among them, where the build puts it). Once loaded it stays.
PagePreviewer* LoadPreviewer(QString& error) {
    static PagePreviewer* loaded = nullptr;
    if (loaded != nullptr) {
        return loaded;
    }
    const BusyCursor busy; // Qt's print support loads with the module
    const QString name = QString::fromUtf8(kPrintModuleName);
    const QDir installed(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         QString::fromUtf8(kPrintModuleDirectory));
    for (const QString& file : {installed.filePath(name), name}) {
        QPluginLoader loader(file);
        loaded = qobject_cast<PagePreviewer*>(loader.instance());
        if (loaded != nullptr) {
            return loaded;
        }
        error = loader.errorString();
    }
    return nullptr;
}

} // namespace

void PreviewBrewSheet(const BrewCard& card, const std::vector<MashState>& profile,
                      QWidget* parent) {
    QString error;
    PagePreviewer* previewer = LoadPreviewer(error);
    if (previewer == nullptr) {
        Dialogs::ShowError(
            QStringLiteral("Печать недоступна: модуль печати не загружен (%1)").arg(error));
        return;
    }
    previewer->Preview(
        BrewSheetPageLayout(), QStringLiteral("Quellmaro"),
        [&](QPagedPaintDevice& device) {
            const BusyCursor busy; // a long schedule takes a moment, on each paper chosen
            PrintBrewSheet(card, profile, device);
        },
        parent);
}

} // namespace quellmaro

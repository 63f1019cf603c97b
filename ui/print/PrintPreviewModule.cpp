// The print module: the one part of the program that links Qt's print support.

#include "ui/print/PagePreviewer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace quellmaro {

namespace {

// Qt opens a dialog at two thirds of its screen, where on a small one the toolbar hides its
// last actions, the print button among them, behind its "»". There the preview takes the
// whole screen, and its buttons shrink till the toolbar shows them all.
void FitToScreen(QPrintPreviewDialog& preview) {
    const QScreen* screen = preview.screen();
    auto* toolbar = preview.findChild<QToolBar*>();
    if (screen == nullptr || toolbar == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    if (toolbar->sizeHint().width() <= available.width() * 2 / 3) {
        return;
    }
    preview.setWindowState(Qt::WindowMaximized);
    preview.setGeometry(available); // where no window manager maximises it
    constexpr int kSmallestIcon = 12;
    QSize icon = toolbar->iconSize();
    while (toolbar->sizeHint().width() > available.width() && icon.width() > kSmallestIcon) {
        icon -= QSize(2, 2);
        toolbar->setIconSize(icon);
    }
}

} // namespace

class PrintPreviewModule : public QObject, public PagePreviewer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUELLMARO_PAGE_PREVIEWER_IID)
    Q_INTERFACES(quellmaro::PagePreviewer)

public:
    void Preview(const QPageLayout& layout, const QString& documentName, const DrawPages& draw,
                 QWidget* parent) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(layout);
        printer.setDocName(documentName);
        QPrintPreviewDialog preview(&printer, parent);
        connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                [&draw](QPrinter* target) { draw(*target); });
        FitToScreen(preview);
        preview.exec();
    }
};

} // namespace quellmaro

#include "PrintPreviewModule.moc"

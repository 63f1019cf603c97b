// The print module: the one part of the program that links Qt's print support.

#include "ui/print/PagePreviewer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace quellmaro {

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
        preview.exec();
    }
};

} // namespace quellmaro

#include "PrintPreviewModule.moc"

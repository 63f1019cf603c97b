#pragma once

#include <QObject>
#include <QPageLayout>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace quellmaro {

// What the print module gives the program: Qt's print preview, with its print dialog, of
// pages the program draws. Everything that needs Qt's print support is in the module,
// loaded on the first print, so that start-up never loads that library.
class PagePreviewer {
public:
    using DrawPages = std::function<void(QPagedPaintDevice&)>;

    virtual ~PagePreviewer() = default;
    // Opens the preview on a printer set to `layout` and waits until it is closed; `draw`
    // draws the pages on whatever printer the preview or the print dialog hands it.
    virtual void Preview(const QPageLayout& layout, const QString& documentName,
                         const DrawPages& draw, QWidget* parent) = 0;
};

} // namespace quellmaro

#define QUELLMARO_PAGE_PREVIEWER_IID "org.quellmaro.Quellmaro.PagePreviewer/1"
Q_DECLARE_INTERFACE(quellmaro::PagePreviewer, QUELLMARO_PAGE_PREVIEWER_IID)

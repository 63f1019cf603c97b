#include "ui/print/SheetPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace quellmaro {

namespace {

constexpr qreal kFootPoints = 18;
constexpr int kPageNumberPoints = 8;
constexpr qreal kPointsPerInch = 72;

void PrintPage(const QTextDocument& document, int page, int pages, QPainter& painter) {
    // The preview records each page and draws it later with a painter of the screen's
    // colours; a pen equal to the one in force is not recorded, so black is set anew on each
    // page, from no pen, never left to the painter that draws the record.
    painter.setPen(Qt::NoPen);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    const QSizeF size = document.pageSize();
    const QRectF body(0, (page - 1) * size.height(), size.width(), size.height());
    painter.save();
    painter.translate(0, -body.top());
    painter.setClipRect(body);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = body;
    // The palette's text colour is the screen's: white under a dark style.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();

    // One page needs no number; loose pages at the kettle do, with the count so that a
    // missing one shows.
    if (pages > 1) {
        QFont font = document.defaultFont();
        font.setPixelSize(kPageNumberPoints);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, size.height(), size.width(), kFootPoints),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Стр. %1 из %2").arg(page).arg(pages));
    }
}

} // namespace

namespace {

QSizeF Printable(const QPagedPaintDevice& device) {
    return device.pageLayout().paintRect(QPageLayout::Point).size();
}

} // namespace

void FitToPages(QTextDocument& document, const QPagedPaintDevice& device, qreal scale) {
    const QSizeF printable = Printable(device) / scale;
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(printable.width(), printable.height() - kFootPoints));
}

void KeepOnOnePage(const QTextBlock& first, const QTextBlock& last) {
    const QTextDocument& document = *first.document();
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const qreal top = layout.blockBoundingRect(first).top();
    const qreal bottom = layout.blockBoundingRect(last).bottom();
    const qreal height = document.pageSize().height();
    // The pages, from 0, of the first point and of the last.
    const bool split = std::floor(top / height) != std::ceil(bottom / height) - 1;
    if (split && bottom - top <= height) {
        StartPage(first);
    }
}

void StartPage(const QTextBlock& block) {
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).mergeBlockFormat(format);
}

void PrintPages(const QTextDocument& document, QPagedPaintDevice& device) {
    QPainter painter(&device);
    if (!painter.isActive()) {
        return;
    }
    // The document's unit is the point, times its scale.
    const qreal scale = Printable(device).width() / document.pageSize().width();
    painter.scale(scale * device.logicalDpiX() / kPointsPerInch,
                  scale * device.logicalDpiY() / kPointsPerInch);
    const QPageRanges range = device.pageRanges();
    const int pages = document.pageCount();
    bool first = true;
    for (int page = 1; page <= pages; ++page) {
        if (!range.isEmpty() && !range.contains(page)) {
            continue;
        }
        if (!first) {
            device.newPage();
        }
        first = false;
        PrintPage(document, page, pages, painter);
    }
}

} // namespace quellmaro

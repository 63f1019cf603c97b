#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace quellmaro::test {

// What a poppler tool (pdftotext, pdfinfo, pdftoppm) writes for the arguments; empty, with
// a warning, when it fails.
QString Poppler(const QString& tool, const QStringList& arguments);

// A PDF printer writing to `path`, set up as the print preview sets up its own.
std::unique_ptr<QPrinter> PdfPrinter(const QString& path);

// The PDF's text as laid out on the page, one line per line, spaces collapsed: of one page
// when `page` is given, else of them all.
QStringList TextLines(const QString& pdf, int page = 0);

// A word of a PDF where it stands, in points from its page's top left corner.
struct PdfWord {
    QString text;
    int page = 0; // from 1
    QRectF box;
};

// The PDF's words, page after page.
QList<PdfWord> Words(const QString& pdf);

} // namespace quellmaro::test

/*
 * Sets up a printer that writes a PDF and reads PDFs back as text by running poppler's tools. Both
 * readers go through one process helper and parse what pdftotext prints: plain layout text becomes
 * lines, the bounding-box output becomes words with positions. A failed tool gives an empty
 * string, so both readers then return empty lists.
 */
#include "tests/ui/PdfText.h"

#include "ui/print/BrewSheet.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <utility>

namespace quellmaro::test {

QString Poppler(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // The wait also returns false when the tool could not start, so a missing program ends here
    // too, as does one running past 60 seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageLayout(BrewSheetPageLayout());
    return printer;
}

QStringList TextLines(const QString& pdf, int page) {
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"),
                          QStringLiteral("UTF-8")};
    // Page 2 becomes "-f 2 -l 2"; 0 passes no range, which means the whole document.
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    QStringList lines;
    const QString text =
        Poppler(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // simplified() also strips the form feed pdftotext puts at page ends, so it never counts
        // as a line.
        if (const QString simplified = line.simplified(); !simplified.isEmpty()) {
            lines << simplified;
        }
    }
    return lines;
}

QList<PdfWord> Words(const QString& pdf) {
    const QString boxes =
        Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // The page alternative captures nothing; matches come in document order, so a word belongs to
    // the last page tag seen.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    for (auto match = tag.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF bottomRight(found.captured(3).toDouble(), found.captured(4).toDouble());
        QString text = found.captured(5);
        // The ampersand goes last: "&amp;lt;" must become the literal "&lt;", not be decoded twice
        // into "<".
        for (const auto& [entity, character] :
             {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
            text.replace(QLatin1String(entity), QLatin1String(character));
        }
        words.append({text, page, QRectF(topLeft, bottomRight)});
    }
    return words;
}

} // namespace quellmaro::test

#include "tests/ui/PdfText.h"

#include "ui/print/BrewSheet.h"

#include <QPrinter>
#include <QProcess>

namespace quellmaro::test {

QString Poppler(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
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
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    QStringList lines;
    const QString text =
        Poppler(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (const QString simplified = line.simplified(); !simplified.isEmpty()) {
            lines << simplified;
        }
    }
    return lines;
}

} // namespace quellmaro::test

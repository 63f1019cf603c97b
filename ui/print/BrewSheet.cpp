#include "ui/print/BrewSheet.h"

#include "calc/CardWords.h"
#include "ui/print/RestRows.h"
#include "ui/print/SheetObjects.h"
#include "ui/print/SheetPages.h"
#include "ui/schedule/BrewCard.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <memory>

namespace quellmaro {

namespace {

constexpr int kTitlePoints = 20;
constexpr int kHeadingPoints = 12;
constexpr int kBodyPoints = 10;
constexpr qreal kTableTopMargin = RestRows::kTopMargin; // the inputs' as the rests'
constexpr qreal kMarginMillimetres = 15;

// The territories that print on Letter, by the Unicode consortium's locale data.
constexpr QLocale::Territory kLetterTerritories[] = {
    QLocale::Belize,       QLocale::Canada,     QLocale::Chile,       QLocale::Colombia,
    QLocale::CostaRica,    QLocale::ElSalvador, QLocale::Guatemala,   QLocale::Mexico,
    QLocale::Nicaragua,    QLocale::Panama,     QLocale::Philippines, QLocale::PuertoRico,
    QLocale::UnitedStates, QLocale::Venezuela,
};

// Writes the sheet into a document whose unit is the point: its page is the paper's
// printable area in points, and QTextDocument::print scales that onto the device.
class SheetWriter {
public:
    explicit SheetWriter(QTextDocument& document) : document_(document), cursor_(&document) {}

    // The title, and at the right of its line the day the sheet was printed.
    void Title(const QString& text, const QString& date) {
        // The document's first block is there already.
        QTextBlockFormat format = Spaced(0, 2);
        // A tab stop right at the edge would push the date onto a line of its own.
        format.setTabPositions(
            {QTextOption::Tab(document_.textWidth() - 1, QTextOption::RightTab)});
        cursor_.setBlockFormat(format);
        cursor_.insertText(text, Chars(kTitlePoints, true));
        cursor_.insertText(QLatin1Char('\t') + date, Chars(kBodyPoints));
    }
    QTextBlock Heading(const QString& text) { return Paragraph(text, kHeadingPoints, true, 10); }
    void Note(const QString& text) { Paragraph(text, kBodyPoints, true, 4); }

    // The inputs two to a row: caption and value, caption and value.
    void Inputs(const QList<BrewCard::Input>& inputs) {
        constexpr int kPerRow = 2;
        const int rows = static_cast<int>((inputs.size() + kPerRow - 1) / kPerRow);
        QTextTableFormat format = TableFormat();
        format.setColumnWidthConstraints({Percent(30), Percent(20), Percent(30), Percent(20)});
        QTextTable* table = cursor_.insertTable(std::max(rows, 1), 2 * kPerRow, format);
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            const int row = static_cast<int>(i / kPerRow);
            const int column = static_cast<int>(i % kPerRow) * 2;
            const BrewCard::Input& input = inputs[i];
            const QString value =
                input.unit.isEmpty() ? input.value : input.value + QLatin1Char(' ') + input.unit;
            Write(table->cellAt(row, column), input.caption, Qt::AlignLeft);
            Write(table->cellAt(row, column + 1), value, Qt::AlignLeft, true);
        }
        LeaveTable();
    }

    // The rests' table, its first rest alone on its first page till the layout tells where
    // that page starts.
    RestRows& RestsTable(const QList<BrewCard::Rest>& rests, bool calculated) {
        auto* rows = new RestRows(rests, calculated, document_, &document_);
        document_.documentLayout()->registerHandler(RestRows::kObjectType, rows);
        cursor_.insertBlock(Spaced(kTableTopMargin, 0));
        cursor_.insertText(QString(QChar::ObjectReplacementCharacter), rows->Format(0));
        return *rows;
    }

    // The rests' table on `pages`, the first of them written already at `first`.
    void RestsOnPages(const RestRows& rows, const QTextBlock& first,
                      const QList<RestRows::Page>& pages) {
        QTextBlockFormat newPage;
        newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        newPage.setTopMargin(RestRows::kPageTopMargin);
        if (pages.value(0).newPage) {
            QTextCursor(first).setBlockFormat(newPage);
        }
        document_.markContentsDirty(first.position(), first.length()); // it holds more now
        for (qsizetype page = 1; page < pages.size(); ++page) {
            cursor_.insertBlock(newPage);
            cursor_.insertText(QString(QChar::ObjectReplacementCharacter), rows.Format(page));
        }
    }

    void Chart(const std::vector<MashState>& profile, const QStringList& restLabels) {
        document_.documentLayout()->registerHandler(
            ProfileChart::kObjectType, new ProfileChart(profile, restLabels, &document_));
        cursor_.insertBlock(Spaced(8, 0));
        QTextCharFormat object;
        object.setObjectType(ProfileChart::kObjectType);
        cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
    }

private:
    static QTextLength Percent(qreal share) {
        return QTextLength(QTextLength::PercentageLength, share);
    }

    static QTextBlockFormat Spaced(qreal before, qreal after) {
        QTextBlockFormat format;
        format.setTopMargin(before);
        format.setBottomMargin(after);
        return format;
    }

    // Pixel sizes, which the layout takes as they are: a pixel of the sheet is a point.
    static QTextCharFormat Chars(int points, bool bold = false) {
        QTextCharFormat format;
        format.setProperty(QTextFormat::FontPixelSize, points);
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        return format;
    }

    QTextBlock Paragraph(const QString& text, int points, bool bold, qreal spaceBefore) {
        cursor_.insertBlock(Spaced(spaceBefore, 2));
        cursor_.insertText(text, Chars(points, bold));
        return cursor_.block();
    }

    // Without rules, a little space above it.
    static QTextTableFormat TableFormat() {
        QTextTableFormat format;
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setBorderCollapse(true);
        format.setBorder(0);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        format.setCellSpacing(0);
        format.setCellPadding(3);
        format.setTopMargin(kTableTopMargin);
        return format;
    }

    void Write(const QTextTableCell& cell, const QString& text, Qt::Alignment alignment,
               bool bold = false) {
        QTextCursor cursor = cell.firstCursorPosition();
        QTextBlockFormat format = cursor.blockFormat();
        format.setAlignment(alignment);
        cursor.setBlockFormat(format);
        cursor.insertText(text, Chars(kBodyPoints, bold));
    }

    void LeaveTable() { cursor_.movePosition(QTextCursor::End); }

    QTextDocument& document_;
    QTextCursor cursor_;
};

} // namespace

QPageLayout BrewSheetPageLayout(const QLocale& locale) {
    const bool letter =
        locale.measurementSystem() == QLocale::ImperialUSSystem ||
        std::ranges::find(kLetterTerritories, locale.territory()) != std::end(kLetterTerritories);
    return {
        QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter};
}

namespace {

// The top of the first line of `block` where the layout puts it.
qreal LineTop(const QTextBlock& block) {
    block.document()->documentLayout()->blockBoundingRect(block); // laid out that far
    return block.layout()->position().y() + block.layout()->lineAt(0).y();
}

// The page, from 0, that a line at `top` stands on: where the layout put it, on its grid of
// 1/64 point, a line that starts a page may stand a little above the page's exact top.
int PageOf(qreal top, qreal pageHeight) {
    constexpr qreal kGrid = 1.0 / 64;
    return static_cast<int>(std::floor((top + kGrid) / pageHeight));
}

// The sheet as written: the chart's heading where it has a chart, and how wide its widest
// part is laid out.
struct WrittenSheet {
    QTextBlock chartHeading;
    qreal width = 0;
};

// Writes the sheet. The document is laid out as far as the first rest, which tells where the
// rests' pages fall (and whether their heading must go over to the next page with them), and
// once more when the sheet is whole.
WrittenSheet WriteSheet(QTextDocument& document, const BrewCard& card,
                        const std::vector<MashState>& profile, QDate printed) {
    QTextCursor edit(&document);
    edit.beginEditBlock();
    SheetWriter sheet(document);
    const bool calculated = card.Calculated();
    sheet.Title(QStringLiteral("Quellmaro"), QLocale().toString(printed, QLocale::ShortFormat));
    if (calculated) {
        sheet.Note(card.modeCaption + QStringLiteral(": ") + card.mode);
        if (const QString model = card.ModelLine(); !model.isEmpty()) {
            sheet.Note(model); // a brewer checking the numbers by hand must know which
        }
        sheet.Heading(QString::fromUtf8(kInputsCaption));
        sheet.Inputs(card.inputs + card.TunInputs());
    } else {
        sheet.Note(QStringLiteral("Объемы не рассчитаны для этих данных: нажмите «Рассчет»."));
    }
    const QTextBlock restsHeading = sheet.Heading(QString::fromUtf8(kRestsCaption));
    RestRows& rests = sheet.RestsTable(card.rests, calculated);
    edit.endEditBlock();

    const QTextBlock table = document.lastBlock();
    const qreal pageHeight = document.pageSize().height();
    // The layout puts the table on the next page itself where its first rest cannot fit; or
    // the table will start the next page.
    const bool apart =
        PageOf(LineTop(restsHeading), pageHeight) != PageOf(LineTop(table), pageHeight);
    if (apart || !rests.FirstRestFits(LineTop(table), pageHeight)) {
        // Not a heading alone at the foot of a page: it goes over with its rests. Outside an
        // edit block, so that the layout follows it there at once.
        StartPage(restsHeading);
    }
    edit.beginEditBlock();
    sheet.RestsOnPages(rests, table, rests.Paginate(LineTop(table), pageHeight));
    WrittenSheet written;
    if (calculated) {
        sheet.Heading(
            QString::fromStdString(FillLine(FinalVolumeLine(), {card.finalVolume.toStdString()})));
        // The plan in force, no less plain than the one it replaces.
        if (const QString replanned = card.NewFinalVolumeLine(); !replanned.isEmpty()) {
            sheet.Heading(replanned);
        }
        // What to put on the stove before the mash starts.
        if (const QString water = card.WaterToHeatLine(); !water.isEmpty()) {
            sheet.Note(water);
        }
        // A profile from some other schedule than the card's is left out.
        if (profile.size() == static_cast<std::size_t>(card.rests.size()) + 1) {
            QStringList labels;
            for (const BrewCard::Rest& rest : card.rests) {
                labels << rest.temperature;
            }
            written.chartHeading = sheet.Heading(QStringLiteral("Температура и объем затора"));
            sheet.Chart(profile, labels);
        }
    }
    edit.endEditBlock();
    written.width = std::max(document.documentLayout()->documentSize().width(), rests.Width());
    return written;
}

// A document for the sheet on `device` at `scale`, in the sheet's font, wrapping between words
// only.
void SetUp(QTextDocument& document, const QPagedPaintDevice& device, qreal scale) {
    FitToPages(document, device, scale);
    // Unhinted advances: what is measured at a few pixels is printed at hundreds.
    document.setUseDesignMetrics(true);
    QFont font(QGuiApplication::font().family());
    font.setPixelSize(kBodyPoints);
    document.setDefaultFont(font);
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrapping);
}

} // namespace

void PrintBrewSheet(const BrewCard& card, const std::vector<MashState>& profile,
                    QPagedPaintDevice& device, QDate printed) {
    auto document = std::make_unique<QTextDocument>();
    SetUp(*document, device, 1);
    WrittenSheet sheet = WriteSheet(*document, card, profile, printed);
    // On paper too narrow for a word of its tables, the whole sheet prints smaller rather
    // than a word broken or a column past the margin.
    if (const qreal width = document->pageSize().width(); sheet.width > width) {
        document = std::make_unique<QTextDocument>();
        SetUp(*document, device, width / sheet.width);
        sheet = WriteSheet(*document, card, profile, printed);
    }
    if (sheet.chartHeading.isValid()) {
        KeepOnOnePage(sheet.chartHeading, document->lastBlock());
    }
    PrintPages(*document, device);
}

} // namespace quellmaro

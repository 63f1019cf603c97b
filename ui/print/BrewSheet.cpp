#include "ui/print/BrewSheet.h"

#include "calc/CardWords.h"
#include "ui/print/SheetObjects.h"
#include "ui/print/SheetPages.h"
#include "ui/schedule/BrewCard.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace quellmaro {

namespace {

constexpr int kTitlePoints = 20;
constexpr int kHeadingPoints = 12;
constexpr int kBodyPoints = 10;
constexpr qreal kRulePoints = 0.6;
constexpr qreal kMarginMillimetres = 15;

// The territories that print on Letter, by the Unicode consortium's locale data.
constexpr QLocale::Territory kLetterTerritories[] = {
    QLocale::Belize,       QLocale::Canada,     QLocale::Chile,       QLocale::Colombia,
    QLocale::CostaRica,    QLocale::ElSalvador, QLocale::Guatemala,   QLocale::Mexico,
    QLocale::Nicaragua,    QLocale::Panama,     QLocale::Philippines, QLocale::PuertoRico,
    QLocale::UnitedStates, QLocale::Venezuela,
};

// "⚠" where the sheet's font, or a family Qt falls back to for it, can draw it; "!" where
// none can, rather than an empty box on paper.
QString WarningSign(const QFont& font) {
    const QString sign = QStringLiteral("⚠");
    QTextLayout layout(sign, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    const bool drawn = !runs.isEmpty() && std::ranges::none_of(runs, [](const QGlyphRun& run) {
        return run.glyphIndexes().contains(0); // the font's "missing glyph"
    });
    return drawn ? sign : QStringLiteral("!");
}

// Whether a rest has notes in a row under it: what the brew day recorded, its warnings.
bool IsNoted(const BrewCard::Rest& rest) {
    return !rest.warnings.isEmpty() || !rest.brewDay.isEmpty();
}

// The row of a rest with notes, which stand in the row under it.
struct WarnedRow {
    qsizetype rest = 0;
    QTextTable* table = nullptr;
    int row = 0;
};

// The first rest whose notes the document as laid out puts on a later page than the rest;
// none where every rest has its notes on its page.
std::optional<qsizetype> FirstParted(const QList<WarnedRow>& warned) {
    for (const WarnedRow& rest : warned) {
        const auto page = [&rest](int row) {
            return PageOf(rest.table->cellAt(row, 0).firstCursorPosition().block());
        };
        if (page(rest.row) != page(rest.row + 1)) {
            return rest.rest;
        }
    }
    return std::nullopt;
}

// The rests before which the rests' table must start a new page for each rest's warnings to
// stay on its page, foreseen in one pass from the document laid out without pages: where the
// layout would break the page between a rest and its warnings, the rest starts the next page.
// A row goes over to the next page where its first line does not fit above the foot, less the
// cell's padding and rules, and stands there under the column titles as on the first page.
QList<qsizetype> ForeseenPageStarts(QTextDocument& document, const QList<WarnedRow>& warned) {
    if (warned.isEmpty()) {
        return {};
    }
    QTextTable& table = *warned.front().table;
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const auto firstLines = [&] {
        QList<QRectF> rows; // of each row's first cell
        for (int row = 0; row < table.rows(); ++row) {
            rows << layout.blockBoundingRect(table.cellAt(row, 0).firstCursorPosition().block());
        }
        return rows;
    };
    // Where a row stands under the titles on a page the table goes on to, from the top of the
    // page; a table on one page parts no rest from its warnings.
    const QSizeF page = document.pageSize();
    const QList<QRectF> paged = firstLines();
    const auto pageOf = [&page](const QRectF& line) {
        return std::floor(line.top() / page.height());
    };
    const auto overleaf = std::ranges::find_if(
        paged, [&](const QRectF& line) { return pageOf(line) > pageOf(paged.value(1)); });
    if (overleaf == paged.end()) {
        return {};
    }
    const qreal underTitles = overleaf->top() - pageOf(*overleaf) * page.height();

    document.setPageSize(QSizeF(page.width(), -1)); // no height: no pages
    const QList<QRectF> rows = firstLines();
    document.setPageSize(page);

    const qreal foot = table.format().cellPadding() + 2 * table.format().border();
    QList<qsizetype> starts;
    qreal shift = 0; // how far the pages moved the rows so far
    qreal pageEnd = (pageOf(rows.value(1)) + 1) * page.height();
    const auto fits = [&](int row) { return rows[row].bottom() + shift <= pageEnd - foot; };
    const auto nextPage = [&](int row) {
        shift = pageEnd + underTitles - rows[row].top();
        pageEnd += page.height();
    };
    auto rest = warned.begin();
    for (int row = 1; row < table.rows(); ++row) {
        const bool restWithWarnings = rest != warned.end() && rest->row == row;
        if (!fits(row)) {
            nextPage(row);
        } else if (restWithWarnings && !fits(row + 1)) {
            starts << rest->rest;
            nextPage(row);
        }
        if (restWithWarnings) {
            ++rest;
            ++row; // the warnings are on the rest's page now
        }
    }
    return starts;
}

// Writes the sheet into a document whose unit is the point: its page is the paper's
// printable area in points, and QTextDocument::print scales that onto the device.
class SheetWriter {
public:
    explicit SheetWriter(QTextDocument& document) : document_(document), cursor_(&document) {
        document.documentLayout()->registerHandler(TickBox::kObjectType, new TickBox(&document));
    }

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
        QTextTableFormat format = TableFormat(0);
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

    // One row per rest, what the brew day recorded and its warnings in a row of their own
    // under it; the volumes only when calculated. From each rest of `pageStarts` (ascending) on, a
    // table of its own on a new page. Where the rows of the rests with warnings are.
    QList<WarnedRow> Rests(const QList<BrewCard::Rest>& rests, bool calculated,
                           const QList<qsizetype>& pageStarts) {
        QList<WarnedRow> warned;
        qsizetype begin = 0;
        for (const qsizetype end : pageStarts + QList<qsizetype>{rests.size()}) {
            RestsTable(rests.mid(begin, end - begin), begin, calculated, warned);
            begin = end;
        }
        return warned;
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
    // The rests' table for `rests`, the first of them numbered `first` + 1; one after the
    // first starts a new page. Adds the rows of those with warnings to `warned`.
    void RestsTable(const QList<BrewCard::Rest>& rests, qsizetype first, bool calculated,
                    QList<WarnedRow>& warned) {
        QStringList titles{QString::fromUtf8(kRowNumberTitle), ColumnTitleText(PauseField::TP)};
        QList<QTextLength> widths{Percent(8), Percent(calculated ? 22 : 72)};
        if (calculated) {
            titles << ColumnTitleText(PauseField::VD) << ColumnTitleText(PauseField::TD);
            widths << Percent(25) << Percent(25);
        }
        titles << QString(); // over the boxes to tick
        widths << Percent(20);
        const int columns = static_cast<int>(titles.size());
        const auto noted = std::ranges::count_if(rests, IsNoted);
        QTextTableFormat format = TableFormat(kRulePoints);
        format.setHeaderRowCount(1);
        format.setColumnWidthConstraints(widths);
        if (first > 0) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        }
        QTextTable* table =
            cursor_.insertTable(static_cast<int>(1 + rests.size() + noted), columns, format);
        // Collapsed borders take their lines from the cells: one thin rule between two cells.
        QTextTableCellFormat ruled;
        ruled.setBorder(kRulePoints);
        ruled.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        ruled.setBorderBrush(Qt::black);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < columns; ++column) {
                table->cellAt(row, column).setFormat(ruled);
            }
        }
        for (int column = 0; column < columns; ++column) {
            Write(table->cellAt(0, column), titles[column], Qt::AlignHCenter, true);
        }
        const QString sign = WarningSign(document_.defaultFont());
        int row = 1;
        for (qsizetype i = 0; i < rests.size(); ++i, ++row) {
            const BrewCard::Rest& rest = rests[i];
            QStringList cells{QString::number(first + i + 1), rest.temperature};
            if (calculated) {
                cells << rest.volume << rest.waterTemperature;
            }
            for (int column = 0; column < cells.size(); ++column) {
                Write(table->cellAt(row, column), cells[column], Qt::AlignHCenter);
            }
            TickBoxIn(table->cellAt(row, columns - 1));
            if (IsNoted(rest)) {
                warned << WarnedRow{first + i, table, row};
                ++row;
                table->mergeCells(row, 1, 1, columns - 1);
                QTextCursor cell = table->cellAt(row, 1).firstCursorPosition();
                // What the brew day recorded, then why the rest cannot work.
                if (!rest.brewDay.isEmpty()) {
                    cell.insertText(rest.brewDay, Chars(kBodyPoints));
                }
                for (qsizetype w = 0; w < rest.warnings.size(); ++w) {
                    if (w > 0 || !rest.brewDay.isEmpty()) {
                        cell.insertBlock();
                    }
                    cell.insertText(sign + QLatin1Char(' '), Chars(kBodyPoints, true));
                    cell.insertText(rest.warnings[w], Chars(kBodyPoints));
                }
            }
        }
        LeaveTable();
    }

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

    static QTextTableFormat TableFormat(qreal borderPoints) {
        QTextTableFormat format;
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setBorderCollapse(true);
        format.setBorder(borderPoints);
        format.setBorderStyle(borderPoints > 0 ? QTextFrameFormat::BorderStyle_Solid
                                               : QTextFrameFormat::BorderStyle_None);
        format.setBorderBrush(Qt::black);
        format.setCellSpacing(0);
        format.setCellPadding(3);
        format.setTopMargin(4);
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

    void TickBoxIn(const QTextTableCell& cell) {
        QTextCursor cursor = cell.firstCursorPosition();
        QTextBlockFormat block = cursor.blockFormat();
        block.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(block);
        QTextCharFormat box;
        box.setObjectType(TickBox::kObjectType);
        box.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), box);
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

// What the layout must settle once the sheet is written.
struct WrittenSheet {
    QList<WarnedRow> warnedRests;
    QTextBlock chartHeading; // invalid where the sheet has no chart
};

// Writes the whole sheet in one edit, so that the layout runs once over it rather than over
// the whole rests' table again after each cell is written. From each rest of `pageStarts`
// on, the rests start a new page.
WrittenSheet WriteSheet(QTextDocument& document, const BrewCard& card,
                        const std::vector<MashState>& profile, QDate printed,
                        const QList<qsizetype>& pageStarts) {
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
        sheet.Inputs(card.inputs);
    } else {
        sheet.Note(QStringLiteral("Объемы не рассчитаны для этих данных: нажмите «Рассчет»."));
    }
    sheet.Heading(QString::fromUtf8(kRestsCaption));
    WrittenSheet written{sheet.Rests(card.rests, calculated, pageStarts), {}};
    if (calculated) {
        sheet.Heading(
            QString::fromStdString(FillLine(FinalVolumeLine(), {card.finalVolume.toStdString()})));
        if (const QString replanned = card.NewFinalVolumeLine(); !replanned.isEmpty()) {
            sheet.Note(replanned);
        }
        // What to put on the stove before the mash starts.
        if (const QString water = card.WaterToHeatLine(); !water.isEmpty()) {
            sheet.Note(water);
        }
        // A profile from some other schedule than the card's is left out.
        if (profile.size() == static_cast<std::size_t>(card.rests.size()) + 1) {
            QStringList rests;
            for (const BrewCard::Rest& rest : card.rests) {
                rests << rest.temperature;
            }
            written.chartHeading = sheet.Heading(QStringLiteral("Температура и объем затора"));
            sheet.Chart(profile, rests);
        }
    }
    edit.endEditBlock();
    return written;
}

} // namespace

void PrintBrewSheet(const BrewCard& card, const std::vector<MashState>& profile,
                    QPagedPaintDevice& device, QDate printed) {
    // A rest whose warnings would go over to the next page goes over with them: the sheet is
    // written again with page breaks before the rests foreseen, and once more for each such
    // rest the foresight missed.
    QList<qsizetype> pageStarts;
    bool foreseen = false;
    for (;;) {
        QTextDocument document;
        FitToPages(document, device);
        // Unhinted advances: what is measured at a few pixels is printed at hundreds.
        document.setUseDesignMetrics(true);
        QFont font(QGuiApplication::font().family());
        font.setPixelSize(kBodyPoints);
        document.setDefaultFont(font);

        const WrittenSheet written = WriteSheet(document, card, profile, printed, pageStarts);
        if (!std::exchange(foreseen, true)) {
            pageStarts = ForeseenPageStarts(document, written.warnedRests);
            if (!pageStarts.isEmpty()) {
                continue;
            }
        }
        if (const std::optional<qsizetype> parted = FirstParted(written.warnedRests);
            parted && *parted > 0 && !pageStarts.contains(*parted)) {
            pageStarts << *parted;
            std::ranges::sort(pageStarts);
            continue;
        }
        if (written.chartHeading.isValid()) {
            KeepOnOnePage(written.chartHeading, document.lastBlock());
        }
        PrintPages(document, device);
        return;
    }
}

} // namespace quellmaro

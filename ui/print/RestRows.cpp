#include "ui/print/RestRows.h"

#include "calc/CardWords.h"
#include "ui/print/TableRules.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <utility>

namespace quellmaro {

namespace {

constexpr qreal kRulePoints = TableRules::kRule;
constexpr qreal kPadding = 3;
// The height a rule between two rows takes: a collapsed border rounds its rule up to a
// whole point, and draws it where the two cells' boxes overlap.
constexpr qreal kRowRule = TableRules::kOverlap;
// Half the rule, on the layout's grid of 1/64 point.
constexpr qreal kHalfRule = static_cast<int>(kRulePoints / 2 * 64) / 64.0;
// From a cell's box to its text: on the left and at the top, the rule it shares with the cell
// before it, half its own rule and the padding; on the right and at the bottom, half its own
// rule and the padding, within the next cell's box.
constexpr qreal kTextInset = kRowRule + kHalfRule + kPadding;
constexpr qreal kTextOutset = kHalfRule + kPadding;
// What a page keeps clear under the rests, as a table keeps it: the rule under the last
// row on the page, the padding and its own rule.
constexpr qreal kPageFoot = kRowRule + kPadding + kRowRule;
constexpr qreal kBoxPoints = 9;
constexpr qreal kBoxPen = 0.8;
constexpr int kPropertyPage = QTextFormat::UserProperty + 1;

// The last column holds the tick box.
QList<QTextLength> ColumnWidths(bool calculated) {
    const auto percent = [](qreal share) {
        return QTextLength(QTextLength::PercentageLength, share);
    };
    if (calculated) {
        return {percent(6),  percent(13), percent(18), percent(14),
                percent(19), percent(19), percent(11)};
    }
    return {percent(8), percent(72), percent(20)};
}

// The sheet's body text, or its bold.
QFont TextFont(const QTextDocument& sheet, bool bold) {
    QFont font = sheet.defaultFont();
    font.setBold(bold);
    return font;
}

// Where a table of the sheet's width with these columns, headed by `titles` in bold over a row
// of `widest`, puts the left of each column's box, and the right end of the last, and where
// it puts each column's text: the sheet's rules stand where such a table's would, each
// rounded to a whole point as that table rounds them, its texts have the room they have
// there, and a column grows to its widest word as that table's does. The last column has
// room for the tick box.
struct Columns {
    QList<qreal> edges;
    QList<RestRows::Span> texts;
};

Columns MeasureColumns(const QTextDocument& sheet, const QList<QTextLength>& widths,
                       const QStringList& titles, const QStringList& widest) {
    QTextDocument table;
    table.setDocumentMargin(0);
    table.setTextWidth(sheet.textWidth());
    table.setUseDesignMetrics(sheet.useDesignMetrics());
    table.setDefaultFont(sheet.defaultFont());
    table.setDefaultTextOption(sheet.defaultTextOption());
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setBorderCollapse(true);
    format.setBorder(kRulePoints);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    format.setCellPadding(kPadding);
    format.setColumnWidthConstraints(widths);
    const int columns = static_cast<int>(widths.size());
    QTextCursor cursor(&table);
    cursor.beginEditBlock();
    const QTextTable* cells = cursor.insertTable(2, columns, format);
    QTextTableCellFormat ruled;
    ruled.setBorder(kRulePoints);
    ruled.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QTextCharFormat bold;
    bold.setFont(TextFont(sheet, true));
    for (int column = 0; column < columns; ++column) {
        QTextTableCell title = cells->cellAt(0, column);
        title.setFormat(ruled);
        title.firstCursorPosition().insertText(titles.value(column), bold);
        QTextTableCell text = cells->cellAt(1, column);
        text.setFormat(ruled);
        text.firstCursorPosition().insertText(widest.value(column));
    }
    QTextBlockFormat tickBox;
    tickBox.setLeftMargin(kBoxPoints);
    cells->cellAt(1, columns - 1).firstCursorPosition().setBlockFormat(tickBox);
    cursor.endEditBlock();
    Columns measured;
    QRectF text;
    for (int column = 0; column < columns; ++column) {
        const QTextBlock block = cells->cellAt(0, column).firstCursorPosition().block();
        text = table.documentLayout()->blockBoundingRect(block);
        measured.edges << text.left() - kTextInset;
        measured.texts.append({text.left(), block.layout()->lineAt(0).width()});
    }
    measured.edges << text.right() + kTextOutset - kRowRule;
    return measured;
}

// The sheet's wrapping: between words only.
QTextOption SheetOption(const QTextDocument& sheet) {
    QTextOption option = sheet.defaultTextOption();
    option.setUseDesignMetrics(sheet.useDesignMetrics());
    option.setAlignment(Qt::AlignLeft);
    return option;
}

// `text` laid out in lines `width` wide. Its height.
qreal LayOut(QTextLayout& layout, const QTextOption& option, qreal width) {
    layout.setTextOption(option);
    layout.setCacheEnabled(true); // drawn as laid out, not shaped again
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// Texts laid out in a column once for all the rests that show them: a long schedule repeats
// its water's temperature, its volumes and its warnings. Each is laid out on one line first,
// which tells the widest, then in the column's lines.
class LaidOutTexts {
public:
    using Layout = std::shared_ptr<const QTextLayout>;

    // In `font`, aligned as `option` has it.
    LaidOutTexts(const QFont& font, const QTextOption& option) : font_(font), option_(option) {}

    // `bold` the part of `text` from its start that is bold.
    Layout Text(const QString& text, qsizetype bold = 0) {
        std::shared_ptr<QTextLayout>& laidOut = texts_[{text, bold}];
        if (laidOut == nullptr) {
            laidOut = std::make_shared<QTextLayout>(text, font_);
            QList<QTextLayout::FormatRange> formats;
            if (bold > 0) {
                QTextCharFormat format;
                format.setFontWeight(QFont::Bold);
                formats.append({0, static_cast<int>(bold), format});
            }
            laidOut->setFormats(formats);
            LayOut(*laidOut, option_, kOneLine);
            if (const qreal width = laidOut->lineAt(0).naturalTextWidth(); width > widestWidth_) {
                widestWidth_ = width;
                widest_ = text;
            }
        }
        return laidOut;
    }

    // Of the texts so far, the one widest on one line.
    const QString& Widest() const { return widest_; }

    // Each text in lines `width` wide.
    void Fit(qreal width) {
        for (const auto& text : std::as_const(texts_)) {
            LayOut(*text, option_, width);
        }
    }

private:
    static constexpr qreal kOneLine = 1e6;

    QFont font_;
    QTextOption option_;
    QHash<std::pair<QString, qsizetype>, std::shared_ptr<QTextLayout>> texts_;
    QString widest_;
    qreal widestWidth_ = -1;
};

// The height of a row of cells with `texts`, rules and padding included.
qreal CellsHeight(const QList<LaidOutTexts::Layout>& texts) {
    qreal line = kBoxPoints;
    for (const auto& text : texts) {
        line = std::max(line, text->boundingRect().height());
    }
    return kRowRule + 2 * kPadding + line;
}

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

} // namespace

RestRows::RestRows(const QList<BrewCard::Rest>& rests, bool calculated, const QTextDocument& sheet,
                   QObject* parent)
    : QObject(parent) {
    QStringList titles{QString::fromUtf8(kRowNumberTitle), ColumnTitleText(PauseField::TP)};
    if (calculated) {
        titles << ColumnTitleText(PauseField::VD) << ColumnTitleText(PauseField::TD)
               << QString::fromUtf8(kPouredTitle) << QString::fromUtf8(kMeasuredTitle);
    }

    // Each column's texts centred in it, as its title is; what the brew day recorded, then
    // why the rest cannot work, each a paragraph of its own under the rest.
    QTextOption centred = SheetOption(sheet);
    centred.setAlignment(Qt::AlignHCenter);
    const auto count = static_cast<std::size_t>(titles.size());
    std::vector<LaidOutTexts> titleTexts(count, LaidOutTexts(TextFont(sheet, true), centred));
    std::vector<LaidOutTexts> columns(count, LaidOutTexts(TextFont(sheet, false), centred));
    LaidOutTexts notes(TextFont(sheet, false), SheetOption(sheet));
    for (std::size_t column = 0; column < count; ++column) {
        titles_ << titleTexts[column].Text(titles[static_cast<qsizetype>(column)]);
    }
    const QString sign = WarningSign(TextFont(sheet, false)) + QLatin1Char(' ');
    rows_.reserve(static_cast<std::size_t>(rests.size()));
    for (qsizetype i = 0; i < rests.size(); ++i) {
        const BrewCard::Rest& rest = rests[i];
        QStringList cells{QString::number(i + 1), rest.temperature};
        if (calculated) {
            cells << rest.volume << rest.waterTemperature << rest.poured << rest.measured;
        }
        Row& row = rows_.emplace_back();
        for (qsizetype column = 0; column < cells.size(); ++column) {
            row.cells << columns[static_cast<std::size_t>(column)].Text(cells[column]);
        }
        if (!rest.brewDay.isEmpty()) {
            row.notes << notes.Text(rest.brewDay);
        }
        for (const QString& warning : rest.warnings) {
            row.notes << notes.Text(sign + warning, sign.size() - 1); // the sign, not the space
        }
    }

    QStringList widest;
    for (const LaidOutTexts& column : columns) {
        widest << column.Widest();
    }
    titles << QString(); // over the tick boxes
    Columns measured = MeasureColumns(sheet, ColumnWidths(calculated), titles, widest);
    edges_ = std::move(measured.edges);
    texts_ = std::move(measured.texts);
    for (std::size_t column = 0; column < count; ++column) {
        const qreal width = texts_[static_cast<qsizetype>(column)].width;
        titleTexts[column].Fit(width);
        columns[column].Fit(width);
    }
    // The notes span every column but the first, as one cell of such a table would.
    notes.Fit(texts_.back().left + texts_.back().width - texts_[1].left);
    titlesHeight_ = CellsHeight(titles_);
    for (Row& row : rows_) {
        row.height = CellsHeight(row.cells);
        if (!row.notes.isEmpty()) {
            row.notesHeight = kRowRule + 2 * kPadding;
            for (const auto& paragraph : row.notes) {
                row.notesHeight += paragraph->boundingRect().height();
            }
        }
    }
}

qreal RestRows::Width() const {
    return edges_.back() + kRowRule;
}

QTextCharFormat RestRows::Format(qsizetype page) const {
    QTextCharFormat format;
    format.setObjectType(kObjectType);
    format.setProperty(kPropertyPage, static_cast<int>(page));
    return format;
}

namespace {

// The end of the page of `top`.
qreal PageEnd(qreal top, qreal pageHeight) {
    return (std::floor(top / pageHeight) + 1) * pageHeight;
}

} // namespace

bool RestRows::Fits(qsizetype rest, bool titled, qreal top, qreal pageEnd) const {
    const Row& row = rows_[static_cast<std::size_t>(rest)];
    const qreal titles = titled ? titlesHeight_ : 0;
    return top + titles + row.height + row.notesHeight + kPageFoot <= pageEnd;
}

bool RestRows::FirstRestFits(qreal top, qreal pageHeight) const {
    return rows_.empty() || Fits(0, true, top, PageEnd(top, pageHeight));
}

QList<RestRows::Page> RestRows::Paginate(qreal top, qreal pageHeight) {
    pages_.clear();
    qreal pageEnd = PageEnd(top, pageHeight);
    for (qsizetype rest = 0; rest < static_cast<qsizetype>(rows_.size()); ++rest) {
        const Row& row = rows_[static_cast<std::size_t>(rest)];
        const qreal height = row.height + row.notesHeight;
        // The titles too over the table's first rest, which starts its first page.
        const bool full = !Fits(rest, pages_.isEmpty(), top, pageEnd);
        if (pages_.isEmpty() || full) {
            if (full) {
                top = pageEnd + kPageTopMargin;
                pageEnd += pageHeight;
            }
            pages_.append({rest, rest, full});
            top += titlesHeight_;
        }
        pages_.back().end = rest + 1;
        top += height;
    }
    return pages_;
}

qreal RestRows::Height(const Page& page) const {
    qreal height = titlesHeight_;
    for (qsizetype rest = page.first; rest < page.end; ++rest) {
        const Row& row = rows_[static_cast<std::size_t>(rest)];
        height += row.height + row.notesHeight;
    }
    return height;
}

QSizeF RestRows::intrinsicSize(QTextDocument* /*doc*/, int /*posInDocument*/,
                               const QTextFormat& format) {
    // Till the rests are put on pages, the table's first page holds its first rest alone; a
    // sheet without rests has the titles alone. Each page holds the rule under its last rest;
    // the last closes the table with as much again for the table's own rule, which the layout
    // rounds up too.
    const qsizetype index = format.intProperty(kPropertyPage);
    const Page page = pages_.value(index, {0, rows_.empty() ? 0 : 1, false});
    const bool last =
        index + 1 >= pages_.size() && page.end == static_cast<qsizetype>(rows_.size());
    return {Width(), Height(page) + (last ? 2 : 1) * kRowRule};
}

void RestRows::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* /*doc*/,
                          int /*posInDocument*/, const QTextFormat& format) {
    const qsizetype index = format.intProperty(kPropertyPage);
    const Page page = pages_.value(index, {0, rows_.empty() ? 0 : 1, false});
    painter->save();
    painter->translate(rect.left(), 0);
    painter->setPen(Qt::black);
    TableRules rules;
    QPainterPath tickBoxes;
    qreal top = rect.top();
    DrawCells(*painter, top, titles_);
    rules.AddRow(top, titlesHeight_, edges_, TableRules::Top::Ruled);
    top += titlesHeight_;
    for (qsizetype rest = page.first; rest < page.end; ++rest) {
        const Row& row = rows_[static_cast<std::size_t>(rest)];
        DrawCells(*painter, top, row.cells);
        tickBoxes.addRect(TickBox(top));
        // Under the titles repeated on a later page, only the titles' rule, as a table has it.
        rules.AddRow(top, row.height, edges_,
                     rest == page.first && index > 0 ? TableRules::Top::UnderTitles
                                                     : TableRules::Top::Ruled);
        top += row.height;
        if (!row.notes.isEmpty()) {
            qreal y = top + kTextInset;
            for (const auto& paragraph : row.notes) {
                paragraph->draw(painter, QPointF(texts_[1].left, y));
                y += paragraph->boundingRect().height();
            }
            // The first column's box empty, the rest of the row one box.
            rules.AddRow(top, row.notesHeight, {edges_.front(), edges_[1], edges_.back()},
                         TableRules::Top::Ruled);
            top += row.notesHeight;
        }
    }
    painter->setPen(QPen(Qt::black, kBoxPen));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(tickBoxes);
    rules.Draw(*painter);
    painter->restore();
}

// A row's texts from `top`, each in its column.
void RestRows::DrawCells(QPainter& painter, qreal top, const QList<Text>& cells) const {
    for (qsizetype column = 0; column < cells.size(); ++column) {
        // An empty box to write in costs the preview's recording nothing.
        if (!cells[column]->text().isEmpty()) {
            cells[column]->draw(&painter, QPointF(texts_[column].left, top + kTextInset));
        }
    }
}

// In the last column of a rest's line from `top`, an empty box for the brewer to tick once
// the rest is done: where its outline goes.
QRectF RestRows::TickBox(qreal top) const {
    const Span& text = texts_.back();
    const QRectF box(text.left + (text.width - kBoxPoints) / 2, top + kTextInset, kBoxPoints,
                     kBoxPoints);
    return box.adjusted(kBoxPen / 2, kBoxPen / 2, -kBoxPen / 2, -kBoxPen / 2);
}

} // namespace quellmaro

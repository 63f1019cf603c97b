#include "ui/print/RestRows.h"

#include "calc/CardWords.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <numeric>

namespace quellmaro {

namespace {

constexpr int kTextPoints = 10;
constexpr qreal kRulePoints = 0.6;
constexpr qreal kPadding = 3;
// The height a rule between two rows takes: a collapsed border rounds its rule up to a
// whole point, and draws it where the two cells' boxes overlap.
constexpr qreal kRowRule = 1;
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
constexpr int kPropertyRow = QTextFormat::UserProperty + 1;

QList<QTextLength> ColumnWidths(bool calculated) {
    const auto percent = [](qreal share) {
        return QTextLength(QTextLength::PercentageLength, share);
    };
    if (calculated) {
        return {percent(8), percent(22), percent(25), percent(25), percent(20)};
    }
    return {percent(8), percent(72), percent(20)};
}

// Where a table of the sheet's width with these columns puts the left of each column's box,
// and the right end of the last: the sheet's rules stand where such a table's would, each
// rounded to a whole point as that table rounds them.
QList<qreal> ColumnEdges(const QTextDocument& sheet, const QList<QTextLength>& widths) {
    QTextDocument table;
    table.setDocumentMargin(0);
    table.setTextWidth(sheet.textWidth());
    table.setUseDesignMetrics(sheet.useDesignMetrics());
    table.setDefaultFont(sheet.defaultFont());
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setBorderCollapse(true);
    format.setBorder(kRulePoints);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellSpacing(0);
    format.setCellPadding(kPadding);
    format.setColumnWidthConstraints(widths);
    const int columns = static_cast<int>(widths.size());
    const QTextTable* cells = QTextCursor(&table).insertTable(1, columns, format);
    QTextTableCellFormat ruled;
    ruled.setBorder(kRulePoints);
    ruled.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QList<qreal> edges;
    QRectF text;
    for (int column = 0; column < columns; ++column) {
        QTextTableCell cell = cells->cellAt(0, column);
        cell.setFormat(ruled);
        text = table.documentLayout()->blockBoundingRect(cell.firstCursorPosition().block());
        edges << text.left() - kTextInset;
    }
    edges << text.right() + kTextOutset - kRowRule;
    return edges;
}

// The width of the text in a cell whose box starts at `left` and the next one's at `right`.
qreal TextWidth(qreal left, qreal right) {
    return right + kRowRule - kTextOutset - (left + kTextInset);
}

QFont TextFont(const QTextDocument& sheet, bool bold) {
    QFont font = sheet.defaultFont();
    font.setPixelSize(kTextPoints);
    font.setBold(bold);
    return font;
}

QTextOption SheetOption(const QTextDocument& sheet) {
    QTextOption option;
    option.setUseDesignMetrics(sheet.useDesignMetrics());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// `text` laid out in lines `width` wide; `formats` make parts of it bold. Its height.
qreal LayOut(QTextLayout& layout, const QTextOption& option, qreal width,
             const QList<QTextLayout::FormatRange>& formats = {}) {
    layout.setTextOption(option);
    layout.setFormats(formats);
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

// Each text in a row of cells, on one line no wider than `width`; the height of the row,
// rules and padding included.
qreal LayOutCells(std::vector<std::unique_ptr<QTextLayout>>& cells, const QStringList& texts,
                  const QFont& font, const QTextOption& option, qreal width) {
    qreal line = kBoxPoints;
    for (const QString& text : texts) {
        cells.push_back(std::make_unique<QTextLayout>(text, font));
        line = std::max(line, LayOut(*cells.back(), option, width));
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
    : QObject(parent), edges_(ColumnEdges(sheet, ColumnWidths(calculated))) {
    const QTextOption option = SheetOption(sheet);
    const QFont regular = TextFont(sheet, false);
    const QFont bold = TextFont(sheet, true);

    QStringList titles{QString::fromUtf8(kRowNumberTitle), ColumnTitleText(PauseField::TP)};
    if (calculated) {
        titles << ColumnTitleText(PauseField::VD) << ColumnTitleText(PauseField::TD);
    }
    titlesHeight_ = LayOutCells(titles_, titles, bold, option, sheet.textWidth());

    // What the brew day recorded, then why the rest cannot work, each a paragraph of its own.
    const qreal notesWidth = TextWidth(edges_[1], edges_.back());
    const QString sign = WarningSign(regular) + QLatin1Char(' ');
    QTextCharFormat signFormat;
    signFormat.setFont(bold);
    rows_.reserve(static_cast<std::size_t>(rests.size()));
    for (qsizetype i = 0; i < rests.size(); ++i) {
        const BrewCard::Rest& rest = rests[i];
        Row& row = rows_.emplace_back();
        QStringList cells{QString::number(i + 1), rest.temperature};
        if (calculated) {
            cells << rest.volume << rest.waterTemperature;
        }
        row.height = LayOutCells(row.cells, cells, regular, option, sheet.textWidth());
        QList<std::pair<QString, bool>> paragraphs; // and whether it is a warning
        if (!rest.brewDay.isEmpty()) {
            paragraphs.append({rest.brewDay, false});
        }
        for (const QString& warning : rest.warnings) {
            paragraphs.append({sign + warning, true});
        }
        qreal notes = 0;
        for (const auto& [text, warning] : paragraphs) {
            row.notes.push_back(std::make_unique<QTextLayout>(text, regular));
            QList<QTextLayout::FormatRange> formats;
            if (warning) {
                formats.append({0, static_cast<int>(sign.size()), signFormat});
            }
            notes += LayOut(*row.notes.back(), option, notesWidth, formats);
        }
        if (!row.notes.empty()) {
            row.notesHeight = kRowRule + 2 * kPadding + notes;
        }
    }
    if (!rows_.empty()) {
        rows_.front().titled = true;
    }
}

RestRows::~RestRows() = default;

QTextCharFormat RestRows::Format(qsizetype index) const {
    QTextCharFormat format;
    format.setObjectType(kObjectType);
    format.setProperty(kPropertyRow, static_cast<int>(index));
    return format;
}

QList<qsizetype> RestRows::PageStarts(qreal top, qreal pageHeight) {
    QList<qsizetype> starts;
    qreal pageEnd = (std::floor(top / pageHeight) + 1) * pageHeight;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (top + Height(row) + kPageFoot > pageEnd) {
            row.titled = true;
            starts << static_cast<qsizetype>(i);
            top = pageEnd + kPageTopMargin;
            pageEnd += pageHeight;
        }
        top += Height(row);
    }
    return starts;
}

qreal RestRows::Height(const Row& row) const {
    return (row.titled ? titlesHeight_ : 0) + row.height + row.notesHeight;
}

QSizeF RestRows::intrinsicSize(QTextDocument* /*doc*/, int /*posInDocument*/,
                               const QTextFormat& format) {
    const auto index = static_cast<std::size_t>(format.intProperty(kPropertyRow));
    // A sheet without rests has the titles alone. The last row closes the table: the rule
    // under it, and as much again for the table's own rule, which the layout rounds up too.
    const qreal height = index < rows_.size() ? Height(rows_[index]) : titlesHeight_;
    const bool last = index + 1 >= rows_.size();
    return {edges_.back() + kRowRule, height + (last ? 2 * kRowRule : 0)};
}

void RestRows::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* /*doc*/,
                          int /*posInDocument*/, const QTextFormat& format) {
    const auto index = static_cast<std::size_t>(format.intProperty(kPropertyRow));
    painter->save();
    painter->translate(rect.left(), 0);
    painter->setPen(Qt::black);
    qreal top = rect.top();
    if (index >= rows_.size() || rows_[index].titled) {
        DrawCells(*painter, top, titles_, titlesHeight_, TopRule::Drawn);
        top += titlesHeight_;
    }
    if (index < rows_.size()) {
        const Row& row = rows_[index];
        // Under the titles repeated on a later page, only the titles' rule, as a table has it.
        DrawCells(*painter, top, row.cells, row.height,
                  row.titled && index > 0 ? TopRule::LeftToTitles : TopRule::Drawn);
        DrawNotes(*painter, top + row.height, row);
    }
    painter->restore();
}

// A row of cells from `top`: each text centred on its line in its box, and in the last column
// an empty box for the brewer to tick once the rest is done, under the titles none.
void RestRows::DrawCells(QPainter& painter, qreal top, const Lines& cells, qreal height,
                         TopRule topRule) const {
    const qsizetype columns = edges_.size() - 1;
    const qreal textTop = top + kTextInset;
    for (qsizetype column = 0; column < columns; ++column) {
        const qreal left = edges_[column] + kTextInset;
        const qreal width = TextWidth(edges_[column], edges_[column + 1]);
        if (column < static_cast<qsizetype>(cells.size())) {
            const QTextLayout& text = *cells[static_cast<std::size_t>(column)];
            const qreal textWidth = text.lineAt(0).horizontalAdvance();
            text.draw(&painter, QPointF(left + (width - textWidth) / 2, textTop));
        } else if (&cells != &titles_) {
            painter.save();
            painter.setPen(QPen(Qt::black, kBoxPen));
            painter.setBrush(Qt::NoBrush);
            const QRectF box(left + (width - kBoxPoints) / 2, textTop, kBoxPoints, kBoxPoints);
            painter.drawRect(box.adjusted(kBoxPen / 2, kBoxPen / 2, -kBoxPen / 2, -kBoxPen / 2));
            painter.restore();
        }
    }
    DrawBoxes(painter, top, height, edges_, topRule);
}

// The notes under a rest, in the row's width but the first column's.
void RestRows::DrawNotes(QPainter& painter, qreal top, const Row& row) const {
    if (row.notes.empty()) {
        return;
    }
    qreal y = top + kTextInset;
    for (const auto& paragraph : row.notes) {
        paragraph->draw(&painter, QPointF(edges_[1] + kTextInset, y));
        y += paragraph->boundingRect().height();
    }
    // The first column's box empty, the rest of the row one box.
    DrawBoxes(painter, top, row.notesHeight, {edges_.front(), edges_[1], edges_.back()},
              TopRule::Drawn);
}

// The boxes between each two `edges`, from `top` and a rule deeper than `height`, ruled as a
// collapsed border rules them: a thin rule on each side, the boxes of two cells side by side
// or one over the other overlapping by the rule between them.
void RestRows::DrawBoxes(QPainter& painter, qreal top, qreal height, const QList<qreal>& edges,
                         TopRule topRule) {
    const qreal boxHeight = height + kRowRule;
    for (qsizetype box = 0; box + 1 < edges.size(); ++box) {
        const qreal left = edges[box];
        const qreal width = edges[box + 1] - left + kRowRule;
        if (topRule == TopRule::Drawn) {
            painter.fillRect(QRectF(left + kRowRule, top, width - 2 * kRowRule, kRulePoints),
                             Qt::black);
        }
        painter.fillRect(QRectF(left, top, kRulePoints, boxHeight - kRowRule), Qt::black);
        painter.fillRect(QRectF(left + width - kRulePoints, top, kRulePoints, boxHeight - kRowRule),
                         Qt::black);
        painter.fillRect(QRectF(left + kRowRule, top + boxHeight - kRulePoints,
                                width - 2 * kRowRule, kRulePoints),
                         Qt::black);
    }
}

} // namespace quellmaro

#pragma once

#include "ui/schedule/BrewCard.h"

#include <QList>
#include <QObject>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <memory>
#include <vector>

class QTextDocument;

namespace quellmaro {

// The rests' table of a brew sheet, drawn row by row by the sheet itself: each rest is one
// object in the sheet's text, a line of its own, with its brew-day notes and warnings in the
// row under it. The layout moves such a line whole onto the next page, so a rest never goes
// without its notes, and the cost of a row does not grow with the table. The rows are ruled
// and spaced as a collapsed-border table of the sheet's width would be; the first row of the
// table and each rest that starts a page draw the column titles over it. In points, in the
// sheet's font.
class RestRows : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kObjectType = QTextFormat::UserObject + 1;
    // The space over the table, on its first page and on each it goes on to.
    static constexpr qreal kTopMargin = 4;
    // The space over a rest that starts a later page: the margin, and the rule over the table
    // rounded up to a point as its layout rounds it.
    static constexpr qreal kPageTopMargin = kTopMargin + 1;

    // The volumes' columns only when `calculated`; `sheet` gives the font and the width.
    RestRows(const QList<BrewCard::Rest>& rests, bool calculated, const QTextDocument& sheet,
             QObject* parent);
    ~RestRows() override;

    // The object character's format for rest `index`.
    QTextCharFormat Format(qsizetype index) const;

    // Puts the rests on pages `pageHeight` high, the first at `top` where the layout put it:
    // each rest that would not fit above the foot of its page, rules and all, starts the next
    // one, kPageTopMargin down, with the titles over it. The rests that start a page.
    QList<qsizetype> PageStarts(qreal top, qreal pageHeight);

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

private:
    using Lines = std::vector<std::unique_ptr<QTextLayout>>;
    struct Row {
        Lines cells;      // the number, the temperature and, calculated, the water
        Lines notes;      // one paragraph each: what the brew day recorded, each warning
        qreal height = 0; // of the rest's line, rules and padding but not the titles
        qreal notesHeight = 0;
        bool titled = false;
    };

    // Whether a box draws the rule along its top, or leaves it to the titles over it.
    enum class TopRule { Drawn, LeftToTitles };

    qreal Height(const Row& row) const;
    void DrawCells(QPainter& painter, qreal top, const Lines& cells, qreal height,
                   TopRule topRule) const;
    void DrawNotes(QPainter& painter, qreal top, const Row& row) const;
    static void DrawBoxes(QPainter& painter, qreal top, qreal height, const QList<qreal>& edges,
                          TopRule topRule);

    QList<qreal> edges_; // of the columns' boxes, and the right end of the last
    Lines titles_;
    qreal titlesHeight_ = 0;
    std::vector<Row> rows_;
};

} // namespace quellmaro

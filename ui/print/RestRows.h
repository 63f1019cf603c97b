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

// The rests' table of a brew sheet, drawn by the sheet itself a page at a time: each page of
// the table is one object in the sheet's text, its column titles over its rests, each rest
// with its brew-day notes and warnings in the row under it. Laid out as objects, the rows
// cost the layout nothing each, and a page draws its own rows only. They are ruled, spaced
// and as wide as a collapsed-border text table of the sheet's width with the same texts would
// be: a column at least as wide as its widest word, each text wrapped between words only. In
// points, in the sheet's font.
class RestRows : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kObjectType = QTextFormat::UserObject + 1;
    // The space over the table where it starts.
    static constexpr qreal kTopMargin = 4;
    // The space over a later page of the table: the margin, and the rule over the table
    // rounded up to a point as its layout rounds it.
    static constexpr qreal kPageTopMargin = kTopMargin + 1;

    // The rests from `first` to before `end` on a page of the table, which starts a new page
    // of the sheet where `newPage`.
    struct Page {
        qsizetype first = 0;
        qsizetype end = 0;
        bool newPage = false;
    };

    // The volumes' columns, and the columns to write the brew day in, only when `calculated`;
    // `sheet` gives the font, the width and the wrapping.
    RestRows(const QList<BrewCard::Rest>& rests, bool calculated, const QTextDocument& sheet,
             QObject* parent);

    // From the left of the table to the right of its last rule: more than the sheet's width
    // where its words cannot fit in that.
    qreal Width() const;

    // The object character's format for page `page` of the table, from 0.
    QTextCharFormat Format(qsizetype page) const;

    // Puts the rests on pages `pageHeight` high, the table's first page at `top` where the
    // layout put it: a rest that would not fit above the foot of its page, rules and all,
    // starts the next one, kPageTopMargin down, under the titles; so does the first, when it
    // does not fit where the table starts. Till then the table's first page holds its first
    // rest alone.
    QList<Page> Paginate(qreal top, qreal pageHeight);
    // Whether the titles and the first rest fit above the foot of the page from `top`, rules
    // and all, as Paginate puts them; true without rests.
    bool FirstRestFits(qreal top, qreal pageHeight) const;

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

    // Across a column: where its text starts, and how wide its lines are.
    struct Span {
        qreal left = 0;
        qreal width = 0;
    };

private:
    // Laid out once, shared by all the rests that show it.
    using Text = std::shared_ptr<const QTextLayout>;
    struct Row {
        QList<Text> cells; // the number, the temperature and, calculated, the water and the day's
        QList<Text> notes; // what the brew day recorded, each warning: a paragraph each
        qreal height = 0;  // of the rest's line, rules and padding
        qreal notesHeight = 0;
    };

    // With the titles over it.
    qreal Height(const Page& page) const;
    // Whether rest `rest` fits between `top` and `pageEnd`, with the titles over it where
    // `titled`.
    bool Fits(qsizetype rest, bool titled, qreal top, qreal pageEnd) const;
    void DrawCells(QPainter& painter, qreal top, const QList<Text>& cells) const;
    QRectF TickBox(qreal top) const;

    QList<qreal> edges_; // of the columns' boxes, and the right end of the last
    QList<Span> texts_;  // where each column's text goes, as such a table puts it
    QList<Text> titles_;
    qreal titlesHeight_ = 0;
    std::vector<Row> rows_;
    QList<Page> pages_;
};

} // namespace quellmaro

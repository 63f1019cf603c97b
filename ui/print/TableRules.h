#pragma once

#include <QList>
#include <QRectF>
#include <QVarLengthArray>
#include <utility>

class QPainter;

namespace quellmaro {

// The rules of a table on a sheet, gathered row by row and drawn at once, where a text table
// with collapsed borders draws them: a thin rule along each side of each cell's box, the
// boxes of two cells side by side, or one over the other, overlapping by a whole point, so
// that the rule between them is a point wide and the table's outer rules are thin. A rule
// that goes on from one row to the next is one rule. In points.
class TableRules {
public:
    static constexpr qreal kRule = 0.6;
    // How far two neighbouring boxes overlap: the rule between them, rounded up to a point.
    static constexpr qreal kOverlap = 1;

    // Whether a row draws the rule along its top, or leaves it to the titles over it.
    enum class Top { Ruled, UnderTitles };

    // A row from `top`, `height` down to where the next one starts, with a box between each
    // two of `edges` (ascending, the left of each box and the right end of the last).
    void AddRow(qreal top, qreal height, const QList<qreal>& edges, Top topRule);

    // Black, whatever the painter's pen and brush; it keeps them.
    void Draw(QPainter& painter) const;

private:
    QList<QRectF> rules_;
    // The rule under the last row, which the next row's rule along its top widens.
    qsizetype lastBottom_ = -1;
    // The rules going down each edge of the last row, by the edge's x.
    QVarLengthArray<std::pair<qreal, qsizetype>, 8> openSides_;
};

} // namespace quellmaro

#include "ui/print/TableRules.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quellmaro {

namespace {

bool Meet(qreal bottom, qreal top) {
    return std::abs(bottom - top) < 1e-6;
}

} // namespace

void TableRules::AddRow(qreal top, qreal height, const QList<qreal>& edges, Top topRule) {
    const qreal left = edges.front();
    const qreal width = edges.back() + kOverlap - left;
    if (topRule == Top::Ruled) {
        // With the rule under the row before, one rule a point wide.
        if (lastBottom_ >= 0 && Meet(rules_[lastBottom_].bottom() - kOverlap, top)) {
            rules_[lastBottom_] = QRectF(left, top, width, kOverlap);
        } else {
            rules_ << QRectF(left, top, width, kRule);
        }
    }
    QVarLengthArray<std::pair<qreal, qsizetype>, 8> sides;
    const qsizetype last = edges.size() - 1;
    for (qsizetype edge = 0; edge <= last; ++edge) {
        // The outer rules thin, inside the box; between two boxes, the right rule of one and
        // the left rule of the other as one.
        const qreal x = edges[edge];
        const qreal from = edge == last ? x + kOverlap - kRule : x;
        const qreal to = edge == 0 ? x + kRule : x + kOverlap;
        const auto open = std::ranges::find(openSides_, x, &std::pair<qreal, qsizetype>::first);
        if (open != openSides_.end() && Meet(rules_[open->second].bottom(), top)) {
            rules_[open->second].setBottom(top + height);
            sides.append(*open);
        } else {
            sides.append({x, rules_.size()});
            rules_ << QRectF(from, top, to - from, height);
        }
    }
    openSides_ = sides;
    lastBottom_ = rules_.size();
    rules_ << QRectF(left, top + height + kOverlap - kRule, width, kRule);
}

// Recorded for the preview, the rules go as one shape, which costs the recording little more
// than one rule; where they overlap, they fill once. On paper and in a PDF each rule is filled
// on its own, as a text table fills them: a PDF viewer sharpens a lone rule to its pixels.
void TableRules::Draw(QPainter& painter) const {
    painter.save();
    // Smoothed as a text table draws its borders: on a screen a rule thinner than a pixel
    // shows grey rather than now whole, now not at all.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    if (painter.paintEngine()->type() == QPaintEngine::Picture) {
        QPainterPath shape;
        shape.setFillRule(Qt::WindingFill);
        for (const QRectF& rule : rules_) {
            shape.addRect(rule);
        }
        painter.drawPath(shape);
    } else {
        for (const QRectF& rule : rules_) {
            painter.drawRect(rule);
        }
    }
    painter.restore();
}

} // namespace quellmaro

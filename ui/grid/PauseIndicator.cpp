/*
 * Paints the pause grid's row header: the style draws an empty section, then a state mark goes
 * into a fixed strip on the left and the row number to its right. Both are read from the model's
 * headerData at paint time, and an invalid value leaves its part blank. The width hint relies on
 * the same strip, number font and right margin as the painting, so these have to change together.
 */
#include "ui/grid/PauseIndicator.h"

#include "ui/grid/PauseTableModel.h"

#include <QPainter>
#include <QPainterPath>

namespace quellmaro {

namespace {

// Counts by repeated division: 120 becomes 12, then 1, which gives 3. Zero still counts as one
// digit, so an empty table keeps room for one.
int DigitCount(int n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// The triangle and the I-beam use fixed offsets from the centre, 4 wide and 8 high whatever the
// row height. Saving and restoring the painter keeps the brush and antialiasing away from the
// number painted next.
void PaintMark(QPainter& painter, const QRect& area, RowState state, const QColor& color) {
    const QPointF centre = QRectF(area).center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    switch (state) {
    case RowState::Browsing: {
        QPainterPath triangle;
        triangle.moveTo(centre.x() - 2, centre.y() - 4);
        triangle.lineTo(centre.x() + 2, centre.y());
        triangle.lineTo(centre.x() - 2, centre.y() + 4);
        triangle.closeSubpath();
        painter.drawPath(triangle);
        break;
    }
    case RowState::Editing:
        painter.drawLine(QPointF(centre.x(), centre.y() - 4), QPointF(centre.x(), centre.y() + 4));
        painter.drawLine(QPointF(centre.x() - 2, centre.y() - 4),
                         QPointF(centre.x() + 2, centre.y() - 4));
        painter.drawLine(QPointF(centre.x() - 2, centre.y() + 4),
                         QPointF(centre.x() + 2, centre.y() + 4));
        break;
    case RowState::Adding:
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("*"));
        break;
    }
    painter.restore();
}

} // namespace

PauseIndicator::PauseIndicator(const PauseTableModel& model, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), model_(model) {
    setObjectName(QStringLiteral("PauseIndicator"));
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

QFont PauseIndicator::NumberFont() const {
    QFont smaller = font();
    // A font sized in pixels has no point size; at 96 dpi a point is 4/3 of a pixel.
    const qreal points =
        smaller.pointSizeF() > 0 ? smaller.pointSizeF() : smaller.pixelSize() * 0.75;
    // The floor of 1 keeps the size positive, as Qt requires. A font of 12 pixels counts as 12 *
    // 0.75 = 9 points and comes out at 8.
    smaller.setPointSizeF(qMax(1.0, points - 1));
    return smaller;
}

// Worked out from the row count alone: the header's own hint measures up to 200 sections'
// texts every time a row comes or goes, which made every edit cost more on a longer table.
QSize PauseIndicator::sizeHint() const {
    const int digits = DigitCount(qMax(model_.Table().RowCount(), 0));
    // With 120 rows and a zero 6 pixels wide this is 11 + 6 * 3 + 2 = 31; the last 2 are the right
    // margin that paintSection leaves.
    const int width =
        kMarkWidth + QFontMetrics(NumberFont()).horizontalAdvance(QLatin1Char('0')) * digits + 2;
    return {width, defaultSectionSize()};
}

void PauseIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text.clear();
    option.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    const QColor color = palette().color(QPalette::ButtonText);
    const QRect markArea(rect.left(), rect.top(), kMarkWidth, rect.height());
    // The model gives a valid state for the cursor's line alone, so the strip stays blank on the
    // others.
    if (const QVariant state =
            model_.headerData(logicalIndex, Qt::Vertical, PauseTableModel::RowStateRole);
        state.isValid()) {
        PaintMark(*painter, markArea, static_cast<RowState>(state.toInt()), color);
    }
    // A row being added has no number, so its section shows just the asterisk.
    if (const QVariant number = model_.headerData(logicalIndex, Qt::Vertical, Qt::DisplayRole);
        number.isValid()) {
        painter->save();
        painter->setFont(NumberFont());
        painter->setPen(color);
        painter->drawText(rect.adjusted(kMarkWidth, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
                          number.toString());
        painter->restore();
    }
}

} // namespace quellmaro

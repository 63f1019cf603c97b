/*
 * Sets up a table view over the pause model, with a PauseIndicator as its vertical header, and
 * keeps its current cell on the table's current line. The model's currentLineMoved signal drives
 * FollowTableCursor(), while an event filter on the corner button takes over its painting to show
 * the indicator's text there.
 */
#include "PauseGrid.h"

#include "PauseIndicator.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

namespace quellmaro {

namespace {
constexpr int kColumnWidths[PauseTableModel::ColumnCount] = {89, 90, 90};
}

PauseGrid::PauseGrid(PauseTableModel& model, QWidget* parent)
    : QTableView(parent), model_(model), indicator_(new PauseIndicator(model.Table(), this)) {
    setObjectName(QStringLiteral("DBGridEh1"));
    setVerticalHeader(indicator_);
    setModel(&model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSortingEnabled(false);
    setWordWrap(false);
    setShowGrid(true);

    QHeaderView* titles = horizontalHeader();
    titles->setSectionsMovable(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setSortIndicatorShown(false);
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    for (int column = 0; column < PauseTableModel::ColumnCount; ++column) {
        setColumnWidth(column, kColumnWidths[column]);
    }
    indicator_->setDefaultSectionSize(fontMetrics().height() + 5);

    // QTableView has no accessor for its corner button, so it is looked up by type among the
    // children.
    if (auto* corner = findChild<QAbstractButton*>()) {
        corner->installEventFilter(this);
    }
    connect(&model_, &PauseTableModel::currentLineMoved, this, &PauseGrid::FollowTableCursor);
}

bool PauseGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        if (auto* corner = qobject_cast<QAbstractButton*>(watched)) {
            PaintCorner(*corner);
            // True ends the delivery here, so the button's own painting does not cover the header
            // section just drawn.
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void PauseGrid::PaintCorner(QAbstractButton& corner) {
    QPainter painter(&corner);
    QStyleOptionHeader option;
    option.initFrom(&corner);
    option.state |= QStyle::State_Raised;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = indicator_->CornerText();
    option.textAlignment = Qt::AlignCenter;
    corner.style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
}

void PauseGrid::FollowTableCursor(int line) {
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    if (line < 0) {
        setCurrentIndex({});
    } else {
        setCurrentIndex(model_.index(line, column));
    }
    indicator_->viewport()->update();
}

} // namespace quellmaro

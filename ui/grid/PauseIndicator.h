#pragma once

#include "calc/PauseTable.h"

#include <QHeaderView>

namespace quellmaro {

// The grid's indicator column: row numbers, and on the current line a mark for the row's
// state (a triangle while browsing, an I-beam while editing, an asterisk while adding).
class PauseIndicator : public QHeaderView {
    Q_OBJECT

public:
    PauseIndicator(const PauseTable& table, QWidget* parent);

    // The row number a line shows, or 0 for a row being added.
    int RowNumberOfLine(int line) const;
    // What the top-left corner shows: the row count, or nothing at 0 or while adding.
    QString CornerText() const;

    QSize sizeHint() const override;

    static constexpr int kMarkWidth = 11;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QFont NumberFont() const;

    const PauseTable& table_;
};

} // namespace quellmaro

#pragma once

#include <QHeaderView>

namespace quellmaro {

class PauseTableModel;

// The grid's indicator column: it paints what the model's vertical header says, the row
// numbers and, on the current line, a mark for the row's state (a triangle while browsing,
// an I-beam while editing, an asterisk while adding).
class PauseIndicator : public QHeaderView {
    Q_OBJECT

public:
    PauseIndicator(const PauseTableModel& model, QWidget* parent);

    QSize sizeHint() const override;

    static constexpr int kMarkWidth = 11;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QFont NumberFont() const;

    const PauseTableModel& model_;
};

} // namespace quellmaro

#pragma once

#include "PauseTableModel.h"

#include <QTableView>

class QAbstractButton;

namespace quellmaro {

class PauseIndicator;

// The pause grid: shows the pause table through its model, edits TP in place and
// follows the table's cursor.
class PauseGrid : public QTableView {
    Q_OBJECT

public:
    PauseGrid(PauseTableModel& model, QWidget* parent);

    PauseIndicator& Indicator() const { return *indicator_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowTableCursor(int line);
    void PaintCorner(QAbstractButton& corner);

    PauseTableModel& model_;
    PauseIndicator* indicator_;
};

} // namespace quellmaro

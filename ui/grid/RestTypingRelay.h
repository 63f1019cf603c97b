#pragma once

#include <QObject>

class QWidget;

namespace quellmaro {

class PauseGrid;

// Passes the keys that begin a rest from a control beside the grid to the grid, while the
// current row is a new one nothing was written into: "+" keeps the focus after it adds a
// row, and the brewer types the row's rest straight away. Every other key stays the
// control's.
class RestTypingRelay : public QObject {
    Q_OBJECT

public:
    // Lives as long as the grid; the control may go first.
    RestTypingRelay(PauseGrid& grid, QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PauseGrid& grid_;
};

} // namespace quellmaro

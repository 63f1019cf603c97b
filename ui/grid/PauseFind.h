#pragma once

#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace quellmaro {

class PauseTableModel;

struct CellPosition {
    int line = 0;
    int column = 0;
    bool operator==(const CellPosition&) const = default;
};

struct FindRequest {
    QString pattern;
    std::optional<int> column; // every column when empty
    bool downwards = true;
};

// The next cell after `from`, in the request's direction, whose text contains the pattern
// (case-insensitively); the search wraps around once. `columnOrder` lists the columns as
// the grid shows them, left to right, which is the order a line is searched in.
std::optional<CellPosition> FindCell(const PauseTableModel& model, CellPosition from,
                                     const FindRequest& request, const QList<int>& columnOrder);

// The grid's modal find dialog: a text, a column or all of them, up or down.
class PauseFindDialog : public QDialog {
    Q_OBJECT

public:
    PauseFindDialog(const QStringList& columnTitles, QWidget* parent);

    FindRequest Request() const;

signals:
    void findNext(const FindRequest& request);

private:
    QLineEdit* pattern_;
    QComboBox* column_;
    QRadioButton* downwards_;
};

} // namespace quellmaro

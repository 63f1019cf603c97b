#pragma once

#include "calc/PauseTable.h"
#include "ui/schedule/ScheduleDocument.h"

#include <QAbstractTableModel>
#include <QColor>

namespace quellmaro {

// The schedule's pause table as the grid shows it: one line per row, a pending new row
// included, and the columns TP, VD and TD, with the stale and warned values marked. The
// document owns the table and tells the model of every change to its lines. The vertical
// header says each line's row number (none for a row being added) and the current line's
// state.
class PauseTableModel : public QAbstractTableModel, private PauseTableObserver {
    Q_OBJECT

public:
    enum Column { ColumnTP, ColumnVD, ColumnTD, ColumnCount };

    // Header data of the current line: its RowState, as an int.
    static constexpr int RowStateRole = Qt::UserRole;

    PauseTableModel(ScheduleDocument& document, QObject* parent);
    PauseTableModel(const PauseTableModel&) = delete;
    PauseTableModel& operator=(const PauseTableModel&) = delete;
    ~PauseTableModel() override;

    ScheduleDocument& Document() const { return document_; }
    const PauseTable& Table() const;

    // The text a field shows: the number in the user's notation, or nothing.
    QString CellText(int line, int column) const;
    // The column titles, as the grid and the brew card show them.
    static QString ColumnTitle(int column);
    // What the grid's top-left corner shows: the row count, or nothing at 0 or while adding.
    QString CornerText() const;

    // Why a line's row cannot work, one reason a line, as the line's tooltip says them;
    // nothing while the results are not fresh.
    QString WarningText(int line) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The table's cursor moved to `line` (-1: no line).
    void currentLineMoved(int line);

private:
    void LineAboutToBeInserted(int line) override;
    void LineInserted(int line) override;
    void LineAboutToBeRemoved(int line) override;
    void LineRemoved(int line) override;
    void LinesChanged(int first, int last) override;
    void CurrentLineChanged(int previous, int current) override;
    void AboutToReset() override;
    void ResetDone() override;

    void AllCellsChanged();
    QVariant LineHeader(int line, int role) const;

    ScheduleDocument& document_;
};

} // namespace quellmaro

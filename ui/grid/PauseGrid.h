#pragma once

#include "ui/grid/PauseTableModel.h"
#include "ui/grid/RestEditing.h"

#include <QTableView>
#include <functional>

class QAbstractButton;

namespace quellmaro {

class PauseCellDelegate;
class PauseIndicator;
class ScheduleDocument;

// The pause grid: it shows the schedule's table through its model, edits TP in place, and
// turns the keys a brewer uses into the table's operations, each a change of the schedule:
// every change of row goes through the table, which settles a pending row on the way. The
// cell editor's life and leaving the grid are RestEditing's.
class PauseGrid : public QTableView {
    Q_OBJECT

public:
    PauseGrid(ScheduleDocument& document, QWidget* parent);
    ~PauseGrid() override;

    PauseTableModel& Model() const { return *model_; }
    PauseIndicator& Indicator() const { return *indicator_; }
    RestEditing& Editing() const { return *editing_; }
    // The open cell editor, if any.
    RestEditor* Editor() const { return editing_->Editor(); }
    // Whether the focus is in the grid or its cell editor.
    bool HasFocusInside() const;
    // Ctrl+C and the context menu's first entry: the current cell's text as shown.
    void CopyCurrentCell();
    // The column of the current cell, and a way to put the current cell in another.
    int CurrentColumn() const;
    void SetCurrentColumn(int column);
    // The current row's rest begun with a typed key, wherever the focus is: the key opens
    // the row's TP cell, and the cell editor takes the focus into the grid.
    void StartRest(QKeyEvent* typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void paintEvent(QPaintEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const PauseTable& Table() const { return model_->Table(); }
    // Runs one command of the schedule through the cell editor's rules, then shows where the
    // table's cursor stands.
    bool Act(const std::function<void(ScheduleDocument&)>& command);
    // Drops what the cell editor holds, then acts: for commands that throw the row's
    // changes away anyway.
    bool ActDiscarding(const std::function<void(ScheduleDocument&)>& command);
    // Moves the table's cursor as the key does.
    bool Move(ScheduleDocument::Move move);
    // The keys the grid handles itself, from the grid or its cell editor; false for others.
    bool GridKey(int key, Qt::KeyboardModifiers modifiers);
    bool EditorKey(const QKeyEvent& event);
    void FollowTableCursor();
    int VisualColumn(int step) const;
    int PageLines() const;

    void NextCell();
    void PreviousCell();
    void OpenEditor(QKeyEvent* typed);
    void ConfirmDelete();
    void Find();
    void LeaveByKeyboard(bool forward);

    void PaintCorner(QAbstractButton& corner);
    void DescribeCurrentRow();

    PauseTableModel* model_;
    PauseIndicator* indicator_;
    PauseCellDelegate* delegate_;
    RestEditing* editing_;
    QAbstractButton* corner_ = nullptr;
    bool userMoving_ = false; // a click or a view key is moving the current cell
};

} // namespace quellmaro

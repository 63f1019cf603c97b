#pragma once

#include "ui/grid/PauseTableModel.h"
#include "ui/grid/RestEditing.h"

#include <QPointer>
#include <QTableView>
#include <functional>

class QAbstractButton;

namespace quellmaro {

class PauseCellDelegate;
class PauseIndicator;

// The pause grid. It owns the pause table's model, shows the table through it, edits TP in
// place, and turns the keys a brewer uses into the table's operations: every change of row
// goes through the table, which settles a pending row on the way.
class PauseGrid : public QTableView {
    Q_OBJECT

public:
    explicit PauseGrid(QWidget* parent);
    ~PauseGrid() override;

    PauseTableModel& Model() const { return *model_; }
    PauseIndicator& Indicator() const { return *indicator_; }
    // The open cell editor, if any.
    RestEditor* Editor() const { return editing_->Editor(); }
    // Whether the focus is in the grid or its cell editor.
    bool HasFocusInside() const;
    // Readies the grid for a command of the window started from `source`: a rest still being
    // typed is written into its row (ConversionError when it is no number, the text kept).
    // True when the mouse press on `source` took the focus out of the grid and that already
    // discarded the untouched new row the user saw as current: the command's line is gone.
    bool SettleForCommand(const QWidget* source);
    // Ctrl+C and the context menu's first entry: the current cell's text as shown.
    void CopyCurrentCell();
    // The column of the current cell, and a way to put the current cell in another.
    int CurrentColumn() const;
    void SetCurrentColumn(int column);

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
    PauseTable& Table() { return model_->Table(); }
    // Runs one table operation on the row as typed so far; an error is shown and leaves the
    // editor open and focused.
    bool Act(const std::function<void()>& operation);
    // Drops what the cell editor holds, then runs the operation: for commands that throw
    // the row's changes away anyway.
    bool ActDiscarding(const std::function<void()>& operation);
    // The keys the grid handles itself, from the grid or its cell editor; false for others.
    bool GridKey(int key, Qt::KeyboardModifiers modifiers);
    void FollowTableCursor();
    int VisualColumn(int step) const;
    int PageLines() const;

    void NextCell();
    void PreviousCell();
    void OpenEditor(QKeyEvent* typed);
    bool EditorKey(const QKeyEvent& event);
    void ConfirmDelete();
    void Find();
    void LeaveGrid(QWidget* to);
    void LeaveByKeyboard(bool forward);
    void OnFocusChanged(QWidget* old, QWidget* now);

    // Writing the editor with a refused text shown and the editor keeping the focus.
    bool WriteEditorOrKeepIt();
    void DiscardEditor();
    void KeepFocusOffEditor();
    void PaintCorner(QAbstractButton& corner);
    void DescribeCurrentRow();

    PauseTableModel* model_;
    PauseIndicator* indicator_;
    PauseCellDelegate* delegate_;
    RestEditing* editing_;
    QAbstractButton* corner_ = nullptr;
    bool userMoving_ = false;     // a click or a view key is moving the current cell
    bool editorRejected_ = false; // the view's commit of the editor was refused; keep it open
    bool leaving_ = false;        // the focus is leaving the grid and it is being settled
    // The control a mouse press took the focus to, when leaving for it discarded the
    // untouched new row; the command that press starts finds its line gone.
    QPointer<const QWidget> leftByPressFor_;
};

} // namespace quellmaro

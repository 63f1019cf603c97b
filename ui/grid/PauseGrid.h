#pragma once

#include "ui/grid/PauseTableModel.h"
#include "ui/grid/RestEditor.h"

#include <QPointer>
#include <QTableView>
#include <functional>

class QAbstractButton;

namespace quellmaro {

class PauseCellDelegate;
class PauseIndicator;

// The pause grid. It shows the pause table through its model, edits TP in place, and turns
// the keys a brewer uses into the table's operations: every change of row goes through the
// table, which settles a pending row on the way.
class PauseGrid : public QTableView {
    Q_OBJECT

public:
    PauseGrid(PauseTableModel& model, QWidget* parent);
    ~PauseGrid() override;

    PauseIndicator& Indicator() const { return *indicator_; }
    // The open cell editor, if any.
    RestEditor* Editor() const { return editor_; }
    // Whether the focus is in the grid or its cell editor.
    bool HasFocusInside() const;
    // Writes the text being typed into a cell into its row, making the row pending; a text
    // that is no number throws ConversionError and stays in the editor.
    void WriteOpenEditor();
    // Ctrl+C and the context menu's first entry: the current cell's text as shown.
    void CopyCurrentCell();

signals:
    // Leaving the grid for `control` discarded a new row nothing was written into.
    void untouchedRowDiscardedOnLeaving(QWidget* control);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void paintEvent(QPaintEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PauseTable& Table() { return model_.Table(); }
    // Runs one table operation on the row as typed so far; an error is shown and leaves the
    // editor open and focused.
    bool Act(const std::function<void()>& operation);
    // Drops what the cell editor holds, then runs the operation: for commands that throw
    // the row's changes away anyway.
    bool ActDiscarding(const std::function<void()>& operation);
    void FollowTableCursor();
    void SetCurrentColumn(int column);
    int CurrentColumn() const;
    int VisualColumn(int step) const;

    void Down();
    void Up();
    void NextCell();
    void PreviousCell();
    void OpenEditor(QKeyEvent* typed);
    bool EditorKey(const QKeyEvent& event);
    void ConfirmDelete();
    void Find();
    void LeaveGrid(QWidget* to);
    void LeaveByKeyboard(bool forward);
    void OnFocusChanged(QWidget* old, QWidget* now);

    bool Untouched() const;
    // WriteOpenEditor with a refused text shown and the editor keeping the focus.
    bool WriteEditorOrKeepIt();
    void DiscardEditor();
    void KeepFocusOffEditor();
    void AdoptEditor(QWidget* editor);
    void PaintCorner(QAbstractButton& corner);
    void DescribeCurrentRow();

    PauseTableModel& model_;
    PauseIndicator* indicator_;
    PauseCellDelegate* delegate_;
    QAbstractButton* corner_ = nullptr;
    QPointer<RestEditor> editor_;
    bool following_ = false;      // the view is being moved to the table's cursor
    bool editorRejected_ = false; // the editor's text was refused; keep it open
    bool leaving_ = false;        // the focus is leaving the grid and it is being settled
    bool changingRows_ = false;   // the model is inserting or removing a line
};

} // namespace quellmaro

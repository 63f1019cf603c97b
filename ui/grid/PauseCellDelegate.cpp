#include "ui/grid/PauseCellDelegate.h"

#include "ui/grid/PauseTableModel.h"
#include "ui/grid/RestEditor.h"

namespace quellmaro {

PauseCellDelegate::PauseCellDelegate(const PauseTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* PauseCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    auto* editor = new RestEditor(model_.Separator(), parent);
    editor->setText(model_.CellText(index.row(), index.column()));
    emit editorCreated(editor);
    return editor;
}

// The editor is filled once, as it opens: the view calls this again whenever its row
// changes, and typing itself changes the row (it becomes pending), which must not wipe the
// typing.
void PauseCellDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

void PauseCellDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

bool PauseCellDelegate::eventFilter(QObject*, QEvent*) {
    return false;
}

} // namespace quellmaro

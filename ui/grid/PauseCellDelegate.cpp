#include "ui/grid/PauseCellDelegate.h"

#include "ui/grid/PauseTableModel.h"
#include "ui/grid/RestEditor.h"

namespace quellmaro {

PauseCellDelegate::PauseCellDelegate(const PauseTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* PauseCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    auto* editor = new RestEditor(model_.Separator(), parent);
    emit editorCreated(editor);
    return editor;
}

void PauseCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Only when the editor opens: the view calls this again whenever its row changes, and
    // typing itself changes the row (it becomes pending), which must not wipe the typing.
    constexpr const char* kFilled = "quellmaroFilled";
    if (editor->property(kFilled).toBool()) {
        return;
    }
    editor->setProperty(kFilled, true);
    static_cast<RestEditor*>(editor)->setText(model_.CellText(index.row(), index.column()));
}

void PauseCellDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

bool PauseCellDelegate::eventFilter(QObject*, QEvent*) {
    return false;
}

} // namespace quellmaro

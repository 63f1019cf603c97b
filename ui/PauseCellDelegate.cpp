/*
 * Gives grid cells a RestEditor built with the model's separator and filled with the model's cell
 * text, and announces each new editor by signal. Nothing typed goes back to the model through
 * setModelData().
 */
#include "PauseCellDelegate.h"

#include "PauseTableModel.h"
#include "RestEditor.h"

#include <QEvent>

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
    auto* lineEdit = static_cast<RestEditor*>(editor);
    lineEdit->setText(model_.CellText(index.row(), index.column()));
}

void PauseCellDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

bool PauseCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The base class would commit and close the editor when it loses focus; false skips that and
    // still lets the editor receive the event.
    if (event->type() == QEvent::FocusOut) {
        return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace quellmaro

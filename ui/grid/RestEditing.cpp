#include "ui/grid/RestEditing.h"

#include "ui/grid/PauseTableModel.h"

namespace quellmaro {

RestEditing::RestEditing(PauseTableModel& model, QObject* parent)
    : QObject(parent), model_(model) {}

void RestEditing::Adopt(RestEditor* editor) {
    editor_ = editor;
    connect(editor, &QLineEdit::textEdited, this, [this] {
        PauseTable& table = model_.Table();
        if (table.State() == RowState::Browsing && table.CurrentLine() >= 0) {
            table.Edit();
        }
    });
}

void RestEditing::Write() {
    if (editor_ != nullptr && editor_->isModified()) {
        model_.WriteRestText(editor_->text());
        editor_->setModified(false);
    }
}

RestEditor* RestEditing::Release() {
    RestEditor* editor = editor_;
    editor_ = nullptr;
    return editor;
}

} // namespace quellmaro

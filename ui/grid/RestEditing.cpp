#include "ui/grid/RestEditing.h"

#include "ui/grid/PauseTableModel.h"

namespace quellmaro {

RestEditing::RestEditing(PauseTableModel& model, QObject* parent)
    : QObject(parent), model_(model) {}

void RestEditing::Adopt(RestEditor* editor) {
    editor_ = editor;
    changed_ = false;
    // Not QLineEdit's own modified flag: the editor's validator cleans pasted text by setting
    // it anew, which clears that flag, so a pasted "65,5 °C" would never be written.
    connect(editor, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    connect(editor, &QLineEdit::textEdited, this, [this] {
        PauseTable& table = model_.Table();
        if (table.State() == RowState::Browsing && table.CurrentLine() >= 0) {
            table.Edit();
        }
    });
}

void RestEditing::Write() {
    if (editor_ != nullptr && changed_) {
        model_.WriteRestText(editor_->text());
        changed_ = false;
    }
}

RestEditor* RestEditing::Release() {
    RestEditor* editor = editor_;
    editor_ = nullptr;
    return editor;
}

} // namespace quellmaro

#include "ui/grid/RestEditing.h"

#include "calc/CalcErrors.h"
#include "ui/app/ErrorReporting.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/MouseGestures.h"
#include "ui/grid/PauseCellDelegate.h"
#include "ui/grid/PauseGrid.h"
#include "ui/schedule/ScheduleDocument.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <utility>

namespace quellmaro {

RestEditing::RestEditing(PauseGrid& grid, PauseCellDelegate& delegate, ScheduleDocument& document)
    : QObject(&grid), grid_(grid), delegate_(delegate), document_(document) {
    connect(&delegate_, &PauseCellDelegate::editorCreated, this,
            [this](QWidget* editor) { Adopt(static_cast<RestEditor*>(editor)); });
    connect(qApp, &QApplication::focusChanged, this, &RestEditing::OnFocusChanged);
}

void RestEditing::Adopt(RestEditor* editor) {
    editor_ = editor;
    changed_ = false;
    editor->installEventFilter(&grid_); // its keys are the grid's
    // Not QLineEdit's own modified flag: the editor's validator cleans pasted text by setting
    // it anew, which clears that flag, so a pasted "65,5 °C" would never be written.
    connect(editor, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    // Typing into a stored row makes the row pending for change.
    connect(editor, &QLineEdit::textEdited, this, [this] { document_.EditCurrentRest(); });
    emit editorOpened(true);
}

RestEditor* RestEditing::Release() {
    RestEditor* editor = std::exchange(editor_, nullptr);
    if (editor != nullptr) {
        emit editorOpened(false);
    }
    return editor;
}

void RestEditing::Write() {
    if (editor_ == nullptr || !changed_) {
        return;
    }
    const QString text = editor_->text();
    std::optional<double> rest;
    if (!text.isEmpty()) {
        try {
            rest = TextToNumber(text, document_.Separator());
        } catch (const ConversionError&) {
            throw ConversionError(text.toStdString(), PauseFieldName(PauseField::TP));
        }
    }
    document_.WriteRest(rest);
    changed_ = false;
}

bool RestEditing::WriteOrKeep() {
    if (RunReportingErrors([this] { Write(); })) {
        return true;
    }
    RefocusEditor();
    return false;
}

bool RestEditing::Act(const std::function<void(ScheduleDocument&)>& command) {
    if (!WriteOrKeep()) {
        return false;
    }
    const bool done = RunReportingErrors([this, &command] { command(document_); });
    if (done) {
        Discard(); // what it held is in the row now
    } else {
        RefocusEditor();
    }
    return done;
}

void RestEditing::Discard() {
    if (RestEditor* editor = Release()) {
        KeepFocusOffEditor();
        delegate_.Close(editor);
    }
}

void RestEditing::RefocusEditor() {
    if (editor_ != nullptr) {
        editor_->setFocus();
    }
}

// A hidden editor would pass the focus on to the next control of the window, which would
// read as leaving the grid; the grid takes it back first.
void RestEditing::KeepFocusOffEditor() {
    if (grid_.HasFocusInside()) {
        grid_.setFocus();
    }
}

bool RestEditing::ViewMoves(const std::function<void()>& move) {
    const QScopedValueRollback rejected(rejected_, false);
    move();
    return !rejected_;
}

void RestEditing::CommitForView() {
    rejected_ = !WriteAfterGesture();
}

// Writing inside a focus or current-cell change: a refused text is shown once the click
// that caused it is over, and the editor then has the focus back.
bool RestEditing::WriteAfterGesture() {
    return RunReportingErrorsAfterGesture(
        this, [this] { Write(); }, [this] { RefocusEditor(); });
}

bool RestEditing::KeepsOpen(QWidget* editor) {
    if (rejected_) {
        editor->setFocus();
        return true;
    }
    if (editor == editor_) {
        Release();
    }
    return false;
}

void RestEditing::LinesGoing(int first, int last) {
    KeepFocusOffEditor();
    // Editing happens on the current line; the view drops an editor on a removed line.
    const int line = grid_.currentIndex().row();
    if (line >= first && line <= last) {
        Release();
    }
}

bool RestEditing::SettleForCommand(const QWidget* source) {
    const QPointer<const QWidget> discardedFor = std::exchange(discardedFor_, nullptr);
    Write();
    return source != nullptr && discardedFor == source;
}

void RestEditing::OnFocusChanged(QWidget* old, QWidget* now) {
    if (leaving_) {
        return;
    }
    const bool wasInside = old != nullptr && (old == &grid_ || grid_.isAncestorOf(old));
    const bool isInside = now != nullptr && (now == &grid_ || grid_.isAncestorOf(now));
    if (isInside) {
        discardedFor_ = nullptr;
    }
    // Only a move to another control of this window leaves the grid; a message box or the
    // find dialog taking the focus does not.
    if (wasInside && !isInside && now != nullptr && now->window() == grid_.window()) {
        Leave(now);
    }
}

// Leaving the grid writes what the editor holds. A text that is no number keeps the user in
// the editor: the press that took the focus away is kept from its control, which neither
// acts nor stays pressed, and the error box opens once the press is over.
void RestEditing::Leave(QWidget* to) {
    const QScopedValueRollback leaving(leaving_, true);
    if (!WriteAfterGesture()) {
        SwallowPressOn(to);
        RefocusEditor();
        return;
    }
    Discard();
    bool dropped = false;
    if (Act([&dropped](ScheduleDocument& document) { dropped = document.DropUntouchedRest(); }) &&
        dropped && MouseButtonHeld()) {
        discardedFor_ = to;
        AfterGesture(this, [this] { discardedFor_ = nullptr; });
    }
}

} // namespace quellmaro

#pragma once

#include "calc/PauseTable.h"
#include "ui/grid/RestEditor.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace quellmaro {

class PauseCellDelegate;
class PauseGrid;
class ScheduleDocument;

// The life of the grid's one cell editor: taken on when the delegate makes it, its text
// written into the current row or dropped, and let go of when it closes or its line goes;
// and the rules for leaving the grid, which write what the editor holds or keep the user
// in it when the text is no number.
class RestEditing : public QObject {
    Q_OBJECT

public:
    RestEditing(PauseGrid& grid, PauseCellDelegate& delegate, ScheduleDocument& document);

    RestEditor* Editor() const { return editor_; }

    // Runs one command of the schedule on the row as typed so far. An error is shown and
    // leaves the editor open and focused; false then.
    bool Act(const std::function<void(ScheduleDocument&)>& command);
    // Writes the editor's text into the row; a text that is no number is shown and the
    // editor keeps it and the focus. False then.
    bool WriteOrKeep();
    // Closes the editor, dropping its unfinished text.
    void Discard();

    // The view's own handling of the editor when its current cell moves: `move` commits
    // and closes it. False when the text was refused: the editor stays, and the error box
    // opens once the click that moved the cell is over.
    bool ViewMoves(const std::function<void()>& move);
    void CommitForView();
    // Whether the view must keep `editor` open rather than close it.
    bool KeepsOpen(QWidget* editor);
    // Lines first..last go; an editor on one of them goes with them.
    void LinesGoing(int first, int last);

    // Readies the grid for a command of the window started from `source`: a rest still
    // being typed is written into its row (ConversionError when it is no number, the text
    // kept). True when the mouse press on `source` took the focus out of the grid and that
    // already discarded the untouched new row the user saw as current.
    bool SettleForCommand(const QWidget* source);

signals:
    void editorOpened(bool open);

private:
    void Adopt(RestEditor* editor);
    void Write();
    bool WriteAfterGesture();
    RestEditor* Release();
    void OnFocusChanged(QWidget* old, QWidget* now);
    void Leave(QWidget* to);
    void KeepFocusOffEditor();
    void RefocusEditor();

    PauseGrid& grid_;
    PauseCellDelegate& delegate_;
    ScheduleDocument& document_;
    QPointer<RestEditor> editor_;
    bool changed_ = false;  // since the editor opened or was last written
    bool rejected_ = false; // the view's commit of the editor was refused; keep it open
    bool leaving_ = false;  // the focus is leaving the grid and it is being settled
    // The control whose mouse press, taking the focus out of the grid, discarded the
    // untouched new row; only until that press ends.
    QPointer<const QWidget> discardedFor_;
};

} // namespace quellmaro

#pragma once

#include "ui/grid/RestEditor.h"

#include <QObject>
#include <QPointer>

namespace quellmaro {

class PauseTableModel;

// The life of the grid's one cell editor: which editor is open, the rest typed into it
// written into the current row, and the editor let go of when it closes or its line goes.
class RestEditing : public QObject {
    Q_OBJECT

public:
    RestEditing(PauseTableModel& model, QObject* parent);

    RestEditor* Editor() const { return editor_; }
    // Takes on an editor the delegate has just made; typing into a stored row makes the row
    // pending for change.
    void Adopt(RestEditor* editor);
    // Writes what the editor shows into the current row's TP when it changed since it opened
    // or was last written, however it changed (typed, pasted, dropped, committed by an input
    // method); a text that is no number throws ConversionError and stays in the editor.
    void Write();
    // Forgets the editor and hands it back to be closed (nullptr when none is open).
    RestEditor* Release();

private:
    PauseTableModel& model_;
    QPointer<RestEditor> editor_;
    bool changed_ = false; // since the editor opened or was last written
};

} // namespace quellmaro

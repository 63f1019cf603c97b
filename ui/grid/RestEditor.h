#pragma once

#include <QLineEdit>
#include <QValidator>
#include <optional>

namespace quellmaro {

// Whether a rest can begin with the typed character: a sign, a digit or the decimal
// separator (a full stop or comma stands for it), never the exponent mark.
bool BeginsRest(char32_t typed, char32_t separator);

// Keeps only what a rest temperature may be written with: signs, digits, an exponent
// mark and the decimal separator, into which a full stop or a comma is turned.
class RestTextValidator : public QValidator {
    Q_OBJECT

public:
    RestTextValidator(char32_t separator, QObject* parent);

    // The character as the editor takes it, or nothing when it is not taken.
    std::optional<char32_t> Taken(char32_t typed) const;

    State validate(QString& input, int& pos) const override;

private:
    char32_t separator_;
};

// The editor of a TP cell: a refused key beeps and is dropped. Pasted text, by the keys, the
// menu, the middle button or a drop, is read as a pasted line of rests is: the rest it starts
// with goes in at the caret, in the user's notation, and any other text is refused with a beep.
class RestEditor : public QLineEdit {
    Q_OBJECT

public:
    RestEditor(char32_t separator, QWidget* parent);

    void PasteRest(const QString& pasted);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    char32_t separator_;
    RestTextValidator* validator_;
};

} // namespace quellmaro

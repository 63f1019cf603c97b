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

// The editor of a TP cell: a refused key beeps and is dropped, pasted text loses what
// would be refused.
class RestEditor : public QLineEdit {
    Q_OBJECT

public:
    RestEditor(char32_t separator, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    RestTextValidator* validator_;
};

} // namespace quellmaro

#include "ui/grid/RestEditor.h"

#include "ui/app/TypedText.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace quellmaro {

RestTextValidator::RestTextValidator(char32_t separator, QObject* parent)
    : QValidator(parent), separator_(separator) {}

bool BeginsRest(char32_t typed, char32_t separator) {
    return (typed >= U'0' && typed <= U'9') || typed == U'+' || typed == U'-' ||
           typed == separator || typed == U'.' || typed == U',';
}

std::optional<char32_t> RestTextValidator::Taken(char32_t typed) const {
    if (typed == U'.' || typed == U',') {
        return separator_;
    }
    if (BeginsRest(typed, separator_) || typed == U'E' || typed == U'e') {
        return typed;
    }
    return std::nullopt;
}

QValidator::State RestTextValidator::validate(QString& input, int& pos) const {
    QString kept;
    int keptBeforeCursor = 0;
    const QList<uint> characters = input.toUcs4();
    int offset = 0;
    for (const uint c : characters) {
        const int width = c > 0xFFFF ? 2 : 1;
        if (const auto taken = Taken(c)) {
            const char32_t character = *taken;
            kept += QString::fromUcs4(&character, 1);
            if (offset < pos) {
                keptBeforeCursor = static_cast<int>(kept.size());
            }
        }
        offset += width;
    }
    input = kept;
    pos = keptBeforeCursor;
    return Acceptable;
}

RestEditor::RestEditor(char32_t separator, QWidget* parent)
    : QLineEdit(parent), validator_(new RestTextValidator(separator, this)) {
    setObjectName(QStringLiteral("RestEditor"));
    setValidator(validator_);
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void RestEditor::keyPressEvent(QKeyEvent* event) {
    const auto typed = TypedCharacter(*event);
    const bool printable = typed && *typed >= 0x20;
    if (printable && !validator_->Taken(*typed)) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Committed text from an input method follows the typed keys' rule: what is not taken is
// dropped with a beep, a full stop or comma becomes the separator.
void RestEditor::inputMethodEvent(QInputMethodEvent* event) {
    const FilteredText taken =
        FilterTyped(event->commitString(), text(),
                    [this](char32_t c, const QString&) { return validator_->Taken(c); });
    if (taken.refused) {
        QApplication::beep();
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(taken.kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

} // namespace quellmaro

/*
 * Line editor that lets in only the characters a rest is written with. Typed keys and input-method
 * text are checked a character at a time by the validator's Taken, and the validator then runs
 * over the whole text to turn a full stop or comma into the separator. Pastes by key, menu, middle
 * button or drop go through PasteRest, which reads a number first and inserts it rewritten. The
 * text may still be no number, such as "+-"; RestEditing finds that out when it writes it.
 */
#include "ui/grid/RestEditor.h"

#include "calc/PastedSchedule.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

namespace quellmaro {

RestTextValidator::RestTextValidator(char32_t separator, QObject* parent)
    : QValidator(parent), separator_(separator) {}

bool BeginsRest(char32_t typed, char32_t separator) {
    return (typed >= U'0' && typed <= U'9') || typed == U'+' || typed == U'-' ||
           typed == separator || typed == U'.' || typed == U',';
}

std::optional<char32_t> RestTextValidator::Taken(char32_t typed) const {
    // These two come first because BeginsRest accepts them too and would let them through
    // unchanged. With a comma as separator, "." comes back as ",".
    if (typed == U'.' || typed == U',') {
        return separator_;
    }
    if (BeginsRest(typed, separator_) || typed == U'E' || typed == U'e') {
        return typed;
    }
    return std::nullopt;
}

// Filters rather than judges: the text is cut to its taken characters, so the answer is Acceptable
// even for an empty text or "--5". With a comma as separator and the cursor at the end, "65.5 °C"
// becomes "65,5" and the cursor goes from 7 to 4.
QValidator::State RestTextValidator::validate(QString& input, int& pos) const {
    QString kept;
    int keptBeforeCursor = 0;
    const QList<uint> characters = input.toUcs4();
    int offset = 0;
    for (const uint c : characters) {
        // pos counts UTF-16 units, of which a character above 0xFFFF takes two, so offset must
        // advance by the same measure.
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
    : QLineEdit(parent), separator_(separator), validator_(new RestTextValidator(separator, this)) {
    setObjectName(QStringLiteral("RestEditor"));
    setValidator(validator_);
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void RestEditor::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteRest(QApplication::clipboard()->text());
        return;
    }
    const auto typed = TypedCharacter(*event);
    const bool printable = typed && *typed >= 0x20;
    // Control characters and keys that type nothing go on to the line edit. Refusing here gives
    // the beep; the validator alone would drop the character silently.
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

// Kept to its characters alone, "72 15 мин" would become 7215 and "52↵63" 5263: a rest
// nobody wrote.
void RestEditor::PasteRest(const QString& pasted) {
    const std::optional<double> rest = ReadPastedRest(pasted.toStdString(), separator_);
    if (!rest) {
        QApplication::beep();
        return;
    }
    // Replaces the selected text, if there is any.
    insert(NumberToText(*rest, separator_));
}

void RestEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu is the caller's to delete, and popup returns while it is still open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The line edit's own entry, by its text in the user's language ("&Paste", then its key
    // where shown).
    const QString pasteText = QLineEdit::tr("&Paste");
    const QList<QAction*> entries = menu->actions();
    const auto entry = std::ranges::find_if(entries, [&pasteText](const QAction* action) {
        return action->text().startsWith(pasteText);
    });
    if (entry != entries.end()) {
        QAction* paste = *entry;
        paste->setObjectName(QStringLiteral("edit-paste"));
        // Otherwise the line edit's own paste would run as well and insert the raw clipboard text.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this,
                [this] { PasteRest(QApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

// The X11 selection, pasted with the middle button.
void RestEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        deselect(); // as the line edit's own middle button does
        PasteRest(QApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void RestEditor::dropEvent(QDropEvent* event) {
    if (event->source() == this || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event); // text moved within the cell
        return;
    }
    // PasteRest inserts at the caret, so the caret goes to the drop point first; this also clears
    // the selection, which the insert would replace.
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    PasteRest(event->mimeData()->text());
    event->acceptProposedAction();
}

} // namespace quellmaro

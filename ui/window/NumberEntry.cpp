#include "ui/window/NumberEntry.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QValidator>
#include <utility>

namespace quellmaro {

namespace {

// Takes a text that is, or may be typed on into, a number: an optional minus sign, digits
// and one decimal separator, the marks typed for them swapped for the brewer's own. It only
// judges: Qt runs it on the texts the view sets too, which nobody typed.
class EntryTextValidator : public QValidator {
public:
    EntryTextValidator(NumberEntry::Sign sign, std::function<char32_t()> separator, QObject* parent)
        : QValidator(parent), sign_(sign), separator_(std::move(separator)) {}

    State validate(QString& input, int& /*pos*/) const override {
        const QChar separator(static_cast<char16_t>(separator_()));
        bool separatorSeen = false;
        bool digitSeen = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            QChar& c = input[i];
            if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
                c = separator;
            } else if (c == QChar(0x2212)) { // the typographic minus
                c = QLatin1Char('-');
            }
            if (c.isDigit() && c.unicode() < 0x80) {
                digitSeen = true;
            } else if (c == separator && !separatorSeen) {
                separatorSeen = true;
            } else if (!(c == QLatin1Char('-') && i == 0 &&
                         sign_ == NumberEntry::Sign::MayBeNegative)) {
                return Invalid;
            }
        }
        return digitSeen || input.isEmpty() ? Acceptable : Intermediate;
    }

private:
    NumberEntry::Sign sign_;
    std::function<char32_t()> separator_;
};

} // namespace

NumberEntry::NumberEntry(Sign sign, std::function<char32_t()> separator, QWidget* parent)
    : QLineEdit(parent) {
    setValidator(new EntryTextValidator(sign, std::move(separator), this));
    // Qt tells of a refused key, paste, drop or input method text as it handles it.
    connect(this, &QLineEdit::inputRejected, this, &NumberEntry::refused);
    connect(this, &QLineEdit::textEdited, this, [this] { typing_ = true; });
}

void NumberEntry::ShowRecorded(const QString& text) {
    recorded_ = text;
    if (!typing_) {
        // A plan's pour below zero is shown as it is: the refusal is for what is typed.
        const QSignalBlocker quiet(this);
        setText(text);
    }
}

bool NumberEntry::RevertTyping() {
    if (!std::exchange(typing_, false)) {
        return false;
    }
    const QSignalBlocker quiet(this);
    setText(recorded_);
    return true;
}

// Esc gives the typing back, as in a grid cell, and never leaves the entry: the view
// closes on Esc from outside its entries.
void NumberEntry::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        RevertTyping();
        event->accept();
        return;
    }
    // Enter on a text that is not yet a number ("-", ",") is refused as a key is: Qt
    // itself would take it in silence.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && typing_ &&
        !hasAcceptableInput()) {
        emit refused();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace quellmaro

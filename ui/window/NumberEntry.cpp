#include "ui/window/NumberEntry.h"

#include <QKeyEvent>
#include <QValidator>
#include <utility>

namespace quellmaro {

namespace {

// Takes a text that is, or may be typed on into, a number: an optional minus sign, digits
// and one decimal separator. A text that cannot is refused and reported.
class EntryTextValidator : public QValidator {
public:
    EntryTextValidator(NumberEntry::Sign sign, std::function<char32_t()> separator,
                       std::function<void()> onRefused, QObject* parent)
        : QValidator(parent), sign_(sign), separator_(std::move(separator)),
          onRefused_(std::move(onRefused)) {}

    State validate(QString& input, int& /*pos*/) const override {
        const char32_t separatorCode = separator_();
        const QChar separator(static_cast<char16_t>(separatorCode));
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
                onRefused_();
                return Invalid;
            }
        }
        return digitSeen || input.isEmpty() ? Acceptable : Intermediate;
    }

private:
    NumberEntry::Sign sign_;
    std::function<char32_t()> separator_;
    std::function<void()> onRefused_;
};

} // namespace

NumberEntry::NumberEntry(Sign sign, std::function<char32_t()> separator, QWidget* parent)
    : QLineEdit(parent) {
    setValidator(new EntryTextValidator(
        sign, std::move(separator), [this] { emit refused(); }, this));
}

// The entry's own history goes back to where it last showed a recorded value, which is
// where it was last marked unmodified.
bool NumberEntry::RevertTyping() {
    if (!isModified()) {
        return false;
    }
    while (isModified() && isUndoAvailable()) {
        undo();
    }
    setModified(false);
    return true;
}

// The first Esc takes the typing back, as in a grid cell; with nothing typed it goes on to
// the view, which closes.
void NumberEntry::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && RevertTyping()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace quellmaro

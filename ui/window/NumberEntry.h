#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

namespace quellmaro {

// An entry of the brew-day view: a pour or a reading as the brewer types it. Whatever cannot
// become a number (a key, a paste, a drop, an input method's text) is refused whole and said
// with `refused`; a full stop or comma is taken as the decimal separator, and a reading may
// start with a minus sign as a rest may. What the view shows in it is the value recorded and
// in force; what the brewer types stays typing until it is taken or given back.
class NumberEntry : public QLineEdit {
    Q_OBJECT

public:
    enum class Sign { Positive, MayBeNegative };

    NumberEntry(Sign sign, std::function<char32_t()> separator, QWidget* parent);

    // The value recorded and in force now, as text; shown at once unless the brewer is typing,
    // and given back by Esc. Never refused: the view sets what the day says.
    void ShowRecorded(const QString& text);
    // Whether the brewer typed, pasted or dropped anything since the recorded value showed.
    bool Typing() const { return typing_; }
    // The typing was taken as the value: what shows now stays until the next recorded one.
    void TypingTaken() { typing_ = false; }
    // Back to the recorded value; false when nothing was typed.
    bool RevertTyping();

signals:
    void refused();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString recorded_;
    bool typing_ = false;
};

} // namespace quellmaro

#pragma once

#include <QLineEdit>
#include <functional>

namespace quellmaro {

// An entry of the brew-day view: a pour or a reading as the brewer types it. Whatever cannot
// become a number (a key, a paste, a drop, an input method's text) is refused whole and said
// with `refused`; a full stop or comma is taken as the decimal separator, and a reading may
// start with a minus sign as a rest may. Esc takes back what was typed since the entry last
// showed a recorded value.
class NumberEntry : public QLineEdit {
    Q_OBJECT

public:
    enum class Sign { Positive, MayBeNegative };

    NumberEntry(Sign sign, std::function<char32_t()> separator, QWidget* parent);

    // Back to the text it had before the brewer started typing; false when nothing was typed.
    // A text set in it, or the entry marked unmodified as it is recorded, is where it comes back.
    bool RevertTyping();

signals:
    void refused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quellmaro

#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace quellmaro {

// One text of the window as it is drawn: the control, its text, the font in use and the
// rectangle the text has to fit (wrapped over several lines where the control wraps).
struct PlacedText {
    const QWidget* control;
    QString text;
    QFont font;
    QSize box;
    bool wrapped;
};

// Every caption, radio text, button text and group title of `window`.
QList<PlacedText> PlacedTexts(const QWidget& window);

// Whether a text fits its box in its font.
bool Fits(const PlacedText& text);

// Without Tahoma the window takes the installed sans family, at the largest pixel size no
// more than the one it was laid out for, at which every text fits its control; `tahoma`
// says whether the real face is there.
void FitWindowFont(QWidget& window, bool tahoma);

} // namespace quellmaro

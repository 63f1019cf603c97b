#pragma once

#include <QString>

namespace quellmaro {

// The application title, which is also the caption of the program's message boxes.
inline const QString kApplicationTitle;

// A title as the window manager should draw it: Qt puts the program's name in place of an
// empty one, so an empty title is drawn as a blank.
QString DrawnTitle(const QString& title);

} // namespace quellmaro

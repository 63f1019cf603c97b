#pragma once

// What a finger on a touch screen does where a mouse has buttons.

class QMouseEvent;
class QWidget;

namespace quellmaro {

// A finger held still on `target` (a press from a touch screen, kept for the platform's
// press-and-hold time) does what a right-click there does: it opens the context menu.
void OpenMenuOnLongPress(QWidget* target);

// Whether a press came from a finger: Qt's mouse press made of a touch, or a touch screen's.
bool FromTouchScreen(const QMouseEvent& press);

} // namespace quellmaro

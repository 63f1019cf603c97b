#pragma once

class QWidget;

namespace quellmaro {

// A finger held still on `target` (a press from a touch screen, kept for the platform's
// press-and-hold time) does what a right-click there does: it opens the context menu.
void OpenMenuOnLongPress(QWidget* target);

} // namespace quellmaro

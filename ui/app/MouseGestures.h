#pragma once

#include <functional>

class QObject;
class QWidget;

namespace quellmaro {

// Runs `action` once the event under way is over and, while a mouse button is held, once it
// is released: a message box opened then cannot split a press from its release. Dropped
// when `context` goes first.
void AfterGesture(QObject* context, std::function<void()> action);

// Keeps the press under way from `target`, and the rest of that gesture up to its release:
// for a press whose focus change was refused, so that the control neither shows itself
// pressed nor acts.
void SwallowPressOn(QWidget* target);

// Whether a mouse button is down, so that a focus change is part of a press.
bool MouseButtonHeld();

} // namespace quellmaro

#pragma once

#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace quellmaro {

class KettleLook;
class ScheduleDocument;

// The foot of the brew-day view, for a finger: undo and redo of the schedule's steps, the
// screen filled or left (F11 too), and `close`. The buttons take no focus: a half-typed entry
// keeps it, and Tab walks the entries as before.
QHBoxLayout* KettleFoot(QWidget& view, QPushButton& close, const ScheduleDocument& schedule,
                        const std::function<void()>& undo, const std::function<void()>& redo,
                        KettleLook& look);

} // namespace quellmaro

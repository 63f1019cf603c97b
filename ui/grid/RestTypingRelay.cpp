/*
 * Event filter on a control beside the grid: a key press that can begin a rest goes to the grid
 * while the table's current row is an untouched new one, and other events take their usual way.
 */
#include "ui/grid/RestTypingRelay.h"

#include "calc/PauseNavigation.h"
#include "ui/app/TypedText.h"
#include "ui/grid/PauseGrid.h"
#include "ui/grid/RestEditor.h"
#include "ui/schedule/ScheduleDocument.h"

#include <QKeyEvent>

namespace quellmaro {

RestTypingRelay::RestTypingRelay(PauseGrid& grid, QWidget& control) : QObject(&grid), grid_(grid) {
    control.installEventFilter(this);
}

bool RestTypingRelay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const ScheduleDocument& document = grid_.Model().Document();
    const auto typed = TypedCharacter(*key);
    if (!typed || !BeginsRest(*typed, document.Separator()) ||
        !IsUntouchedNewRow(document.Table())) {
        return QObject::eventFilter(watched, event);
    }
    // Returning true keeps the control from acting on the same key.
    grid_.StartRest(key);
    return true;
}

} // namespace quellmaro

/*
 * Builds a row of buttons whose clicks run the caller's commands or the look's toggle, and whose
 * state follows the signals that come back.
 */
#include "ui/window/KettleFoot.h"

#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/KettleLook.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace quellmaro {

namespace {

QPushButton* FootButton(QWidget& view, const char* name, const QString& text) {
    auto* button = new QPushButton(text, &view);
    button->setObjectName(QLatin1String(name));
    // Otherwise Enter in a dialog's entry could press this button.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

QHBoxLayout* KettleFoot(QWidget& view, QPushButton& close, const ScheduleDocument& schedule,
                        const std::function<void()>& undo, const std::function<void()>& redo,
                        KettleLook& look) {
    QPushButton* undoButton = FootButton(view, "UndoButton", QStringLiteral("Отменить"));
    QPushButton* redoButton = FootButton(view, "RedoButton", QStringLiteral("Повторить"));
    QPushButton* fill = FootButton(view, "FullScreenButton", QStringLiteral("Во весь экран"));
    // The connection keeps its own copy of the command; an empty one would throw when clicked.
    QObject::connect(undoButton, &QPushButton::clicked, &view, undo);
    QObject::connect(redoButton, &QPushButton::clicked, &view, redo);
    QObject::connect(fill, &QPushButton::clicked, &look, &KettleLook::Toggle);
    QObject::connect(new QShortcut(Qt::Key_F11, &view), &QShortcut::activated, &look,
                     &KettleLook::Toggle);
    // Follows the state rather than the click, so F11 changes the caption too.
    QObject::connect(&look, &KettleLook::fillingChanged, fill, [fill](bool fills) {
        fill->setText(fills ? QStringLiteral("В окне") : QStringLiteral("Во весь экран"));
    });
    const auto follow = [&schedule, undoButton, redoButton] {
        undoButton->setEnabled(schedule.CanUndo());
        redoButton->setEnabled(schedule.CanRedo());
    };
    // The button as context ends the connection with it, so a schedule outliving the view calls
    // nothing deleted.
    QObject::connect(&schedule, &ScheduleDocument::historyChanged, undoButton, follow);
    // A signal brings only later changes, so the first state is read here.
    follow();
    // Has no parent yet: the caller installs it, which gives it an owner.
    auto* foot = new QHBoxLayout;
    foot->addWidget(undoButton);
    foot->addWidget(redoButton);
    foot->addStretch();
    foot->addWidget(fill);
    foot->addWidget(&close);
    return foot;
}

} // namespace quellmaro

/*
 * Turns a dialog request into a call to the installed handler or into a modal message box, and the
 * answer into a bool. The show and ask calls each fill in a DialogRequest and pass it to Show(),
 * which turns to MessageBoxFor() only when no handler is set. The handler is a single static
 * object, so one given to SetHandler() stays in force until it is replaced.
 */
#include "ui/app/Dialogs.h"

#include "ui/app/WindowTitle.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace quellmaro {

namespace {

// A local static is built on first use, so it is ready even for a call made during static
// initialisation.
Dialogs::Handler& CurrentHandler() {
    static Dialogs::Handler handler;
    return handler;
}

QMessageBox::Icon IconFor(DialogKind kind) {
    switch (kind) {
    case DialogKind::Message:
        return QMessageBox::NoIcon;
    case DialogKind::Error:
        return QMessageBox::Critical;
    case DialogKind::Confirm:
    case DialogKind::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Shown centred on the screen rather than on a parent window.
void CentreOnScreen(QMessageBox& box) {
    // The size must be settled first, because the position is worked out from it: on a 1920x1080
    // screen at the origin, a 400x200 box goes to (959 - 199, 539 - 99) = (760, 440).
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        box.move(screen->geometry().center() - box.rect().center());
    }
}

} // namespace

std::unique_ptr<QMessageBox> MessageBoxFor(const DialogRequest& request) {
    auto box = std::make_unique<QMessageBox>(IconFor(request.kind), DrawnTitle(request.caption),
                                             request.text, QMessageBox::NoButton);
    switch (request.kind) {
    case DialogKind::Confirm:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case DialogKind::Question:
        // Answered in the program's words, whichever translations are installed.
        box->addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        // Нет is the default button, so pressing Enter straight away does not agree to anything.
        box->setDefaultButton(box->addButton(QStringLiteral("Нет"), QMessageBox::NoRole));
        break;
    case DialogKind::Message:
    case DialogKind::Error:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    }
    CentreOnScreen(*box);
    return box;
}

QString WithFullStop(const QString& message) {
    // Compares character codes: "Overflow" gains a full stop, while "Stop!" stays as it is because
    // '!' (33) lies below '.' (46). The empty check comes first since back() needs a character.
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void Dialogs::ShowMessage(const QString& text) {
    Show({DialogKind::Message, QString(), text});
}

void Dialogs::ShowError(const QString& message) {
    Show({DialogKind::Error, kApplicationTitle, WithFullStop(message)});
}

bool Dialogs::Confirm(const QString& caption, const QString& text) {
    return Show({DialogKind::Confirm, caption, text});
}

bool Dialogs::Ask(const QString& question) {
    return Show({DialogKind::Question, kApplicationTitle, question});
}

void Dialogs::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

bool Dialogs::Show(const DialogRequest& request) {
    if (const Handler& handler = CurrentHandler()) {
        return handler(request);
    }
    const std::unique_ptr<QMessageBox> box = MessageBoxFor(request);
    const int answer = box->exec();
    // For buttons added by text and role, exec() returns no standard button value, so the answer
    // is read from the clicked button's role.
    if (request.kind == DialogKind::Question) {
        return box->buttonRole(box->clickedButton()) == QMessageBox::YesRole;
    }
    return answer == QMessageBox::Ok;
}

} // namespace quellmaro

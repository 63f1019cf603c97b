#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;

namespace quellmaro {

enum class DialogKind {
    Message,  // plain: empty caption, no icon, one OK button
    Error,    // error icon, one OK button, the application title as caption
    Confirm,  // question icon, OK and Cancel
    Question, // question icon, Да and Нет, the application title as caption
};

struct DialogRequest {
    DialogKind kind;
    QString caption;
    QString text;
};

// Every message box the program shows goes through here, so that tests can answer them
// without a modal loop. Each call waits until the box is closed.
class Dialogs {
public:
    // Answers a request in place of a real box: true for OK.
    using Handler = std::function<bool(const DialogRequest&)>;

    static void ShowMessage(const QString& text);
    static void ShowError(const QString& message); // adds the closing full stop
    static bool Confirm(const QString& caption, const QString& text);
    static bool Ask(const QString& question); // true for Да

    // An empty handler brings the real boxes back.
    static void SetHandler(Handler handler);

private:
    static bool Show(const DialogRequest& request);
};

// The box that shows a request: centred on the screen, no icon on its buttons.
std::unique_ptr<QMessageBox> MessageBoxFor(const DialogRequest& request);

// An error message as the error box shows it: with a full stop at the end, unless its last
// character is a full stop or anything coded below one.
QString WithFullStop(const QString& message);

} // namespace quellmaro

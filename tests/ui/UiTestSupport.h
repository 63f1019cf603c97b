#pragma once

#include "ui/app/Dialogs.h"
#include "ui/window/UMain.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

namespace quellmaro {
class PauseGrid;
}

namespace quellmaro::test {

// Stands in for every message box while alive: records each request and answers with
// the queued answers (OK when none is queued).
class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    void QueueAnswer(bool ok) { answers_.append(ok); }
    // Answers each box from inside a nested event loop, as a real box's exec() runs one, so
    // that whatever is queued runs while it is open; `whileOpen` runs there first, as what
    // the user does while the box is up.
    void RunModalLoops(std::function<void()> whileOpen = [] {}) {
        whileOpen_ = std::move(whileOpen);
    }
    const QList<DialogRequest>& Requests() const { return requests_; }
    QStringList Texts() const;
    void Clear() { requests_.clear(); }

private:
    QList<DialogRequest> requests_;
    QList<bool> answers_;
    std::function<void()> whileOpen_; // none: answered at once, without a loop
};

// A window under a chosen decimal symbol, shown and active, its grid's model checked by
// QAbstractItemModelTester for as long as it lives.
std::unique_ptr<TForm2> MakeWindow(const QString& decimalSymbol);

// Fails the current test when an error slips past every handler to the application, or a
// handler meets a programming error (logged as critical).
void FailOnUncaughtErrors();

// Starts the application as the program does and runs one test class.
int RunTestClass(QObject& tests, int argc, char** argv);

#define QUELLMARO_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char** argv) {                                                              \
        TestClass tests;                                                                           \
        return quellmaro::test::RunTestClass(tests, argc, argv);                                   \
    }

PauseGrid* Grid(const TForm2& window);
// The grid as a brewer reads it: the corner, then each line's number as the row header
// says it (- for none), the current line's state mark and column, and the three cells,
// e.g. "[2] 1>0=52/8,1/60,6 2=63/3,2/95".
QString Render(const TForm2& window);
QWidget* Focused();
void Click(const TForm2& window, const char* name);

// Plays a little script of a brewer's actions: key names ("Down", "C-End", "S-Tab", "C-Z"...),
// 'typed text', "Grid" to focus the grid, "@Name" to focus a control without clicking it,
// the buttons ("Add", "Remove", "Clear", "Calc", "Leave" to LabeledEdit1, "Mode1",
// "Mode2"), and a press on one of them held, slid off and let go there ("Hold:Remove",
// "SlideOff:Remove", "LetGo:Remove").
void Play(const TForm2& window, const QString& script);

// What the event loop does between a brewer's keys and clicks: the posted events, and the
// objects let go of with deleteLater.
void SpinEventLoop();

// Test rows of the places a window shortcut is pressed from: "focus", a control's name, and
// "reaches", whether the key reaches the window: everywhere but the input fields, which
// refuse key combinations with the balloon.
void AddShortcutPlaces();

// Enters rests by keys into the grid and settles the last one: the grid then shows them
// stored with row 1 current.
void EnterRests(const TForm2& window, const QStringList& rests);

// Types text as a keyboard would, one key per character, non-ASCII letters included, each
// to whatever has the focus then (the first key may open an editor that takes the rest).
void TypeText(const QString& text);

// The window's widget of that name. A missing one fails the test, which goes on against a
// stand-in of the same kind rather than ending the whole class.
template <typename T> T* Find(const QWidget& window, const char* name) {
    if (T* widget = window.findChild<T*>(QLatin1String(name))) {
        return widget;
    }
    QTest::qFail(qPrintable(QStringLiteral("no widget named %1").arg(QLatin1String(name))),
                 __FILE__, __LINE__);
    static T* const standIn = new T(nullptr);
    return standIn;
}

// Holds back the critical messages logged while it is alive, for a test to look at; any
// other message goes on as before.
class CriticalMessages {
public:
    CriticalMessages();
    ~CriticalMessages();
    CriticalMessages(const CriticalMessages&) = delete;
    CriticalMessages& operator=(const CriticalMessages&) = delete;

    QStringList Texts() const;
};

// Hears what a screen reader says without the focus moving while it is alive, with
// accessibility turned on: each notification as it shows, as the sender's object name and
// the name it is spoken by, "BalloonHint1: …".
class AlertsHeard {
public:
    AlertsHeard();
    ~AlertsHeard();
    AlertsHeard(const AlertsHeard&) = delete;
    AlertsHeard& operator=(const AlertsHeard&) = delete;

    QStringList Texts() const;

private:
    bool wasActive_;
};

} // namespace quellmaro::test

#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QKeySequence;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace quellmaro {

class BalloonHint;
class BrewDay;
class KettleLook;
struct CalculationResults;
class NumberEntry;
class NumberPad;
class ScheduleDocument;
class ScreenReaderNotice;

// The window's commands the view answers on the same keys as the window.
struct WindowCommands {
    std::function<void()> undo;  // Ctrl+Z
    std::function<void()> redo;  // Ctrl+Shift+Z, Ctrl+Y
    std::function<void()> print; // Ctrl+P, the sheet's preview
    std::function<void()> copy;  // Ctrl+Shift+C, the card
};

// The brew day beside the calculated schedule: for each rest its planned pour, what was
// poured there and at what temperature (the plan until told otherwise) and the temperature
// measured after it, and what the mash needs now: the correction at the rest the plan was
// left at, the later pours worked out anew, and the final volume that comes of them; the tun
// the strike measured, to take into the calculation. Each entry is one step of the
// schedule. Made to be read at the kettle: the steps scroll within the screen, the numbers
// to act on are large, and the rest to measure next is marked and takes the focus.
class BrewDayView : public QDialog {
    Q_OBJECT

public:
    BrewDayView(ScheduleDocument& schedule, WindowCommands commands, QWidget* parent = nullptr);
    ~BrewDayView() override;
    BrewDayView(const BrewDayView&) = delete;
    BrewDayView& operator=(const BrewDayView&) = delete;

    // Closing, by any road, drops what is half typed rather than recording it.
    void reject() override;
    // Full screen at the kettle, or a window.
    KettleLook& Kettle() const { return *kettle_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Step {
        QLabel* rest = nullptr;
        QLabel* planned = nullptr;
        NumberEntry* poured = nullptr;
        NumberEntry* water = nullptr; // the pour's water temperature
        NumberEntry* measured = nullptr;
        QLabel* now = nullptr;                   // the correction, or the pour worked out anew
        QPushButton* correctionPoured = nullptr; // shown while a correction is asked for
    };

    void Follow();
    void BuildSteps(std::size_t count);
    NumberEntry* Entry(const QString& name, std::size_t rest);
    QPushButton* CorrectionPouredButton(std::size_t rest);
    void AddShortcut(const QKeySequence& key, const std::function<void()>& command);
    void ShowSteps(const BrewDay& day);
    void ShowStale();
    void ShowStep(const Step& step, const QString& rest, const QString& planned,
                  const QString& poured, const QString& water, const QString& measured);
    void Record(std::size_t rest, NumberEntry* entry);
    void RecordPour(std::size_t rest, const std::optional<double>& poured);
    void EditTun();
    void Grey(bool stale);
    void MarkNextRest();
    qsizetype NextRest() const;
    void FitToScreen();
    void ShowRefusal(const QLineEdit* entry);

    ScheduleDocument& schedule_;
    WindowCommands commands_;
    QScrollArea* scroll_ = nullptr;
    QGridLayout* steps_ = nullptr;
    QList<Step> shown_;
    QLabel* finalVolume_ = nullptr;
    QLabel* state_ = nullptr;
    QPushButton* useTun_ = nullptr; // shown while the strike measured a tun
    QLabel* headline_ = nullptr;    // what to do now, the strike before it is in
    QLabel* nextMark_ = nullptr;
    BalloonHint* balloon_ = nullptr;
    ScreenReaderNotice* correctionSaid_ = nullptr;
    KettleLook* kettle_ = nullptr;
    NumberPad* pad_ = nullptr;
};

} // namespace quellmaro

#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quellmaro {

class BrewDay;
class ScheduleDocument;
class ScreenReaderNotice;

// The brew day beside the calculated schedule: for each rest its planned pour, what was
// poured there (the plan until told otherwise) and the temperature measured after it, and
// what the mash needs now: the correction at the rest the plan was left at, the later pours
// worked out anew, and the final volume that comes of them. Each entry is one step of the
// schedule; `undo` and `redo` are the window's own, on the same keys here.
class BrewDayView : public QDialog {
    Q_OBJECT

public:
    BrewDayView(ScheduleDocument& schedule, std::function<void()> undo, std::function<void()> redo,
                QWidget* parent = nullptr);
    ~BrewDayView() override;
    BrewDayView(const BrewDayView&) = delete;
    BrewDayView& operator=(const BrewDayView&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        QLabel* rest = nullptr;
        QLabel* planned = nullptr;
        QLineEdit* poured = nullptr;
        QLineEdit* measured = nullptr;
        QLabel* now = nullptr;                   // the correction, or the pour worked out anew
        QPushButton* correctionPoured = nullptr; // shown while a correction is asked for
    };

    void Follow();
    void BuildSteps(std::size_t count);
    QLineEdit* Entry(const QString& name, std::size_t rest);
    QPushButton* CorrectionPouredButton(std::size_t rest);
    void ShowSteps(const BrewDay& day);
    void ShowStale();
    void ShowStep(const Step& step, double rest, double planned, const QString& poured,
                  const std::optional<double>& measured);
    void Record(std::size_t rest, QLineEdit* entry);
    void Grey(bool stale);

    ScheduleDocument& schedule_;
    std::function<void()> undo_;
    std::function<void()> redo_;
    QGridLayout* steps_ = nullptr;
    QList<Step> shown_;
    QLabel* finalVolume_ = nullptr;
    QLabel* state_ = nullptr;
    ScreenReaderNotice* correctionSaid_ = nullptr;
};

} // namespace quellmaro

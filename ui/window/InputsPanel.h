#pragma once

#include "calc/MashInputs.h"
#include "ui/window/KeystrokeFilter.h"

#include <QGroupBox>
#include <QList>
#include <QString>

class QCheckBox;
class QFrame;
class QInputMethodEvent;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quellmaro {

class BalloonHint;
class ScheduleDocument;
struct InputField;

// "Начальные данные": the eight input fields with their captions, the mode switch, and the
// keystroke filters with their balloon. The schedule owns what they hold: the panel shows
// its entries and sends it every edit.
class InputsPanel : public QGroupBox {
    Q_OBJECT

public:
    InputsPanel(ScheduleDocument& schedule, BalloonHint& balloon, QWidget* parent);

    // The field that holds a quantity.
    QLineEdit* FieldOf(double MashInputs::*quantity) const;
    QLabel* ModeCaption() const { return modeCaption_; }
    QRadioButton* ByFinalVolume() const { return byFinalVolume_; }
    QRadioButton* ByFirstAddition() const { return byFirstAddition_; }
    QCheckBox* HeatBalance() const { return heatBalance_; }
    QFrame* SeparatorLine() const { return bevel_; }

    // Whether the field takes the typed character; a refused one shows the balloon.
    bool FilterKey(QLineEdit* field, KeystrokeFilter filter, char32_t key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFields();
    void BuildModeSwitch();
    // The schedule's entries in the fields and the switch; a field of one mode is open only
    // in that mode, and a disabled field keeps its text.
    void ShowEntries();
    QLineEdit* Edit(const InputField& field) const;
    void ShowRefusal(QLineEdit* field, KeystrokeFilter filter);
    bool FilterCommittedText(QLineEdit* field, KeystrokeFilter filter,
                             const QInputMethodEvent& event);

    ScheduleDocument& schedule_;
    BalloonHint& balloon_;
    QList<QLineEdit*> fields_; // in the order of kInputFields
    QFrame* bevel_ = nullptr;
    QLabel* modeCaption_ = nullptr;
    QRadioButton* byFinalVolume_ = nullptr;
    QRadioButton* byFirstAddition_ = nullptr;
    QCheckBox* heatBalance_ = nullptr;
};

} // namespace quellmaro

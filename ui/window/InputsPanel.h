#pragma once

#include "calc/MashInputs.h"
#include "ui/schedule/ScheduleState.h"
#include "ui/window/KeystrokeFilter.h"

#include <QGroupBox>
#include <QList>
#include <QString>

class QFrame;
class QInputMethodEvent;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quellmaro {

class BalloonHint;
struct InputField;

// "Начальные данные": the eight input fields with their captions, the mode switch, the
// keystroke filters with their balloon, and reading the fields as the calculation does.
class InputsPanel : public QGroupBox, public InputsKeeper {
    Q_OBJECT

public:
    InputsPanel(BalloonHint& balloon, QWidget* parent);

    // The field that holds a quantity.
    QLineEdit* FieldOf(double MashInputs::*quantity) const;
    QLabel* ModeCaption() const { return modeCaption_; }
    QRadioButton* ByFinalVolume() const { return byFinalVolume_; }
    QRadioButton* ByFirstAddition() const { return byFirstAddition_; }
    QFrame* SeparatorLine() const { return bevel_; }

    void SetDecimalSeparator(char32_t separator) { separator_ = separator; }
    // Every field with its default, written in the user's notation.
    void FillDefaults();

    CalculationMode Mode() const { return mode_; }
    // A field of one mode is open only in that mode; a disabled field keeps its text.
    void SetMode(CalculationMode mode);

    // Whether the field takes the typed character; a refused one shows the balloon.
    bool FilterKey(QLineEdit* field, KeystrokeFilter filter, char32_t key);

    // Whether a field the mode needs is empty, the first check of a calculation.
    bool InputMissing() const;
    // The inputs the mode needs, read in the calculation's order: the first text that is no
    // number throws its ConversionError.
    MashInputs Read() const;
    // The same fields as numbers, or nothing where a text is empty or no number.
    MashReading Reading() const;

    // The fields the mode needs, as the window lays them out: caption, text and unit.
    struct Shown {
        QString caption;
        QString text;
        QString unit;
    };
    QList<Shown> ShownInputs() const;

    // Every field's text, and the mode: what a pasted card changes, and its undo puts back.
    InputTexts Texts() const override;
    void ShowTexts(const InputTexts& texts) override;

signals:
    // A field's text or the mode changed.
    void readingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFields();
    void BuildModeSwitch();
    QLineEdit* Edit(const InputField& field) const;
    bool NeededInMode(const InputField& field) const;
    void ShowRefusal(QLineEdit* field, KeystrokeFilter filter);
    bool FilterCommittedText(QLineEdit* field, KeystrokeFilter filter,
                             const QInputMethodEvent& event);

    BalloonHint& balloon_;
    QList<QLineEdit*> fields_; // in the calculation's reading order
    QFrame* bevel_ = nullptr;
    QLabel* modeCaption_ = nullptr;
    QRadioButton* byFinalVolume_ = nullptr;
    QRadioButton* byFirstAddition_ = nullptr;
    char32_t separator_ = U'.';
    CalculationMode mode_ = CalculationMode::ByFinalVolume;
};

} // namespace quellmaro

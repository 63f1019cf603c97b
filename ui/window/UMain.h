#pragma once

#include "calc/MashInputs.h"
#include "calc/PauseTable.h"
#include "ui/window/KeystrokeFilter.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QKeySequence;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;

namespace quellmaro {

class BalloonHint;
class BrewDayView;
struct BrewCard;
class InputsPanel;
class PauseGrid;
class PauseTableModel;
class ScheduleDocument;
class UnworkableRests;

// The locale's decimal symbol as text; the system locale's unless a test gives another.
using DecimalSymbolSource = std::function<QString()>;
QString SystemDecimalSymbol();

// The one window: the mash inputs, the mode switch, the pause grid and its commands. It
// builds the controls, runs the commands on the schedule, and copies the schedule out.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(DecimalSymbolSource decimalSymbol = SystemDecimalSymbol,
                    QWidget* parent = nullptr);
    ~TForm2() override;

    char32_t DecimalSeparator() const;
    CalculationMode Mode() const;
    const PauseTable& Table() const;

    // The handlers of the window's events.
    void FormCreate();
    void RadioButton1Click();
    void RadioButton2Click();
    // Whether the field takes the typed character; a refused one shows the balloon.
    bool LabeledEdit1KeyPress(QLineEdit* sender, char32_t key);
    bool LabeledEdit3KeyPress(QLineEdit* sender, char32_t key);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Button1Click();
    // The schedule as a brew card, and on the clipboard as text and HTML (Ctrl+Shift+C and
    // the grid's menu).
    BrewCard ScheduleCard();
    void CopySchedule();
    // Ctrl+V and the grid's menu: a brew card or a column of rests from the clipboard, as
    // one step; a text that is neither is refused with a message naming the line.
    void PasteSchedule();
    // Ctrl+P and the grid's menu: the print preview of the schedule's brew sheet.
    void PrintSchedule();
    // Ctrl+B and the grid's menu: the brew-day view, where what was poured and measured is
    // recorded and the rest of the mash re-planned.
    void ShowBrewDay();
    // The grid's menu: the tun's heat and volume, typed, changed or cleared in a dialog.
    void EditTun();
    // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y), and the grid's menu: the schedule as it was
    // before its last change, and again after it.
    void UndoScheduleChange();
    void RedoScheduleChange();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void SetTabOrder();
    void ConnectHandlers();
    void AddScheduleAction(const char* name, const QString& text, const QKeySequence& key,
                           void (TForm2::*command)());
    void BuildHistoryActions();
    void RefreshHistoryActions();
    void ShowResults();
    void ShowTun();
    void ReadDecimalSeparator();

    DecimalSymbolSource decimalSymbol_;

public:
    // The schedule the window shows: the pause table, the results and their history.
    ScheduleDocument* Schedule = nullptr;
    // The controls, under the names they go by.
    QLabel* Label1 = nullptr;         // the heading "Quellmaro"
    InputsPanel* GroupBox1 = nullptr; // "Начальные данные": the mash inputs and the mode
    QLineEdit* LabeledEdit1 = nullptr;     // malt mass, kg
    QLineEdit* LabeledEdit2 = nullptr;     // heat capacity of the malt relative to water
    QLineEdit* LabeledEdit3 = nullptr;     // malt temperature
    QLineEdit* LabeledEdit4 = nullptr;     // final mash temperature
    QLineEdit* LabeledEdit5 = nullptr;     // final mash volume, l (by final volume)
    QLineEdit* LabeledEdit6 = nullptr;     // strike water volume, l (by first addition)
    QLineEdit* LabeledEdit7 = nullptr;     // temperature of the water added after the first
    QLineEdit* LabeledEdit8 = nullptr;     // grist volume factor, l per kg
    QFrame* Bevel1 = nullptr;              // the line above the mode switch
    QLabel* Label2 = nullptr;              // "Тип расчета"
    QRadioButton* RadioButton1 = nullptr;  // mode: by final mash volume
    QRadioButton* RadioButton2 = nullptr;  // mode: by strike water volume
    QCheckBox* HeatBalanceCheck = nullptr; // the full heat balance instead of the given relation
    QGroupBox* GroupBox2 = nullptr; // "Паузы и доливы": the grid and its commands
    PauseGrid* DBGridEh1 = nullptr; // the pause grid
    PauseTableModel* PauseModel = nullptr; // the grid's model of the schedule's table
    QPushButton* BitBtn1 = nullptr;        // delete the current rest
    QPushButton* BitBtn2 = nullptr;        // add a rest
    QPushButton* BitBtn3 = nullptr;        // clear all rests
    QLabel* Label5 = nullptr;              // "Конечный V", the caption of Edit1
    QLineEdit* Edit1 = nullptr;            // the final mash volume, read-only
    QLabel* TunLabel = nullptr;            // the tun the calculation counts, beside the results
    QPushButton* Button1 = nullptr;        // "Рассчет", the calculate command
    QLabel* Label3 = nullptr;              // "пасибо (WMR)", read after Label4
    QLabel* Label4 = nullptr;              // "$"
    QLineEdit* Edit2 = nullptr;            // the donation wallet, read-only
    // Says why an input field refused a key, and which rests cannot work after a calculation.
    BalloonHint* BalloonHint1 = nullptr;
    UnworkableRests* Unworkable = nullptr; // what the balloon says after a calculation
    QAction* UndoAction = nullptr;         // "Отменить: …" in the grid's menu, Ctrl+Z
    QAction* RedoAction = nullptr;         // "Повторить: …", Ctrl+Shift+Z and Ctrl+Y
    BrewDayView* BrewDay = nullptr;        // made when first asked for

private:
    // The card of the rests as stored, a new row nothing was written into left out.
    BrewCard StoredScheduleCard();
    void CopyCard(const BrewCard& card);
    void PrintCard(const BrewCard& card);

    QPointer<QWidget> BrewDayOpener; // where the focus was when the view was last opened
};

} // namespace quellmaro

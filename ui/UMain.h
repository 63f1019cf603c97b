/*
 * Declares a window that holds the decimal separator, the calculation mode and the pause table by
 * value and hands them out for reading, with the table shown through a model and a grid. Its event
 * handlers are plain public methods, so they can be called directly as well as through
 * connections. The controls are public pointers that start out null.
 */
#pragma once

#include "KeystrokeFilter.h"
#include "MashInputs.h"
#include "PauseTable.h"

#include <QWidget>
#include <functional>

// Forward declarations are enough for types used here only through pointers; a file that works
// with a control must include that control's header itself.
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;

namespace quellmaro {

class BalloonHint;
class PauseGrid;
class PauseTableModel;

// The locale's decimal symbol as text; the system locale's unless a test gives another.
using DecimalSymbolSource = std::function<QString()>;
QString SystemDecimalSymbol();

// The one window: the mash inputs, the mode switch, the pause grid and its commands.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(DecimalSymbolSource decimalSymbol = SystemDecimalSymbol,
                    QWidget* parent = nullptr);
    ~TForm2() override;

    char32_t DecimalSeparator() const { return separator_; }
    CalculationMode Mode() const { return mode_; }
    // A reference into the window, valid only as long as the window lives.
    const PauseTable& Table() const { return table_; }

    // The handlers of the window's events.
    void FormCreate();
    void RadioButton1Click();
    void RadioButton2Click();
    // The key comes by reference, so a handler can change what its caller goes on with.
    void LabeledEdit1KeyPress(QLineEdit* sender, char32_t& key);
    void LabeledEdit3KeyPress(QLineEdit* sender, char32_t& key);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void SetTabOrder();
    void ConnectHandlers();
    void ReadDecimalSeparator();
    void RefuseKey(QLineEdit* field, KeystrokeFilter filter, char32_t& key);
    QLineEdit* AddLabeledEdit(QWidget* parent, const char* name, const QString& caption,
                              QRect geometry, int captionWidth = 0, int captionLines = 1);
    double ReadNumber(const QLineEdit* field) const;

    // Kept as a function rather than as its result, so the symbol can be asked for again after
    // construction.
    DecimalSymbolSource decimalSymbol_;
    char32_t separator_ = U'.';
    CalculationMode mode_ = CalculationMode::ByFinalVolume;
    // Destroyed before the QWidget base deletes the child widgets, so a child that refers to the
    // table must not use it in its own destructor.
    PauseTable table_;

public:
    // The controls, under the names they go by.
    QLabel* Label1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QLineEdit* LabeledEdit2 = nullptr;
    QLineEdit* LabeledEdit3 = nullptr;
    QLineEdit* LabeledEdit4 = nullptr;
    QLineEdit* LabeledEdit5 = nullptr;
    QLineEdit* LabeledEdit6 = nullptr;
    QLineEdit* LabeledEdit7 = nullptr;
    QLineEdit* LabeledEdit8 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    PauseTableModel* PauseModel = nullptr;
    PauseGrid* DBGridEh1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr;
    BalloonHint* BalloonHint1 = nullptr;
};

} // namespace quellmaro

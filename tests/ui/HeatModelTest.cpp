#include "tests/ui/HeatModelTest.h"

#include "tests/ui/UiTestSupport.h"
#include "ui/grid/PauseTableModel.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/InputsPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace quellmaro::test {

namespace {

QCheckBox* HeatBalance(const TForm2& window) {
    return Find<QCheckBox>(window, "HeatBalanceCheck");
}

void Toggle(const TForm2& window) {
    QTest::mouseClick(HeatBalance(window), Qt::LeftButton);
}

const QString kModelLine = QStringLiteral("Модель расчета: Полный тепловой баланс\n");

} // namespace

void HeatModelTest::init() {
    FailOnUncaughtErrors();
}

// Off at every start, on the mode's caption line, over no other control of the window, named
// for a screen reader and explained in a tooltip; the window keeps its size.
void HeatModelTest::checkBoxInPlace() {
    const auto window = MakeWindow(QStringLiteral(","));
    QCheckBox* box = HeatBalance(*window);
    QVERIFY(!box->isChecked());
    QVERIFY(box->text().contains(QStringLiteral("тепловой баланс")));
    QVERIFY(!box->toolTip().isEmpty());
    QCOMPARE(box->toolTip().count(QLatin1Char('.')), 1);
    QCOMPARE(box->parentWidget(), window->GroupBox1);
    QCOMPARE(window->size(), QSize(373, 469));
    QVERIFY(window->GroupBox1->rect().contains(box->geometry()));
    QVERIFY(box->sizeHint().width() <= box->width()); // the caption is not cut
    for (QWidget* other : window->GroupBox1->findChildren<QWidget*>()) {
        if (other != box && other->parentWidget() == window->GroupBox1 && other->isVisible()) {
            QVERIFY2(!other->geometry().intersects(box->geometry()),
                     qPrintable(other->objectName()));
        }
    }
}

// Switching is no step, as the mode is none; but results come from a model, so switching
// greys them and switching back makes them fresh again.
void HeatModelTest::switchingGreysAndFreshens() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Calc"));
    const int steps = window->Schedule->History().count();
    Toggle(*window);
    QVERIFY(window->Schedule->Stale());
    Toggle(*window);
    QVERIFY(window->Schedule->Fresh());
    QCOMPARE(window->Schedule->History().count(), steps);
    // Undo leaves the box as the brewer set it.
    Toggle(*window);
    Play(*window, QStringLiteral("C-Z"));
    QVERIFY(HeatBalance(*window)->isChecked());
}

void HeatModelTest::calculatesByTheChosenModel_data() {
    QTest::addColumn<bool>("heatBalance");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("finalVolume");
    QTest::newRow("given, by final volume")
        << false << "Mode1"
        << "[4] 1>0=52/8,1/60,6 2=63/3,2/95 3=72/4,3/95 4=78/5,2/95"
        << "25";
    QTest::newRow("heat balance, by final volume")
        << true << "Mode1"
        << "[4] 1>0=52/6,8/62,2 2=63/3,1/95 3=72/4,8/95 4=78/6,1/95"
        << "25";
    QTest::newRow("heat balance, by strike volume")
        << true << "Mode2"
        << "[4] 1=52/12/57,8 2=63/5/95 3=72/7,6/95 4>0=78/9,5/95"
        << "38,3";
}

void HeatModelTest::calculatesByTheChosenModel() {
    QFETCH(bool, heatBalance);
    QFETCH(QString, mode);
    QFETCH(QString, grid);
    QFETCH(QString, finalVolume);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, mode);
    if (heatBalance) {
        Toggle(*window);
    }
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(dialogs.Texts(), QStringList());
    QCOMPARE(Render(*window), grid);
    QCOMPARE(window->Edit1->text(), finalVolume);
}

// The card names the heat balance; pasted back into a window set to the given relation, it
// checks the box and calculates to the same card. A card without the line is of the given
// relation, and clears the box.
void HeatModelTest::cardPasteRoundTrip() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63", "72"});
    Toggle(*window);
    Play(*window, QStringLiteral("Calc"));
    const QString card = window->ScheduleCard().PlainText();
    QVERIFY2(card.contains(QStringLiteral("Тип расчета: По конеч. V затора\n") + kModelLine),
             qPrintable(card));
    QVERIFY(window->ScheduleCard().Html().contains(QStringLiteral("Полный тепловой баланс")));

    Play(*window, QStringLiteral("Clear"));
    Toggle(*window);
    QVERIFY(!HeatBalance(*window)->isChecked());
    QApplication::clipboard()->setText(card);
    Play(*window, QStringLiteral("Grid"));
    QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(HeatBalance(*window)->isChecked());
    Play(*window, QStringLiteral("Calc"));
    QCOMPARE(window->ScheduleCard().PlainText(), card);

    // Undoing the paste takes the box back with the inputs it brought.
    Play(*window, QStringLiteral("C-Z C-Z"));
    QVERIFY(!HeatBalance(*window)->isChecked());

    QApplication::clipboard()->setText(QString(card).remove(kModelLine));
    Play(*window, QStringLiteral("Grid"));
    Toggle(*window);
    QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!HeatBalance(*window)->isChecked());
    QCOMPARE(dialogs.Texts(), QStringList());
}

// A card of the rests alone, copied before a calculation, says nothing of the model or the
// mode: pasted back, it leaves the box and the switches as they are.
void HeatModelTest::cardOfRestsAloneKeepsTheBox() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    Toggle(*window);
    Play(*window, QStringLiteral("Mode2"));
    EnterRests(*window, {"52", "63", "72"});
    Play(*window, QStringLiteral("Grid C-S-C Clear Grid C-V"));
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("1. Пауза 52 °C\n2. Пауза 63 °C\n3. Пауза 72 °C\n"));
    QVERIFY(HeatBalance(*window)->isChecked());
    QVERIFY(window->RadioButton2->isChecked());
    Play(*window, QStringLiteral("Mode1 Calc"));
    QCOMPARE(window->PauseModel->CellText(0, PauseTableModel::ColumnVD), QStringLiteral("6,8"));
    QCOMPARE(window->PauseModel->CellText(0, PauseTableModel::ColumnTD), QStringLiteral("62,2"));
    QCOMPARE(dialogs.Texts(), QStringList());
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::HeatModelTest)

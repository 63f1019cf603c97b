/*
 * Drives the calculator's main window through clicks, keystrokes and input-method events, then
 * reads back geometry, texts, fonts, colours, focus order and what a screen reader is told. Most
 * tests build a window of their own with MakeWindow, which is given the decimal separator, and
 * look controls up by object name. Functions ending in _data supply the rows for the test of the
 * same name, which runs once per row. The balloon's placement and timing are also tested without
 * that window, on a plain owner widget with shortened delays. Style, palette, clipboard and
 * toolkit translations belong to the whole application, so a change made in one test is still
 * there for the next.
 */
#include "tests/ui/MainWindowTest.h"

#include "tests/ui/UiTestSupport.h"
#include "ui/app/Dialogs.h"
#include "ui/app/Fonts.h"
#include "ui/app/QuellmaroApplication.h"
#include "ui/app/VisualStyle.h"
#include "ui/grid/PauseGrid.h"
#include "ui/window/BalloonHint.h"
#include "ui/window/FontFitting.h"
#include "ui/window/InputsPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QtTest>

namespace quellmaro::test {

namespace {

// Refusal text of the whole-number temperature fields, LabeledEdit3, LabeledEdit4 and
// LabeledEdit7.
const QString kDigitsOnly = QStringLiteral("Здесь можно ввести только цифры.");
// Refusal text of the fields that take a fraction. It is compared character for character, so the
// line break must stay in this order, \n before \r.
const QString kDigitsAndSeparator =
    QStringLiteral("Здесь можно ввести только цифры\n\r и десятичный разделитель.");

// Reads a control's visible text without knowing its class: labels, edits and buttons have a
// "text" property, group boxes a "title". A property that exists but is empty still counts as
// valid and ends the search.
QString Content(const QWidget& widget) {
    for (const char* property : {"text", "title"}) {
        const QVariant value = widget.property(property);
        if (value.isValid()) {
            return value.toString();
        }
    }
    // Widgets with neither property, such as the grid, end here and match the empty content in
    // their rows.
    return {};
}

} // namespace

// Qt Test calls this before each test function and again before each data row, so the guard is in
// force for all of them.
void MainWindowTest::init() {
    FailOnUncaughtErrors();
}

// Crosses the table of controls with both separators, so each control gets two rows. Only
// LabeledEdit8 and LabeledEdit2 differ between them: 0,7 against 0.7 and 0,4 against 0.4.
void MainWindowTest::controlsAsCreated_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("enabled");

    // One expected control. The geometry is relative to the parent: LabeledEdit1 at (12, 39) in
    // GroupBox1, itself at (2, 47), stands at (14, 86) in the window. The strings are UTF-8 bytes
    // and are decoded when the row is added.
    struct Control {
        const char* name;
        const char* parent;
        QRect geometry;
        const char* comma; // content under a comma separator
        const char* stop;  // and under a full stop
        bool enabled;
    };
    // LabeledEdit6 is the one disabled entry, because the window opens in the mode that calculates
    // from the final volume.
    const Control controls[] = {
        {"Label1", "Form2", {0, 0, 373, 41}, "Quellmaro", "Quellmaro", true},
        {"GroupBox1", "Form2", {2, 47, 367, 210}, "Начальные данные", "Начальные данные", true},
        {"LabeledEdit1", "GroupBox1", {12, 39, 97, 21}, "6", "6", true},
        {"LabeledEdit3", "GroupBox1", {125, 39, 97, 21}, "23", "23", true},
        {"LabeledEdit7", "GroupBox1", {240, 39, 97, 21}, "95", "95", true},
        {"LabeledEdit4", "GroupBox1", {12, 94, 97, 21}, "78", "78", true},
        {"LabeledEdit8", "GroupBox1", {125, 95, 97, 21}, "0,7", "0.7", true},
        {"LabeledEdit2", "GroupBox1", {240, 95, 97, 21}, "0,4", "0.4", true},
        {"Bevel1", "GroupBox1", {10, 122, 358, 2}, "", "", true},
        {"Label2", "GroupBox1", {16, 130, 71, 13}, "Тип расчета", "Тип расчета", true},
        {"RadioButton1",
         "GroupBox1",
         {16, 149, 119, 17},
         "По конеч. V затора",
         "По конеч. V затора",
         true},
        {"RadioButton2",
         "GroupBox1",
         {173, 149, 127, 17},
         "По V первого долива",
         "По V первого долива",
         true},
        {"LabeledEdit5", "GroupBox1", {32, 183, 97, 21}, "25", "25", true},
        {"LabeledEdit6", "GroupBox1", {188, 183, 97, 21}, "12", "12", false},
        {"GroupBox2", "Form2", {2, 259, 367, 178}, "Паузы и доливы", "Паузы и доливы", true},
        {"DBGridEh1", "GroupBox2", {3, 14, 319, 123}, "", "", true},
        {"BitBtn2", "GroupBox2", {323, 14, 38, 38}, "", "", true},
        {"BitBtn1", "GroupBox2", {323, 57, 38, 37}, "", "", true},
        {"BitBtn3", "GroupBox2", {323, 99, 38, 38}, "", "", true},
        {"Label5", "GroupBox2", {12, 146, 60, 13}, "Конечный V", "Конечный V", true},
        {"Edit1", "GroupBox2", {78, 143, 89, 21}, "", "", true},
        {"Button1", "GroupBox2", {280, 143, 82, 28}, "Рассчет", "Рассчет", true},
        {"Label4", "Form2", {160, 442, 10, 19}, "$", "$", true},
        {"Label3", "Form2", {171, 445, 95, 16}, "пасибо (WMR)", "пасибо (WMR)", true},
        {"Edit2", "Form2", {270, 447, 94, 15}, "", "", true},
    };
    for (const QString& symbol : {QStringLiteral(","), QStringLiteral(".")}) {
        for (const Control& c : controls) {
            // The tag joins separator and name, as in "comma Label1", which keeps the tags
            // distinct and lets one row be run alone from the command line.
            QTest::addRow("%s %s", symbol == QLatin1String(",") ? "comma" : "stop", c.name)
                << symbol << c.name << c.parent << c.geometry
                << QString::fromUtf8(symbol == QLatin1String(",") ? c.comma : c.stop) << c.enabled;
        }
    }
}

// Each row builds its own window, so no row sees what another did to the controls.
void MainWindowTest::controlsAsCreated() {
    QFETCH(QString, symbol);
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, content);
    QFETCH(bool, enabled);

    const auto window = MakeWindow(symbol);
    const auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // findChild searches at any depth, so finding the control does not show where it sits; the
    // parent has to be compared as well. The geometry below means something only against the right
    // parent.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(Content(*control), content);
    QCOMPARE(control->isEnabled(), enabled);
    // A widget counts as visible only when its ancestors are shown too, so this also requires the
    // window itself to be on show.
    QVERIFY(control->isVisible());
}

// Ties each caption to its field by name, buddy and position. A caption's object name is the
// field's name with "Label" added, and renaming either one breaks the lookup.
void MainWindowTest::captionsStandAboveTheirFields() {
    const auto window = MakeWindow(QStringLiteral(","));
    const std::pair<const char*, const char*> captions[] = {
        {"LabeledEdit1", "Масса солода, кг."}, {"LabeledEdit2", "Относ. теплоемкость солода"},
        {"LabeledEdit3", "tº солода"},         {"LabeledEdit4", "Конечная tº затора"},
        {"LabeledEdit5", "Объем затора, л."},  {"LabeledEdit6", "Объем первого долива, л."},
        {"LabeledEdit7", "tº долив. воды"},    {"LabeledEdit8", "Коэф. V помола"},
    };
    for (const auto& [fieldName, text] : captions) {
        const auto* field = Find<QLineEdit>(*window, fieldName);
        const auto* caption = Find<QLabel>(*window, (QByteArray(fieldName) + "Label").constData());
        QCOMPARE(caption->text(), QString::fromUtf8(text));
        // The buddy is what links a label to its field for Qt, apart from where the two happen to
        // stand.
        QCOMPARE(caption->buddy(), field);
        QCOMPARE(caption->x(), field->x());
        // QRect::bottom() is the last row inside the rectangle, so one more is the first row below
        // it, and three pixels of gap follow. For LabeledEdit1 at y 39 the caption must end at row
        // 35: 35 + 1 + 3 = 39.
        QCOMPARE(caption->geometry().bottom() + 1 + 3, field->y());
        // A caption on one line must be as wide as its text; a wrapped one may be narrower, and is
        // checked by its height after the loop.
        QVERIFY2(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()) ||
                     caption->wordWrap(),
                 fieldName);
    }
    // The heat-capacity caption is wrapped over two lines.
    const auto* wrapped = Find<QLabel>(*window, "LabeledEdit2Label");
    QVERIFY(wrapped->wordWrap());
    // The height needed at the label's present width exceeds one line of text, so the caption
    // really breaks and is not merely allowed to.
    QVERIFY(wrapped->heightForWidth(wrapped->width()) > wrapped->fontMetrics().height());
}

// Checks the fonts that are really drawn, then the tooltips and the picture buttons.
void MainWindowTest::fontsAndHints() {
    const auto window = MakeWindow(QStringLiteral(","));
    struct Font {
        const char* name;
        int pixels;
        bool bold;
    };
    // Sizes are in pixels, not points, so they do not depend on the screen's resolution.
    const Font fonts[] = {{"Form2", 11, false}, {"LabeledEdit1", 11, false}, {"Label1", 15, false},
                          {"Label2", 11, true}, {"Button1", 11, true},       {"Label4", 16, true},
                          {"Label3", 13, true}, {"Edit2", 11, true},         {"Label5", 11, false}};
    // The family is compared only where this font file exists. Sizes and weights are checked on
    // any machine, so a fallback font must keep them.
    const bool tahomaInstalled = QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    for (const Font& font : fonts) {
        // The window is not among its own children, so it cannot be looked up by name like the
        // others and is taken directly.
        const QWidget* widget = QLatin1String(font.name) == QLatin1String("Form2")
                                    ? window.get()
                                    : Find<QWidget>(*window, font.name);
        // QFontInfo describes the font the system matched, while QFont would only repeat the
        // request. A missing family would go unnoticed with the latter.
        const QFontInfo info = widget->fontInfo();
        QVERIFY2(info.pixelSize() == font.pixels, font.name);
        QVERIFY2(info.bold() == font.bold, font.name);
        if (tahomaInstalled) {
            QVERIFY2(info.family() == QLatin1String("Tahoma"), font.name);
        }
    }

    const std::pair<const char*, const char*> hints[] = {{"BitBtn2", "Добавить паузу"},
                                                         {"BitBtn1", "Удалить паузу"},
                                                         {"BitBtn3", "Очистить все"},
                                                         {"LabeledEdit8", "0,7-0,8"}};
    for (const auto& [name, hint] : hints) {
        const auto* widget = Find<QWidget>(*window, name);
        QCOMPARE(widget->toolTip(), QString::fromUtf8(hint));
        // Milliseconds for which the tooltip stays up; the delay before it appears comes from the
        // application's style and is checked after the loop.
        QCOMPARE(widget->toolTipDuration(), 2500);
    }
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
        const auto* button = Find<QPushButton>(*window, name);
        // These buttons carry no text, so without an icon they would be blank. Their names for a
        // screen reader are covered in accessibleNames.
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->iconSize(), QSize(32, 32));
    }
}

// Equal minimum and maximum sizes are what fix the window's size, which is why it offers a
// minimise button but no maximise button.
void MainWindowTest::frame() {
    const auto window = MakeWindow(QStringLiteral(","));
    // Trimming lets the title consist of spaces, so the check is for a blank caption rather than
    // an empty string.
    QCOMPARE(window->windowTitle().trimmed(), QString()); // drawn blank
    QCOMPARE(window->minimumSize(), QSize(373, 469));
    QCOMPARE(window->maximumSize(), QSize(373, 469));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!window->windowIcon().isNull());
    // This is the application's palette, not the window's own. fixedCellsAreRaised measures its
    // edges against the same colour.
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(62, 62, 62));
    QVERIFY(Find<QLineEdit>(*window, "Edit1")->isReadOnly());
    const auto* wallet = Find<QLineEdit>(*window, "Edit2");
    QVERIFY(wallet->isReadOnly());
    QVERIFY(!wallet->hasFrame());
}

// Goes from one mode to the other and back. The two radio buttons exclude each other, just one of
// the two volume fields is open at a time, and Mode() must follow the buttons.
void MainWindowTest::modeSwitch() {
    const auto window = MakeWindow(QStringLiteral(","));
    auto* byVolume = Find<QRadioButton>(*window, "RadioButton1");
    auto* byFirst = Find<QRadioButton>(*window, "RadioButton2");
    auto* mashVolume = Find<QLineEdit>(*window, "LabeledEdit5");
    auto* firstVolume = Find<QLineEdit>(*window, "LabeledEdit6");
    QVERIFY(byVolume->isChecked());
    QCOMPARE(window->Mode(), CalculationMode::ByFinalVolume);

    // A simulated click passes through the button's own event handling, as the brewer's click
    // would, instead of setting the state directly.
    QTest::mouseClick(byFirst, Qt::LeftButton);
    QVERIFY(byFirst->isChecked());
    QVERIFY(!byVolume->isChecked());
    QVERIFY(!mashVolume->isEnabled());
    QVERIFY(firstVolume->isEnabled());
    QCOMPARE(mashVolume->text(), QStringLiteral("25")); // a disabled field keeps its text
    QCOMPARE(window->Mode(), CalculationMode::ByFirstAddition);

    QTest::mouseClick(byVolume, Qt::LeftButton);
    QVERIFY(mashVolume->isEnabled());
    QVERIFY(!firstVolume->isEnabled());
    QCOMPARE(window->Mode(), CalculationMode::ByFinalVolume);
}

// Walks the focus chain once round from BitBtn2 and compares the stops a Tab key would make with
// the expected order.
void MainWindowTest::tabOrder() {
    const auto window = MakeWindow(QStringLiteral(","));
    // Focus arrives only once the window has been activated, which takes turns of the event loop,
    // so the check is retried instead of made once.
    QTRY_COMPARE(QApplication::focusWidget(), Find<QWidget>(*window, "BitBtn2"));
    QStringList chain;
    auto* widget = Find<QWidget>(*window, "BitBtn2");
    // The chain is a ring. The condition has to come after the body, since the walk starts on the
    // very widget that ends it.
    do {
        // The ring also holds labels, internal child widgets and disabled fields. Only named
        // widgets that Tab can reach now are kept, which is why LabeledEdit6, disabled in the
        // starting mode, is missing from the list below.
        if (widget->focusPolicy() & Qt::TabFocus && widget->isEnabled() && widget->isVisible() &&
            !widget->objectName().isEmpty() && widget->window() == window.get()) {
            chain.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != Find<QWidget>(*window, "BitBtn2"));
    QCOMPARE(chain, (QStringList{"BitBtn2", "BitBtn1", "Edit1", "Button1", "DBGridEh1", "BitBtn3",
                                 "LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "LabeledEdit5",
                                 "LabeledEdit4", "RadioButton1", "RadioButton2", "HeatBalanceCheck",
                                 "LabeledEdit7", "LabeledEdit8", "Edit2"}));
}

// Each row gives a field's text, one keystroke at its end, and whether it is let through. Fraction
// fields take digits and one separator of the current kind; temperature fields take digits alone.
void MainWindowTest::keystrokeFilters_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    // The typed text is a QString, unlike the other texts, because backspace is passed as a
    // control character and not as a literal.
    const auto row = [](const char* name, const char* symbol, const char* field, const char* text,
                        const QString& typed, bool accepted) {
        QTest::newRow(name) << QString::fromUtf8(symbol) << field << QString::fromUtf8(text)
                            << typed << accepted;
    };
    // Character 8 marks the backspace rows; the test turns it into a press of the key instead of
    // typing it.
    const QString backspace(QChar(8));
    row("digit", ",", "LabeledEdit1", "6", "5", true);
    row("separator after digit", ",", "LabeledEdit2", "0", ",", true);
    // A separator needs a digit before it, so it is refused in an empty field, though the same key
    // passes after "0" in the row above.
    row("separator into empty field", ",", "LabeledEdit5", "", ",", false);
    row("second separator", ",", "LabeledEdit5", "1,5", ",", false);
    row("other separator under comma", ",", "LabeledEdit8", "0", ".", false);
    row("full stop under full stop", ".", "LabeledEdit8", "0", ".", true);
    row("comma under full stop", ".", "LabeledEdit1", "6", ",", false);
    row("minus in quantity", ",", "LabeledEdit1", "6", "-", false);
    row("plus", ",", "LabeledEdit1", "6", "+", false);
    row("space", ",", "LabeledEdit2", "6", " ", false);
    row("letter", ",", "LabeledEdit5", "6", "e", false);
    row("cyrillic letter", ",", "LabeledEdit5", "6", "б", false);
    row("backspace", ",", "LabeledEdit1", "65", backspace, true);
    // Nothing is there to delete, yet the key counts as accepted: the text stays empty and no
    // balloon is asked for.
    row("backspace in empty field", ",", "LabeledEdit1", "", backspace, true);
    row("temperature digit", ",", "LabeledEdit3", "2", "3", true);
    // Temperatures are whole numbers, so even the current separator is refused here.
    row("temperature separator", ",", "LabeledEdit4", "78", ",", false);
    row("temperature minus", ",", "LabeledEdit7", "", "-", false);
    row("temperature backspace", ",", "LabeledEdit7", "95", backspace, true);
    row("temperature letter", ".", "LabeledEdit3", "2", "x", false);
}

// Presses the key in a fresh window, then checks both the text and the balloon: an accepted key
// changes the text and leaves the balloon hidden, a refused one leaves the text and asks for the
// balloon.
void MainWindowTest::keystrokeFilters() {
    QFETCH(QString, symbol);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    const auto window = MakeWindow(symbol);
    auto* edit = Find<QLineEdit>(*window, field.toLatin1().constData());
    edit->setText(text);
    edit->setFocus();
    // Puts the cursor at the end without selecting, so an accepted character is appended and
    // backspace takes the last one.
    edit->end(false);
    if (typed == QString(QChar(8))) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        // TypeText is given no target, so the field must already have the focus.
        TypeText(typed);
    }

    // Decides which refusal text to expect. The fields left out are the temperatures:
    // LabeledEdit3, LabeledEdit4 and LabeledEdit7.
    const bool fraction =
        field == QLatin1String("LabeledEdit1") || field == QLatin1String("LabeledEdit2") ||
        field == QLatin1String("LabeledEdit5") || field == QLatin1String("LabeledEdit6") ||
        field == QLatin1String("LabeledEdit8");
    BalloonHint* balloon = window->BalloonHint1;
    if (accepted) {
        // Backspace turns "65" into "6", and a digit turns "6" into "65". An empty text is chopped
        // by 0, since QString::chopped must not be asked for more characters than there are.
        const QString expected =
            typed == QString(QChar(8)) ? text.chopped(text.isEmpty() ? 0 : 1) : text + typed;
        QCOMPARE(edit->text(), expected);
        QCOMPARE(balloon->Phase(), BalloonPhase::Hidden);
    } else {
        QCOMPARE(edit->text(), text);
        QCOMPARE(balloon->Description(), fraction ? kDigitsAndSeparator : kDigitsOnly);
        // The request is made at once but the balloon shows only after its delay, so right after
        // the key it is still waiting.
        QCOMPARE(balloon->Phase(), BalloonPhase::Waiting);
        // The balloon points at the middle of the field in screen coordinates. For a field of 97 x
        // 21 that is 48 pixels across and 10 down from its corner, by integer division.
        QCOMPARE(balloon->Target(),
                 edit->mapToGlobal(QPoint(edit->width() / 2, edit->height() / 2)));
    }
}

// Editing shortcuts are refused in the fields. The clipboard holds a value unlike the field's, so
// a paste would show in the text, and a copy or cut would show in the clipboard.
void MainWindowTest::keyCombinationsDoNothing() {
    const auto window = MakeWindow(QStringLiteral(","));
    auto* edit = Find<QLineEdit>(*window, "LabeledEdit1");
    edit->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("999"));
    edit->setText(QStringLiteral("6"));
    // With the whole text selected, copy and cut would have something to take and paste would
    // replace all of it.
    edit->selectAll();
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_A}) {
        QTest::keyClick(edit, key, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("6"));
        QCOMPARE(window->BalloonHint1->Description(), kDigitsAndSeparator);
    }
    // Still "999": neither Ctrl+C nor Ctrl+X put the field's "6" there.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("999"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("6"));

    // Keys that type no character are not filtered.
    edit->deselect();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Left);
    // The cursor stood after the single character, so one step left brings it to 0.
    QCOMPARE(edit->cursorPosition(), 0);
}

// Ctrl+Backspace is a key combination like the others: refused, with the balloon. Delete is
// no character, whatever text the platform gives it (often DEL), and deletes as always.
void MainWindowTest::controlKeysInFields() {
    // The balloon's description serves as the record of the last refusal: the quantity field and
    // the temperature field leave different texts, so a change or its absence tells which field
    // refused a key.
    const auto window = MakeWindow(QStringLiteral(","));
    auto* edit = Find<QLineEdit>(*window, "LabeledEdit1");
    edit->setFocus();
    edit->setText(QStringLiteral("65"));
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("65"));
    QCOMPARE(window->BalloonHint1->Description(), kDigitsAndSeparator);
    QCOMPARE(window->BalloonHint1->Phase(), BalloonPhase::Waiting);

    auto* temperature = Find<QLineEdit>(*window, "LabeledEdit4");
    temperature->setFocus();
    // With the cursor in front of "78", Delete takes the 7 and leaves "8".
    temperature->setCursorPosition(0);
    // sendKeyEvent lets the test choose the text that goes with the key. Here it is DEL (0x7f),
    // which a filter looking only at the text could mistake for a typed character.
    QTest::sendKeyEvent(QTest::Click, temperature, Qt::Key_Delete, QString(QChar(0x7f)),
                        Qt::NoModifier);
    QCOMPARE(temperature->text(), QStringLiteral("8"));
    QCOMPARE(window->BalloonHint1->Description(), kDigitsAndSeparator); // no new refusal
    QTest::keyClick(temperature, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(temperature->text(), QStringLiteral("8"));
    QCOMPARE(window->BalloonHint1->Description(), kDigitsOnly);

    // The cell editor drops the combination under its own rule.
    auto* grid = Grid(*window);
    grid->setFocus();
    // Typing into the focused grid opens the cell editor, which the next line confirms before it
    // is used.
    TypeText(QStringLiteral("60"));
    QVERIFY(grid->Editor() != nullptr);
    QTest::keyClick(grid->Editor(), Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(grid->Editor()->text(), QStringLiteral("60"));
}

// The window gets a function that returns the separator, not a fixed value. It asks again when a
// LocaleChange event arrives, so changing the symbol has no effect until the event is sent.
void MainWindowTest::separatorFollowsLocaleChange() {
    QString symbol = QStringLiteral(",");
    // The lambda holds a reference to symbol, so symbol is declared first and outlives the window.
    TForm2 window([&symbol] { return symbol; });
    QCOMPARE(window.DecimalSeparator(), U',');
    symbol = QStringLiteral(".");
    // sendEvent delivers at once and does not take ownership, so one event on the stack can be
    // sent several times.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&window, &change);
    QCOMPARE(window.DecimalSeparator(), U'.');
    symbol = QStringLiteral("..");
    QApplication::sendEvent(&window, &change);
    QCOMPARE(window.DecimalSeparator(), U'.'); // longer than one character: the full stop

    symbol = QStringLiteral(",");
    QApplication::sendEvent(&window, &change);
    window.show();
    auto* edit = Find<QLineEdit>(window, "LabeledEdit8");
    edit->setText(QStringLiteral("1"));
    edit->setFocus();
    edit->end(false);
    // Under the comma the full stop is dropped, the comma is accepted after "1" and the 5 follows,
    // giving "1,5". This shows that the key filter uses the new separator too.
    QTest::keyClicks(edit, QStringLiteral(".,5"));
    QCOMPARE(edit->text(), QStringLiteral("1,5"));
}

// Rows for the placement rule: below a point in the upper half of the screen, above one in the
// lower half, and pushed sideways where the balloon would stick out.
void MainWindowTest::balloonPlacement_data() {
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("stemOnTop");
    const QRect screen(0, 0, 1024, 768);
    // A balloon 200 x 60: its left edge 90 pixels left of the point, the stem there.
    QTest::newRow("below the point")
        << QPoint(300, 100) << screen << QRect(210, 100, 200, 60) << true;
    // The middle of a screen 768 high is 384, and a point exactly there still counts as the upper
    // half. One pixel lower, in the next row, the balloon goes above: 385 - 60 = 325.
    QTest::newRow("at the middle of the screen, still below")
        << QPoint(300, 384) << screen << QRect(210, 384, 200, 60) << true;
    QTest::newRow("above the point in the lower half")
        << QPoint(300, 385) << screen << QRect(210, 325, 200, 60) << false;
    // The left edge would be 600 - 90 = 510 and the right one 710, past the screen's 640, so the
    // balloon moves left to 640 - 200 = 440.
    QTest::newRow("a field at the right edge of a small screen")
        << QPoint(600, 100) << QRect(0, 0, 640, 480) << QRect(440, 100, 200, 60) << true;
    // Here 20 - 90 = -70 lies off the screen, so the left edge stops at 0 and the stem stands 20
    // pixels in.
    QTest::newRow("at the left edge")
        << QPoint(20, 100) << screen << QRect(0, 100, 200, 60) << true;
    // Limits come from the given screen, not from zero: 1100 - 90 = 1010 lies on the first screen,
    // so the left edge is held at 1024. The point at 500 is below this screen's middle of 300, so
    // the balloon ends there: 500 - 60 = 440.
    QTest::newRow("a second screen beside the first")
        << QPoint(1100, 500) << QRect(1024, 0, 800, 600) << QRect(1024, 440, 200, 60) << false;
}

// Below the point or above it, inside the screen, and the stem always on the point.
void MainWindowTest::balloonPlacement() {
    QFETCH(QPoint, target);
    QFETCH(QRect, screen);
    QFETCH(QRect, geometry);
    QFETCH(bool, stemOnTop);
    // The placement follows from the arguments alone, so screens of any size can be tried without
    // having them.
    const BalloonPlacement placement = PlaceBalloon(target, QSize(200, 60), screen);
    QCOMPARE(placement.geometry, geometry);
    QCOMPARE(placement.stemOnTop, stemOnTop);
    // stemX counts from the balloon's left edge, so when the balloon is pushed sideways the stem
    // must shift inside it by as much. At the right edge above that gives 440 + 160 = 600.
    QCOMPARE(placement.geometry.left() + placement.stemX, target.x());
}

// Crosses the moment, before or after the balloon shows, with the way the owner goes away.
void MainWindowTest::balloonBelongsToItsWindow_data() {
    QTest::addColumn<bool>("upFirst");
    QTest::addColumn<bool>("minimise");
    QTest::newRow("minimised before it shows") << false << true;
    QTest::newRow("hidden before it shows") << false << false;
    QTest::newRow("minimised while it is up") << true << true;
}

// A balloon asked for over a window that is minimised or hidden before it shows never
// shows; one already up goes at once.
void MainWindowTest::balloonBelongsToItsWindow() {
    QFETCH(bool, upFirst);
    QFETCH(bool, minimise);
    QWidget owner;
    owner.show();
    // Waiting and fading are shortened to keep the test quick, but the visible time is long: a
    // balloon that disappears within the test cannot have simply run out.
    const BalloonTimings fast{
        .delay = 40, .fadeStep = 2, .fadeInSteps = 10, .visible = 5000, .fadeOutSteps = 11};
    BalloonHint balloon(&owner, fast);
    balloon.SetDescription(kDigitsOnly);
    balloon.ShowBalloonAt({100, 100});
    if (upFirst) {
        QTRY_COMPARE_WITH_TIMEOUT(balloon.Phase(), BalloonPhase::Visible, 2000);
    }
    int shown = 0;
    // Connected only after the balloon is up, where the row asks for that, so its first fade-in is
    // not counted. Any count above zero means it showed again after the owner had gone.
    connect(&balloon, &BalloonHint::stepped, &balloon,
            [&](BalloonPhase phase) { shown += phase == BalloonPhase::FadingIn ? 1 : 0; });
    minimise ? owner.showMinimized() : owner.hide();
    // Checked with no wait in between: the balloon has to go together with its owner, not at its
    // next timer step.
    QCOMPARE(balloon.Phase(), BalloonPhase::Hidden);
    // Three times the delay gives a timer left running enough time to fire and bring the balloon
    // back, which the checks below would catch.
    QTest::qWait(fast.delay * 3);
    QCOMPARE(balloon.Phase(), BalloonPhase::Hidden);
    QVERIFY(!balloon.isVisible());
    QCOMPARE(shown, 0);
}

// Follows one balloon through its phases, and interrupts the fade-out with a second request.
void MainWindowTest::balloonTiming() {
    QWidget owner;
    owner.show();
    // The visible time is short here, unlike in balloonBelongsToItsWindow, because this test waits
    // for the balloon to fade by itself.
    const BalloonTimings fast{
        .delay = 40, .fadeStep = 2, .fadeInSteps = 10, .visible = 150, .fadeOutSteps = 11};
    BalloonHint balloon(&owner, fast);
    balloon.SetDescription(kDigitsOnly);
    QCOMPARE(balloon.Phase(), BalloonPhase::Hidden);

    balloon.ShowBalloonAt({100, 100});
    QCOMPARE(balloon.Phase(), BalloonPhase::Waiting);
    QVERIFY(!balloon.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(balloon.Phase(), BalloonPhase::Visible, 2000);
    QVERIFY(balloon.isVisible());
    QCOMPARE(balloon.Opacity(), 1.0);
    QVERIFY(balloon.StemOnTop());
    // If the balloon took the focus, the brewer's next keystrokes would no longer reach the field
    // it explains.
    QVERIFY(!balloon.hasFocus());

    QTRY_COMPARE_WITH_TIMEOUT(balloon.Phase(), BalloonPhase::FadingOut, 2000);
    // The first step of fading out is still at full strength, so the test waits for a later one.
    // The new request then has a reduced opacity to restore.
    QTRY_VERIFY_WITH_TIMEOUT(balloon.Opacity() < 1.0, 2000);
    // A new request while fading replaces the balloon at once, at full strength.
    balloon.SetDescription(kDigitsAndSeparator);
    balloon.ShowBalloonAt({120, 700});
    // With a balloon already up there is no second delay or fade-in: the phase goes straight to
    // visible.
    QCOMPARE(balloon.Phase(), BalloonPhase::Visible);
    QCOMPARE(balloon.Opacity(), 1.0);
    QCOMPARE(balloon.Target(), QPoint(120, 700));

    // The replacement has its full time again: 150 ms visible and eleven steps of 2 ms, far below
    // the limit of 2000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(balloon.Phase(), BalloonPhase::Hidden, 2000);
    QVERIFY(!balloon.isVisible());
}

// The balloon's own steps, as it takes them: 500 ms before it shows, ten steps of 20 ms up
// to full strength, 2000 ms at it, and eleven steps of 20 ms down to nothing.
void MainWindowTest::balloonFadeSteps() {
    // Records each step the balloon reports and compares the whole list, so a missing, extra or
    // misplaced step fails. The intervals are read from the signal and not measured, so a slow
    // machine does not matter.
    QWidget owner;
    owner.show();
    // No timings are given, so this one runs on the balloon's defaults.
    BalloonHint balloon(&owner);
    QStringList steps;
    connect(&balloon, &BalloonHint::stepped, &balloon,
            [&](BalloonPhase phase, int step, int nextStepMs) {
                // Indexed by the numeric value of the phase, so the names must stay in the order
                // in which BalloonPhase declares its values.
                static const char* const kPhases[] = {"hidden", "waiting", "in", "visible", "out"};
                steps << QStringLiteral("%1 %2 %3 %4")
                             .arg(QLatin1String(kPhases[static_cast<int>(phase)]))
                             .arg(step)
                             .arg(qRound(balloon.Opacity() * 110))
                             .arg(nextStepMs);
            });
    balloon.SetDescription(kDigitsOnly);
    balloon.ShowBalloonAt({100, 100});
    // The expected intervals add up to 500 + 9 x 20 + 2000 + 11 x 20 = 2900 ms, which leaves room
    // before the limit.
    QTRY_COMPARE_WITH_TIMEOUT(balloon.Phase(), BalloonPhase::Hidden, 5000);

    // Opacity in 110ths, which both tens and elevenths are whole numbers of.
    QStringList expected{QStringLiteral("waiting 0 110 500"), QStringLiteral("in 0 0 0")};
    // Steps 1 to 9 of the fade-in rise by a tenth, 11 of 110 each: step 3 is 33. The tenth is not
    // reported as fading in but as the first moment of being visible.
    for (int step = 1; step < 10; ++step) {
        expected << QStringLiteral("in %1 %2 20").arg(step).arg(step * 11);
    }
    expected << QStringLiteral("visible 10 110 2000") << QStringLiteral("out 0 110 20");
    // Steps down are elevenths, 10 of 110 each: step 3 is 80. The eleventh is reported as hidden,
    // with -1 because no step follows.
    for (int step = 1; step < 11; ++step) {
        expected << QStringLiteral("out %1 %2 20").arg(step).arg(110 - step * 10);
    }
    expected << QStringLiteral("hidden 11 0 -1");
    QCOMPARE(steps, expected);
}

// An unknown style name leads to a single error dialog with an empty caption and the name in its
// text.
void MainWindowTest::missingStyleIsReported() {
    {
        // The recorder lives in a block of its own, so it is gone before the styles are applied
        // directly below.
        DialogRecorder dialogs;
        SetUpApplicationStyle(QStringLiteral("No Such Style"));
        QCOMPARE(dialogs.Requests().size(), 1);
        QCOMPARE(dialogs.Requests().front().kind, DialogKind::Error);
        QCOMPARE(dialogs.Requests().front().caption, QString());
        QCOMPARE(dialogs.Requests().front().text,
                 QStringLiteral("Style 'No Such Style' not found."));
    }
    // A name written all in lower case must not be found.
    QVERIFY(!ApplyVisualStyle(QStringLiteral("charcoal dark slate")));
    // The style is shared by the whole application, so the test ends with the real one applied;
    // later tests compare colours that depend on it.
    QVERIFY(ApplyVisualStyle(kCharcoalDarkSlate));
    QCOMPARE(QApplication::palette().color(QPalette::Base), QColor(35, 35, 35));
}

QString AccessibleText(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(text) : QStringLiteral("<none>");
}

// Rows of control, spoken name and role. The role travels as an int, so the column needs no
// metatype for the enumeration.
void MainWindowTest::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const auto row = [](const char* control, const char* name, QAccessible::Role role) {
        QTest::newRow(control) << control << QString::fromUtf8(name) << int(role);
    };
    // The picture buttons have no text, so they are expected to be named by the words of their
    // tooltips.
    row("BitBtn2", "Добавить паузу", QAccessible::Button);
    row("BitBtn1", "Удалить паузу", QAccessible::Button);
    row("BitBtn3", "Очистить все", QAccessible::Button);
    row("Button1", "Рассчет", QAccessible::Button);
    row("RadioButton1", "По конеч. V затора", QAccessible::RadioButton);
    row("RadioButton2", "По V первого долива", QAccessible::RadioButton);
    row("HeatBalanceCheck", "Полный тепловой баланс", QAccessible::CheckBox);
    row("LabeledEdit1", "Масса солода, кг.", QAccessible::EditableText);
    row("LabeledEdit2", "Относ. теплоемкость солода", QAccessible::EditableText);
    row("LabeledEdit3", "tº солода", QAccessible::EditableText);
    row("LabeledEdit4", "Конечная tº затора", QAccessible::EditableText);
    row("LabeledEdit5", "Объем затора, л.", QAccessible::EditableText);
    row("LabeledEdit6", "Объем первого долива, л.", QAccessible::EditableText);
    row("LabeledEdit7", "tº долив. воды", QAccessible::EditableText);
    row("LabeledEdit8", "Коэф. V помола", QAccessible::EditableText);
    row("Edit1", "Конечный V", QAccessible::EditableText);
    // The wallet field is named by two labels read as one: Label4's "$" followed by Label3's text.
    row("Edit2", "$пасибо (WMR)", QAccessible::EditableText);
    row("DBGridEh1", "Паузы и доливы", QAccessible::Table);
}

void MainWindowTest::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    const auto window = MakeWindow(QStringLiteral(","));
    auto* widget = Find<QWidget>(*window, control.toLatin1().constData());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // Checked first, because the comparisons below go through the pointer.
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);
}

// No control is known only by its group box, and no two share a name.
void MainWindowTest::everyControlHasANameOfItsOwn() {
    const auto window = MakeWindow(QStringLiteral(","));
    const QStringList groups{window->GroupBox1->title(), window->GroupBox2->title()};
    // Maps each name already met to the control that has it, so a clash can report both the name
    // and its first owner.
    QHash<QString, QString> owners;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Takes the controls that can have the focus. The grid's inner widgets are left out since
        // they are parts of one control. Disabled fields stay in, for they can be opened later.
        const bool control = widget->focusPolicy() != Qt::NoFocus &&
                             !widget->objectName().isEmpty() && widget->isVisible() &&
                             widget->parentWidget()->objectName() != "DBGridEh1";
        if (!control) {
            continue;
        }
        const QString name = AccessibleText(widget, QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        // The grid is excused because it is named after its group, "Паузы и доливы", on purpose;
        // see its row in accessibleNames_data.
        if (widget != window->DBGridEh1) {
            QVERIFY2(!groups.contains(name), qPrintable(widget->objectName()));
        }
        QVERIFY2(!owners.contains(name), qPrintable(name + " " + owners.value(name)));
        owners.insert(name, widget->objectName());
    }
    // A lower limit, so the test cannot pass because the filter above skipped everything.
    QVERIFY(owners.size() >= 17);

    // The grid's column titles are its column headers.
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(window->DBGridEh1)->tableInterface();
    QVERIFY(table != nullptr);
    // Columns count from 0, so this is the second one.
    QCOMPARE(table->columnDescription(1), QStringLiteral("V долива (л.)"));
}

// The grid's accessible description tells a blind user where the cursor is: no rests, a new row, a
// row by number, or a row being changed.
void MainWindowTest::gridDescribesItsCurrentRow() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    // Asks again at each call, since the text changes with every step played.
    const auto description = [&] {
        return AccessibleText(window->DBGridEh1, QAccessible::Description);
    };
    QCOMPARE(description(), QStringLiteral("Нет пауз"));
    // Down in an empty grid opens a row for a new rest, which is described as new before anything
    // is typed.
    Play(*window, QStringLiteral("Grid Down"));
    QCOMPARE(description(), QStringLiteral("Новая пауза"));
    // Leaves two rests with the cursor back on the first. Quoted parts of the script are typed;
    // bare words are keys or controls.
    Play(*window, QStringLiteral("'52' Enter Down '63' Enter Up"));
    QCOMPARE(description(), QStringLiteral("Пауза 1 из 2"));
    // Enter closes the cell but the cursor stays in the row, which still counts as being changed
    // until it is left.
    Play(*window, QStringLiteral("'50' Enter"));
    QCOMPARE(description(), QStringLiteral("Пауза 1 из 2, изменяется"));
}

// A screen reader says the balloon's text as it shows, and again each time it is replaced:
// a blind user cannot see why a key was refused.
void MainWindowTest::balloonIsAnnounced() {
    // Created before the window, so that nothing announced from the window's start on is missed.
    const AlertsHeard alerts;
    const auto window = MakeWindow(QStringLiteral(","));
    window->LabeledEdit3->setFocus();
    // A letter in a temperature field is refused, which asks for the balloon with the digits-only
    // text.
    TypeText(QStringLiteral("x"));
    QAccessibleInterface* balloon = QAccessible::queryAccessibleInterface(window->BalloonHint1);
    QVERIFY(balloon != nullptr);
    QCOMPARE(balloon->role(), QAccessible::Notification);
    QCOMPARE(balloon->text(QAccessible::Name), kDigitsOnly);
    QCOMPARE(alerts.Texts(), QStringList()); // not while it waits to show
    QTRY_VERIFY_WITH_TIMEOUT(window->BalloonHint1->isVisible(), 2000);
    const QString heard = QStringLiteral("BalloonHint1: ") + kDigitsOnly;
    // Each alert is recorded as the object's name and the spoken text.
    QCOMPARE(alerts.Texts(), QStringList{heard});
    TypeText(QStringLiteral("y"));
    // No wait is needed this time: a balloon that is up is replaced at once. The text is the same
    // as before, and must be spoken again all the same.
    QCOMPARE(alerts.Texts(), (QStringList{heard, heard}));
}

void MainWindowTest::toolkitSpeaksRussian() {
    // The fields' own context menu is Qt's; under a Russian locale it reads in Russian.
    QVERIFY(InstallToolkitTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
    // translate() gives back the source text when it finds no translation, so any other result
    // shows that a catalogue is loaded.
    const QString selectAll = QCoreApplication::translate("QLineEdit", "Select All");
    QVERIFY2(selectAll != QLatin1String("Select All"), qPrintable(selectAll));
    // Another language takes their place.
    InstallToolkitTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Select All"));
}

// Rows of text committed by an input method, with what should remain and whether a balloon should
// follow. One refused character is enough for the balloon, even if others in the same commit are
// kept.
void MainWindowTest::inputMethodsAreFiltered_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("balloon");
    // Each field starts with "6"; the separator is the comma.
    QTest::newRow("accent, quantity") << "LabeledEdit1"
                                      << "é"
                                      << "6" << true;
    QTest::newRow("minus, quantity") << "LabeledEdit2"
                                     << "-"
                                     << "6" << true;
    QTest::newRow("other separator") << "LabeledEdit5"
                                     << "."
                                     << "6" << true;
    QTest::newRow("separator") << "LabeledEdit8"
                               << ","
                               << "6," << false;
    QTest::newRow("digit") << "LabeledEdit6"
                           << "5"
                           << "65" << false;
    // Filtered one character at a time after the "6": 5 is kept, é dropped, the first comma kept,
    // 5 kept, the second comma dropped as there is one already, and 1 kept, giving "65,51".
    QTest::newRow("mixed, quantity") << "LabeledEdit1"
                                     << "5é,5,1"
                                     << "65,51" << true;
    QTest::newRow("accent, temperature") << "LabeledEdit3"
                                         << "é"
                                         << "6" << true;
    // The same kind of mixture in a temperature field loses its comma as well, leaving "655".
    QTest::newRow("mixed, temperature") << "LabeledEdit7"
                                        << "5é,5"
                                        << "655" << true;
    QTest::newRow("digits, temperature") << "LabeledEdit4"
                                         << "12"
                                         << "612" << false;
}

// Text from an input method, such as a dead key's accent, arrives as a commit and not as key
// presses, so a filter on keys alone would let it through.
void MainWindowTest::inputMethodsAreFiltered() {
    QFETCH(QString, field);
    QFETCH(QString, committed);
    QFETCH(QString, text);
    QFETCH(bool, balloon);
    const auto window = MakeWindow(QStringLiteral(","));
    window->RadioButton2->setChecked(true); // LabeledEdit6 open too
    auto* edit = Find<QLineEdit>(*window, field.toLatin1().constData());
    // setText leaves the cursor at the end, so the committed text is added after the "6".
    edit->setText(QStringLiteral("6"));
    edit->setFocus();
    QInputMethodEvent event;
    event.setCommitString(committed);
    QApplication::sendEvent(edit, &event);
    QCOMPARE(edit->text(), text);
    // The balloon is still in its delay at this point, so any phase other than hidden counts as
    // asked for.
    QCOMPARE(window->BalloonHint1->Phase() != BalloonPhase::Hidden, balloon);
}

// A caption is enabled and disabled together with its field when the mode changes.
void MainWindowTest::captionsGreyWithTheirBoxes() {
    const auto window = MakeWindow(QStringLiteral(","));
    const auto caption = [&](const char* name) { return Find<QLabel>(*window, name); };
    QVERIFY(caption("LabeledEdit5Label")->isEnabled());
    QVERIFY(!caption("LabeledEdit6Label")->isEnabled());
    window->RadioButton2->setChecked(true);
    QVERIFY(!caption("LabeledEdit5Label")->isEnabled());
    QVERIFY(caption("LabeledEdit6Label")->isEnabled());
    // palette().color() picks the colour for the label's current state, so for a disabled label
    // this is the grey that is drawn.
    QCOMPARE(caption("LabeledEdit5Label")->palette().color(QPalette::WindowText),
             QColor(128, 128, 128));
}

// No coloured pictures on the buttons, and a caption the window manager draws blank.
void MainWindowTest::messageBoxes() {
    // Covers boxes with one button and boxes with a choice, built by the same function that takes
    // a dialog request.
    for (const DialogKind kind :
         {DialogKind::Message, DialogKind::Error, DialogKind::Confirm, DialogKind::Question}) {
        const auto box = MessageBoxFor({kind, QString(), QStringLiteral("?")});
        // show() returns at once, where exec() would block the test until someone answered.
        box->show();
        for (const QAbstractButton* button : box->buttons()) {
            QVERIFY2(button->icon().isNull(), qPrintable(button->text()));
        }
        // Together with the next line: the title must contain something, but only white space.
        QVERIFY(!box->windowTitle().isEmpty());
        QCOMPARE(box->windowTitle().trimmed(), QString());
    }
}

// Light top and left edges, dark bottom and right: the titles and the indicator stand out.
void MainWindowTest::fixedCellsAreRaised() {
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    // One rest is needed, since without a row the vertical header has no section to measure.
    EnterRests(*window, {"52"});
    for (QHeaderView* header :
         {window->DBGridEh1->horizontalHeader(), window->DBGridEh1->verticalHeader()}) {
        // Draws the header into an image, whose pixels are then read at the widget's own
        // coordinates. The two agree at a device pixel ratio of 1.
        const QImage image = header->grab().toImage();
        // The first section's own rectangle, not the empty header beyond it.
        const bool across = header->orientation() == Qt::Horizontal;
        // A section's position and size run along the header, so they are x and width in the
        // horizontal one, y and height in the vertical one. The other direction takes the header's
        // full extent.
        const QRect section = across ? QRect(header->sectionViewportPosition(0), 0,
                                             header->sectionSize(0), header->height())
                                     : QRect(0, header->sectionViewportPosition(0), header->width(),
                                             header->sectionSize(0));
        // Edges are sampled at their middles, away from the corners where a light edge meets a
        // dark one.
        const int middleX = section.center().x(), middleY = section.center().y();
        // The flat colour of the cell, against which both kinds of edge are judged. Comparing
        // lightness leaves their exact shades open.
        const int face = QColor(62, 62, 62).lightness();
        const QColor light[] = {image.pixelColor(middleX, section.top()),
                                image.pixelColor(section.left(), middleY)};
        // bottom() and right() of a QRect are the last pixels inside it, so these points still lie
        // within the section.
        const QColor dark[] = {image.pixelColor(middleX, section.bottom()),
                               image.pixelColor(section.right(), middleY)};
        for (const QColor& edge : light) {
            QVERIFY2(edge.lightness() > face, qPrintable(edge.name()));
        }
        for (const QColor& edge : dark) {
            QVERIFY2(edge.lightness() < face, qPrintable(edge.name()));
        }
    }
}

// The caption must straddle the frame's top line, not sit above or inside the frame.
void MainWindowTest::groupCaptionsSitOnTheFrame() {
    const auto window = MakeWindow(QStringLiteral(","));
    // The cast gives both entries of the list the same type, without which the list's type could
    // not be deduced.
    for (const QGroupBox* group : {static_cast<QGroupBox*>(window->GroupBox1), window->GroupBox2}) {
        // QGroupBox fills its own option in a protected method, so the test builds one by hand.
        // The text has to be set, because the label's rectangle is worked out from it.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // Asks the style for the rectangles it uses itself, so the check needs no pixels.
        const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxFrame, group);
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        // The frame's top line has to run strictly between the label's top and bottom.
        QVERIFY2(label.top() < frame.top() && label.bottom() > frame.top(),
                 qPrintable(group->title()));
    }
}

void MainWindowTest::everyTextFitsItsControl_data() {
    QTest::addColumn<bool>("tahoma");
    QTest::newRow("Tahoma") << true;
    QTest::newRow("without Tahoma") << false;
}

// Every caption, radio text, button text and group title fits its box, in the font in use:
// Wine's Tahoma, which the layout is made for, or the fallback chosen without it.
void MainWindowTest::everyTextFitsItsControl() {
    QFETCH(bool, tahoma);
    // Needed by both rows: even the fallback row starts from a window laid out with Tahoma. A
    // machine without the font fails here, with the reason, instead of measuring something else.
    QVERIFY2(TahomaInstalled(), "fonts-wine is part of the set-up");
    const auto window = MakeWindow(QStringLiteral(","));
    if (!tahoma) {
        // Refits the window as if Tahoma were missing, so the fallback can be tested on a machine
        // that has the font.
        FitWindowFont(*window, false);
        // Makes sure the refit took effect; otherwise this row would only measure Tahoma a second
        // time.
        QVERIFY(window->LabeledEdit1->font().family() != QLatin1String("Tahoma"));
    }
    const QList<PlacedText> texts = PlacedTexts(*window);
    // A lower limit, so that an empty or shortened list of texts cannot pass as everything
    // fitting.
    QVERIFY(texts.size() >= 15);
    for (const PlacedText& text : texts) {
        // Used only for the message, which gives the text's width beside that of its box; Fits
        // makes the decision.
        const QFontMetrics metrics(text.font);
        QVERIFY2(Fits(text),
                 qPrintable(QStringLiteral("%1 \"%2\" in %3 %4px: %5 of %6")
                                .arg(text.control->objectName(), text.text, text.font.family())
                                .arg(text.font.pixelSize())
                                .arg(metrics.horizontalAdvance(text.text))
                                .arg(text.box.width())));
    }
}

} // namespace quellmaro::test

QUELLMARO_TEST_MAIN(quellmaro::test::MainWindowTest)

#include "tests/ui/SmallScreenTest.h"

#include "tests/ui/ScheduleAsShown.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/grid/PauseGrid.h"
#include "ui/window/BalloonHint.h"
#include "ui/window/BrewDayView.h"
#include "ui/window/KettleLook.h"
#include "ui/window/WindowPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointingDevice>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStyleHints>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace quellmaro::test {

namespace {

// The defaults and the rests (52, 63 and 72 unless given), calculated by the strike water
// with the full heat balance, and the brew-day view opened from the window.
std::unique_ptr<TForm2> AtTheKettle(const QStringList& rests = {"52", "63", "72"}) {
    auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, rests);
    window->HeatBalanceCheck->click();
    Play(*window, QStringLiteral("Mode2 Calc"));
    QTest::keyClick(Grid(*window), Qt::Key_B, Qt::ControlModifier);
    SpinEventLoop();
    return window;
}

QDialog& View(const TForm2& window) {
    return *Find<QDialog>(window, "BrewDayView");
}

QLineEdit* Entry(const TForm2& window, const QString& name) {
    return Find<QLineEdit>(View(window), qPrintable(name));
}

// Where a widget lies within another that holds it.
QRect RectIn(const QWidget& widget, const QWidget& holder) {
    return {widget.mapTo(&holder, QPoint(0, 0)), widget.size()};
}

// The rows of ink of a capital drawn in `font`, black on white, as a ruler on the screen
// would read them.
int CapitalInk(const QFont& font) {
    const int room = 3 * QFontInfo(font).pixelSize();
    QImage image(room, room, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(room / 3, 2 * room / 3), QStringLiteral("Н"));
    painter.end();
    int rows = 0;
    for (int y = 0; y < room; ++y) {
        for (int x = 0; x < room; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

void SmallScreenTest::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 480));
    touch_ = QTest::createTouchDevice();
    QCoreApplication::addLibraryPath(QStringLiteral(QUELLMARO_PRINT_MODULE_BUILD_DIR));
}

void SmallScreenTest::init() {
    FailOnUncaughtErrors();
}

// On the 7" screen the view fills it: the headline's capitals 26 px tall (5 mm there), every
// other text 13 px (2,5 mm), a finger's every target 46 px (9 mm) on its shorter side, and no
// column past the screen's edge.
void SmallScreenTest::kettleViewReadsFromAStepAway() {
    DialogRecorder dialogs;
    const auto window = AtTheKettle();
    QDialog& view = View(*window);
    QVERIFY(view.isFullScreen());
    QCOMPARE(view.geometry(), view.screen()->geometry());
    const auto* headline = Find<QLabel>(view, "Headline");
    QVERIFY2(headline->text().startsWith(QStringLiteral("Залить: ")), qPrintable(headline->text()));
    QTest::mouseClick(Entry(*window, QStringLiteral("Measured1")), Qt::LeftButton);
    QTest::keyClicks(Entry(*window, QStringLiteral("Measured1")), QStringLiteral("50"));
    QTest::keyClick(Entry(*window, QStringLiteral("Measured1")), Qt::Key_Return);
    SpinEventLoop();
    // The headline follows the day, in its size: the correction at the rest read short.
    QVERIFY2(headline->text().startsWith(QStringLiteral("Пауза 52 °C: долить еще")),
             qPrintable(headline->text()));
    QVERIFY(view.rect().contains(RectIn(*headline, view)));
    QVERIFY2(CapitalInk(headline->font()) >= 26,
             qPrintable(QString::number(CapitalInk(headline->font()))));
    for (const QWidget* shown : view.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(shown);
        const auto* entry = qobject_cast<const QLineEdit*>(shown);
        const auto* button = qobject_cast<const QPushButton*>(shown);
        if (!shown->isVisible() || (label == nullptr && entry == nullptr && button == nullptr)) {
            continue;
        }
        QVERIFY2(CapitalInk(shown->font()) >= 13,
                 qPrintable(shown->objectName() +
                            QStringLiteral(": %1 px").arg(CapitalInk(shown->font()))));
        if (entry != nullptr || button != nullptr) {
            QVERIFY2(
                std::min(shown->width(), shown->height()) >= 46,
                qPrintable(shown->objectName() +
                           QStringLiteral(": %1 x %2").arg(shown->width()).arg(shown->height())));
        }
    }
    QVERIFY(Find<QPushButton>(view, "CorrectionPoured1")->isVisible());
    // Nothing scrolls sideways: every step lies within the width shown.
    const QWidget& shownSteps = *view.findChild<QScrollArea*>()->viewport();
    for (const QWidget* part : shownSteps.findChildren<QWidget*>()) {
        if (part->isVisible() && part->parentWidget() == view.findChild<QScrollArea*>()->widget()) {
            QVERIFY2(RectIn(*part, shownSteps).right() < shownSteps.width(),
                     qPrintable(part->objectName()));
        }
    }
    // The strike read short measured the tun: its button joins the foot, which still fits.
    QVERIFY(Find<QPushButton>(view, "UseLearnedTun")->isVisible());
    for (const char* kept : {"NewFinalVolume", "UndoButton", "FullScreenButton", "UseLearnedTun",
                             "EditTun", "CloseView"}) {
        QVERIFY2(view.rect().contains(RectIn(*Find<QWidget>(view, kept), view)), kept);
    }
    // The longest the headline can be wraps within the screen, the view kept full screen.
    Find<QLabel>(view, "Headline")
        ->setText(QStringLiteral("Пауза 100 °C: по расчету 100 °C: вода 100 °C не нагреет затор "
                                 "до 100 °C"));
    SpinEventLoop();
    QVERIFY(view.isFullScreen());
    QCOMPARE(view.geometry(), view.screen()->geometry());
    QVERIFY(view.rect().contains(RectIn(*headline, view)));
    // Back in a window, the view is as it was made.
    Find<QPushButton>(view, "FullScreenButton")->click();
    SpinEventLoop();
    QVERIFY(!view.isFullScreen());
    QVERIFY(CapitalInk(Find<QLabel>(view, "Rest1")->font()) < 13);
}

void SmallScreenTest::sizesGrowWithTheScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale"); // of the 7" screen's sizes
    QTest::newRow("the 7\" screen") << QSize(800, 480) << 1.0;
    QTest::newRow("twice as large") << QSize(1600, 960) << 2.0;
    QTest::newRow("Full HD: by its height") << QSize(1920, 1080) << 2.25;
    QTest::newRow("a 7\" screen of 1024 x 600: by its height") << QSize(1024, 600) << 1.25;
    QTest::newRow("a tall narrow screen: by its width") << QSize(1200, 1400) << 1.5;
}

// Filling a larger screen, the view's text and targets grow with it, as drawn: the 7"
// screen's sizes times the screen's, and not much more.
void SmallScreenTest::sizesGrowWithTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    const QFont face = View(*AtTheKettle()).font();
    const KettleSizes sizes = KettleSizesFor(screen, face);
    QFont headline = face;
    headline.setPixelSize(sizes.headlinePixels);
    QFont text = face;
    text.setPixelSize(sizes.textPixels);
    for (const auto& [font, ink] : {std::pair{headline, 26 * scale}, std::pair{text, 13 * scale}}) {
        QVERIFY2(CapitalInk(font) >= ink - 0.5 && CapitalInk(font) <= ink + 2,
                 qPrintable(QStringLiteral("%1 px for %2").arg(CapitalInk(font)).arg(ink)));
    }
    QCOMPARE(sizes.target, qCeil(46 * scale));
}

void SmallScreenTest::longPressOpensTheGridMenu_data() {
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<bool>("opens");
    const int hold = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    QTest::newRow("held still") << hold * 2 << true;
    QTest::newRow("a tap") << 0 << false;
}

// A finger held on the grid opens the menu a right-click does, the brew day in it; a tap
// opens nothing.
void SmallScreenTest::longPressOpensTheGridMenu() {
    QFETCH(int, heldMs);
    QFETCH(bool, opens);
    DialogRecorder dialogs;
    const auto window = MakeWindow(QStringLiteral(","));
    EnterRests(*window, {"52", "63"});
    QWidget* cells = Grid(*window)->viewport();
    QStringList menu;
    QTimer look;
    connect(&look, &QTimer::timeout, [&menu] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : popup->actions()) {
                menu << action->text();
            }
            popup->close();
        }
    });
    look.start(20);
    const QPoint at(40, 10);
    QTest::touchEvent(cells, touch_).press(0, at, cells);
    QTest::qWait(heldMs);
    QTest::touchEvent(cells, touch_).release(0, at, cells);
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100);
    QCOMPARE(menu.contains(QStringLiteral("Ход варки…")), opens);
    QVERIFY(dialogs.Texts().isEmpty());
}

void SmallScreenTest::padTypesThroughTheEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a reading") << "Measured1" << QStringList{"5", "0"} << "50" << false;
    QTest::newRow("a pour with its fraction")
        << "Poured2" << QStringList{"PadErase", "PadErase", "PadErase", "5", "PadMark", "5"}
        << "5,5" << false;
    QTest::newRow("a second mark, refused as typed")
        << "Measured1" << QStringList{"5", "PadMark", "PadMark", "2"} << "5,2" << true;
    QTest::newRow("erase") << "Measured2" << QStringList{"6", "1", "PadErase", "2"} << "62"
                           << false;
}

// A tap on an entry brings the pad; its keys type as a keyboard's do, refused where the
// keyboard's are, and Enter records what they typed. No key types a letter.
void SmallScreenTest::padTypesThroughTheEntry() {
    QFETCH(QString, entry);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    DialogRecorder dialogs;
    const auto window = AtTheKettle();
    QDialog& view = View(*window);
    QLineEdit* typed = Entry(*window, entry);
    const auto tap = [this](QWidget* widget) {
        const QPoint middle = widget->rect().center();
        QTest::touchEvent(widget, touch_).press(0, middle, widget);
        QTest::touchEvent(widget, touch_).release(0, middle, widget);
        SpinEventLoop();
    };
    tap(typed);
    auto* pad = Find<QWidget>(view, "NumberPad");
    QVERIFY(pad->isVisible());
    QSet<QString> faces;
    for (const QPushButton* key : pad->findChildren<QPushButton*>()) {
        faces << key->text();
    }
    QCOMPARE(faces,
             (QSet<QString>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "⌫", "Ввод"}));
    QCOMPARE(Find<QPushButton>(*pad, "PadEnter")->accessibleName(), QStringLiteral("Ввод"));
    for (const QString& key : keys) {
        tap(Find<QPushButton>(*pad, qPrintable(key.startsWith(QStringLiteral("Pad"))
                                                   ? key
                                                   : QStringLiteral("PadKey") + key)));
    }
    QCOMPARE(typed->text(), shown);
    QCOMPARE(QApplication::focusWidget(), typed);
    QCOMPARE(view.findChild<BalloonHint*>()->Phase() != BalloonPhase::Hidden, refused);
    tap(Find<QPushButton>(*pad, "PadEnter"));
    QVERIFY(!pad->isVisible());
    QVERIFY2(window->UndoAction->text().contains(shown), qPrintable(window->UndoAction->text()));
    QVERIFY(dialogs.Texts().isEmpty());
}

// Wherever the entry is, the pad stands beside it, within the view.
void SmallScreenTest::padNeverCoversItsEntry() {
    DialogRecorder dialogs;
    const auto window = AtTheKettle();
    QDialog& view = View(*window);
    auto* pad = Find<QWidget>(view, "NumberPad");
    for (int rest = 1; rest <= 4; ++rest) {
        for (const QString& what : {QStringLiteral("Poured"), QStringLiteral("Measured")}) {
            QLineEdit* entry = Entry(*window, what + QString::number(rest));
            QTest::touchEvent(entry, touch_).press(0, QPoint(5, 5), entry);
            QTest::touchEvent(entry, touch_).release(0, QPoint(5, 5), entry);
            SpinEventLoop();
            QVERIFY(pad->isVisible());
            QVERIFY2(!RectIn(*pad, view).intersects(RectIn(*entry, view)),
                     qPrintable(entry->objectName()));
            QVERIFY(view.rect().contains(RectIn(*pad, view)));
        }
    }
}

// The view's own buttons take back the last entry and bring it again, the focus left where
// it was.
void SmallScreenTest::undoAndRedoByTheViewsButtons() {
    DialogRecorder dialogs;
    const auto window = AtTheKettle();
    QDialog& view = View(*window);
    const QString planned = BrewDayAsShown(*window);
    QLineEdit* entry = Entry(*window, QStringLiteral("Measured1"));
    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("50"));
    QTest::keyClick(entry, Qt::Key_Return);
    SpinEventLoop();
    const QString measured = BrewDayAsShown(*window);
    QVERIFY(measured != planned);
    auto* undo = Find<QPushButton>(view, "UndoButton");
    auto* redo = Find<QPushButton>(view, "RedoButton");
    QVERIFY(!redo->isEnabled());
    QTest::touchEvent(undo, touch_).press(0, QPoint(10, 10), undo);
    QTest::touchEvent(undo, touch_).release(0, QPoint(10, 10), undo);
    SpinEventLoop();
    QCOMPARE(BrewDayAsShown(*window), planned);
    QCOMPARE(QApplication::focusWidget(), entry);
    QVERIFY(redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    SpinEventLoop();
    QCOMPARE(BrewDayAsShown(*window), measured);
}

// Forty rests: a finger dragged up the steps scrolls them, from an entry too; a tap on an
// entry then still brings its pad.
void SmallScreenTest::aFingerScrollsTheSteps() {
    DialogRecorder dialogs;
    QStringList rests;
    for (int rest = 35; rest < 75; ++rest) {
        rests << QString::number(rest);
    }
    const auto window = AtTheKettle(rests);
    QDialog& view = View(*window);
    auto* steps = view.findChild<QScrollArea*>();
    QCOMPARE(steps->verticalScrollBar()->value(), 0);
    QWidget* under = Entry(*window, QStringLiteral("Poured6"));
    QPoint at = under->rect().center();
    QTest::touchEvent(under, touch_).press(0, at, under);
    for (int step = 0; step < 20; ++step) {
        QTest::qWait(10);
        at.ry() -= 12;
        QTest::touchEvent(under, touch_).move(0, at, under);
    }
    QTest::touchEvent(under, touch_).release(0, at, under);
    QTRY_VERIFY(steps->verticalScrollBar()->value() > 100);
    QTRY_VERIFY(QScroller::scroller(steps->viewport())->state() == QScroller::Inactive);
    // The first reading now in sight, below those scrolled away.
    const QWidget& shown = *steps->viewport();
    QLineEdit* entry = nullptr;
    for (int rest = 1; entry == nullptr && rest <= 40; ++rest) {
        QLineEdit* reading = Entry(*window, QStringLiteral("Measured%1").arg(rest));
        if (shown.rect().contains(RectIn(*reading, shown))) {
            entry = reading;
        }
    }
    QVERIFY(entry != nullptr && entry->objectName() != QStringLiteral("Measured1"));
    QTest::touchEvent(entry, touch_).press(0, QPoint(5, 5), entry);
    QTest::touchEvent(entry, touch_).release(0, QPoint(5, 5), entry);
    SpinEventLoop();
    QTRY_COMPARE(QApplication::focusWidget(), entry);
    auto* pad = Find<QWidget>(view, "NumberPad");
    QTRY_VERIFY(pad->isVisible());
    QVERIFY(!RectIn(*pad, view).intersects(RectIn(*entry, view)));
}

void SmallScreenTest::windowPlace_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("titleBar");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("a large screen: centred") << QRect(0, 0, 1920, 1050) << 20 << QPoint(773, 280);
    QTest::newRow("the 7\" screen under a 30 px panel: below it")
        << QRect(0, 30, 800, 450) << 20 << QPoint(213, 30);
    QTest::newRow("the 7\" screen with a panel at its foot")
        << QRect(0, 0, 800, 450) << 20 << QPoint(213, 0);
    QTest::newRow("the 7\" screen alone, with a frame")
        << QRect(0, 0, 800, 480) << 20 << QPoint(213, 0);
    QTest::newRow("the 7\" screen alone, with no frame: centred")
        << QRect(0, 0, 800, 480) << 0 << QPoint(213, 5);
    QTest::newRow("a short screen right of another")
        << QRect(1920, 30, 800, 450) << 20 << QPoint(2133, 30);
}

// The fixed window opens centred where it fits with its frame, and at the top of the free
// area of a shorter screen.
void SmallScreenTest::windowPlace() {
    QFETCH(QRect, available);
    QFETCH(int, titleBar);
    QFETCH(QPoint, place);
    QCOMPARE(WindowPlace(available, QSize(373, 469), QMargins(0, titleBar, 0, 0)), place);
}

// Under a panel of up to 30 px, with a 20 px title bar, the window shows down to "Рассчет".
void SmallScreenTest::windowKeepsItsCalculateButtonOnScreen() {
    const auto window = MakeWindow(QStringLiteral(","));
    const QMargins frame(0, 20, 0, 0);
    const QRect available(0, 30, 800, 450);
    const QPoint place = WindowPlace(available, window->size(), frame);
    const QRect calculate = RectIn(*window->Button1, *window);
    QVERIFY(place.y() >= available.top());
    QVERIFY(place.y() + frame.top() + calculate.bottom() <= available.bottom());
    // Here the screen is the 7" one, with no panel: the window's top is on it.
    QVERIFY(window->frameGeometry().top() >= 0);
    QVERIFY(window->frameGeometry().bottom() < 480 ||
            window->frameGeometry().top() == window->screen()->availableGeometry().top());
}

// The preview opens as large as the screen, with every action of its toolbar in sight,
// none behind the toolbar's "»".
void SmallScreenTest::previewShowsEveryAction() {
    DialogRecorder dialogs;
    const auto window = AtTheKettle();
    View(*window).close();
    QRect opened;
    QStringList hidden;
    int actions = 0;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) {
            return;
        }
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        opened = preview->frameGeometry();
        const auto* toolbar = preview->findChild<QToolBar*>();
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            ++actions;
            const QWidget* button = toolbar->widgetForAction(action);
            if (button == nullptr || !button->isVisible() ||
                !toolbar->rect().contains(button->geometry())) {
                hidden << action->text();
            }
        }
        preview->close();
    });
    window->PrintSchedule();
    QVERIFY(actions > 10);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(screen.contains(opened) && opened.height() * 10 >= screen.height() * 9,
             qPrintable(QStringLiteral("%1 x %2").arg(opened.width()).arg(opened.height())));
}

} // namespace quellmaro::test

int main(int argc, char** argv) {
    // The Raspberry Pi's 7" screen, whatever platform the other tests run on.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUELLMARO_SMALL_SCREEN_CONFIG);
    quellmaro::test::SmallScreenTest tests;
    return quellmaro::test::RunTestClass(tests, argc, argv);
}

#include "ui/window/BrewDayView.h"

#include "calc/BrewDay.h"
#include "calc/BrewDayWords.h"
#include "calc/CardWords.h"
#include "calc/PastedSchedule.h"
#include "ui/app/Dialogs.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/ScreenReaderNotice.h"
#include "ui/app/VisualStyle.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"
#include "ui/window/KeystrokeFilter.h"
#include "ui/window/NumberEntry.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace quellmaro {

namespace {

const QStringList kTitles{QString(),
                          QStringLiteral("Пауза"),
                          QStringLiteral("План, л"),
                          QStringLiteral("Залито, л"),
                          QStringLiteral("Замер, °C"),
                          QStringLiteral("Теперь"),
                          QString()};
enum Column {
    NextColumn,
    RestColumn,
    PlannedColumn,
    PouredColumn,
    MeasuredColumn,
    NowColumn,
    CorrectionPouredColumn
};

// Advice that wraps all the same never parts a number from its unit.
QString KeptWithUnits(QString advice) {
    static const QRegularExpression beforeUnit(QStringLiteral(" (?=°C|л(?!\\p{L}))"));
    return advice.replace(beforeUnit, QStringLiteral("\u00A0"));
}

// What the brewer acts on is read from a step away: half as large again as the view's text.
constexpr double kReadableScale = 1.5;

// In whole pixels, rounded up: a point size scaled would round either way as it is drawn.
QFont Readable(QFont font) {
    font.setPixelSize(static_cast<int>(std::ceil(QFontInfo(font).pixelSize() * kReadableScale)));
    return font;
}

int LongestAdviceWidth(const QFont& font, char32_t separator) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const std::string& advice : LongestAdvice(separator)) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(advice)));
    }
    return widest;
}

bool IsHistoryKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           key.keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}

} // namespace

BrewDayView::BrewDayView(ScheduleDocument& schedule, WindowCommands commands, QWidget* parent)
    : QDialog(parent), schedule_(schedule), commands_(std::move(commands)) {
    setObjectName(QStringLiteral("BrewDayView"));
    setWindowTitle(QStringLiteral("Ход варки"));
    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("BrewDayState"));
    state_->setWordWrap(true);
    layout->addWidget(state_);
    correctionSaid_ = new ScreenReaderNotice(this);
    correctionSaid_->setObjectName(QStringLiteral("CorrectionSaid"));
    strikeWater_ = new QLabel(this);
    strikeWater_->setObjectName(QStringLiteral("StrikeWater"));
    strikeWater_->setFont(Readable(font()));
    layout->addWidget(strikeWater_);
    // However many rests, the steps scroll between the words above and below them.
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus); // Tab goes from entry to entry
    auto* stepsArea = new QWidget(scroll_);
    auto* stepsColumn = new QVBoxLayout(stepsArea);
    steps_ = new QGridLayout;
    stepsColumn->addLayout(steps_);
    stepsColumn->addStretch(); // few rows stay at the top of a taller view
    for (int column = 0; column < kTitles.size(); ++column) {
        auto* title = new QLabel(kTitles[column], stepsArea);
        title->setStyleSheet(QStringLiteral("font-weight: bold"));
        steps_->addWidget(title, 0, column);
    }
    nextMark_ = new QLabel(QStringLiteral("▶"), stepsArea);
    nextMark_->setObjectName(QStringLiteral("NextRestMark"));
    nextMark_->setAccessibleName(QStringLiteral("Следующая пауза"));
    nextMark_->hide();
    scroll_->setWidget(stepsArea);
    layout->addWidget(scroll_, 1);
    finalVolume_ = new QLabel(this);
    finalVolume_->setObjectName(QStringLiteral("NewFinalVolume"));
    finalVolume_->setFont(Readable(font()));
    finalVolume_->setWordWrap(true);
    layout->addWidget(finalVolume_);
    balloon_ = new BalloonHint(this);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setAutoDefault(false); // Enter in an entry records it and leaves the view open
    // Reached by Tab, which records the entry left; a click closes without taking the focus,
    // so that what is half typed goes unrecorded.
    close->setFocusPolicy(Qt::TabFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);

    AddShortcut(QKeySequence::Undo, commands_.undo);
    AddShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), commands_.redo);
    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), commands_.redo);
    AddShortcut(QKeySequence::Print, commands_.print);
    AddShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), commands_.copy);
    connect(&schedule_, &ScheduleDocument::resultsChanged, this, &BrewDayView::Follow);
    connect(&schedule_, &ScheduleDocument::separatorChanged, this, &BrewDayView::Follow);
    // Stale, the view shows the rests as they stand, whose changes tell no results.
    connect(&schedule_, &ScheduleDocument::restsChanged, this, [this] {
        if (schedule_.Stale()) {
            Follow();
        }
    });
    Follow();
}

void BrewDayView::AddShortcut(const QKeySequence& key, const std::function<void()>& command) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, command);
}

void BrewDayView::reject() {
    for (const Step& step : shown_) {
        step.poured->RevertTyping();
        step.measured->RevertTyping();
    }
    QDialog::reject();
}

// Each opening starts at the rest to measure next.
void BrewDayView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitToScreen();
    if (const qsizetype next = NextRest(); next < shown_.size()) {
        shown_[next].measured->setFocus();
    }
}

// An entry taking the focus, by Tab too, is scrolled into sight. While an entry is being
// typed, Ctrl+Z is its own; once it is recorded, the schedule's.
bool BrewDayView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* entry = qobject_cast<QLineEdit*>(watched)) {
            scroll_->ensureWidgetVisible(entry);
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* entry = qobject_cast<QLineEdit*>(watched);
        if (entry != nullptr && !entry->isModified() &&
            IsHistoryKey(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BrewDayView::Follow() {
    const CalculationResults* results = schedule_.Results();
    const BrewDay* day = schedule_.BrewDayNow();
    BuildSteps(day != nullptr       ? day->Rests().size()
               : results != nullptr ? RestLines(schedule_.Table()).size()
                                    : 0);
    if (results == nullptr) {
        state_->setText(QStringLiteral("Расписание не рассчитано: нажмите «Рассчет»."));
        finalVolume_->clear();
        correctionSaid_->Follow({});
    } else if (day == nullptr) {
        ShowStale();
        Grey(true);
    } else {
        ShowSteps(*day);
        Grey(false);
    }
    ShowAtTheKettle(results);
}

// The strike water the brew day starts with, and the mark on the rest to measure next.
void BrewDayView::ShowAtTheKettle(const CalculationResults* results) {
    const PauseRow* strike =
        results != nullptr && !results->lines.empty() ? &results->lines.front() : nullptr;
    strikeWater_->setText(
        strike != nullptr ? QStringLiteral("Залить: %1 л воды %2 °C")
                                .arg(NumberToText(strike->VD.value_or(0), schedule_.Separator()),
                                     NumberToText(strike->TD.value_or(0), schedule_.Separator()))
                          : QString());
    strikeWater_->setPalette(finalVolume_->palette()); // grey with the rest of the results
    const qsizetype next = NextRest();
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        QFont font = shown_[i].rest->font();
        font.setBold(i == next);
        shown_[i].rest->setFont(font);
    }
    nextMark_->setVisible(next < shown_.size());
    if (next < shown_.size()) {
        steps_->addWidget(nextMark_, static_cast<int>(next) + 1, NextColumn);
    }
}

// The rest the brewer is at: the first with no reading shown; past the last when all have one.
qsizetype BrewDayView::NextRest() const {
    return std::ranges::find_if(shown_,
                                [](const Step& step) { return step.measured->text().isEmpty(); }) -
           shown_.begin();
}

// As tall as the steps want, never taller than the screen: beyond it the steps scroll. The
// width holds whatever the rows say, beside a scroll bar that may come.
void BrewDayView::FitToScreen() {
    const QRect screen = this->screen()->availableGeometry();
    const int decorations = frameGeometry().height() - geometry().height();
    setMaximumHeight(screen.height() - decorations);
    const int frame = 2 * scroll_->frameWidth();
    QWidget* stepsArea = scroll_->widget();
    scroll_->setMinimumWidth(stepsArea->minimumSizeHint().width() +
                             scroll_->verticalScrollBar()->sizeHint().width() + frame);
    const int wanted =
        sizeHint().height() - scroll_->sizeHint().height() + stepsArea->sizeHint().height() + frame;
    resize(std::max(width(), minimumSizeHint().width()), std::min(wanted, maximumHeight()));
    if (isVisible() && frameGeometry().bottom() > screen.bottom()) {
        move(x(), std::max(screen.top(), screen.bottom() - frameGeometry().height() + 1));
    }
}

void BrewDayView::ShowRefusal(const QLineEdit* entry) {
    balloon_->SetDescription(RefusalMessage(KeystrokeFilter::DigitsAndSeparator));
    balloon_->ShowBalloonAt(entry->mapToGlobal(QPoint(entry->width() / 2, entry->height() / 2)));
    QApplication::beep();
}

void BrewDayView::BuildSteps(std::size_t count) {
    const auto shownBefore = static_cast<std::size_t>(shown_.size());
    while (static_cast<std::size_t>(shown_.size()) > count) {
        const Step step = shown_.takeLast();
        for (QWidget* widget :
             {static_cast<QWidget*>(step.rest), static_cast<QWidget*>(step.planned),
              static_cast<QWidget*>(step.poured), static_cast<QWidget*>(step.measured),
              static_cast<QWidget*>(step.now), static_cast<QWidget*>(step.correctionPoured)}) {
            widget->hide();
            widget->deleteLater();
        }
    }
    while (static_cast<std::size_t>(shown_.size()) < count) {
        const auto rest = static_cast<std::size_t>(shown_.size());
        const int row = static_cast<int>(rest) + 1;
        QWidget* stepsArea = scroll_->widget();
        Step step{new QLabel(stepsArea),
                  new QLabel(stepsArea),
                  Entry(QStringLiteral("Poured"), rest),
                  Entry(QStringLiteral("Measured"), rest),
                  new QLabel(stepsArea),
                  CorrectionPouredButton(rest)};
        step.rest->setObjectName(QStringLiteral("Rest%1").arg(row));
        step.planned->setObjectName(QStringLiteral("Planned%1").arg(row));
        step.now->setObjectName(QStringLiteral("Now%1").arg(row));
        steps_->addWidget(step.rest, row, RestColumn);
        steps_->addWidget(step.planned, row, PlannedColumn);
        steps_->addWidget(step.poured, row, PouredColumn);
        steps_->addWidget(step.measured, row, MeasuredColumn);
        steps_->addWidget(step.now, row, NowColumn);
        steps_->addWidget(step.correctionPoured, row, CorrectionPouredColumn);
        // Advice comes and goes: its column keeps room for the longest, and wraps the rest.
        step.now->setFont(Readable(font()));
        step.now->setWordWrap(true);
        step.now->setFixedWidth(LongestAdviceWidth(step.now->font(), schedule_.Separator()));
        shown_.append(step);
    }
    if (shownBefore != count) {
        FitToScreen();
    }
}

// The entries go first: losing the focus as the dialog's own destructor takes them, they
// would record into a view already half gone.
BrewDayView::~BrewDayView() {
    for (const Step& step : shown_) {
        delete step.poured;
        delete step.measured;
    }
}

NumberEntry* BrewDayView::Entry(const QString& name, std::size_t rest) {
    // A reading may fall below zero as typed, to be refused in words; a pour cannot.
    const auto sign = name == QStringLiteral("Measured") ? NumberEntry::Sign::MayBeNegative
                                                         : NumberEntry::Sign::Positive;
    auto* entry = new NumberEntry(
        sign, [this] { return schedule_.Separator(); }, scroll_->widget());
    entry->setObjectName(name + QString::number(rest + 1));
    entry->setFont(Readable(font()));
    entry->setMaximumWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 12);
    entry->installEventFilter(this);
    connect(entry, &NumberEntry::refused, this, [this, entry] { ShowRefusal(entry); });
    connect(entry, &QLineEdit::editingFinished, this, [this, rest, entry] { Record(rest, entry); });
    return entry;
}

// Told that the correction went in, the view waits for the reading after it.
QPushButton* BrewDayView::CorrectionPouredButton(std::size_t rest) {
    auto* button = new QPushButton(QStringLiteral("Долито"), scroll_->widget());
    button->setObjectName(QStringLiteral("CorrectionPoured%1").arg(rest + 1));
    button->setAutoDefault(false);
    // Its column keeps its room while hidden, so that the view does not widen as it comes.
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, rest] {
        schedule_.RecordCorrectionPoured(rest);
        if (const auto step = static_cast<qsizetype>(rest); step < shown_.size()) {
            shown_[step].measured->setFocus();
        }
    });
    return button;
}

void BrewDayView::ShowSteps(const BrewDay& day) {
    const CalculationResults& results = *schedule_.Results();
    const char32_t separator = schedule_.Separator();
    const auto text = [separator](double value) { return NumberToText(value, separator); };
    const auto volume = [separator](double value) {
        return QString::fromStdString(BrewDayVolume(value, separator));
    };
    const BrewDayWords words = WordsOf(day, results.reading.mode, separator);
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const BrewDayRest& rest = day.Rests()[index];
        const BrewDayEntry& entry = rest.entry;
        ShowStep(shown_[i], rest.rest, results.lines[index].VD.value_or(0),
                 entry.poured ? text(*entry.poured) : volume(rest.pourInForce), entry.Measured());
        const QString now = QString::fromStdString(words.now[index]);
        shown_[i].now->setText(KeptWithUnits(now));
        shown_[i].measured->setAccessibleDescription(now);
        shown_[i].correctionPoured->setVisible(rest.advice.kind == Advice::Kind::TopUp);
    }
    const QString asked = text(results.finalVolume);
    if (words.newFinalVolume) {
        const QString was = results.reading.mode == CalculationMode::ByFinalVolume
                                ? QStringLiteral("задан")
                                : QStringLiteral("по плану");
        finalVolume_->setText(QStringLiteral("%1: %2 л (%3 %4 л)")
                                  .arg(QString::fromUtf8(kFinalVolumeCaption),
                                       QString::fromStdString(*words.newFinalVolume), was, asked));
    } else {
        finalVolume_->setText(
            QStringLiteral("%1: %2 л").arg(QString::fromUtf8(kFinalVolumeCaption), asked));
    }
    // What the strike told of the tun, under the state, since every later pour counts it.
    state_->setText(
        QString::fromStdString(words.tun ? words.state + "\n" + *words.tun : words.state));
    // The correction is what the brewer acts on next: said as it comes, the focus left in
    // the entry that brought it.
    correctionSaid_->Follow(QString::fromStdString(words.said));
}

// Stale results belong to no rest on screen: each rest shows what it recorded itself, and
// nothing is advised until the schedule is calculated again.
void BrewDayView::ShowStale() {
    const char32_t separator = schedule_.Separator();
    const auto text = [separator](double value) { return NumberToText(value, separator); };
    const std::vector<PauseRow> rests = RestLines(schedule_.Table());
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        const PauseRow& row = rests[static_cast<std::size_t>(i)];
        const double planned = row.VD.value_or(0);
        ShowStep(shown_[i], row.TP.value_or(0), planned, text(row.brewDay.poured.value_or(planned)),
                 row.brewDay.Measured());
        shown_[i].now->clear();
        shown_[i].measured->setAccessibleDescription({});
        shown_[i].correctionPoured->hide();
    }
    finalVolume_->setText(
        QStringLiteral("%1: %2 л")
            .arg(QString::fromUtf8(kFinalVolumeCaption), text(schedule_.Results()->finalVolume)));
    state_->setText(QStringLiteral("Данные изменились: нажмите «Рассчет»."));
    correctionSaid_->Follow({});
}

void BrewDayView::ShowStep(const Step& step, double rest, double planned, const QString& poured,
                           const std::optional<double>& measured) {
    const char32_t separator = schedule_.Separator();
    const QString restText = NumberToText(rest, separator) + QStringLiteral(" °C");
    step.rest->setText(restText);
    step.planned->setText(NumberToText(planned, separator));
    // An entry being typed keeps what the brewer typed.
    if (!step.poured->isModified()) {
        step.poured->setText(poured);
    }
    if (!step.measured->isModified()) {
        step.measured->setText(measured ? NumberToText(*measured, separator) : QString());
    }
    step.poured->setAccessibleName(QStringLiteral("Залито у паузы %1, л").arg(restText));
    step.measured->setAccessibleName(QStringLiteral("Замер у паузы %1, °C").arg(restText));
    step.correctionPoured->setAccessibleName(QStringLiteral("Долито у паузы %1").arg(restText));
}

// What the entry says, as one step. A value no mash can have is refused in words, and the
// recorded value comes back.
void BrewDayView::Record(std::size_t rest, QLineEdit* entry) {
    if (!entry->isModified()) {
        return;
    }
    entry->setModified(false);
    const bool measured = entry == shown_.value(static_cast<qsizetype>(rest)).measured;
    const QString typed = entry->text().trimmed();
    std::optional<double> value;
    if (!typed.isEmpty()) {
        value = ReadPastedRest(typed.toStdString(), schedule_.Separator());
        if (!value) {
            Follow(); // the entry's own filter lets no such text through; the value comes back
            return;
        }
        if (const auto refusal = measured ? ReadingRefusal(*value) : PourRefusal(*value)) {
            Follow();
            Dialogs::ShowMessage(QString::fromStdString(*refusal));
            return;
        }
    }
    if (measured) {
        schedule_.RecordMeasurement(rest, value);
    } else {
        schedule_.RecordPour(rest, value);
    }
    Follow(); // the recorded value, in place of a cleared text too
}

void BrewDayView::Grey(bool stale) {
    QPalette palette = this->palette();
    if (stale) {
        palette.setColor(QPalette::WindowText, StaleColor());
    }
    for (const Step& step : shown_) {
        for (QLabel* label : {step.rest, step.planned, step.now}) {
            label->setPalette(palette);
        }
        for (QLineEdit* entry : {step.poured, step.measured}) {
            QPalette entryPalette = entry->palette();
            entryPalette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
            entry->setPalette(entryPalette);
        }
        step.poured->setEnabled(!stale);
        step.measured->setEnabled(!stale);
    }
    finalVolume_->setPalette(palette);
}

} // namespace quellmaro

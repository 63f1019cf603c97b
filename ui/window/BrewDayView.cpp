#include "ui/window/BrewDayView.h"

#include "calc/BrewDay.h"
#include "calc/BrewDayRecord.h"
#include "calc/BrewDayWords.h"
#include "calc/CardWords.h"
#include "calc/LineShape.h"
#include "calc/PastedSchedule.h"
#include "ui/app/Dialogs.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/ScreenReaderNotice.h"
#include "ui/app/VisualStyle.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"
#include "ui/window/KettleFoot.h"
#include "ui/window/KettleLook.h"
#include "ui/window/KeystrokeFilter.h"
#include "ui/window/NumberEntry.h"
#include "ui/window/NumberPad.h"
#include "ui/window/TunDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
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
#include <optional>
#include <string>
#include <utility>

namespace quellmaro {

namespace {

const QStringList kTitles{QString(),
                          QStringLiteral("Пауза"),
                          QStringLiteral("План, л"),
                          QString::fromUtf8(kPouredTitle),
                          QStringLiteral("Вода, °C"),
                          QString::fromUtf8(kMeasuredTitle),
                          QStringLiteral("Теперь"),
                          QString()};
enum Column {
    NextColumn,
    RestColumn,
    PlannedColumn,
    PouredColumn,
    WaterColumn,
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
    setWindowTitle(QString::fromUtf8(kBrewDayTitle));
    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("BrewDayState"));
    state_->setWordWrap(true);
    layout->addWidget(state_);
    correctionSaid_ = new ScreenReaderNotice(this);
    correctionSaid_->setObjectName(QStringLiteral("CorrectionSaid"));
    headline_ = new QLabel(this);
    headline_->setObjectName(QStringLiteral("Headline"));
    headline_->setFont(Readable(font()));
    layout->addWidget(headline_);
    pad_ = new NumberPad(
        [this] { return QString(QChar(static_cast<char16_t>(schedule_.Separator()))); }, this);
    pad_->SetAnyPress([this] { return kettle_->FillsItsScreen(); });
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
    kettle_ = new KettleLook(*this, headline_, [this] { FitToScreen(); });
    finalVolume_ = new QLabel(this);
    finalVolume_->setObjectName(QStringLiteral("NewFinalVolume"));
    finalVolume_->setFont(Readable(font()));
    finalVolume_->setWordWrap(true);
    layout->addWidget(finalVolume_);
    balloon_ = new BalloonHint(this);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("CloseView"));
    close->setAutoDefault(false); // Enter in an entry records it and leaves the view open
    // Reached by Tab, which records the entry left; a click closes without taking the focus,
    // so that what is half typed goes unrecorded.
    close->setFocusPolicy(Qt::TabFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    QHBoxLayout* foot =
        KettleFoot(*this, *close, schedule_, commands_.undo, commands_.redo, *kettle_);
    // The tun in the foot, after undo and redo, where the steps lose no height to it.
    useTun_ = new QPushButton(QStringLiteral("Взять заторник в расчет"), this);
    useTun_->setObjectName(QStringLiteral("UseLearnedTun"));
    auto* editTun = new QPushButton(QStringLiteral("Заторник…"), this);
    editTun->setObjectName(QStringLiteral("EditTun"));
    int place = 2;
    for (QPushButton* button : {useTun_, editTun}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus); // Tab walks the entries as before
        foot->insertWidget(place++, button);
    }
    useTun_->hide();
    connect(useTun_, &QPushButton::clicked, &schedule_, &ScheduleDocument::UseLearnedTun);
    connect(editTun, &QPushButton::clicked, this, &BrewDayView::EditTun);
    layout->addLayout(foot);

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
        step.water->RevertTyping();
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
        const auto* entry = qobject_cast<NumberEntry*>(watched);
        if (entry != nullptr && !entry->Typing() && IsHistoryKey(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BrewDayView::Follow() {
    const QSize stateBefore = state_->sizeHint();
    const CalculationResults* results = schedule_.Results();
    const BrewDay* day = schedule_.BrewDayNow();
    BuildSteps(day != nullptr       ? day->Rests().size()
               : results != nullptr ? RestLines(schedule_.Table()).size()
                                    : 0);
    if (results == nullptr) {
        state_->setText(QStringLiteral("Расписание не рассчитано: нажмите «Рассчет»."));
        headline_->clear();
        finalVolume_->clear();
        correctionSaid_->Follow({});
    } else if (day == nullptr) {
        ShowStale();
        Grey(true);
    } else {
        ShowSteps(*day);
        Grey(false);
    }
    useTun_->setVisible(day != nullptr && day->LearnedTun().has_value());
    MarkNextRest();
    // A line more or less above the steps (the tun the strike told) changes the room they have.
    if (state_->sizeHint() != stateBefore) {
        FitToScreen();
    }
}

// The rest the brewer acts at now, in bold with a mark.
void BrewDayView::MarkNextRest() {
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

// The rest the brewer acts at, as the day says; past the last when there is none.
qsizetype BrewDayView::NextRest() const {
    const BrewDay* day = schedule_.BrewDayNow();
    const std::optional<std::size_t> next = day != nullptr ? day->NextRest() : std::nullopt;
    return next ? static_cast<qsizetype>(*next) : shown_.size();
}

// As tall as the steps want, never taller than the screen: beyond it the steps scroll. The
// width holds whatever the rows say, beside a scroll bar that may come.
void BrewDayView::FitToScreen() {
    if (kettle_->Apply()) {
        return; // filling its screen, the view is sized by it
    }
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
              static_cast<QWidget*>(step.poured), static_cast<QWidget*>(step.water),
              static_cast<QWidget*>(step.measured), static_cast<QWidget*>(step.now),
              static_cast<QWidget*>(step.correctionPoured)}) {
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
                  Entry(QStringLiteral("Water"), rest),
                  Entry(QStringLiteral("Measured"), rest),
                  new QLabel(stepsArea),
                  CorrectionPouredButton(rest)};
        step.rest->setObjectName(QStringLiteral("Rest%1").arg(row));
        step.planned->setObjectName(QStringLiteral("Planned%1").arg(row));
        step.now->setObjectName(QStringLiteral("Now%1").arg(row));
        steps_->addWidget(step.rest, row, RestColumn);
        steps_->addWidget(step.planned, row, PlannedColumn);
        steps_->addWidget(step.poured, row, PouredColumn);
        steps_->addWidget(step.water, row, WaterColumn);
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
        delete step.water;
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
    // Water is at most 100,0 °C: its column stays narrow, for the kettle's small screen.
    const QString widest =
        name == QStringLiteral("Water") ? QStringLiteral("100,0") : QStringLiteral("0000,00");
    entry->setMaximumWidth(entry->fontMetrics().horizontalAdvance(widest) + 12);
    entry->installEventFilter(this);
    pad_->Serve(entry);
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
        schedule_.Log().RecordCorrectionPoured(rest);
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
    const BrewDayWords words =
        WordsOf(day, results.reading.mode, separator, schedule_.Log().JustRecorded());
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const BrewDayRest& rest = day.Rests()[index];
        const BrewDayEntry& entry = rest.entry;
        const std::optional<double> measured = entry.Measured();
        ShowStep(shown_[i], text(rest.rest) + QStringLiteral(" °C"),
                 text(results.lines[index].VD.value_or(0)),
                 entry.poured ? text(*entry.poured) : volume(rest.pourInForce),
                 text(entry.water.value_or(rest.waterTemperature)),
                 measured ? text(*measured) : QString());
        const QString now = QString::fromStdString(words.now[index]);
        shown_[i].now->setText(KeptWithUnits(now));
        shown_[i].measured->setAccessibleDescription(now);
        shown_[i].correctionPoured->setVisible(rest.advice.kind == Advice::Kind::TopUp);
    }
    headline_->setText(QString::fromStdString(words.headline));
    finalVolume_->setText(QString::fromStdString(words.finalVolume));
    // What the strike told of the tun, under the state, since every later pour counts it.
    state_->setText(
        QString::fromStdString(words.tun ? words.state + "\n" + *words.tun : words.state));
    // What the entry just recorded asks for is what the brewer acts on next: said as it
    // comes, the focus left in the entry.
    correctionSaid_->Follow(QString::fromStdString(words.said));
}

// Stale results belong to no rest on screen: each rest shows what went in there as it was
// recorded, and its calculated pour where it has one; nothing is advised until the schedule
// is calculated again.
void BrewDayView::ShowStale() {
    const char32_t separator = schedule_.Separator();
    const auto text = [separator](const std::optional<double>& value) {
        return value ? NumberToText(*value, separator) : QString();
    };
    const std::vector<PauseRow> rests = RestLines(schedule_.Table());
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        const PauseRow& row = rests[static_cast<std::size_t>(i)];
        ShowStep(shown_[i], text(row.TP.value_or(0)) + QStringLiteral(" °C"), text(row.VD),
                 text(row.brewDay.poured ? row.brewDay.poured : row.VD),
                 text(row.brewDay.water ? row.brewDay.water : row.TD),
                 text(row.brewDay.Measured()));
        shown_[i].now->clear();
        shown_[i].measured->setAccessibleDescription({});
        shown_[i].correctionPoured->hide();
    }
    finalVolume_->setText(
        QStringLiteral("%1: %2 л")
            .arg(QString::fromUtf8(kFinalVolumeCaption), text(schedule_.Results()->finalVolume)));
    // The strike of the stale plan, greyed with the rest, as the day would begin from it.
    const CalculationResults& results = *schedule_.Results();
    headline_->setText(
        results.lines.empty()
            ? QString()
            : QString::fromStdString(FillLine(
                  StrikeLine(),
                  {NumberToText(results.lines.front().VD.value_or(0), separator).toStdString(),
                   NumberToText(results.lines.front().TD.value_or(0), separator).toStdString()})));
    state_->setText(QStringLiteral("Данные изменились: нажмите «Рассчет»."));
    correctionSaid_->Follow({});
}

void BrewDayView::ShowStep(const Step& step, const QString& rest, const QString& planned,
                           const QString& poured, const QString& water, const QString& measured) {
    step.rest->setText(rest);
    step.planned->setText(planned);
    step.poured->ShowRecorded(poured);
    step.water->ShowRecorded(water);
    step.measured->ShowRecorded(measured);
    step.poured->setAccessibleName(QStringLiteral("Залито у паузы %1, л").arg(rest));
    step.water->setAccessibleName(QStringLiteral("Вода у паузы %1, °C").arg(rest));
    step.measured->setAccessibleName(QStringLiteral("Замер у паузы %1, °C").arg(rest));
    step.correctionPoured->setAccessibleName(QStringLiteral("Долито у паузы %1").arg(rest));
}

// What the entry says, as one step. Text that is no number is refused as a key is, and stays
// to be mended; a value no mash can have is refused in words, and the recorded value comes
// back. A reading where a correction was asked, and a pour far from the plan or past what the
// tun holds, are asked about.
void BrewDayView::Record(std::size_t rest, NumberEntry* entry) {
    const BrewDay* day = schedule_.BrewDayNow();
    if (!entry->Typing() || day == nullptr || rest >= day->Rests().size()) {
        return;
    }
    const Step& step = shown_[static_cast<qsizetype>(rest)];
    const bool reading = entry == step.measured;
    const bool water = entry == step.water;
    const QString typed = entry->text().trimmed();
    std::optional<double> value;
    if (!typed.isEmpty()) {
        value = ReadPastedRest(typed.toStdString(), schedule_.Separator());
        if (!value) {
            ShowRefusal(entry);
            return;
        }
        const auto refusal = reading ? ReadingRefusal(*value)
                             : water ? WaterRefusal(*value)
                                     : PourRefusal(*value);
        if (refusal) {
            entry->RevertTyping();
            Dialogs::ShowMessage(QString::fromStdString(*refusal));
            return;
        }
    }
    entry->TypingTaken();
    const BrewDayRest& shown = day->Rests()[rest];
    BrewDayLog& log = schedule_.Log();
    if (water) {
        log.RecordWater(rest, value);
    } else if (!reading) {
        RecordPour(rest, value);
    } else if (const auto question =
                   value ? CorrectionQuestion(shown, schedule_.Separator()) : std::nullopt;
               question && Dialogs::Ask(QString::fromStdString(*question))) {
        log.RecordCorrectionPoured(rest, value);
    } else {
        log.RecordReading(rest, value); // a typo mended, where it was asked
    }
    Follow(); // the recorded value, in place of a cleared text too
}

// A pour likely mistyped, or one the tun cannot hold, goes in only once the brewer says so.
void BrewDayView::RecordPour(std::size_t rest, const std::optional<double>& poured) {
    const BrewDay& day = *schedule_.BrewDayNow();
    const CalculationResults& results = *schedule_.Results();
    const char32_t separator = schedule_.Separator();
    if (poured) {
        // Both asked of the day as it stands before either question is.
        for (const std::optional<std::string>& question :
             {PourQuestion(day.Rests()[rest], *poured, results.finalVolume, separator),
              OverflowQuestion(day, rest, *poured, results.inputs, separator)}) {
            if (question && !Dialogs::Ask(QString::fromStdString(*question))) {
                return;
            }
        }
    }
    schedule_.Log().RecordPour(rest, poured);
}

// The same dialog as the window's, over the view.
void BrewDayView::EditTun() {
    TunDialog::OpenOver(schedule_, this);
}

// Stale, every number and word of the results greys: the strike line, the titles, each
// rest's row and the final volume; the state line says what to do about it.
void BrewDayView::Grey(bool stale) {
    QPalette palette = this->palette();
    if (stale) {
        palette.setColor(QPalette::WindowText, StaleColor());
        palette.setColor(QPalette::Text, StaleColor());
    }
    for (QLabel* label : scroll_->widget()->findChildren<QLabel*>()) {
        label->setPalette(palette);
        MarkStale(*label, stale);
    }
    for (const Step& step : shown_) {
        for (QLineEdit* entry : {step.poured, step.water, step.measured}) {
            entry->setPalette(palette);
            entry->setEnabled(!stale);
        }
    }
    for (QLabel* label : {headline_, finalVolume_}) {
        label->setPalette(palette);
        MarkStale(*label, stale);
    }
}

} // namespace quellmaro

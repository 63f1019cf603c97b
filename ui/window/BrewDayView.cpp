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

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <utility>

namespace quellmaro {

namespace {

const QStringList kTitles{QStringLiteral("Пауза"),     QStringLiteral("План, л"),
                          QStringLiteral("Залито, л"), QStringLiteral("Замер, °C"),
                          QStringLiteral("Теперь"),    QString()};
enum Column {
    RestColumn,
    PlannedColumn,
    PouredColumn,
    MeasuredColumn,
    NowColumn,
    CorrectionPouredColumn
};

bool IsHistoryKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           key.keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}

} // namespace

BrewDayView::BrewDayView(ScheduleDocument& schedule, std::function<void()> undo,
                         std::function<void()> redo, QWidget* parent)
    : QDialog(parent), schedule_(schedule), undo_(std::move(undo)), redo_(std::move(redo)) {
    setObjectName(QStringLiteral("BrewDayView"));
    setWindowTitle(QStringLiteral("Ход варки"));
    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("BrewDayState"));
    state_->setWordWrap(true);
    layout->addWidget(state_);
    correctionSaid_ = new ScreenReaderNotice(this);
    correctionSaid_->setObjectName(QStringLiteral("CorrectionSaid"));
    steps_ = new QGridLayout;
    for (int column = 0; column < kTitles.size(); ++column) {
        auto* title = new QLabel(kTitles[column], this);
        title->setStyleSheet(QStringLiteral("font-weight: bold"));
        steps_->addWidget(title, 0, column);
    }
    layout->addLayout(steps_);
    finalVolume_ = new QLabel(this);
    finalVolume_->setObjectName(QStringLiteral("NewFinalVolume"));
    layout->addWidget(finalVolume_);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setAutoDefault(false); // Enter in an entry records it and leaves the view open
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);

    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, [this] { undo_(); });
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        auto* redoKey = new QShortcut(key, this);
        connect(redoKey, &QShortcut::activated, this, [this] { redo_(); });
    }
    connect(&schedule_, &ScheduleDocument::resultsChanged, this, &BrewDayView::Follow);
    connect(&schedule_, &ScheduleDocument::separatorChanged, this, &BrewDayView::Follow);
    // Stale, the view shows the rests as they stand, whose changes tell no results.
    connect(&schedule_, &ScheduleDocument::restsChanged, this, [this] {
        if (schedule_.Stale()) {
            Follow();
        }
    });
    Follow();
    if (!shown_.isEmpty()) {
        shown_.front().poured->setFocus(); // the strike water, the first thing a brew day pours
    }
}

// While an entry is being typed, Ctrl+Z is its own; once it is recorded, the schedule's.
bool BrewDayView::eventFilter(QObject* watched, QEvent* event) {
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
        return;
    }
    if (day == nullptr) {
        ShowStale();
    } else {
        ShowSteps(*day);
    }
    Grey(day == nullptr);
}

void BrewDayView::BuildSteps(std::size_t count) {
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
        Step step{new QLabel(this),
                  new QLabel(this),
                  Entry(QStringLiteral("Poured"), rest),
                  Entry(QStringLiteral("Measured"), rest),
                  new QLabel(this),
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
        shown_.append(step);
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

QLineEdit* BrewDayView::Entry(const QString& name, std::size_t rest) {
    auto* entry = new QLineEdit(this);
    entry->setObjectName(name + QString::number(rest + 1));
    entry->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 12);
    entry->installEventFilter(this);
    connect(entry, &QLineEdit::editingFinished, this, [this, rest, entry] { Record(rest, entry); });
    return entry;
}

// Told that the correction went in, the view waits for the reading after it.
QPushButton* BrewDayView::CorrectionPouredButton(std::size_t rest) {
    auto* button = new QPushButton(QStringLiteral("Долито"), this);
    button->setObjectName(QStringLiteral("CorrectionPoured%1").arg(rest + 1));
    button->setAutoDefault(false);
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
    const BrewDayWords words = WordsOf(day, separator);
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const BrewDayRest& rest = day.Rests()[index];
        const BrewDayEntry& entry = rest.entry;
        ShowStep(shown_[i], rest.rest, results.lines[index].VD.value_or(0),
                 entry.poured ? text(*entry.poured) : volume(rest.pourInForce), entry.measured);
        const QString now = QString::fromStdString(words.now[index]);
        shown_[i].now->setText(now);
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
    state_->setText(QString::fromStdString(words.state));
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
                 row.brewDay.measured);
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

// What the entry says, as one step. A text that is no number, or a value no mash can
// have, is refused in words and the recorded value comes back.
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
            Follow();
            Dialogs::ShowMessage(QStringLiteral("«%1» — не число.").arg(typed));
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

#include "ui/window/BrewDayView.h"

#include "calc/BrewDayReplan.h"
#include "calc/CardWords.h"
#include "ui/app/ErrorReporting.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/ScreenReaderNotice.h"
#include "ui/app/VisualStyle.h"
#include "ui/schedule/BrewDayNotes.h"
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

const QStringList kTitles{QStringLiteral("Пауза"), QStringLiteral("План, л"),
                          QStringLiteral("Залито, л"), QStringLiteral("Замер, °C"),
                          QStringLiteral("Теперь")};
enum Column { RestColumn, PlannedColumn, PouredColumn, MeasuredColumn, NowColumn };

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
    BuildSteps(results != nullptr ? results->lines.size() : 0);
    if (results == nullptr) {
        state_->setText(QStringLiteral("Расписание не рассчитано: нажмите «Рассчет»."));
        finalVolume_->clear();
        correctionSaid_->Follow({});
        return;
    }
    ShowSteps();
    Grey(!schedule_.Fresh());
}

void BrewDayView::BuildSteps(std::size_t count) {
    while (static_cast<std::size_t>(shown_.size()) > count) {
        const Step step = shown_.takeLast();
        for (QWidget* widget :
             {static_cast<QWidget*>(step.rest), static_cast<QWidget*>(step.planned),
              static_cast<QWidget*>(step.poured), static_cast<QWidget*>(step.measured),
              static_cast<QWidget*>(step.now)}) {
            widget->hide();
            widget->deleteLater();
        }
    }
    while (static_cast<std::size_t>(shown_.size()) < count) {
        const auto rest = static_cast<std::size_t>(shown_.size());
        const int row = static_cast<int>(rest) + 1;
        Step step{new QLabel(this), new QLabel(this), Entry(QStringLiteral("Poured"), rest),
                  Entry(QStringLiteral("Measured"), rest), new QLabel(this)};
        step.rest->setObjectName(QStringLiteral("Rest%1").arg(row));
        step.planned->setObjectName(QStringLiteral("Planned%1").arg(row));
        step.now->setObjectName(QStringLiteral("Now%1").arg(row));
        steps_->addWidget(step.rest, row, RestColumn);
        steps_->addWidget(step.planned, row, PlannedColumn);
        steps_->addWidget(step.poured, row, PouredColumn);
        steps_->addWidget(step.measured, row, MeasuredColumn);
        steps_->addWidget(step.now, row, NowColumn);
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

void BrewDayView::ShowSteps() {
    const CalculationResults& results = *schedule_.Results();
    const char32_t separator = schedule_.Separator();
    const auto text = [separator](double value) { return NumberToText(value, separator); };
    const std::vector<PauseRow> recorded = RestLines(schedule_.Table());
    const std::optional<BrewDayReplan>& replanned = schedule_.Replanned();
    const BrewDayNotes notes = MakeBrewDayNotes(schedule_);
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        const auto rest = static_cast<std::size_t>(i);
        const Step& step = shown_[i];
        const PauseRow& planned = results.lines[rest];
        // A rest line added or removed since the calculation leaves the entries to the plan.
        const PauseRow& row = recorded.size() == results.lines.size() ? recorded[rest] : planned;
        const QString restText = text(planned.TP.value_or(0)) + QStringLiteral(" °C");
        step.rest->setText(restText);
        step.planned->setText(text(planned.VD.value_or(0)));
        step.poured->setText(text(PouredAt(row, planned)));
        step.measured->setText(row.TM ? text(*row.TM) : QString());
        step.poured->setAccessibleName(QStringLiteral("Залито у паузы %1, л").arg(restText));
        step.measured->setAccessibleName(QStringLiteral("Замер у паузы %1, °C").arg(restText));
        QString now;
        if (replanned && rest == replanned->line) {
            now = notes.correction;
        } else if (replanned && rest > replanned->line) {
            now = QStringLiteral("долить %1 л")
                      .arg(text(replanned->replan.later[rest - replanned->line - 1]));
        }
        step.now->setText(now);
        step.measured->setAccessibleDescription(now);
    }
    const QString asked = text(results.finalVolume);
    if (replanned) {
        const QString was = results.reading.mode == CalculationMode::ByFinalVolume
                                ? QStringLiteral("задан")
                                : QStringLiteral("по плану");
        finalVolume_->setText(
            QStringLiteral("%1: %2 л (%3 %4 л)")
                .arg(QString::fromUtf8(kFinalVolumeCaption), notes.newFinalVolume, was, asked));
    } else {
        finalVolume_->setText(
            QStringLiteral("%1: %2 л").arg(QString::fromUtf8(kFinalVolumeCaption), asked));
    }
    const QString missed = replanned ? QStringLiteral("Затор ушел от плана у паузы %1 °C")
                                           .arg(text(results.lines[replanned->line].TP.value_or(0)))
                                     : QString();
    state_->setText(!schedule_.ReplanError().isEmpty()
                        ? QStringLiteral("Новый план не рассчитать: ") + schedule_.ReplanError()
                    : replanned ? missed + QLatin1Char('.')
                                : QStringLiteral("Все идет по плану."));
    // The correction is what the brewer acts on next: said as it comes, the focus left in
    // the entry that brought it.
    correctionSaid_->Follow(replanned && !notes.correction.isEmpty()
                                ? missed + QStringLiteral(": ") + notes.correction
                                : QString());
}

// What the entry says, as one step; a text that is no number is shown and goes.
void BrewDayView::Record(std::size_t rest, QLineEdit* entry) {
    if (!entry->isModified()) {
        return;
    }
    entry->setModified(false);
    const bool measured = entry == shown_.value(static_cast<qsizetype>(rest)).measured;
    const QString typed = entry->text().trimmed();
    RunReportingErrors([&] {
        std::optional<double> value;
        if (!typed.isEmpty()) {
            value = TextToNumber(typed, schedule_.Separator());
        }
        if (measured) {
            schedule_.RecordMeasurement(rest, value);
        } else {
            schedule_.RecordPour(rest, value);
        }
    });
    Follow(); // the recorded value, in place of a refused or cleared text too
}

void BrewDayView::Grey(bool stale) {
    QPalette palette = this->palette();
    if (stale) {
        palette.setColor(QPalette::WindowText, StaleColor());
        state_->setText(QStringLiteral("Данные изменились: нажмите «Рассчет»."));
    }
    for (const Step& step : shown_) {
        for (QLabel* label : {step.rest, step.planned, step.now}) {
            label->setPalette(palette);
        }
        step.poured->setEnabled(!stale);
        step.measured->setEnabled(!stale);
    }
    finalVolume_->setPalette(palette);
}

} // namespace quellmaro

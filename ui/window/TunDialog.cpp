/*
 * Lets the brewer set the mash tun as two optional numbers, and writes a tun out as lines of text.
 * The dialog fills its fields from the schedule's entries, and OK passes both texts through
 * ReadTun, which gives either a complete MashTun or the words of one refusal. Only a complete tun
 * reaches the schedule, so a refused entry changes nothing there.
 */
#include "ui/window/TunDialog.h"

#include "calc/BrewDay.h"
#include "calc/CalcErrors.h"
#include "calc/CardWords.h"
#include "calc/LineShape.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/schedule/ScheduleDocument.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

namespace quellmaro {

namespace {

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// One of the tun's values: none for an empty text, or the words why it cannot be.
std::variant<std::optional<double>, QString>
ReadValue(const QString& text, char32_t separator, std::string_view caption,
          std::optional<std::string> (*refusal)(double)) {
    // Spaces alone count as empty. Blank is a valid answer, so it returns before the parse and the
    // range check.
    if (text.trimmed().isEmpty()) {
        return std::optional<double>();
    }
    double value = 0;
    try {
        value = TextToNumber(text.trimmed(), separator);
    } catch (const CalcError&) {
        // A string_view need not end in a null, so its length goes along with the pointer.
        return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) +
               QStringLiteral(": здесь нужно число.");
    }
    // Asked only of a text that parsed; an empty optional means the value is accepted.
    if (const auto words = refusal(value)) {
        return Utf8(*words);
    }
    return std::optional<double>(value);
}

} // namespace

// Stops at the first refusal: with both fields wrong the brewer reads about the heat, and about
// the volume only on the next OK.
std::variant<MashTun, QString> ReadTun(const QString& heat, const QString& volume,
                                       char32_t separator) {
    const auto readHeat = ReadValue(heat, separator, kTunHeatCaption, TunHeatRefusal);
    if (const auto* words = std::get_if<QString>(&readHeat)) {
        return *words;
    }
    const auto readVolume = ReadValue(volume, separator, kTunVolumeCaption, TunVolumeRefusal);
    if (const auto* words = std::get_if<QString>(&readVolume)) {
        return *words;
    }
    return MashTun{std::get<std::optional<double>>(readHeat),
                   std::get<std::optional<double>>(readVolume)};
}

TunDialog::TunDialog(ScheduleDocument& schedule, QWidget* parent)
    : QDialog(parent), schedule_(schedule) {
    setObjectName(QStringLiteral("TunDialog"));
    setWindowTitle(QStringLiteral("Заторник"));
    const MashTun& tun = schedule.Entries().tun;
    // Written with the schedule's separator because accept() reads the fields back with it; a
    // value not set shows as an empty field.
    const auto text = [&schedule](const std::optional<double>& value) {
        return value ? NumberToText(*value, schedule.Separator()) : QString();
    };
    heat_ = new QLineEdit(text(tun.heat), this);
    heat_->setObjectName(QStringLiteral("TunHeat"));
    heat_->setAccessibleName(QStringLiteral("Заторник забирает тепло, как литров воды"));
    volume_ = new QLineEdit(text(tun.volume), this);
    volume_->setObjectName(QStringLiteral("TunVolume"));
    volume_->setAccessibleName(QStringLiteral("Объем заторника, л"));
    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("TunRefusal"));
    refusal_->setWordWrap(true);
    refusal_->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Тепло, как л воды:"), heat_);
    form->addRow(QStringLiteral("Объем, л:"), volume_);
    auto* hint = new QLabel(
        QStringLiteral("Пустое поле: без заторника. Тепло считается от tº солода."), this);
    hint->setWordWrap(true);
    const BrewDay* day = schedule.BrewDayNow();
    // The button needs both a brew day and a value learned from it; without either, the null test
    // further down leaves it out of the layout.
    if (const std::optional<double> learned = day != nullptr ? day->LearnedTun() : std::nullopt) {
        measured_ =
            new QPushButton(QStringLiteral("Как на затирании: %1 л воды").arg(text(learned)), this);
        measured_->setObjectName(QStringLiteral("TunMeasured"));
        connect(measured_, &QPushButton::clicked, this,
                [this, value = text(learned)] { heat_->setText(value); });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TunDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TunDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    if (measured_ != nullptr) {
        layout->addWidget(measured_);
    }
    layout->addWidget(hint);
    layout->addWidget(refusal_);
    layout->addWidget(buttons);
}

// open() returns at once, so the dialog lives on the heap and deletes itself when closed, by OK or
// Cancel alike.
void TunDialog::OpenOver(ScheduleDocument& schedule, QWidget* parent) {
    auto* dialog = new TunDialog(schedule, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

void TunDialog::accept() {
    const auto read = ReadTun(heat_->text(), volume_->text(), schedule_.Separator());
    if (const auto* words = std::get_if<QString>(&read)) {
        // Returning before QDialog::accept() keeps the dialog open with the typing intact; a later
        // refusal replaces these words.
        refusal_->setText(*words);
        refusal_->show();
        return;
    }
    // Two blank fields get here too, and store a tun with neither value.
    schedule_.SetTun(std::get<MashTun>(read));
    QDialog::accept();
}

// Heat comes before volume, each only if set. The join puts a break only between lines, so one
// value gives a single line and none gives an empty string.
QString TunText(const MashTun& tun, char32_t separator) {
    QStringList lines;
    if (tun.heat) {
        lines << Utf8(FillLine(TunHeatLine(), {NumberToText(*tun.heat, separator).toStdString()}));
    }
    if (tun.volume) {
        lines << Utf8(
            FillLine(TunVolumeLine(), {NumberToText(*tun.volume, separator).toStdString()}));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace quellmaro

#include "ui/window/InputsPanel.h"

#include "calc/CardWords.h"
#include "ui/app/Fonts.h"
#include "ui/app/TypedText.h"
#include "ui/app/VisualStyle.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quellmaro {

namespace {

constexpr int kLabelSpacing = 3; // between an edit box and its caption above it
constexpr int kLabelLineHeight = 13;

} // namespace

// One input field: what it is called, which quantity it holds, how its keys are filtered,
// and where it stands with its caption. Its caption, unit and mode are the card's words.
struct InputField {
    const char* name;
    double MashInputs::*quantity;
    KeystrokeFilter filter;
    QRect geometry;
    int captionWidth; // as far as the next column, so that a caption never runs into it
    int captionLines = 1;
};

namespace {

// clang-format off
const InputField kInputFields[] = {
    // name           quantity                           filter                               geometry          caption
    {"LabeledEdit2", &MashInputs::MaltHeatCapacity,     KeystrokeFilter::DigitsAndSeparator, {240, 95, 97, 21}, 110, 2},
    {"LabeledEdit3", &MashInputs::MaltTemperature,      KeystrokeFilter::DigitsOnly,         {125, 39, 97, 21}, 110},
    {"LabeledEdit7", &MashInputs::WaterTemperature,     KeystrokeFilter::DigitsOnly,         {240, 39, 97, 21}, 110},
    {"LabeledEdit8", &MashInputs::GristVolumeFactor,    KeystrokeFilter::DigitsAndSeparator, {125, 95, 97, 21}, 110},
    {"LabeledEdit5", &MashInputs::MashVolume,           KeystrokeFilter::DigitsAndSeparator, {32, 183, 97, 21}, 150},
    {"LabeledEdit6", &MashInputs::FirstAdditionVolume,  KeystrokeFilter::DigitsAndSeparator, {188, 183, 97, 21}, 150},
    {"LabeledEdit4", &MashInputs::FinalMashTemperature, KeystrokeFilter::DigitsOnly,         {12, 94, 97, 21}, 110},
    {"LabeledEdit1", &MashInputs::MaltMass,             KeystrokeFilter::DigitsAndSeparator, {12, 39, 97, 21}, 110},
};
// clang-format on

const InputWords& WordsOf(const InputField& field) {
    return *std::ranges::find(kInputWords, field.quantity, &InputWords::member);
}

constexpr std::size_t kFieldCount = std::size(kInputFields);

// The fields as the window lays them out, row by row.
std::vector<std::size_t> LaidOut() {
    std::vector<std::size_t> order(kFieldCount);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        order[i] = i;
    }
    std::ranges::sort(order, [](std::size_t a, std::size_t b) {
        const QRect& first = kInputFields[a].geometry;
        const QRect& second = kInputFields[b].geometry;
        return std::pair(first.top(), first.left()) < std::pair(second.top(), second.left());
    });
    return order;
}

} // namespace

InputsPanel::InputsPanel(ScheduleDocument& schedule, BalloonHint& balloon, QWidget* parent)
    : QGroupBox(QString::fromUtf8(kInputsCaption), parent), schedule_(schedule), balloon_(balloon) {
    setObjectName(QStringLiteral("GroupBox1"));
    BuildFields();
    BuildModeSwitch();
    connect(&schedule_, &ScheduleDocument::entriesChanged, this, &InputsPanel::ShowEntries);
    ShowEntries();
}

// Each field is an edit box with its caption standing above it, made in the order the
// window lays them out, which is the order a screen reader walks them in.
void InputsPanel::BuildFields() {
    fields_.resize(kFieldCount);
    for (const std::size_t index : LaidOut()) {
        const InputField& field = kInputFields[index];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(field.name));
        edit->setGeometry(field.geometry);
        edit->setFont(Tahoma(kWindowFontPixels));
        QPalette green = edit->palette();
        green.setColor(QPalette::Text, QColor(0, 128, 0));
        edit->setPalette(green);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this, &field](const QString& text) {
            schedule_.SetInputText(InputIndex(field.quantity), text);
        });
        fields_[static_cast<qsizetype>(index)] = edit;

        auto* label = new QLabel(QString::fromUtf8(WordsOf(field).caption), this);
        label->setObjectName(QLatin1String(field.name) + QLatin1String("Label"));
        label->setWordWrap(field.captionLines > 1);
        const int height = kLabelLineHeight * field.captionLines;
        label->setGeometry(field.geometry.left(), field.geometry.top() - kLabelSpacing - height,
                           field.captionWidth, height);
        label->setBuddy(edit);
    }
    QLineEdit* gristFactor = FieldOf(&MashInputs::GristVolumeFactor);
    gristFactor->setToolTip(QStringLiteral("0,7-0,8"));
    gristFactor->setToolTipDuration(kHintDurationMs);
}

void InputsPanel::BuildModeSwitch() {
    bevel_ = new QFrame(this);
    bevel_->setObjectName(QStringLiteral("Bevel1"));
    bevel_->setFrameShape(QFrame::HLine);
    bevel_->setFrameShadow(QFrame::Sunken);
    bevel_->setGeometry(10, 122, 358, 2);
    bevel_->setAccessibleName(QStringLiteral("Разделитель"));

    modeCaption_ = new QLabel(QString::fromUtf8(kModeCaption), this);
    modeCaption_->setObjectName(QStringLiteral("Label2"));
    modeCaption_->setGeometry(16, 130, 71, 13);
    modeCaption_->setFont(Tahoma(11, true));

    byFinalVolume_ =
        new QRadioButton(QString::fromUtf8(ModeName(CalculationMode::ByFinalVolume)), this);
    byFinalVolume_->setObjectName(QStringLiteral("RadioButton1"));
    byFinalVolume_->setGeometry(16, 149, 119, 17);
    byFinalVolume_->setChecked(true);
    byFirstAddition_ =
        new QRadioButton(QString::fromUtf8(ModeName(CalculationMode::ByFirstAddition)), this);
    byFirstAddition_->setObjectName(QStringLiteral("RadioButton2"));
    byFirstAddition_->setGeometry(173, 149, 127, 17);

    // On the mode's caption line, where nothing else stands; off at every start, as nothing
    // is saved.
    heatBalance_ = new QCheckBox(QString::fromUtf8(kHeatBalanceName), this);
    heatBalance_->setObjectName(QStringLiteral("HeatBalanceCheck"));
    heatBalance_->setGeometry(173, 128, 170, 17);
    heatBalance_->setToolTip(
        QStringLiteral("Доливы считаются по смешению воды затора и солода (с его "
                       "теплоемкостью) с горячей водой, а не по заданному соотношению."));
    heatBalance_->setToolTipDuration(kHintDurationMs);
    connect(heatBalance_, &QCheckBox::toggled, this, [this](bool on) {
        schedule_.SetHeatModel(on ? HeatModel::HeatBalance : HeatModel::Given);
    });
}

QLineEdit* InputsPanel::FieldOf(double MashInputs::*quantity) const {
    const auto* field = std::ranges::find(kInputFields, quantity, &InputField::quantity);
    return fields_.at(field - std::begin(kInputFields));
}

QLineEdit* InputsPanel::Edit(const InputField& field) const {
    return fields_.at(&field - std::begin(kInputFields));
}

void InputsPanel::ShowEntries() {
    const MashEntries& entries = schedule_.Entries();
    for (const InputField& field : kInputFields) {
        QLineEdit* edit = Edit(field);
        const QString text =
            entries.texts.value(static_cast<qsizetype>(InputIndex(field.quantity)));
        if (edit->text() != text) {
            edit->setText(text);
        }
        edit->setEnabled(WordsOf(field).ListedIn(entries.mode));
    }
    (entries.mode == CalculationMode::ByFinalVolume ? byFinalVolume_ : byFirstAddition_)
        ->setChecked(true);
    heatBalance_->setChecked(entries.model == HeatModel::HeatBalance);
}

bool InputsPanel::FilterKey(QLineEdit* field, KeystrokeFilter filter, char32_t key) {
    if (Accepts(filter, key, field->text(), schedule_.Separator())) {
        return true;
    }
    ShowRefusal(field, filter);
    return false;
}

void InputsPanel::ShowRefusal(QLineEdit* field, KeystrokeFilter filter) {
    balloon_.SetDescription(RefusalMessage(filter));
    balloon_.ShowBalloonAt(field->mapToGlobal(QPoint(field->width() / 2, field->height() / 2)));
}

// Text an input method commits (dead keys, compose, IBus) is typed too: each character
// passes the field's filter as if it had been typed alone, in order.
bool InputsPanel::FilterCommittedText(QLineEdit* field, KeystrokeFilter filter,
                                      const QInputMethodEvent& event) {
    const FilteredText taken = FilterTyped(
        event.commitString(), field->text(),
        [this, filter](char32_t c, const QString& textBefore) -> std::optional<char32_t> {
            if (Accepts(filter, c, textBefore, schedule_.Separator())) {
                return c;
            }
            return std::nullopt;
        });
    if (!taken.refused) {
        return false; // the event goes on as it is
    }
    ShowRefusal(field, filter);
    QInputMethodEvent filtered(event.preeditString(), event.attributes());
    filtered.setCommitString(taken.kept, event.replacementStart(), event.replacementLength());
    QCoreApplication::sendEvent(field, &filtered);
    return true;
}

// The fields' events: keys and committed text pass the field's filter, and the caption
// greys with its box.
bool InputsPanel::eventFilter(QObject* watched, QEvent* event) {
    const auto field =
        std::ranges::find_if(kInputFields, [&](const InputField& f) { return watched == Edit(f); });
    if (field == std::end(kInputFields)) {
        return QGroupBox::eventFilter(watched, event);
    }
    QLineEdit* edit = Edit(*field);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Ctrl with a letter is typed into the field, to be refused there, before any of the
        // window's shortcuts can take it.
        if (TypedCharacter(*static_cast<QKeyEvent*>(event)).value_or(U' ') < 0x20) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (const auto typed = TypedCharacter(*static_cast<QKeyEvent*>(event))) {
            return !FilterKey(edit, field->filter, *typed); // a refused key never reaches it
        }
        break;
    case QEvent::InputMethod:
        return FilterCommittedText(edit, field->filter, *static_cast<QInputMethodEvent*>(event));
    case QEvent::EnabledChange:
        if (auto* caption =
                findChild<QLabel*>(QLatin1String(field->name) + QLatin1String("Label"))) {
            caption->setEnabled(edit->isEnabled());
        }
        break;
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace quellmaro

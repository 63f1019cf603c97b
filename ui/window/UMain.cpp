#include "ui/window/UMain.h"

#include "calc/Infusion.h"
#include "calc/NumberText.h"
#include "ui/app/BuildSettings.h"
#include "ui/app/Dialogs.h"
#include "ui/app/ErrorReporting.h"
#include "ui/app/Fonts.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/TypedText.h"
#include "ui/app/WindowTitle.h"
#include "ui/grid/PauseGrid.h"
#include "ui/grid/PauseTableModel.h"
#include "ui/window/BalloonHint.h"
#include "ui/window/BrewCard.h"
#include "ui/window/FontFitting.h"
#include "ui/window/ScheduleHistory.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quellmaro {

namespace {

constexpr int kHintDurationMs = 2500;
constexpr int kLabelSpacing = 3; // between an edit box and its caption above it
constexpr int kLabelLineHeight = 13;

// A 32 x 32 picture drawn from one of the carried SVG files, sharp at the screen's scale.
QIcon Picture(const QString& resource, qreal devicePixelRatio) {
    QSvgRenderer renderer(resource);
    QPixmap pixmap(QSize(32, 32) * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return QIcon(pixmap);
}

QPushButton* PictureButton(QWidget* parent, const char* name, const QString& resource,
                           const QString& hint, QRect geometry) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setIcon(Picture(resource, parent->devicePixelRatioF()));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(hint);
    button->setAccessibleName(hint); // a picture alone says nothing to a screen reader
    button->setToolTipDuration(kHintDurationMs);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

// One input field: where it stands, what it says, which quantity it holds and how its
// keys are filtered.
struct InputField {
    QLineEdit* TForm2::*control;
    const char* name;
    double MashInputs::*quantity;
    KeystrokeFilter filter;
    const char* caption;
    const char* unit; // for the brew card, where the caption does not name it
    QRect geometry;
    int captionWidth; // as far as the next column, so that a caption never runs into it
    int captionLines = 1;
    std::optional<CalculationMode> onlyInMode = std::nullopt; // needed in every mode when empty
};

namespace {

// In the order the calculate command reads them.
// clang-format off
const InputField kInputFields[] = {
    // control               name            quantity                          filter
    //   caption, unit, geometry, caption width and lines, mode
    {&TForm2::LabeledEdit2, "LabeledEdit2", &MashInputs::MaltHeatCapacity,     KeystrokeFilter::DigitsAndSeparator,
        "Относ. теплоемкость солода", "", {240, 95, 97, 21}, 110, 2},
    {&TForm2::LabeledEdit3, "LabeledEdit3", &MashInputs::MaltTemperature,      KeystrokeFilter::DigitsOnly,
        "tº солода", "°C", {125, 39, 97, 21}, 110},
    {&TForm2::LabeledEdit7, "LabeledEdit7", &MashInputs::WaterTemperature,     KeystrokeFilter::DigitsOnly,
        "tº долив. воды", "°C", {240, 39, 97, 21}, 110},
    {&TForm2::LabeledEdit8, "LabeledEdit8", &MashInputs::GristVolumeFactor,    KeystrokeFilter::DigitsAndSeparator,
        "Коэф. V помола", "л/кг", {125, 95, 97, 21}, 110},
    {&TForm2::LabeledEdit5, "LabeledEdit5", &MashInputs::MashVolume,           KeystrokeFilter::DigitsAndSeparator,
        "Объем затора, л.", "", {32, 183, 97, 21}, 150, 1, CalculationMode::ByFinalVolume},
    {&TForm2::LabeledEdit6, "LabeledEdit6", &MashInputs::FirstAdditionVolume,  KeystrokeFilter::DigitsAndSeparator,
        "Объем первого долива, л.", "", {188, 183, 97, 21}, 150, 1, CalculationMode::ByFirstAddition},
    {&TForm2::LabeledEdit4, "LabeledEdit4", &MashInputs::FinalMashTemperature, KeystrokeFilter::DigitsOnly,
        "Конечная tº затора", "°C", {12, 94, 97, 21}, 110},
    {&TForm2::LabeledEdit1, "LabeledEdit1", &MashInputs::MaltMass,             KeystrokeFilter::DigitsAndSeparator,
        "Масса солода, кг.", "", {12, 39, 97, 21}, 110},
};
// clang-format on

// The fields as the window lays them out, row by row.
std::vector<const InputField*> LaidOut() {
    std::vector<const InputField*> fields;
    for (const InputField& field : kInputFields) {
        fields.push_back(&field);
    }
    std::ranges::sort(fields, [](const InputField* a, const InputField* b) {
        return std::pair(a->geometry.top(), a->geometry.left()) <
               std::pair(b->geometry.top(), b->geometry.left());
    });
    return fields;
}

} // namespace

QString SystemDecimalSymbol() {
    return QLocale::system().decimalPoint();
}

TForm2::TForm2(DecimalSymbolSource decimalSymbol, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      decimalSymbol_(std::move(decimalSymbol)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(DrawnTitle(kApplicationTitle));
    setWindowIcon(Picture(QStringLiteral(":/pictures/quellmaro.svg"), devicePixelRatioF()));
    setFixedSize(373, 469);
    setFont(Tahoma(kWindowFontPixels));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    BuildControls();
    FitWindowFont(*this, TahomaInstalled());
    SetTabOrder();
    ConnectHandlers();
    ReadDecimalSeparator();
    FormCreate();
    BuildHistory();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

TForm2::~TForm2() = default;

void TForm2::BuildControls() {
    Label1 = Caption(this, "Label1", QStringLiteral("Quellmaro"), QRect(0, 0, 373, 41));
    Label1->setFont(Tahoma(15));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Начальные данные"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(2, 47, 367, 210);

    BuildInputFields();
    LabeledEdit8->setToolTip(QStringLiteral("0,7-0,8"));
    LabeledEdit8->setToolTipDuration(kHintDurationMs);

    Bevel1 = new QFrame(GroupBox1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(10, 122, 358, 2);
    Bevel1->setAccessibleName(QStringLiteral("Разделитель"));

    Label2 = Caption(GroupBox1, "Label2", QStringLiteral("Тип расчета"), QRect(16, 130, 71, 13));
    Label2->setFont(Tahoma(11, true));

    RadioButton1 = new QRadioButton(QStringLiteral("По конеч. V затора"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(16, 149, 119, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("По V первого долива"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(173, 149, 127, 17);

    GroupBox2 = new QGroupBox(QStringLiteral("Паузы и доливы"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(2, 259, 367, 178);

    DBGridEh1 = new PauseGrid(GroupBox2);
    PauseModel = &DBGridEh1->Model();
    DBGridEh1->setGeometry(3, 14, 319, 123);
    DBGridEh1->setAccessibleName(GroupBox2->title());

    BitBtn2 = PictureButton(GroupBox2, "BitBtn2", QStringLiteral(":/pictures/add.svg"),
                            QStringLiteral("Добавить паузу"), {323, 14, 38, 38});
    BitBtn1 = PictureButton(GroupBox2, "BitBtn1", QStringLiteral(":/pictures/delete.svg"),
                            QStringLiteral("Удалить паузу"), {323, 57, 38, 37});
    BitBtn3 = PictureButton(GroupBox2, "BitBtn3", QStringLiteral(":/pictures/clear.svg"),
                            QStringLiteral("Очистить все"), {323, 99, 38, 38});

    Label5 = Caption(GroupBox2, "Label5", QStringLiteral("Конечный V"), QRect(12, 146, 60, 13));
    Edit1 = new QLineEdit(GroupBox2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(78, 143, 89, 21);
    Edit1->setReadOnly(true);
    Label5->setBuddy(Edit1); // a screen reader names the result by its caption

    Button1 = new QPushButton(QStringLiteral("Рассчет"), GroupBox2);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(280, 143, 82, 28);
    Button1->setFont(Tahoma(11, true));
    Button1->setFocusPolicy(Qt::StrongFocus);

    Label4 = Caption(this, "Label4", QStringLiteral("$"), QRect(160, 442, 10, 19));
    Label4->setFont(Tahoma(16, true));
    Label3 = Caption(this, "Label3", QStringLiteral("пасибо (WMR)"), QRect(171, 445, 95, 16));
    Label3->setFont(Tahoma(13, true));

    Edit2 = new QLineEdit(QString::fromUtf8(kWalletIdentifier), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(270, 447, 94, 15);
    Edit2->setReadOnly(true);
    Edit2->setFrame(false);
    Edit2->setFont(Tahoma(11, true));
    Edit2->setStyleSheet(QStringLiteral("QLineEdit { border: none; }"));
    QPalette walletPalette = Edit2->palette();
    walletPalette.setColor(QPalette::Base, walletPalette.color(QPalette::Button));
    Edit2->setPalette(walletPalette);
    Edit2->setAccessibleName(Label4->text() + Label3->text());

    BalloonHint1 = new BalloonHint(this);
}

// Each field is an edit box with its caption standing above it, made in the order the
// window lays them out, which is the order a screen reader walks them in.
void TForm2::BuildInputFields() {
    for (const InputField* laidOut : LaidOut()) {
        const InputField& field = *laidOut;
        auto* edit = new QLineEdit(GroupBox1);
        edit->setObjectName(QLatin1String(field.name));
        edit->setGeometry(field.geometry);
        edit->setFont(Tahoma(kWindowFontPixels));
        QPalette green = edit->palette();
        green.setColor(QPalette::Text, QColor(0, 128, 0));
        edit->setPalette(green);
        edit->installEventFilter(this);
        this->*field.control = edit;

        auto* label = new QLabel(QString::fromUtf8(field.caption), GroupBox1);
        label->setObjectName(QLatin1String(field.name) + QLatin1String("Label"));
        label->setWordWrap(field.captionLines > 1);
        const int height = kLabelLineHeight * field.captionLines;
        label->setGeometry(field.geometry.left(), field.geometry.top() - kLabelSpacing - height,
                           field.captionWidth, height);
        label->setBuddy(edit);
    }
}

void TForm2::SetTabOrder() {
    // Group boxes take their turn as wholes: the lower one first, then the inputs, then
    // the wallet field.
    const QWidget* chain[] = {BitBtn2,      BitBtn1,      Edit1,        Button1,      DBGridEh1,
                              BitBtn3,      LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit5,
                              LabeledEdit4, RadioButton1, RadioButton2, LabeledEdit6, LabeledEdit7,
                              LabeledEdit8, Edit2};
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        QWidget::setTabOrder(const_cast<QWidget*>(chain[i - 1]), const_cast<QWidget*>(chain[i]));
    }
}

void TForm2::ConnectHandlers() {
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            RadioButton1Click();
        }
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            RadioButton2Click();
        }
    });
    // A button acts only once the focus has left the grid; when the grid keeps it (its cell
    // text was refused), the click does nothing.
    const auto reporting = [this](void (TForm2::*handler)()) {
        return [this, handler] {
            if (!DBGridEh1->HasFocusInside()) {
                RunReportingErrors([this, handler] { (this->*handler)(); });
            }
        };
    };
    connect(BitBtn1, &QPushButton::clicked, this, reporting(&TForm2::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, reporting(&TForm2::BitBtn2Click));
    connect(BitBtn3, &QPushButton::clicked, this, reporting(&TForm2::BitBtn3Click));
    connect(Button1, &QPushButton::clicked, this, reporting(&TForm2::Button1Click));

    // Any change to what the results were calculated from makes them stale.
    for (const InputField& field : kInputFields) {
        connect(this->*field.control, &QLineEdit::textChanged, PauseModel,
                &PauseTableModel::MarkStale);
    }
    connect(PauseModel, &PauseTableModel::resultsStaleChanged, this, [this](bool stale) {
        Edit1->setProperty("stale", stale);
        Edit1->style()->unpolish(Edit1);
        Edit1->style()->polish(Edit1);
    });

    // In the grid's menu, and on its keys anywhere in the window but the input fields,
    // which refuse key combinations with the balloon.
    auto* copySchedule = new QAction(QStringLiteral("Копировать расписание"), DBGridEh1);
    copySchedule->setObjectName(QStringLiteral("CopySchedule"));
    copySchedule->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copySchedule->setShortcutContext(Qt::WindowShortcut);
    connect(copySchedule, &QAction::triggered, this, &TForm2::CopySchedule);
    DBGridEh1->addAction(copySchedule);
}

// The history starts from the window as created; the grid's menu gets its two entries at
// the top, and their keys work anywhere in the window but the input fields.
void TForm2::BuildHistory() {
    History = new ScheduleHistory(
        [this] { return CaptureSchedule(); },
        [this] {
            return ScheduleGlance{Table().StoredRevision(),   Edit1->text(),
                                  PauseModel->ResultsStale(), Table().State() == RowState::Browsing,
                                  Table().CurrentLine(),      DBGridEh1->CurrentColumn()};
        },
        [this](const ScheduleState& state, int line, int column) {
            RestoreSchedule(state, line, column);
        },
        [this](const std::optional<double>& rest) {
            return NumberToText(rest.value_or(0), separator_) + QStringLiteral(" °C");
        },
        this);
    connect(PauseModel, &PauseTableModel::storedRowsChanged, History, &ScheduleHistory::Touch);
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentChanged, History,
            &ScheduleHistory::Touch);
    connect(PauseModel, &PauseTableModel::resultsStaleChanged, History, &ScheduleHistory::Touch);

    UndoAction = new QAction(DBGridEh1);
    UndoAction->setObjectName(QStringLiteral("UndoAction"));
    UndoAction->setShortcut(QKeySequence::Undo);
    RedoAction = new QAction(DBGridEh1);
    RedoAction->setObjectName(QStringLiteral("RedoAction"));
    RedoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Each entry names the change it would make, and greys when there is none.
    QUndoStack& stack = History->Stack();
    const auto follow = [&stack](QAction* action, const QString& verb, bool undo) {
        const auto refresh = [&stack, action, verb, undo] {
            const QString what = undo ? stack.undoText() : stack.redoText();
            action->setText(what.isEmpty() ? verb : verb + QStringLiteral(": ") + what);
            action->setEnabled(undo ? stack.canUndo() : stack.canRedo());
        };
        // The action as context: the connection ends with it, before the stack's own end.
        QObject::connect(&stack, &QUndoStack::indexChanged, action, refresh);
        refresh();
        action->setShortcutContext(Qt::WindowShortcut);
    };
    follow(UndoAction, QStringLiteral("Отменить"), true);
    follow(RedoAction, QStringLiteral("Повторить"), false);
    connect(UndoAction, &QAction::triggered, this, &TForm2::UndoScheduleChange);
    connect(RedoAction, &QAction::triggered, this, &TForm2::RedoScheduleChange);
    const QList<QAction*> menu = DBGridEh1->actions();
    DBGridEh1->insertActions(menu.isEmpty() ? nullptr : menu.front(), {UndoAction, RedoAction});
    History->Flush();
}

ScheduleState TForm2::CaptureSchedule() const {
    return {Table(), PauseModel->CalculationResults(), Edit1->text(), DBGridEh1->CurrentColumn()};
}

void TForm2::RestoreSchedule(const ScheduleState& state, int line, int column) {
    PauseTable& table = EditableTable();
    table.Restore(state.table);
    if (table.State() == RowState::Browsing && line >= 0 && line < table.LineCount()) {
        table.MoveToLine(line);
    }
    PauseModel->RestoreResults(state.results);
    Edit1->setText(state.finalVolume);
    DBGridEh1->SetCurrentColumn(column);
}

void TForm2::UndoScheduleChange() {
    StepThroughHistory(HistoryStep::Back);
}

void TForm2::RedoScheduleChange() {
    StepThroughHistory(HistoryStep::Forward);
}

// A rest still pending is settled first, as any command settles it: undo never meets a
// half-typed row. In an open cell editor the keys are the editor's own.
void TForm2::StepThroughHistory(HistoryStep step) {
    if (DBGridEh1->Editor() != nullptr) {
        return;
    }
    RunReportingErrors([this, step] {
        EditableTable().Settle();
        if (step == HistoryStep::Back) {
            History->Undo();
        } else {
            History->Redo();
        }
    });
}

void TForm2::FormCreate() {
    for (const InputField& field : kInputFields) {
        (this->*field.control)
            ->setText(NumberToText(kDefaultMashInputs.*field.quantity, separator_));
    }
    SetMode(CalculationMode::ByFinalVolume);
    Edit1->clear();
}

void TForm2::RadioButton1Click() {
    SetMode(CalculationMode::ByFinalVolume);
}

void TForm2::RadioButton2Click() {
    SetMode(CalculationMode::ByFirstAddition);
}

// A field of one mode is open only in that mode; a disabled field keeps its text.
void TForm2::SetMode(CalculationMode mode) {
    if (mode != mode_) {
        PauseModel->MarkStale();
    }
    mode_ = mode;
    for (const InputField& field : kInputFields) {
        if (field.onlyInMode) {
            (this->*field.control)->setEnabled(NeededInMode(field));
        }
    }
}

bool TForm2::NeededInMode(const InputField& field) const {
    return !field.onlyInMode || *field.onlyInMode == mode_;
}

bool TForm2::LabeledEdit1KeyPress(QLineEdit* sender, char32_t key) {
    return Filter(sender, KeystrokeFilter::DigitsAndSeparator, key);
}

bool TForm2::LabeledEdit3KeyPress(QLineEdit* sender, char32_t key) {
    return Filter(sender, KeystrokeFilter::DigitsOnly, key);
}

bool TForm2::Filter(QLineEdit* sender, KeystrokeFilter filter, char32_t key) {
    if (Accepts(filter, key, sender->text(), separator_)) {
        return true;
    }
    ShowRefusal(sender, filter);
    return false;
}

void TForm2::ShowRefusal(QLineEdit* field, KeystrokeFilter filter) {
    BalloonHint1->SetDescription(RefusalMessage(filter));
    BalloonHint1->ShowBalloonAt(
        field->mapToGlobal(QPoint(field->width() / 2, field->height() / 2)));
}

// Text an input method commits (dead keys, compose, IBus) is typed too: each character
// passes the field's filter as if it had been typed alone, in order.
bool TForm2::FilterCommittedText(QLineEdit* field, KeystrokeFilter filter,
                                 const QInputMethodEvent& event) {
    const FilteredText taken = FilterTyped(
        event.commitString(), field->text(),
        [this, filter](char32_t c, const QString& textBefore) -> std::optional<char32_t> {
            if (Accepts(filter, c, textBefore, separator_)) {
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

const PauseTable& TForm2::Table() const {
    return PauseModel->Table();
}

PauseTable& TForm2::EditableTable() {
    return PauseModel->Table();
}

// Every command first settles the grid: a rest still being typed is part of the row it
// works on.
void TForm2::BitBtn1Click() {
    if (DBGridEh1->SettleForCommand(BitBtn1)) {
        return; // one click removes one line: the one already gone
    }
    PauseTable& table = EditableTable();
    if (!table.IsEmpty()) {
        table.Delete();
    }
}

void TForm2::BitBtn2Click() {
    DBGridEh1->SettleForCommand(BitBtn2);
    PauseTable& table = EditableTable();
    if (table.IsEmpty()) {
        table.Append();
        return;
    }
    if (!table.Field(PauseField::TP).has_value()) {
        Dialogs::ShowMessage(
            QStringLiteral("Введите tº текущей паузы, затем добавляйте следующую."));
        return;
    }
    table.Append();
}

void TForm2::BitBtn3Click() {
    DBGridEh1->SettleForCommand(BitBtn3);
    History->Record(QStringLiteral("очистка пауз"), [this] {
        PauseTable& table = EditableTable();
        while (!table.IsEmpty()) {
            table.Delete();
        }
        Edit1->clear();
    });
}

void TForm2::Button1Click() {
    for (const InputField& field : kInputFields) {
        if (NeededInMode(field) && (this->*field.control)->text().isEmpty()) {
            Dialogs::ShowMessage(QStringLiteral(
                "Заполните все недостающие \"Начальные данные\" и повторите рассчет."));
            return;
        }
    }
    if (Table().IsEmpty()) {
        Dialogs::ShowMessage(
            QStringLiteral("Нет ни одной паузы, введите данные и повторите рассчет."));
        return;
    }

    MashInputs in;
    for (const InputField& field : kInputFields) {
        if (NeededInMode(field)) {
            in.*field.quantity = TextToNumber((this->*field.control)->text(), separator_);
        }
    }
    DBGridEh1->SettleForCommand(Button1);
    History->Record(QStringLiteral("расчет"), [this, &in] {
        const double finalVolume = CalculateAdditions(in, mode_, EditableTable());
        Edit1->setText(NumberToText(finalVolume, separator_));
        PauseModel->MarkCalculated(in);
    });
}

BrewCard TForm2::ScheduleCard() const {
    BrewCard card;
    const bool fresh = PauseModel->ResultsFresh();
    const int lines = Table().LineCount();
    for (const InputField* field : LaidOut()) {
        if (!NeededInMode(*field)) {
            continue;
        }
        QString value = (this->*field->control)->text();
        // The calculation takes the mash to the last rest, which may lie above the field.
        if (fresh && field->quantity == &MashInputs::FinalMashTemperature && lines > 0) {
            value = PauseModel->CellText(lines - 1, PauseTableModel::ColumnTP);
        }
        card.inputs.append(
            {QString::fromUtf8(field->caption), value, QString::fromUtf8(field->unit)});
    }
    card.modeCaption = Label2->text();
    card.mode = (mode_ == CalculationMode::ByFinalVolume ? RadioButton1 : RadioButton2)->text();
    card.finalVolumeCaption = Label5->text();
    for (int line = 0; line < lines; ++line) {
        const QString rest = PauseModel->CellText(line, PauseTableModel::ColumnTP);
        card.rests.append({rest.isEmpty() ? QStringLiteral("0") : rest,
                           PauseModel->CellText(line, PauseTableModel::ColumnVD),
                           PauseModel->CellText(line, PauseTableModel::ColumnTD),
                           PauseModel->WarningReasons(line)});
    }
    if (fresh) {
        card.finalVolume = Edit1->text();
    }
    return card;
}

void TForm2::CopySchedule() {
    const BrewCard card = ScheduleCard();
    auto* mime = new QMimeData;
    mime->setText(card.PlainText());
    mime->setHtml(card.Html());
    QApplication::clipboard()->setMimeData(mime);
}

void TForm2::ReadDecimalSeparator() {
    separator_ = DecimalSeparatorFromSymbol(decimalSymbol_().toStdString());
    PauseModel->SetSeparator(separator_);
}

// The input fields' events: keys and committed text pass the field's filter, and the
// caption greys with its box.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    const auto field = std::ranges::find_if(
        kInputFields, [&](const InputField& f) { return watched == this->*f.control; });
    if (field == std::end(kInputFields)) {
        return QWidget::eventFilter(watched, event);
    }
    QLineEdit* edit = this->*field->control;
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
            const bool accepted = field->filter == KeystrokeFilter::DigitsAndSeparator
                                      ? LabeledEdit1KeyPress(edit, *typed)
                                      : LabeledEdit3KeyPress(edit, *typed);
            return !accepted; // a refused key never reaches the field
        }
        break;
    case QEvent::InputMethod:
        return FilterCommittedText(edit, field->filter, *static_cast<QInputMethodEvent*>(event));
    case QEvent::EnabledChange:
        if (auto* caption = GroupBox1->findChild<QLabel*>(QLatin1String(field->name) +
                                                          QLatin1String("Label"))) {
            caption->setEnabled(edit->isEnabled());
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

} // namespace quellmaro

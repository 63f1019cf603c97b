#include "ui/window/UMain.h"

#include "calc/CalcErrors.h"
#include "calc/CardWords.h"
#include "calc/MashProfile.h"
#include "calc/NumberText.h"
#include "calc/PastedSchedule.h"
#include "ui/app/BuildSettings.h"
#include "ui/app/Dialogs.h"
#include "ui/app/ErrorReporting.h"
#include "ui/app/Fonts.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/VisualStyle.h"
#include "ui/app/WindowTitle.h"
#include "ui/grid/PauseGrid.h"
#include "ui/grid/PauseTableModel.h"
#include "ui/grid/RestTypingRelay.h"
#include "ui/print/SheetPreview.h"
#include "ui/schedule/BrewCard.h"
#include "ui/schedule/ScheduleDocument.h"
#include "ui/window/BalloonHint.h"
#include "ui/window/BrewDayView.h"
#include "ui/window/FontFitting.h"
#include "ui/window/InputsPanel.h"
#include "ui/window/KettleLook.h"
#include "ui/window/TunDialog.h"
#include "ui/window/UnworkableRests.h"
#include "ui/window/WindowPlace.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSvgRenderer>
#include <utility>
#include <variant>

namespace quellmaro {

namespace {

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

QString SystemDecimalSymbol() {
    return QLocale::system().decimalPoint();
}

TForm2::TForm2(DecimalSymbolSource decimalSymbol, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      decimalSymbol_(std::move(decimalSymbol)), Schedule(new ScheduleDocument(this)) {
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
    BuildHistoryActions();
    ReadDecimalSeparator();
    FormCreate();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(WindowPlace(screen->availableGeometry(), size(), LikelyFrame()));
    }
}

// The grid shows the schedule, so it goes before it.
TForm2::~TForm2() {
    delete DBGridEh1;
}

void TForm2::BuildControls() {
    Label1 = Caption(this, "Label1", QStringLiteral("Quellmaro"), QRect(0, 0, 373, 41));
    Label1->setFont(Tahoma(15));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    BalloonHint1 = new BalloonHint(this);
    GroupBox1 = new InputsPanel(*Schedule, *BalloonHint1, this);
    GroupBox1->setGeometry(2, 47, 367, 210);
    LabeledEdit1 = GroupBox1->FieldOf(&MashInputs::MaltMass);
    LabeledEdit2 = GroupBox1->FieldOf(&MashInputs::MaltHeatCapacity);
    LabeledEdit3 = GroupBox1->FieldOf(&MashInputs::MaltTemperature);
    LabeledEdit4 = GroupBox1->FieldOf(&MashInputs::FinalMashTemperature);
    LabeledEdit5 = GroupBox1->FieldOf(&MashInputs::MashVolume);
    LabeledEdit6 = GroupBox1->FieldOf(&MashInputs::FirstAdditionVolume);
    LabeledEdit7 = GroupBox1->FieldOf(&MashInputs::WaterTemperature);
    LabeledEdit8 = GroupBox1->FieldOf(&MashInputs::GristVolumeFactor);
    Bevel1 = GroupBox1->SeparatorLine();
    Label2 = GroupBox1->ModeCaption();
    RadioButton1 = GroupBox1->ByFinalVolume();
    RadioButton2 = GroupBox1->ByFirstAddition();
    HeatBalanceCheck = GroupBox1->HeatBalance();

    GroupBox2 = new QGroupBox(QString::fromUtf8(kRestsCaption), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(2, 259, 367, 178);

    DBGridEh1 = new PauseGrid(*Schedule, GroupBox2);
    PauseModel = &DBGridEh1->Model();
    DBGridEh1->setGeometry(3, 14, 319, 123);
    DBGridEh1->setAccessibleName(GroupBox2->title());
    Unworkable = new UnworkableRests(*Schedule, *BalloonHint1, *DBGridEh1, this);

    BitBtn2 = PictureButton(GroupBox2, "BitBtn2", QStringLiteral(":/pictures/add.svg"),
                            QStringLiteral("Добавить паузу"), {323, 14, 38, 38});
    new RestTypingRelay(*DBGridEh1, *BitBtn2); // "+" keeps the focus; a rest typed next goes in
    BitBtn1 = PictureButton(GroupBox2, "BitBtn1", QStringLiteral(":/pictures/delete.svg"),
                            QStringLiteral("Удалить паузу"), {323, 57, 38, 37});
    BitBtn3 = PictureButton(GroupBox2, "BitBtn3", QStringLiteral(":/pictures/clear.svg"),
                            QStringLiteral("Очистить все"), {323, 99, 38, 38});

    Label5 = Caption(GroupBox2, "Label5", QString::fromUtf8(kFinalVolumeCaption),
                     QRect(12, 146, 60, 13));
    Edit1 = new QLineEdit(GroupBox2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(78, 143, 89, 21);
    Edit1->setReadOnly(true);
    Label5->setBuddy(Edit1); // a screen reader names the result by its caption

    // The tun the next calculation counts, beside the results it changes; empty without one.
    TunLabel = Caption(GroupBox2, "TunLabel", QString(), QRect(171, 142, 107, 30));
    TunLabel->setFont(Tahoma(9));
    TunLabel->setWordWrap(true);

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
}

void TForm2::SetTabOrder() {
    // Group boxes take their turn as wholes: the lower one first, then the inputs, then
    // the wallet field.
    const QWidget* chain[] = {
        BitBtn2,      BitBtn1,          Edit1,        Button1,      DBGridEh1,    BitBtn3,
        LabeledEdit1, LabeledEdit2,     LabeledEdit3, LabeledEdit5, LabeledEdit4, RadioButton1,
        RadioButton2, HeatBalanceCheck, LabeledEdit6, LabeledEdit7, LabeledEdit8, Edit2};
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

    connect(Schedule, &ScheduleDocument::resultsChanged, this, &TForm2::ShowResults);

    // In the grid's menu, and on their keys anywhere in the window but the input fields,
    // which refuse key combinations with the balloon. While a cell is being typed, the cell
    // editor's own Ctrl+V pastes into it.
    AddScheduleAction("CopySchedule", QStringLiteral("Копировать расписание"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &TForm2::CopySchedule);
    AddScheduleAction("PasteSchedule", QStringLiteral("Вставить расписание"), QKeySequence::Paste,
                      &TForm2::PasteSchedule);
    AddScheduleAction("PrintSchedule", QStringLiteral("Печать…"), QKeySequence::Print,
                      &TForm2::PrintSchedule);
    AddScheduleAction("ShowBrewDay", QString::fromUtf8(kBrewDayTitle) + QStringLiteral("…"),
                      QKeySequence(Qt::CTRL | Qt::Key_B), &TForm2::ShowBrewDay);
    AddScheduleAction("EditTun", QStringLiteral("Заторник…"), QKeySequence(), &TForm2::EditTun);
    connect(Schedule, &ScheduleDocument::entriesChanged, this, &TForm2::ShowTun);
    connect(Schedule, &ScheduleDocument::separatorChanged, this, &TForm2::ShowTun);
}

void TForm2::EditTun() {
    TunDialog::OpenOver(*Schedule, this);
}

void TForm2::ShowTun() {
    const QString text = TunText(Schedule->Entries().tun, Schedule->Separator());
    TunLabel->setText(text);
    TunLabel->setToolTip(text);
    TunLabel->setAccessibleName(text);
}

void TForm2::AddScheduleAction(const char* name, const QString& text, const QKeySequence& key,
                               void (TForm2::*command)()) {
    auto* action = new QAction(text, DBGridEh1);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, command);
    DBGridEh1->addAction(action);
}

// The final volume of the last calculation, grey once it no longer belongs to what is on
// screen.
void TForm2::ShowResults() {
    const CalculationResults* results = Schedule->Results();
    Edit1->setText(results != nullptr ? NumberToText(results->finalVolume, DecimalSeparator())
                                      : QString());
    MarkStale(*Edit1, Schedule->Stale());
}

// The grid's menu gets undo and redo at the top, named after the change they would make;
// their keys work anywhere in the window but the input fields. While a cell is being typed
// they are greyed: Ctrl+Z is the cell editor's own then.
void TForm2::BuildHistoryActions() {
    UndoAction = new QAction(DBGridEh1);
    UndoAction->setObjectName(QStringLiteral("UndoAction"));
    UndoAction->setShortcut(QKeySequence::Undo);
    RedoAction = new QAction(DBGridEh1);
    RedoAction->setObjectName(QStringLiteral("RedoAction"));
    RedoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {UndoAction, RedoAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(UndoAction, &QAction::triggered, this, &TForm2::UndoScheduleChange);
    connect(RedoAction, &QAction::triggered, this, &TForm2::RedoScheduleChange);
    connect(Schedule, &ScheduleDocument::historyChanged, this, &TForm2::RefreshHistoryActions);
    connect(&DBGridEh1->Editing(), &RestEditing::editorOpened, this,
            &TForm2::RefreshHistoryActions);
    RefreshHistoryActions();
    const QList<QAction*> menu = DBGridEh1->actions();
    DBGridEh1->insertActions(menu.isEmpty() ? nullptr : menu.front(), {UndoAction, RedoAction});
}

void TForm2::RefreshHistoryActions() {
    const bool typing = DBGridEh1->Editor() != nullptr;
    const auto named = [](const QString& verb, const QString& step) {
        return step.isEmpty() ? verb : verb + QStringLiteral(": ") + step;
    };
    UndoAction->setText(named(QStringLiteral("Отменить"), Schedule->UndoText()));
    UndoAction->setEnabled(!typing && Schedule->CanUndo());
    RedoAction->setText(named(QStringLiteral("Повторить"), Schedule->RedoText()));
    RedoAction->setEnabled(!typing && Schedule->CanRedo());
}

void TForm2::UndoScheduleChange() {
    if (DBGridEh1->Editor() == nullptr) {
        RunReportingErrors([this] { Schedule->Undo(); });
    }
}

void TForm2::RedoScheduleChange() {
    if (DBGridEh1->Editor() == nullptr) {
        RunReportingErrors([this] { Schedule->Redo(); });
    }
}

void TForm2::FormCreate() {
    Schedule->SetEntries(DefaultEntries(DecimalSeparator()));
    Edit1->clear();
}

void TForm2::RadioButton1Click() {
    Schedule->SetMode(CalculationMode::ByFinalVolume);
}

void TForm2::RadioButton2Click() {
    Schedule->SetMode(CalculationMode::ByFirstAddition);
}

char32_t TForm2::DecimalSeparator() const {
    return Schedule->Separator();
}

CalculationMode TForm2::Mode() const {
    return Schedule->Entries().mode;
}

bool TForm2::LabeledEdit1KeyPress(QLineEdit* sender, char32_t key) {
    return GroupBox1->FilterKey(sender, KeystrokeFilter::DigitsAndSeparator, key);
}

bool TForm2::LabeledEdit3KeyPress(QLineEdit* sender, char32_t key) {
    return GroupBox1->FilterKey(sender, KeystrokeFilter::DigitsOnly, key);
}

const PauseTable& TForm2::Table() const {
    return Schedule->Table();
}

// Every command first settles the grid: a rest still being typed is part of the row it
// works on.
void TForm2::BitBtn1Click() {
    if (DBGridEh1->Editing().SettleForCommand(BitBtn1)) {
        return; // one click removes one line: the one already gone
    }
    Schedule->DeleteRest();
}

void TForm2::BitBtn2Click() {
    DBGridEh1->Editing().SettleForCommand(BitBtn2);
    if (Schedule->AddRest() == ScheduleDocument::Added::NotWhileCurrentRestEmpty) {
        Dialogs::ShowMessage(
            QStringLiteral("Введите tº текущей паузы, затем добавляйте следующую."));
    }
}

void TForm2::BitBtn3Click() {
    DBGridEh1->Editing().SettleForCommand(BitBtn3);
    Schedule->ClearRests(); // the final volume goes with the results
}

void TForm2::Button1Click() {
    if (Schedule->InputMissing()) {
        Dialogs::ShowMessage(
            QStringLiteral("Заполните все недостающие \"Начальные данные\" и повторите рассчет."));
        return;
    }
    DBGridEh1->Editing().SettleForCommand(Button1);
    // A text that is no number stops it, the rests untouched.
    if (Schedule->Calculate() == ScheduleDocument::Calculated::NoRests) {
        Dialogs::ShowMessage(
            QStringLiteral("Нет ни одной паузы, введите данные и повторите рассчет."));
        return;
    }
    Unworkable->PointOut();
}

// A command that reads the schedule takes a rest still being typed first, as the
// calculation does.
BrewCard TForm2::ScheduleCard() {
    DBGridEh1->Editing().SettleForCommand(nullptr);
    return StoredScheduleCard();
}

BrewCard TForm2::StoredScheduleCard() {
    Schedule->DropUntouchedRest();
    return MakeBrewCard(*Schedule);
}

void TForm2::CopySchedule() {
    RunReportingErrors([this] { CopyCard(ScheduleCard()); });
}

void TForm2::CopyCard(const BrewCard& card) {
    auto* mime = new QMimeData;
    mime->setText(card.PlainText());
    mime->setHtml(card.Html());
    QApplication::clipboard()->setMimeData(mime);
}

void TForm2::PasteSchedule() {
    if (DBGridEh1->Editor() != nullptr) {
        return; // the cell editor pastes into itself
    }
    RunReportingErrors([this] {
        const PastedSchedule pasted =
            ReadPastedSchedule(QApplication::clipboard()->text().toStdString(), DecimalSeparator());
        if (const auto* card = std::get_if<PastedCard>(&pasted)) {
            Schedule->PasteCard(*card);
        } else if (const auto* column = std::get_if<PastedColumn>(&pasted)) {
            Schedule->PasteRests(column->rests);
        } else {
            const auto& refusal = std::get<PasteRefusal>(pasted);
            constexpr int kShownCharacters = 60; // of a line, in the box
            QString line = QString::fromStdString(refusal.text);
            if (line.size() > kShownCharacters) {
                line = line.left(kShownCharacters) + QStringLiteral("…");
            }
            Dialogs::ShowMessage(
                line.isEmpty() ? QStringLiteral("В буфере обмена нет ни одной паузы.")
                               : QStringLiteral("Не удалось прочитать расписание: строка %1 «%2».")
                                     .arg(refusal.line)
                                     .arg(line));
        }
    });
}

void TForm2::PrintSchedule() {
    RunReportingErrors([this] { PrintCard(ScheduleCard()); });
}

void TForm2::PrintCard(const BrewCard& card) {
    std::vector<MashState> profile;
    try {
        profile = Schedule->Profile();
    } catch (const CalcError&) {
        // A chart beyond the double range is left off; the sheet prints without it.
    }
    PreviewBrewSheet(card, profile, this);
}

// The view's print and copy take the schedule as stored: a rest half typed in the grid is
// the grid's, and so is its word on a text that is no number.
void TForm2::ShowBrewDay() {
    if (BrewDay == nullptr) {
        BrewDay = new BrewDayView(
            *Schedule,
            {.undo = [this] { UndoScheduleChange(); },
             .redo = [this] { RedoScheduleChange(); },
             .print = [this] { RunReportingErrors([this] { PrintCard(StoredScheduleCard()); }); },
             .copy = [this] { RunReportingErrors([this] { CopyCard(StoredScheduleCard()); }); }},
            this);
        // Closed, the view gives the focus back to the control it was opened from, where the
        // window's keys (Ctrl+B, Ctrl+P) work again.
        connect(BrewDay, &QDialog::finished, this, [this] {
            if (BrewDayOpener != nullptr) {
                activateWindow();
                BrewDayOpener->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    if (QWidget* focused = QApplication::focusWidget();
        focused != nullptr && focused->window() == this) {
        BrewDayOpener = focused;
    }
    BrewDay->Kettle().Show(frameGeometry().size());
    BrewDay->raise();
    BrewDay->activateWindow();
}

void TForm2::ReadDecimalSeparator() {
    Schedule->SetSeparator(DecimalSeparatorFromSymbol(decimalSymbol_().toStdString()));
    ShowResults();
}

void TForm2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

} // namespace quellmaro

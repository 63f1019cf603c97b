#include "ui/schedule/ScheduleDocument.h"

#include "calc/Infusion.h"
#include "ui/app/LocaleNumbers.h"

#include <QUndoCommand>
#include <utility>

namespace quellmaro {

// One step: the settled schedules before and after it, each with where the user stood.
// Pushed once it has happened, so its first redo does nothing. Undoing it notes where the
// user stands, so that redo comes back exactly there, and redoing it the same for undo.
class ScheduleDocument::Step : public QUndoCommand {
public:
    Step(ScheduleDocument& document, Shown before, Shown after, const QString& text)
        : QUndoCommand(text), document_(document), before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override {
        Note(after_);
        document_.Show(before_);
    }

    void redo() override {
        if (std::exchange(happening_, false)) {
            return;
        }
        Note(before_);
        document_.Show(after_);
    }

private:
    // Where the user stands now, and the inputs as they are now when the step keeps them,
    // are what the other way brings back.
    void Note(Shown& side) {
        const Shown now = document_.Now(side.inputs.has_value());
        side.place = now.place;
        side.inputs = now.inputs;
    }

    ScheduleDocument& document_;
    Shown before_;
    Shown after_;
    bool happening_ = true;
};

ScheduleDocument::ScheduleDocument(QObject* parent) : QObject(parent) {
    table_.SetObserver(this);
    history_.setUndoLimit(kSteps);
}

ScheduleDocument::~ScheduleDocument() {
    history_.clear(); // its steps reach back into the document
    table_.SetObserver(nullptr);
}

void ScheduleDocument::SetSeparator(char32_t separator) {
    separator_ = separator;
    emit separatorChanged();
}

void ScheduleDocument::SetCurrentColumn(int column) {
    column_ = column;
    NoteSettledPlace();
}

void ScheduleDocument::NoteSettledPlace() {
    if (table_.State() == RowState::Browsing) {
        settledPlace_ = {table_.CurrentLine(), column_};
    }
}

void ScheduleDocument::SetReading(MashReading reading) {
    reading_ = std::move(reading);
    Refresh();
}

RowWarnings ScheduleDocument::WarningsOf(int line) const {
    if (!fresh_ || line < 0 || static_cast<std::size_t>(line) >= results_->warnings.size()) {
        return {};
    }
    return results_->warnings[static_cast<std::size_t>(line)];
}

ScheduleDocument::Change::Change(ScheduleDocument& document, const QString& name, Inputs inputs)
    : document_(document) {
    document_.Open(name, inputs);
}

ScheduleDocument::Change::~Change() {
    document_.Close();
}

void ScheduleDocument::Open(const QString& name, Change::Inputs inputs) {
    if (depth_++ == 0) {
        opened_ = Now(inputs == Change::Inputs::Changed);
        changeName_ = name;
    }
}

void ScheduleDocument::Close() {
    if (--depth_ > 0) {
        return;
    }
    Shown after = Now(opened_.inputs.has_value());
    if (opened_.schedule->SameValue(*after.schedule) && opened_.inputs == after.inputs) {
        return;
    }
    const QString name =
        changeName_.isEmpty() ? Describe(*opened_.schedule, *after.schedule) : changeName_;
    history_.push(new Step(*this, std::exchange(opened_, {}), std::move(after), name));
    emit historyChanged();
}

// The settled schedule as it stands, copied only when the stored rows or the results
// changed since it was last seen.
ScheduleDocument::Shown ScheduleDocument::Now(bool withInputs) {
    if (!seen_ || table_.StoredRevision() != seenRevision_ || seen_->results != results_) {
        seen_ =
            std::make_shared<const SettledSchedule>(SettledSchedule{StoredPart(table_), results_});
        seenRevision_ = table_.StoredRevision();
    }
    NoteSettledPlace();
    std::optional<InputTexts> inputs;
    if (withInputs && inputs_ != nullptr) {
        inputs = inputs_->Texts();
    }
    return {seen_, settledPlace_, std::move(inputs)};
}

void ScheduleDocument::Show(const Shown& shown) {
    table_.Restore(shown.schedule->table);
    if (shown.place.line >= 0 && shown.place.line < table_.LineCount()) {
        table_.MoveToLine(shown.place.line);
    }
    seen_ = shown.schedule;
    seenRevision_ = table_.StoredRevision();
    column_ = shown.place.column;
    NoteSettledPlace();
    if (shown.inputs && inputs_ != nullptr) {
        inputs_->ShowTexts(*shown.inputs); // the reading follows the fields
    }
    SetResults(shown.schedule->results);
    emit placeRestored(shown.place);
}

void ScheduleDocument::SetResults(std::shared_ptr<const CalculationResults> results) {
    results_ = std::move(results);
    Refresh();
    emit resultsChanged();
}

// Fresh when the results were calculated from the inputs and rests on screen now, so that
// undo, redo and a value typed back to what it was come out right by themselves.
void ScheduleDocument::Refresh() {
    bool fresh = results_ && results_->reading == reading_ &&
                 results_->rests.size() == static_cast<std::size_t>(table_.LineCount());
    for (int line = 0; fresh && line < table_.LineCount(); ++line) {
        fresh = table_.Line(line).TP == results_->rests[static_cast<std::size_t>(line)];
    }
    if (fresh != fresh_) {
        fresh_ = fresh;
        emit resultsChanged();
    }
    if (const bool pending = RestPending(); pending != restPending_) {
        restPending_ = pending;
        emit historyChanged();
    }
}

// A pending row that storing would change the stored rows with.
bool ScheduleDocument::RestPending() const {
    if (!table_.PendingWritten()) {
        return false;
    }
    const int line = table_.CurrentLine();
    return table_.State() == RowState::Adding ||
           table_.Line(line) != table_.StoredRows()[static_cast<std::size_t>(line)];
}

void ScheduleDocument::StoreWrittenRest() {
    if (table_.PendingWritten()) {
        const Change store(*this);
        store.Table().Commit();
    }
}

void ScheduleDocument::EditCurrentRest() {
    if (table_.State() == RowState::Browsing && table_.CurrentLine() >= 0) {
        const Change edit(*this);
        edit.Table().Edit();
    }
}

void ScheduleDocument::WriteRest(std::optional<double> rest) {
    const Change write(*this);
    PauseTable& table = write.Table();
    table.Edit();
    table.SetField(PauseField::TP, rest);
}

ScheduleDocument::Added ScheduleDocument::AddRest() {
    StoreWrittenRest();
    const Change add(*this);
    PauseTable& table = add.Table();
    if (!table.IsEmpty() && !table.Field(PauseField::TP).has_value()) {
        return Added::NotWhileCurrentRestEmpty;
    }
    table.Append();
    return Added::Row;
}

void ScheduleDocument::DeleteRest() {
    StoreWrittenRest();
    const Change remove(*this);
    if (!remove.Table().IsEmpty()) {
        remove.Table().Delete();
    }
}

void ScheduleDocument::ClearRests() {
    StoreWrittenRest();
    const Change clear(*this, QStringLiteral("очистка пауз"));
    while (!clear.Table().IsEmpty()) {
        clear.Table().Delete();
    }
    SetResults(nullptr);
}

void ScheduleDocument::Calculate(const MashInputs& inputs) {
    StoreWrittenRest();
    // One that fails leaves the rows it wrote, and the step takes them back.
    const Change calculation(*this, QStringLiteral("расчет"));
    auto results = std::make_shared<CalculationResults>();
    results->finalVolume = CalculateAdditions(inputs, reading_.mode, calculation.Table());
    results->reading = reading_;
    results->rests = LineRests(table_);
    results->finalTemperature = inputs.FinalMashTemperature;
    results->warnings = ScheduleWarnings(table_, inputs);
    SetResults(std::move(results));
}

void ScheduleDocument::PasteCard(const PastedCard& card) {
    StoreWrittenRest();
    const Change paste(*this, QStringLiteral("вставка расписания"), Change::Inputs::Changed);
    if (inputs_ != nullptr) {
        InputTexts texts = inputs_->Texts();
        for (std::size_t input = 0; input < card.inputs.size(); ++input) {
            if (const std::optional<double>& value = card.inputs.at(input)) {
                texts.texts[static_cast<qsizetype>(input)] = NumberToText(*value, separator_);
            }
        }
        texts.mode = card.mode.value_or(texts.mode);
        inputs_->ShowTexts(texts);
    }
    PauseTable& table = paste.Table();
    while (!table.IsEmpty()) {
        table.Delete();
    }
    for (const double rest : card.rests) {
        table.Append();
        table.SetField(PauseField::TP, rest);
    }
    table.Commit();
    table.First();
    SetResults(nullptr);
}

void ScheduleDocument::PasteRests(const std::vector<double>& rests) {
    StoreWrittenRest();
    const Change paste(*this, QStringLiteral("вставка пауз"));
    PauseTable& table = paste.Table();
    table.Settle();
    const bool filling = table.IsEmpty();
    for (const double rest : rests) {
        filling ? table.Append() : table.Insert();
        table.SetField(PauseField::TP, rest);
        table.Commit();
        if (!filling) {
            table.Next(); // back to the row they go before
        }
    }
}

bool ScheduleDocument::CanUndo() const {
    return history_.canUndo() || RestPending();
}

bool ScheduleDocument::CanRedo() const {
    return history_.canRedo() && !RestPending();
}

QString ScheduleDocument::UndoText() const {
    if (!RestPending()) {
        return history_.undoText();
    }
    const QString rest = RestLabel(table_.Line(table_.CurrentLine()).TP);
    return table_.State() == RowState::Adding ? QStringLiteral("добавление паузы %1").arg(rest)
                                              : QStringLiteral("изменение паузы %1").arg(rest);
}

QString ScheduleDocument::RedoText() const {
    return CanRedo() ? history_.redoText() : QString();
}

void ScheduleDocument::Undo() {
    if (!CanUndo()) {
        return;
    }
    StoreWrittenRest();
    {
        const Change settle(*this); // an untouched new row goes, and is no step
        settle.Table().Settle();
    }
    history_.undo();
    emit historyChanged();
}

void ScheduleDocument::Redo() {
    if (!CanRedo()) {
        return;
    }
    {
        const Change settle(*this);
        settle.Table().Settle();
    }
    history_.redo();
    emit historyChanged();
}

// What happened to the rests, as the menu names it.
QString ScheduleDocument::Describe(const SettledSchedule& before,
                                   const SettledSchedule& after) const {
    const std::vector<PauseRow>& was = before.table.StoredRows();
    const std::vector<PauseRow>& is = after.table.StoredRows();
    std::size_t first = 0;
    while (first < was.size() && first < is.size() && was[first].TP == is[first].TP) {
        ++first;
    }
    if (is.size() == was.size() + 1) {
        return QStringLiteral("добавление паузы %1").arg(RestLabel(is[first].TP));
    }
    if (was.size() == is.size() + 1) {
        return QStringLiteral("удаление паузы %1").arg(RestLabel(was[first].TP));
    }
    if (first < is.size()) {
        return QStringLiteral("изменение паузы %1").arg(RestLabel(is[first].TP));
    }
    return QStringLiteral("изменение пауз");
}

QString ScheduleDocument::RestLabel(const std::optional<double>& rest) const {
    return NumberToText(rest.value_or(0), separator_) + QStringLiteral(" °C");
}

void ScheduleDocument::LineAboutToBeInserted(int line) {
    NoteSettledPlace();
    if (view_ != nullptr) {
        view_->LineAboutToBeInserted(line);
    }
}

void ScheduleDocument::LineInserted(int line) {
    NoteSettledPlace();
    if (view_ != nullptr) {
        view_->LineInserted(line);
    }
    Refresh();
}

void ScheduleDocument::LineAboutToBeRemoved(int line) {
    NoteSettledPlace();
    if (view_ != nullptr) {
        view_->LineAboutToBeRemoved(line);
    }
}

void ScheduleDocument::LineRemoved(int line) {
    NoteSettledPlace();
    if (view_ != nullptr) {
        view_->LineRemoved(line);
    }
    Refresh();
}

void ScheduleDocument::LinesChanged(int first, int last) {
    NoteSettledPlace();
    if (view_ != nullptr) {
        view_->LinesChanged(first, last);
    }
    Refresh();
}

void ScheduleDocument::CurrentLineChanged(int previous, int current) {
    NoteSettledPlace();
    if (view_ != nullptr) {
        view_->CurrentLineChanged(previous, current);
    }
}

void ScheduleDocument::AboutToReset() {
    NoteSettledPlace();
    if (view_ != nullptr) {
        view_->AboutToReset();
    }
}

void ScheduleDocument::ResetDone() {
    NoteSettledPlace();
    if (view_ != nullptr) {
        view_->ResetDone();
    }
    Refresh();
}

} // namespace quellmaro

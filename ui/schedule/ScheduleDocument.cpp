/*
 * Holds the entries, the rests and the results of a schedule, and makes changes to the rests and
 * results undoable. Edits of the table run inside a Change; when the outermost one closes, the
 * settled schedules before and after it are compared and a Step is pushed if they differ. The
 * table reports its changes back to the document, which passes them to view_ and calls Refresh.
 * Refresh decides whether the results still fit the screen, lets log_ follow the brew day and
 * emits the signals. While a Hold lives, Refresh does nothing, so a compound edit is judged once,
 * at its end.
 */
#include "ui/schedule/ScheduleDocument.h"

#include "calc/BrewDayRecord.h"
#include "calc/BrewDayWords.h"
#include "calc/CalcErrors.h"
#include "calc/Infusion.h"
#include "calc/PauseNavigation.h"
#include "ui/app/LocaleNumbers.h"

#include <QUndoCommand>
#include <algorithm>
#include <string>
#include <utility>

namespace quellmaro {

namespace {

// The same rest and water as calculated, whatever the brew day recorded beside it.
bool SamePlan(PauseRow row, const PauseRow& planned) {
    // row is a copy, so overwriting its entry here leaves the table as it is.
    row.brewDay = planned.brewDay;
    return row == planned;
}

// A new plan starts the brew day anew.
void ClearBrewDay(PauseTable& table) {
    for (int line = 0; line < table.LineCount(); ++line) {
        if (table.Line(line).brewDay != BrewDayEntry{}) {
            table.SetStoredBrewDayEntry(line, {});
        }
    }
}

} // namespace

// One step: the settled schedules before and after it, each with where the user stood.
// Pushed once it has happened, so its first redo does nothing. Undoing it notes where the
// user stands, so that redo comes back exactly there, and redoing it the same for undo.
class ScheduleDocument::Step : public QUndoCommand {
public:
    Step(ScheduleDocument& document, Shown before, Shown after, const QString& text)
        : QUndoCommand(text), document_(document), before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override {
        // Noting comes first, because Show moves the cursor and replaces the entries that are to
        // be noted.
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
    // Where the user stands now, and the entries as they are now when the step keeps them,
    // are what the other way brings back.
    void Note(Shown& side) {
        // The side's schedule stays as the step recorded it. A step that keeps no entries gets
        // none here either, so its undo leaves the input texts alone.
        const Shown now = document_.Now(side.entries.has_value());
        side.place = now.place;
        side.entries = now.entries;
    }

    ScheduleDocument& document_;
    Shown before_;
    Shown after_;
    bool happening_ = true;
};

ScheduleDocument::ScheduleDocument(QObject* parent)
    : QObject(parent), log_([this](std::size_t rest, const BrewDayEntry& entry,
                                   const QString& name) { Record(rest, entry, name); },
                            [this] { return separator_; }) {
    table_.SetObserver(this);
    history_.setUndoLimit(kSteps);
}

ScheduleDocument::~ScheduleDocument() {
    history_.clear(); // its steps reach back into the document
    // Detached so that the table cannot call back into a document that is being destroyed.
    table_.SetObserver(nullptr);
}

void ScheduleDocument::SetSeparator(char32_t separator) {
    separator_ = separator;
    // The texts stay as typed, but what they mean as numbers depends on the separator, so they are
    // read again and the results may stop being fresh.
    RefreshReading();
    emit separatorChanged();
}

void ScheduleDocument::SetEntries(const MashEntries& entries) {
    if (entries != entries_) {
        ShowEntries(entries);
    }
}

void ScheduleDocument::ShowEntries(const MashEntries& entries) {
    entries_ = entries;
    // The reading is renewed before the signal, so listeners to entriesChanged already find
    // freshness and the brew day up to date.
    RefreshReading();
    emit entriesChanged();
}

void ScheduleDocument::SetInputText(std::size_t input, const QString& text) {
    MashEntries entries = entries_;
    // Pads with empty texts up to the index: input 3 in a list of two appends two, for a size of
    // four.
    while (entries.texts.size() <= static_cast<qsizetype>(input)) {
        entries.texts << QString();
    }
    entries.texts[static_cast<qsizetype>(input)] = text;
    SetEntries(entries);
}

void ScheduleDocument::SetMode(CalculationMode mode) {
    if (mode != entries_.mode) {
        DropUntouchedRest();
    }
    MashEntries entries = entries_;
    entries.mode = mode;
    SetEntries(entries);
}

void ScheduleDocument::SetHeatModel(HeatModel model) {
    if (model != entries_.model) {
        DropUntouchedRest();
    }
    MashEntries entries = entries_;
    entries.model = model;
    SetEntries(entries);
}

void ScheduleDocument::SetTun(const MashTun& tun) {
    // The tun is taken or refused as a whole: one value out of range leaves both the old heat and
    // the old volume in place.
    if ((tun.heat && TunHeatRefusal(*tun.heat)) || (tun.volume && TunVolumeRefusal(*tun.volume))) {
        return;
    }
    MashEntries entries = entries_;
    entries.tun = tun;
    SetEntries(entries);
}

void ScheduleDocument::RefreshReading() {
    reading_ = ReadingOf(entries_, separator_);
    Refresh();
}

void ScheduleDocument::SetCurrentColumn(int column) {
    column_ = column;
    NoteSettledPlace();
}

void ScheduleDocument::NoteSettledPlace() {
    // While a row is being added or edited the place is left alone, so it still names where the
    // user stood before the editing began. That is the place a step brings back.
    if (table_.State() == RowState::Browsing) {
        settledPlace_ = {table_.CurrentLine(), column_};
    }
}

RowWarnings ScheduleDocument::WarningsOf(int line) const {
    if (!fresh_ || line < 0 || line >= table_.LineCount()) {
        return {};
    }
    // Asked while the view is told of a change, before freshness is looked at again.
    const std::optional<std::size_t> rest = RestIndexOf(table_, line);
    const BrewDay* day = log_.Day();
    // log_ may still follow the earlier schedule at that moment, so a rest beyond its warnings
    // gets none instead of being read past the end.
    if (day == nullptr || !rest || *rest >= day->Warnings().size()) {
        return {};
    }
    return day->Warnings()[*rest];
}

QStringList ScheduleDocument::WarningSentencesOf(int line) const {
    const RowWarnings warnings = WarningsOf(line);
    if (!warnings.Any()) {
        return {};
    }
    const std::string finalTemperature =
        NumberToText(results_->inputs.FinalMashTemperature, separator_).toStdString();
    const std::string rest =
        NumberToText(table_.Line(line).TP.value_or(0), separator_).toStdString();
    QStringList sentences;
    for (const std::string& sentence :
         WarningSentences(warnings, finalTemperature, rest, separator_)) {
        sentences << QString::fromStdString(sentence);
    }
    return sentences;
}

std::vector<MashState> ScheduleDocument::Profile() const {
    const BrewDay* day = log_.Day();
    return day != nullptr ? MashProfile(day->FollowedLines(), results_->inputs)
                          : std::vector<MashState>{};
}

void ScheduleDocument::UseLearnedTun() {
    if (const BrewDay* day = log_.Day(); day != nullptr && day->LearnedTun()) {
        // Only the heat is replaced. A heat other than the one calculated with changes the
        // reading, so the results go stale, and the day with them, until the next calculation.
        SetTun({day->LearnedTun(), entries_.tun.volume});
    }
}

// Written into the stored line of its rest alone: a rest the grid holds pending stays so.
void ScheduleDocument::Record(std::size_t rest, const BrewDayEntry& entry, const QString& name) {
    const Change record(*this, name);
    PauseTable& table = record.Table();
    for (int line = 0; line < table.LineCount(); ++line) {
        // Line and rest numbers can differ, since RestIndexOf gives no number to a line that is no
        // rest.
        if (RestIndexOf(table, line) == rest) {
            table.SetStoredBrewDayEntry(line, entry); // the grid's cursor and typing stay
            break;
        }
    }
}

ScheduleDocument::Hold::Hold(ScheduleDocument& document) : document_(document) {
    ++document_.holds_;
}

ScheduleDocument::Hold::~Hold() {
    // Holds nest by counting, and only the last one to go catches up on the refreshes skipped
    // meanwhile.
    if (--document_.holds_ == 0) {
        document_.Refresh();
    }
}

ScheduleDocument::Change::Change(ScheduleDocument& document, const QString& name, Entries entries)
    : hold_(document), document_(document) {
    document_.Open(name, entries);
}

ScheduleDocument::Change::~Change() {
    // This runs before the member hold_ is destroyed, so the step is already in the history when
    // Refresh judges freshness and lets the log follow.
    document_.Close();
}

void ScheduleDocument::Open(const QString& name, Change::Entries entries) {
    // Only the outermost Change takes the snapshot, the name and the choice to keep entries. What
    // a nested one asks for is ignored, and its edits become part of the outer step.
    if (depth_++ == 0) {
        opened_ = Now(entries == Change::Entries::Changed);
        changeName_ = name;
    }
}

void ScheduleDocument::Apply(const std::function<void(PauseTable&)>& operation) {
    const Change change(*this);
    operation(change.Table());
}

void ScheduleDocument::Close() {
    if (--depth_ > 0) {
        return;
    }
    Shown after = Now(opened_.entries.has_value());
    // Moving the cursor or opening a row for editing leaves the settled schedule equal and so
    // makes no step.
    if (opened_.schedule->SameValue(*after.schedule) && opened_.entries == after.entries) {
        return;
    }
    const QString name =
        changeName_.isEmpty() ? Describe(*opened_.schedule, *after.schedule) : changeName_;
    // push calls redo at once, which the step ignores the first time, and discards any steps that
    // were waiting to be redone. Emptying opened_ lets go of its snapshot.
    history_.push(new Step(*this, std::exchange(opened_, {}), std::move(after), name));
    emit historyChanged();
}

// The settled schedule as it stands, copied only when the stored rows or the results
// changed since it was last seen.
ScheduleDocument::Shown ScheduleDocument::Now(bool withEntries) {
    // Steps share these snapshots: the end of one step and the start of the next are the same
    // object when nothing changed in between. The results are compared by pointer.
    if (!seen_ || table_.StoredRevision() != seenRevision_ || seen_->results != results_) {
        seen_ =
            std::make_shared<const SettledSchedule>(SettledSchedule{StoredPart(table_), results_});
        seenRevision_ = table_.StoredRevision();
    }
    NoteSettledPlace();
    std::optional<MashEntries> entries;
    if (withEntries) {
        entries = entries_;
    }
    return {seen_, settledPlace_, std::move(entries)};
}

void ScheduleDocument::Show(const Shown& shown) {
    table_.Restore(shown.schedule->table);
    // The noted line can be outside the restored rows, for instance when there are none, and the
    // cursor then stays where Restore left it.
    if (shown.place.line >= 0 && shown.place.line < table_.LineCount()) {
        table_.MoveToLine(shown.place.line);
    }
    // The restored snapshot is reused as the one last seen, which saves a copy. The revision has
    // to be read after Restore, or the next Now could take the restored rows for changed ones.
    seen_ = shown.schedule;
    seenRevision_ = table_.StoredRevision();
    column_ = shown.place.column;
    NoteSettledPlace();
    if (shown.entries) {
        ShowEntries(*shown.entries);
    }
    SetResults(shown.schedule->results);
    emit placeRestored(shown.place);
}

void ScheduleDocument::SetResults(std::shared_ptr<const CalculationResults> results) {
    results_ = std::move(results);
    Refresh();
}

// Fresh when the results were calculated from the entries and rest lines on screen now, so
// that undo, redo and a value typed back to what it was come out right by themselves. A
// line whose water was never calculated is never fresh.
void ScheduleDocument::Refresh() {
    if (holds_ > 0) {
        return;
    }
    // Without results this is false, which skips the loop and keeps the later tests from reaching
    // through a null pointer.
    bool fresh = results_ && results_->reading == reading_;
    std::size_t rests = 0;
    for (int line = 0; fresh && line < table_.LineCount(); ++line) {
        if (const auto rest = RestIndexOf(table_, line)) {
            const PauseRow& row = table_.Line(line);
            fresh = *rest < results_->lines.size() && SamePlan(row, results_->lines[*rest]) &&
                    row.VD.has_value();
            ++rests;
        }
    }
    // The count catches rests missing at the end: with results for three rests and only the first
    // two left, each line matches, but 2 is not 3.
    fresh_ = fresh && rests == results_->lines.size();
    // The log follows before any signal is sent, so a listener that asks for the day or its
    // warnings gets the new ones.
    const bool followed = log_.Follow(fresh_ ? results_ : nullptr, table_);
    if (followed || fresh_ != toldFresh_ || results_ != toldResults_) {
        // Remembered before the signal, so that a listener causing another Refresh does not set it
        // off again for the same change.
        toldFresh_ = fresh_;
        toldResults_ = results_;
        emit resultsChanged();
    }
    // CanUndo and CanRedo depend on a pending rest, so its coming or going is reported as a change
    // of the history.
    if (const bool pending = RestPending(); pending != restPending_) {
        restPending_ = pending;
        emit historyChanged();
    }
    emit restsChanged();
}

// A pending row that storing would change the stored rows with.
bool ScheduleDocument::RestPending() const {
    if (!table_.PendingWritten()) {
        return false;
    }
    const int line = table_.CurrentLine();
    // A row being added has no stored row to compare with, so this case must be tested first. An
    // edited row typed back to its stored value counts as not pending.
    return table_.State() == RowState::Adding ||
           table_.Line(line) != table_.StoredRows()[static_cast<std::size_t>(line)];
}

// Callers use this before they open their own Change, so a rest still being typed becomes a step
// of its own. Undoing a calculation then does not take the typed rest away with it.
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
    // The value goes into the pending row and is not stored here, so no step is made yet;
    // RestPending makes it undoable meanwhile.
    const Change write(*this);
    PauseTable& table = write.Table();
    table.Edit();
    table.SetField(PauseField::TP, rest);
}

ScheduleDocument::Added ScheduleDocument::AddRest() {
    StoreWrittenRest();
    const Change add(*this);
    PauseTable& table = add.Table();
    // Tested after the pending row was stored, and only for the row under the cursor.
    if (!table.IsEmpty() && !table.Field(PauseField::TP).has_value()) {
        return Added::NotWhileCurrentRestEmpty;
    }
    table.Append();
    return Added::Row;
}

void ScheduleDocument::DeleteRest() {
    StoreWrittenRest();
    Apply([](PauseTable& table) {
        if (!table.IsEmpty()) {
            table.Delete();
        }
    });
}

void ScheduleDocument::InsertRest() {
    Apply([](PauseTable& table) { table.Insert(); });
}

void ScheduleDocument::MoveCursor(Move move) {
    Apply([move](PauseTable& table) {
        switch (move) {
        case Move::Down:
            quellmaro::MoveDown(table);
            break;
        case Move::Up:
            quellmaro::MoveUp(table);
            break;
        case Move::NextRow:
            quellmaro::MoveToNextRow(table);
            break;
        case Move::First:
            table.First();
            break;
        case Move::Last:
            table.Last();
            break;
        }
    });
}

bool ScheduleDocument::MoveToPreviousRow() {
    bool moved = false;
    Apply([&moved](PauseTable& table) { moved = quellmaro::MoveToPreviousRow(table); });
    return moved;
}

void ScheduleDocument::MoveByLines(int lines) {
    // Qualified because the member of the same name hides the free function inside this class.
    Apply([lines](PauseTable& table) { quellmaro::MoveByLines(table, lines); });
}

void ScheduleDocument::MoveToLine(int line) {
    Apply([line](PauseTable& table) { table.MoveToLine(line); });
}

void ScheduleDocument::CancelRest() {
    Apply([](PauseTable& table) { table.Cancel(); });
}

bool ScheduleDocument::DropUntouchedRest() {
    if (!IsUntouchedNewRow(table_)) {
        return false;
    }
    CancelRest();
    return true;
}

void ScheduleDocument::ClearRests() {
    StoreWrittenRest();
    const Change clear(*this, QStringLiteral("очистка пауз"));
    while (!clear.Table().IsEmpty()) {
        clear.Table().Delete();
    }
    // Dropped inside the same Change as the rests, so a single undo brings back both and the
    // results are fresh again.
    SetResults(nullptr);
}

ScheduleDocument::Calculated ScheduleDocument::Calculate() {
    // Comes before the emptiness test, since a lone new row nobody wrote into would otherwise pass
    // as a rest.
    DropUntouchedRest();
    if (table_.IsEmpty()) {
        return Calculated::NoRests;
    }
    const MashInputs inputs = ReadInputs(); // a text that is no number changes nothing
    StoreWrittenRest();
    const Change calculation(*this, QStringLiteral("расчет"));
    auto results = std::make_shared<CalculationResults>();
    results->finalVolume =
        CalculateAdditions(inputs, reading_.mode, calculation.Table(), reading_.model);
    // Has to come before the rows are copied into results->lines, or the new plan would carry the
    // entries of the previous brew day.
    ClearBrewDay(calculation.Table());
    // The mode, model, tun and numbers are kept together, because Refresh compares this reading
    // with the current one to tell whether the results still hold.
    results->reading = reading_;
    results->inputs = inputs;
    results->lines = RestLines(table_);
    results->warnings = ScheduleWarnings(table_, inputs);
    SetResults(std::move(results));
    return Calculated::Done;
}

void ScheduleDocument::PasteCard(const PastedCard& card) {
    DropUntouchedRest();
    StoreWrittenRest();
    // This step also keeps the entries, so undoing the paste returns the input texts, mode, model
    // and tun along with the rests.
    const Change paste(*this, QStringLiteral("вставка расписания"), Change::Entries::Changed);
    MashEntries entries = entries_;
    for (std::size_t input = 0; input < card.inputs.size(); ++input) {
        // What the card does not give keeps its present value.
        if (const std::optional<double>& value = card.inputs.at(input)) {
            entries.texts[static_cast<qsizetype>(input)] = NumberToText(*value, separator_);
        }
    }
    entries.mode = card.mode.value_or(entries.mode);
    entries.model = card.model.value_or(entries.model);
    entries.tun = card.tun.value_or(entries.tun);
    SetEntries(entries);
    PauseTable& table = paste.Table();
    while (!table.IsEmpty()) {
        table.Delete();
    }
    for (const double rest : card.rests) {
        table.Append();
        table.SetField(PauseField::TP, rest);
    }
    // Steps keep stored rows only, so the last appended row must be stored before the Change
    // closes.
    table.Commit();
    table.First();
    SetResults(nullptr);
}

void ScheduleDocument::PasteRests(const std::vector<double>& rests) {
    DropUntouchedRest();
    StoreWrittenRest();
    const Change paste(*this, QStringLiteral("вставка пауз"));
    PauseTable& table = paste.Table();
    for (const double rest : rests) {
        // The rests go after those already there. results_ is kept: the added rows make Refresh
        // find it stale, and undoing the paste makes it fresh again.
        table.Append();
        table.SetField(PauseField::TP, rest);
        table.Commit();
    }
}

bool ScheduleDocument::CanUndo() const {
    return history_.canUndo() || RestPending();
}

bool ScheduleDocument::CanRedo() const {
    // Redo is refused while a rest is pending, since storing that rest would push a step and so
    // discard the ones to redo.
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
    // A rest still being typed becomes the newest step here, and the undo below takes back exactly
    // that one. UndoText has already named it so.
    StoreWrittenRest();
    {
        const Change settle(*this); // an untouched new row goes, and is no step
        settle.Table().Settle();
    }
    {
        // Show restores the rows before the results. Without the hold, Refresh would judge the old
        // results against the new rows in between, and the brew day would be dropped.
        const Hold step(*this);
        history_.undo();
    }
    emit historyChanged();
}

void ScheduleDocument::Redo() {
    if (!CanRedo()) {
        return;
    }
    {
        // CanRedo has ruled out a pending rest, so settling changes no stored row and pushes no
        // step, and the steps to redo survive.
        const Change settle(*this);
        settle.Table().Settle();
    }
    {
        const Hold step(*this);
        history_.redo();
    }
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
    // The first differing temperature tells which rest it was: from 52, 63, 72 to 52, 63, 68, 72
    // the rows part at index 2, so 68 was added. The index is always valid in the longer list,
    // even if the extra rest is the last.
    if (is.size() == was.size() + 1) {
        return QStringLiteral("добавление паузы %1").arg(RestLabel(is[first].TP));
    }
    if (was.size() == is.size() + 1) {
        return QStringLiteral("удаление паузы %1").arg(RestLabel(was[first].TP));
    }
    if (first < is.size()) {
        return QStringLiteral("изменение паузы %1").arg(RestLabel(is[first].TP));
    }
    // Reached when the temperatures agree or the list only got shorter by more than one.
    return QStringLiteral("изменение пауз");
}

QString ScheduleDocument::RestLabel(const std::optional<double>& rest) const {
    return NumberToText(rest.value_or(0), separator_) + QStringLiteral(" °C");
}

// Reports are handled in a fixed order: the place is noted, the view is told if there is one, and
// after a finished change Refresh comes last. The view thus knows the new rows before any signal
// from Refresh goes out. Announcements of a coming change do not refresh, as the rows are still
// the old ones.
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

// No Refresh here: freshness depends on the rows, the entries and the results, not on where the
// cursor stands.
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
    // A reset may have replaced all the rows, so freshness is judged anew, or by the last Hold
    // when one is alive.
    Refresh();
}

} // namespace quellmaro

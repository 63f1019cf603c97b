#pragma once

#include "calc/BrewDay.h"
#include "calc/MashInputs.h"
#include "calc/MashProfile.h"
#include "calc/PastedSchedule.h"
#include "calc/PauseTable.h"
#include "ui/schedule/BrewDayLog.h"
#include "ui/schedule/ScheduleState.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quellmaro {

// The schedule a brewer works on: the pause table, the results of the last calculation and
// what they were calculated from, what the brewer entered beside the rests, and the history
// of its changes. The window and the grid show it and send it commands: every change to the
// table is one of its commands, each made inside a Change, one undo step at most.
class ScheduleDocument : public QObject, private PauseTableObserver {
    Q_OBJECT

public:
    explicit ScheduleDocument(QObject* parent = nullptr);
    ScheduleDocument(const ScheduleDocument&) = delete;
    ScheduleDocument& operator=(const ScheduleDocument&) = delete;
    ~ScheduleDocument() override;

    const PauseTable& Table() const { return table_; }
    // The view that shows the table line by line, told of each change after the document.
    void SetTableView(PauseTableObserver* view) { view_ = view; }

    // The user's decimal separator, which the window, the grid and the steps' names show
    // numbers with.
    void SetSeparator(char32_t separator);
    char32_t Separator() const { return separator_; }

    // What the brewer entered beside the rests: the input texts, the mode and the heat
    // model. The input fields show them and send each edit here; none is an undo step of
    // its own, but a step that changes them (a pasted card) takes them back and forth.
    const MashEntries& Entries() const { return entries_; }
    void SetEntries(const MashEntries& entries);
    void SetInputText(std::size_t input, const QString& text);
    void SetMode(CalculationMode mode);
    void SetHeatModel(HeatModel model);
    // The tun as the brewer typed it; a value no tun can have changes nothing.
    void SetTun(const MashTun& tun);
    // The entries as the calculation would read them now, and the calculation's own checks.
    const MashReading& Reading() const { return reading_; }
    bool InputMissing() const { return quellmaro::InputMissing(entries_); }
    MashInputs ReadInputs() const { return quellmaro::ReadInputs(entries_, separator_); }

    // The grid's current column, which the table does not hold but a step brings back.
    void SetCurrentColumn(int column);
    int CurrentColumn() const { return column_; }

    // The last calculation's results, none before the first or after the rests are cleared.
    const CalculationResults* Results() const { return results_.get(); }
    // Fresh while the entries and every rest line, its water included, are those the
    // results were calculated from.
    bool Fresh() const { return fresh_; }
    bool Stale() const { return results_ && !fresh_; }
    // Why a line cannot work as calculated, as flags and in words; nothing while the results
    // are not fresh.
    RowWarnings WarningsOf(int line) const;
    QStringList WarningSentencesOf(int line) const;
    // How the mash grows through the fresh results, for a chart; empty without them.
    std::vector<MashState> Profile() const;

    // The brew day: what the brewer records at each rest, each act a step of this
    // document, and the day followed through the fresh results from it. The chart, the
    // warnings and the water to heat follow the day.
    BrewDayLog& Log() { return log_; }
    const BrewDayLog& Log() const { return log_; }
    // The day, none without fresh results.
    const BrewDay* BrewDayNow() const { return log_.Day(); }
    // "Use it from now on": the tun the strike measured becomes the tun of the calculation,
    // as the brewer sets one, the volume kept.
    void UseLearnedTun();

    // The commands, each one step at most. A rest written into the table but not stored
    // yet is stored first as a step of its own before any command that changes the rows,
    // so undoing a command never takes the typing back with it.
    enum class Added { Row, NotWhileCurrentRestEmpty };
    Added AddRest();
    // "−" and Ctrl+Delete: a new row goes; otherwise the current rest.
    void DeleteRest();
    void ClearRests();
    // Calculates the schedule from the entries, which are read before the rests change;
    // nothing without a rest.
    enum class Calculated { Done, NoRests };
    Calculated Calculate();
    // The grid's keys: Insert, the cursor's moves (which store or drop a pending row on the
    // way), Esc and leaving the grid.
    void InsertRest();
    enum class Move { Down, Up, NextRow, First, Last };
    void MoveCursor(Move move);
    bool MoveToPreviousRow(); // false where there is none
    void MoveByLines(int lines);
    void MoveToLine(int line);
    void CancelRest();
    // A new row nothing was written into is no rest: leaving the grid drops it, and so does
    // every command that reads or replaces the rests (calculate, copy, print, paste) and a
    // switch of the mode or the model, before it acts. True when there was one.
    bool DropUntouchedRest();
    // Makes the current stored row pending for change, as typing into it does.
    void EditCurrentRest();
    // Writes a rest temperature into the current row, which becomes pending for change.
    void WriteRest(std::optional<double> rest);
    void StoreWrittenRest();
    // A pasted brew card: the inputs it lists, its mode and model go into the entries, its
    // rests take the place of the table's, and there are no results until the next
    // calculation.
    void PasteCard(const PastedCard& card);
    // Pasted rests go after the last one, as "+" adds them.
    void PasteRests(const std::vector<double>& rests);

    // Undo and redo, from wherever the user stands. A rest written and not stored yet is a
    // change of its own: undo takes it first, and there is nothing to redo past it.
    bool CanUndo() const;
    bool CanRedo() const;
    QString UndoText() const;
    QString RedoText() const;
    void Undo();
    void Redo();
    const QUndoStack& History() const { return history_; }

    // Steps kept: a brew day's worth.
    static constexpr int kSteps = 256;

signals:
    void separatorChanged();
    // An entry changed: an edit, a paste, or a step that took one back.
    void entriesChanged();
    // The results, whether they are fresh, or the brew day changed: told once per change.
    void resultsChanged();
    // A rest line may have changed, or been added or removed: the table told of it.
    void restsChanged();
    // What undo or redo would do changed.
    void historyChanged();
    // A step put back where the user stood in it.
    void placeRestored(GridPlace place);

private:
    // While a change or a step is under way, the table's notices are only noted: the last
    // hold to go looks at the results once and tells of them once.
    class Hold {
    public:
        explicit Hold(ScheduleDocument& document);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        ScheduleDocument& document_;
    };

    // One user action. Whatever it does to the table is one step, pushed when the outermost
    // Change closes and only when the rows or results then differ from those it opened on;
    // its states are settled ones, with any pending row dropped. A nested Change joins the
    // one around it.
    class Change {
    public:
        enum class Entries { Kept, Changed };
        // `name` says what the step did; empty, it is named after what happened to the rests.
        // A Change that also changes the entries says so, and its step keeps them.
        explicit Change(ScheduleDocument& document, const QString& name = {},
                        Entries entries = Entries::Kept);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        PauseTable& Table() const { return document_.table_; }

    private:
        Hold hold_;
        ScheduleDocument& document_;
    };

    class Step;
    struct Shown {
        std::shared_ptr<const SettledSchedule> schedule;
        GridPlace place;
        std::optional<MashEntries> entries; // for a step that changed them
    };

    void LineAboutToBeInserted(int line) override;
    void LineInserted(int line) override;
    void LineAboutToBeRemoved(int line) override;
    void LineRemoved(int line) override;
    void LinesChanged(int first, int last) override;
    void CurrentLineChanged(int previous, int current) override;
    void AboutToReset() override;
    void ResetDone() override;

    void NoteSettledPlace();
    void Open(const QString& name, Change::Entries entries);
    void Apply(const std::function<void(PauseTable&)>& operation);
    void Close();
    Shown Now(bool withEntries = false);
    void ShowEntries(const MashEntries& entries);
    void Show(const Shown& shown);
    void SetResults(std::shared_ptr<const CalculationResults> results);
    void Record(std::size_t rest, const BrewDayEntry& entry, const QString& name);
    void RefreshReading();
    void Refresh();
    bool RestPending() const;
    QString Describe(const SettledSchedule& before, const SettledSchedule& after) const;
    QString RestLabel(const std::optional<double>& rest) const;

    PauseTable table_;
    PauseTableObserver* view_ = nullptr;
    char32_t separator_ = U'.';
    MashEntries entries_;
    MashReading reading_; // of the entries, read anew whenever they or the separator change
    int column_ = 0;
    // Where the user stood when nothing was last pending: where a step that stores or drops
    // a pending row starts from, as the user saw it before that row came.
    GridPlace settledPlace_;
    std::shared_ptr<const CalculationResults> results_;
    bool fresh_ = false;
    BrewDayLog log_;
    // The results and their freshness as last told, and whether a rest was pending.
    std::shared_ptr<const CalculationResults> toldResults_;
    bool toldFresh_ = false;
    bool restPending_ = false;
    int holds_ = 0;

    QUndoStack history_;
    // The settled schedule as last seen, and the table's stored revision it was seen at:
    // while the table has stored nothing since, a step takes it without copying the table.
    std::shared_ptr<const SettledSchedule> seen_;
    unsigned long seenRevision_ = 0;
    int depth_ = 0;      // Changes open
    Shown opened_;       // what the outermost open Change started from
    QString changeName_; // and its name
};

} // namespace quellmaro

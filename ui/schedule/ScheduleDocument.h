#pragma once

#include "calc/MashInputs.h"
#include "calc/PastedSchedule.h"
#include "calc/PauseTable.h"
#include "ui/schedule/ScheduleState.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <optional>
#include <vector>

namespace quellmaro {

// The schedule a brewer works on: the pause table, the results of the last calculation and
// what they were calculated from, and the history of its changes. The window and the grid
// show it and send it commands; every change to the table happens inside a Change, which
// makes one undo step of it at most.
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

    // The inputs, read anew whenever a field or the mode changes. They are no steps of their
    // own: the fields keep them.
    void SetReading(MashReading reading);
    const MashReading& Reading() const { return reading_; }

    // Where the input fields are read from and put back, for a step that changes them.
    void SetInputsKeeper(InputsKeeper* keeper) { inputs_ = keeper; }

    // The grid's current column, which the table does not hold but a step brings back.
    void SetCurrentColumn(int column);
    int CurrentColumn() const { return column_; }

    // The last calculation's results, none before the first or after the rests are cleared.
    const CalculationResults* Results() const { return results_.get(); }
    // Fresh while the inputs, the mode and the rests are those they were calculated from.
    bool Fresh() const { return fresh_; }
    bool Stale() const { return results_ && !fresh_; }
    // Why a line cannot work as calculated; nothing while the results are not fresh.
    RowWarnings WarningsOf(int line) const;

    // One user action. Whatever it does to the table is one step, pushed when the outermost
    // Change closes and only when the rows or results then differ from those it opened on;
    // its states are settled ones, with any pending row dropped. A nested Change joins the
    // one around it.
    class Change {
    public:
        enum class Inputs { Kept, Changed };
        // `name` says what the step did; empty, it is named after what happened to the rests.
        // A Change that also changes the input fields says so, and its step keeps them.
        explicit Change(ScheduleDocument& document, const QString& name = {},
                        Inputs inputs = Inputs::Kept);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        PauseTable& Table() const { return document_.table_; }

    private:
        ScheduleDocument& document_;
    };

    // The window's commands, each one step. A rest written into the table but not stored
    // yet is stored first as a step of its own, so undoing a command never takes the typing
    // back with it.
    enum class Added { Row, NotWhileCurrentRestEmpty };
    Added AddRest();
    void DeleteRest();
    void ClearRests();
    // Calculates the schedule with `inputs`, read in the mode of the current reading.
    void Calculate(const MashInputs& inputs);
    // Makes the current stored row pending for change, as typing into it does.
    void EditCurrentRest();
    // Writes a rest temperature into the current row, which becomes pending for change.
    void WriteRest(std::optional<double> rest);
    void StoreWrittenRest();
    // A pasted brew card: the inputs it lists and its mode go into the fields, its rests
    // take the place of the table's, and there are no results until the next calculation.
    void PasteCard(const PastedCard& card);
    // Pasted rests go before the current row, or fill an empty table.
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
    // The results, or whether they are fresh, changed.
    void resultsChanged();
    // What undo or redo would do changed.
    void historyChanged();
    // A step put back where the user stood in it.
    void placeRestored(GridPlace place);

private:
    class Step;
    struct Shown {
        std::shared_ptr<const SettledSchedule> schedule;
        GridPlace place;
        std::optional<InputTexts> inputs; // for a step that changed them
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
    void Open(const QString& name, Change::Inputs inputs);
    void Close();
    Shown Now(bool withInputs = false);
    void Show(const Shown& shown);
    void SetResults(std::shared_ptr<const CalculationResults> results);
    void Refresh();
    bool RestPending() const;
    QString Describe(const SettledSchedule& before, const SettledSchedule& after) const;
    QString RestLabel(const std::optional<double>& rest) const;

    PauseTable table_;
    PauseTableObserver* view_ = nullptr;
    InputsKeeper* inputs_ = nullptr;
    char32_t separator_ = U'.';
    MashReading reading_;
    int column_ = 0;
    // Where the user stood when nothing was last pending: where a step that stores or drops
    // a pending row starts from, as the user saw it before that row came.
    GridPlace settledPlace_;
    std::shared_ptr<const CalculationResults> results_;
    bool fresh_ = false;
    bool restPending_ = false; // as last told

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

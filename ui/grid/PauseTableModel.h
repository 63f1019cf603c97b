#pragma once

#include "calc/PauseTable.h"
#include "calc/ScheduleWarnings.h"

#include <QAbstractTableModel>
#include <QColor>
#include <optional>
#include <vector>

namespace quellmaro {

// The pause table as the grid shows it: one line per row, a pending new row included, and
// the columns TP, VD and TD. The model owns the table, the one copy of the data; every
// change to it arrives here as row signals for the lines it touched. The vertical header
// says each line's row number (none for a row being added) and the current line's state.
class PauseTableModel : public QAbstractTableModel, private PauseTableObserver {
    Q_OBJECT

public:
    enum Column { ColumnTP, ColumnVD, ColumnTD, ColumnCount };

    // Header data of the current line: its RowState, as an int.
    static constexpr int RowStateRole = Qt::UserRole;

    explicit PauseTableModel(QObject* parent = nullptr);
    PauseTableModel(const PauseTableModel&) = delete;
    PauseTableModel& operator=(const PauseTableModel&) = delete;
    ~PauseTableModel() override = default;

    PauseTable& Table() { return table_; }
    const PauseTable& Table() const { return table_; }

    void SetSeparator(char32_t separator);
    char32_t Separator() const { return separator_; }

    // Writes a cell editor's text into the current row's TP, making the row pending:
    // empty text empties it, other text must be a number (ConversionError otherwise).
    void WriteRestText(const QString& text);

    // The text a field shows: the number in the user's notation, or nothing.
    QString CellText(int line, int column) const;
    // The column titles, as the grid and the brew card show them.
    static QString ColumnTitle(int column);
    // What the grid's top-left corner shows: the row count, or nothing at 0 or while adding.
    QString CornerText() const;

    // The calculated values are fresh from MarkCalculated() (with the inputs they were
    // calculated from) until a rest changes, a row comes or goes, or MarkStale() says an
    // input changed; stale ones are drawn grey and their warnings are not shown. The stored
    // values never change for it.
    void MarkCalculated(const MashInputs& inputs);
    void MarkStale();
    bool ResultsFresh() const { return results_.calculated && !results_.stale; }
    bool ResultsStale() const { return results_.stale; }

    // What the last calculation left: whether there was one, whether it is stale, and the
    // warnings and rests it was made for.
    struct Results {
        bool calculated = false;
        bool stale = false;
        std::vector<RowWarnings> warnings;        // of the last calculation, while fresh
        std::vector<std::optional<double>> rests; // the rests it was calculated for
        double finalTemperature = 0;              // as the brewer gave it for that calculation
        bool operator==(const Results&) const = default;
    };
    const Results& CalculationResults() const { return results_; }
    // Puts back results taken earlier, with the table they belong to.
    void RestoreResults(Results results);
    // Why a line's row cannot work, one reason each; none while the results are not fresh.
    QStringList WarningReasons(int line) const;
    // The same reasons, one a line, as the line's tooltip says them.
    QString WarningText(int line) const;

    // The colours of stale and warned values, from the application's palette.
    static QColor StaleColor();
    static QColor WarningColor();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The table's cursor moved to `line` (-1: no line).
    void currentLineMoved(int line);
    void resultsStaleChanged(bool stale);
    // The stored rows changed: a row was stored, deleted or restored.
    void storedRowsChanged();

private:
    void LineAboutToBeInserted(int line) override;
    void LineInserted(int line) override;
    void LineAboutToBeRemoved(int line) override;
    void LineRemoved(int line) override;
    void LinesChanged(int first, int last) override;
    void CurrentLineChanged(int previous, int current) override;
    void AboutToReset() override;
    void ResetDone() override;
    void TellOfStoredChange();

    void RestsChanged(int first, int last);
    void AllCellsChanged();
    RowWarnings WarningsOf(int line) const;
    QVariant LineHeader(int line, int role) const;

    PauseTable table_;
    char32_t separator_ = U'.';
    Results results_;
    unsigned long storedRevision_ = 0; // as last told
};

} // namespace quellmaro

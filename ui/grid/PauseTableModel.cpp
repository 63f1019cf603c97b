/*
 * Presents the document's pause table to Qt's views as text cells, keeping no copy of the rows:
 * each read goes to the document. Changes travel the other way. The model registers itself as the
 * document's table view, and its paired before and after calls wrap a change in Qt's begin and end
 * notifications. New results or a new separator refresh all the cells, and cursor moves go out as
 * currentLineMoved, which the grid follows.
 */
#include "ui/grid/PauseTableModel.h"

#include "calc/CardWords.h"
#include "ui/app/LocaleNumbers.h"
#include "ui/app/VisualStyle.h"
#include "ui/schedule/BrewCard.h"

#include <QApplication>
#include <QPalette>
#include <array>
#include <string>

namespace quellmaro {

namespace {

// Indexed by column number, so the order has to agree with the model's column constants.
constexpr std::array<PauseField, PauseTableModel::ColumnCount> kColumnFields{
    PauseField::TP, PauseField::VD, PauseField::TD};

// A negative column turns into a huge index in the cast, so at() throws for it just as for one
// past the end.
PauseField FieldOfColumn(int column) {
    return kColumnFields.at(static_cast<std::size_t>(column));
}

// The cell a warning is about: the rest, the volume or the water's temperature.
bool WarnsOfCell(const RowWarnings& warnings, int column) {
    switch (column) {
    case PauseTableModel::ColumnTP:
        return warnings.lastRestAboveFinal;
    case PauseTableModel::ColumnVD:
        return warnings.additionNotPositive;
    default:
        // Two warnings share the remaining column, and either one is enough to colour it.
        return warnings.waterNotHotter || warnings.waterAboveBoiling;
    }
}

} // namespace

PauseTableModel::PauseTableModel(ScheduleDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    // From here until the destructor the document holds a pointer to this model.
    document_.SetTableView(this);
    connect(&document_, &ScheduleDocument::resultsChanged, this, &PauseTableModel::AllCellsChanged);
    connect(&document_, &ScheduleDocument::separatorChanged, this,
            &PauseTableModel::AllCellsChanged);
}

PauseTableModel::~PauseTableModel() {
    // Clears that pointer before the model is gone. The document is still used here, so it has to
    // outlive the model.
    document_.SetTableView(nullptr);
}

const PauseTable& PauseTableModel::Table() const {
    return document_.Table();
}

QString PauseTableModel::ColumnTitle(int column) {
    return ColumnTitleText(FieldOfColumn(column));
}

QString PauseTableModel::CornerText() const {
    const int rows = Table().RowCount();
    // While a row is being added the total is left out, just as that row's own number is.
    return rows == 0 || Table().State() == RowState::Adding ? QString() : QString::number(rows);
}

QString PauseTableModel::CellText(int line, int column) const {
    const std::optional<double>& value = FieldOf(Table().Line(line), FieldOfColumn(column));
    // An unset field gives an empty cell, not a zero. Copying and finding in the grid use this
    // same text, so they work on what is displayed.
    return value ? NumberToText(*value, document_.Separator()) : QString();
}

void PauseTableModel::AllCellsChanged() {
    // With no rows the last index would be built from line -1 and be invalid.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
}

QString PauseTableModel::WarningText(int line) const {
    return document_.WarningSentencesOf(line).join(QLatin1Char('\n'));
}

int PauseTableModel::rowCount(const QModelIndex& parent) const {
    // Qt asks this for cells as parents too; a flat table has to answer 0 there, or its cells
    // would seem to have children.
    return parent.isValid() ? 0 : Table().LineCount();
}

int PauseTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PauseTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Staleness is tested first, so outside TP a warning colour appears only once the results
        // are up to date. TP skips this test and can show its warning at any time.
        if (index.column() != ColumnTP && document_.Stale()) {
            return StaleColor();
        }
        if (WarnsOfCell(document_.WarningsOf(index.row()), index.column())) {
            return WarningColor();
        }
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The tooltip carries the whole row's warnings over any of its cells, while the colour
        // above marks just the cell concerned.
        if (const QString warning = WarningText(index.row()); !warning.isEmpty()) {
            return warning;
        }
        return {};
    default:
        return {};
    }
}

QVariant PauseTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        return LineHeader(section, role);
    }
    if (section < 0 || section >= ColumnCount) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return ColumnTitle(section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

// A row being added has no number yet; the rows after it keep theirs until it is stored.
QVariant PauseTableModel::LineHeader(int line, int role) const {
    const PauseTable& table = Table();
    if (line < 0 || line >= table.LineCount()) {
        return {};
    }
    const bool adding = table.State() == RowState::Adding;
    const int added = table.CurrentLine();
    switch (role) {
    case Qt::DisplayRole:
        if (adding && line == added) {
            return {};
        }
        return adding && line > added ? line : line + 1;
    case RowStateRole:
        return line == table.CurrentLine() ? QVariant(static_cast<int>(table.State())) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags PauseTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The other columns stay read-only, so the grid's attempt to open an editor there fails and it
    // beeps.
    if (index.isValid() && index.column() == ColumnTP) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

void PauseTableModel::LineAboutToBeInserted(int line) {
    // Must run before the table grows, with LineInserted after it: rowCount() reads the live
    // table, and views rely on the count changing between the two calls.
    beginInsertRows({}, line, line);
}

void PauseTableModel::LineInserted(int) {
    endInsertRows();
}

void PauseTableModel::LineAboutToBeRemoved(int line) {
    // The grid's rowsAboutToBeRemoved runs from this call, while the line still exists, and warns
    // the cell editor that it is going.
    beginRemoveRows({}, line, line);
}

void PauseTableModel::LineRemoved(int) {
    endRemoveRows();
}

void PauseTableModel::LinesChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
    // dataChanged covers cells only; the row numbers and the state mark live in the header and
    // need their own signal.
    emit headerDataChanged(Qt::Vertical, first, last);
}

void PauseTableModel::AboutToReset() {
    beginResetModel();
}

void PauseTableModel::ResetDone() {
    endResetModel();
    // A reset drops the view's current cell, so the cursor is announced afterwards for the grid to
    // select it again.
    emit currentLineMoved(Table().CurrentLine());
}

void PauseTableModel::CurrentLineChanged(int previous, int current) {
    // The state mark moves with the cursor.
    for (const int line : {previous, current}) {
        // Filters out the negative line of an empty table and a previous line now past the end.
        if (line >= 0 && line < rowCount()) {
            emit headerDataChanged(Qt::Vertical, line, line);
        }
    }
    emit currentLineMoved(current);
}

} // namespace quellmaro

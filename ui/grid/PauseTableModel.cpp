#include "PauseTableModel.h"

#include "CalcErrors.h"
#include "LocaleNumbers.h"

#include <array>

namespace quellmaro {

namespace {

struct ColumnInfo {
    PauseField field;
    const char* title;
};

const std::array<ColumnInfo, PauseTableModel::ColumnCount> kColumns{{
    {PauseField::TP, "tº паузы"},
    {PauseField::VD, "V долива (л.)"},
    {PauseField::TD, "tº долива"},
}};

PauseField FieldOfColumn(int column) {
    return kColumns[static_cast<std::size_t>(column)].field;
}

} // namespace

PauseTableModel::PauseTableModel(PauseTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    table_.SetObserver(this);
}

PauseTableModel::~PauseTableModel() {
    table_.SetObserver(nullptr);
}

void PauseTableModel::SetSeparator(char32_t separator) {
    separator_ = separator;
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
    }
}

void PauseTableModel::WriteRestText(const QString& text) {
    std::optional<double> value;
    if (!text.isEmpty()) {
        try {
            value = TextToNumber(text, separator_);
        } catch (const ConversionError&) {
            throw ConversionError(text.toStdString(), PauseFieldName(PauseField::TP));
        }
    }
    table_.Edit();
    table_.SetField(PauseField::TP, value);
}

QString PauseTableModel::CellText(int line, int column) const {
    const std::optional<double>& value = FieldOf(table_.Line(line), FieldOfColumn(column));
    return value ? NumberToText(*value, separator_) : QString();
}

int PauseTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.LineCount();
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
    default:
        return {};
    }
}

QVariant PauseTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    if (section < 0 || section >= ColumnCount) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(kColumns[static_cast<std::size_t>(section)].title);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags PauseTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == ColumnTP) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

void PauseTableModel::LineAboutToBeInserted(int line) {
    beginInsertRows({}, line, line);
}

void PauseTableModel::LineInserted(int) {
    endInsertRows();
}

void PauseTableModel::LineAboutToBeRemoved(int line) {
    beginRemoveRows({}, line, line);
}

void PauseTableModel::LineRemoved(int) {
    endRemoveRows();
}

void PauseTableModel::LinesChanged(int first, int last) {
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
    emit headerDataChanged(Qt::Vertical, first, last);
}

void PauseTableModel::CurrentLineChanged(int, int current) {
    emit currentLineMoved(current);
}

} // namespace quellmaro

/*
 * Searches the pause grid's cells for a text and collects the search terms in a modal dialog. Each
 * press of the next button packs the widgets' state into a FindRequest and emits it. The grid
 * answers by calling FindCell with its current cell and displayed column order, then moves to the
 * cell that comes back.
 */
#include "ui/grid/PauseFind.h"

#include "ui/grid/PauseTableModel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quellmaro {

std::optional<CellPosition> FindCell(const PauseTableModel& model, CellPosition from,
                                     const FindRequest& request, const QList<int>& columnOrder) {
    const int lines = model.rowCount();
    const auto columns = static_cast<int>(columnOrder.size());
    const int cells = lines * columns;
    // Leaving here also keeps the modulo below from dividing by zero.
    if (request.pattern.isEmpty() || cells == 0) {
        return std::nullopt;
    }
    const int step = request.downwards ? 1 : -1;
    int cell = from.line * columns + static_cast<int>(columnOrder.indexOf(from.column));
    for (int visited = 0; visited < cells; ++visited) {
        // The step comes before the test, so the starting cell is tried last. The second modulo
        // mends a negative remainder: going up from cell 0 of 12, -1 % 12 is -1, and (-1 + 12) %
        // 12 is 11, the last cell.
        cell = ((cell + step) % cells + cells) % cells;
        const CellPosition position{cell / columns, columnOrder.at(cell % columns)};
        if (request.column && *request.column != position.column) {
            continue;
        }
        if (model.CellText(position.line, position.column)
                .contains(request.pattern, Qt::CaseInsensitive)) {
            return position;
        }
    }
    return std::nullopt;
}

PauseFindDialog::PauseFindDialog(const QStringList& columnTitles, QWidget* parent)
    : QDialog(parent), pattern_(new QLineEdit(this)), column_(new QComboBox(this)),
      downwards_(new QRadioButton(QStringLiteral("Вниз"), this)) {
    setObjectName(QStringLiteral("PauseFindDialog"));
    setWindowTitle(QStringLiteral("Поиск"));
    setModal(true);

    pattern_->setObjectName(QStringLiteral("FindText"));
    column_->setObjectName(QStringLiteral("FindColumn"));
    column_->addItem(QStringLiteral("Все столбцы"));
    column_->addItems(columnTitles);
    auto* upwards = new QRadioButton(QStringLiteral("Вверх"), this);
    downwards_->setChecked(true);
    auto* direction = new QHBoxLayout;
    direction->addWidget(upwards);
    direction->addWidget(downwards_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* next =
        buttons->addButton(QStringLiteral("Найти далее"), QDialogButtonBox::AcceptRole);
    next->setObjectName(QStringLiteral("FindNext"));
    next->setDefault(true);
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    // The click emits without accepting the dialog, so it stays open and the next press searches
    // on from the cell just found.
    connect(next, &QPushButton::clicked, this, [this] { emit findNext(Request()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Текст:"), pattern_);
    form->addRow(QStringLiteral("Столбец:"), column_);
    form->addRow(QStringLiteral("Направление:"), direction);
    form->addRow(buttons);
}

FindRequest PauseFindDialog::Request() const {
    FindRequest request;
    request.pattern = pattern_->text();
    // Entry 0 stands for all columns, so entry 1 is column 0; the titles must therefore come in
    // logical column order.
    if (column_->currentIndex() > 0) {
        request.column = column_->currentIndex() - 1;
    }
    request.downwards = downwards_->isChecked();
    return request;
}

} // namespace quellmaro

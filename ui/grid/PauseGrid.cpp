#include "ui/grid/PauseGrid.h"

#include "ui/app/Dialogs.h"
#include "ui/app/ErrorReporting.h"
#include "ui/app/Touch.h"
#include "ui/grid/PauseCellDelegate.h"
#include "ui/grid/PauseFind.h"
#include "ui/grid/PauseIndicator.h"
#include "ui/grid/RestEditor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>

namespace quellmaro {

namespace {

constexpr int kColumnWidths[PauseTableModel::ColumnCount] = {89, 90, 90};

bool IsNavigationKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

} // namespace

PauseGrid::PauseGrid(ScheduleDocument& document, QWidget* parent)
    : QTableView(parent), model_(new PauseTableModel(document, this)),
      indicator_(new PauseIndicator(*model_, this)),
      delegate_(new PauseCellDelegate(*model_, this)),
      editing_(new RestEditing(*this, *delegate_, document)) {
    setObjectName(QStringLiteral("DBGridEh1"));
    setVerticalHeader(indicator_);
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setSortingEnabled(false);
    setWordWrap(false);
    setShowGrid(true);
    setTabKeyNavigation(true);

    QHeaderView* titles = horizontalHeader();
    titles->setSectionsMovable(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setSortIndicatorShown(false);
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    titles->setDefaultAlignment(Qt::AlignCenter);
    for (int column = 0; column < PauseTableModel::ColumnCount; ++column) {
        setColumnWidth(column, kColumnWidths[column]);
    }
    indicator_->setDefaultSectionSize(fontMetrics().height() + 5);

    corner_ = findChild<QAbstractButton*>();
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }

    connect(model_, &PauseTableModel::currentLineMoved, this, &PauseGrid::FollowTableCursor);
    // The row count in the corner and the indicator's width follow every change.
    const auto refreshIndicator = [this] {
        DescribeCurrentRow(); // what the indicator's mark shows, a screen reader hears
        updateGeometries();
        indicator_->viewport()->update();
        if (corner_ != nullptr) {
            corner_->update();
        }
    };
    connect(model_, &QAbstractItemModel::dataChanged, this, refreshIndicator);
    connect(model_, &QAbstractItemModel::rowsInserted, this, refreshIndicator);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, refreshIndicator);
    connect(model_, &QAbstractItemModel::modelReset, this, refreshIndicator);
    connect(model_, &PauseTableModel::currentLineMoved, this, &PauseGrid::DescribeCurrentRow);
    DescribeCurrentRow();
    // The view moves its current cell off a removed line by itself; the table's cursor is
    // what it shows once the change is done.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &PauseGrid::FollowTableCursor);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &PauseGrid::FollowTableCursor);
    // A step undone or redone puts the current cell back in its column.
    connect(&document, &ScheduleDocument::placeRestored, this,
            [this](GridPlace place) { SetCurrentColumn(place.column); });

    // The right-click menu holds the grid's actions; their keys work while the grid itself
    // has the focus, so the cell editor keeps its own Ctrl+C.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    OpenMenuOnLongPress(viewport()); // a touch screen has no right button
    auto* copyCell = new QAction(QStringLiteral("Копировать"), this);
    copyCell->setObjectName(QStringLiteral("CopyCell"));
    copyCell->setShortcut(QKeySequence::Copy);
    copyCell->setShortcutContext(Qt::WidgetShortcut);
    connect(copyCell, &QAction::triggered, this, &PauseGrid::CopyCurrentCell);
    addAction(copyCell);
}

void PauseGrid::DescribeCurrentRow() {
    const PauseTable& table = model_->Table();
    const int line = table.CurrentLine();
    QString description;
    if (line < 0) {
        description = QStringLiteral("Нет пауз");
    } else if (table.State() == RowState::Adding) {
        description = QStringLiteral("Новая пауза");
    } else {
        description = QStringLiteral("Пауза %1 из %2").arg(line + 1).arg(table.RowCount());
        if (table.State() == RowState::Editing) {
            description += QStringLiteral(", изменяется");
        }
    }
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);
    }
}

void PauseGrid::CopyCurrentCell() {
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        QApplication::clipboard()->setText(model_->CellText(current.row(), current.column()));
    }
}

PauseGrid::~PauseGrid() = default;

bool PauseGrid::HasFocusInside() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == this || isAncestorOf(focus));
}

bool PauseGrid::Act(const std::function<void(ScheduleDocument&)>& command) {
    // A click elsewhere may already have moved the view, off a row that stays when its
    // text is refused.
    const bool done = editing_->Act(command);
    FollowTableCursor();
    return done;
}

bool PauseGrid::ActDiscarding(const std::function<void(ScheduleDocument&)>& command) {
    editing_->Discard();
    return Act(command);
}

bool PauseGrid::Move(ScheduleDocument::Move move) {
    return Act([move](ScheduleDocument& document) { document.MoveCursor(move); });
}

void PauseGrid::FollowTableCursor() {
    const int line = Table().CurrentLine();
    const QModelIndex target = line < 0 ? QModelIndex() : model_->index(line, CurrentColumn());
    if (target != currentIndex()) {
        if (target.isValid()) {
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        } else {
            selectionModel()->clear();
        }
    }
    indicator_->viewport()->update();
}

int PauseGrid::CurrentColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
}

// The logical column `step` visual places from the current one, clamped to the grid.
int PauseGrid::VisualColumn(int step) const {
    const int visual = horizontalHeader()->visualIndex(CurrentColumn()) + step;
    return horizontalHeader()->logicalIndex(qBound(0, visual, PauseTableModel::ColumnCount - 1));
}

void PauseGrid::SetCurrentColumn(int column) {
    const int line = Table().CurrentLine();
    if (line >= 0) {
        setCurrentIndex(model_->index(line, column));
    }
}

void PauseGrid::keyPressEvent(QKeyEvent* event) {
    if (GridKey(event->key(), event->modifiers())) {
        return;
    }
    const QString text = event->text();
    if (!event->modifiers().testFlag(Qt::ControlModifier) && !text.isEmpty() &&
        text.front().isPrint()) {
        // Typing into an empty grid starts its first rest, as Down would.
        if (Table().LineCount() == 0 && Move(ScheduleDocument::Move::Down)) {
            StartRest(event);
            return;
        }
        OpenEditor(event);
        return;
    }
    const QScopedValueRollback moving(userMoving_, true);
    QTableView::keyPressEvent(event);
}

bool PauseGrid::GridKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Insert:
        Act([](ScheduleDocument& document) { document.InsertRest(); });
        return true;
    case Qt::Key_Down:
        Move(ScheduleDocument::Move::Down);
        return true;
    case Qt::Key_Up:
        Move(ScheduleDocument::Move::Up);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const int lines = key == Qt::Key_PageDown ? PageLines() : -PageLines();
        Act([lines](ScheduleDocument& document) { document.MoveByLines(lines); });
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = key == Qt::Key_Home;
        if (control) {
            Move(home ? ScheduleDocument::Move::First : ScheduleDocument::Move::Last);
        } else {
            SetCurrentColumn(
                VisualColumn(home ? -PauseTableModel::ColumnCount : PauseTableModel::ColumnCount));
        }
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (control) {
            LeaveByKeyboard(key == Qt::Key_Tab);
        } else if (key == Qt::Key_Tab) {
            NextCell();
        } else {
            PreviousCell();
        }
        return true;
    case Qt::Key_Escape:
        ActDiscarding([](ScheduleDocument& document) { document.CancelRest(); });
        return true;
    case Qt::Key_Delete:
        if (control) {
            ConfirmDelete();
        }
        return true;
    case Qt::Key_F:
        if (control) {
            Find();
        }
        return control;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OpenEditor(nullptr);
        return true;
    default:
        return false;
    }
}

// A page is the lines the viewport shows, less the one kept in sight.
int PauseGrid::PageLines() const {
    return qMax(1, viewport()->height() / qMax(1, indicator_->defaultSectionSize()) - 1);
}

void PauseGrid::mousePressEvent(QMouseEvent* event) {
    const QScopedValueRollback moving(userMoving_, true);
    QTableView::mousePressEvent(event);
}

void PauseGrid::mouseMoveEvent(QMouseEvent* event) {
    const QScopedValueRollback moving(userMoving_, true);
    QTableView::mouseMoveEvent(event);
}

void PauseGrid::keyboardSearch(const QString&) {
    // Typing into a cell that cannot be edited does nothing but beep.
    QApplication::beep();
}

void PauseGrid::NextCell() {
    const int column = CurrentColumn();
    const int next = VisualColumn(1);
    if (next != column || Table().LineCount() == 0) {
        SetCurrentColumn(next);
        return;
    }
    const int first = horizontalHeader()->logicalIndex(0);
    if (Move(ScheduleDocument::Move::NextRow)) {
        SetCurrentColumn(first);
    }
}

void PauseGrid::PreviousCell() {
    const int column = CurrentColumn();
    const int previous = VisualColumn(-1);
    if (previous != column) {
        SetCurrentColumn(previous);
        return;
    }
    const int lastColumn = horizontalHeader()->logicalIndex(PauseTableModel::ColumnCount - 1);
    bool moved = false;
    if (Act([&moved](ScheduleDocument& document) { moved = document.MoveToPreviousRow(); }) &&
        moved) {
        SetCurrentColumn(lastColumn);
    }
}

void PauseGrid::StartRest(QKeyEvent* typed) {
    SetCurrentColumn(PauseTableModel::ColumnTP);
    OpenEditor(typed);
}

void PauseGrid::OpenEditor(QKeyEvent* typed) {
    const QModelIndex index = currentIndex();
    const bool opened =
        index.isValid() && edit(index, typed != nullptr ? AnyKeyPressed : EditKeyPressed, typed);
    if (!opened) {
        QApplication::beep();
    }
}

void PauseGrid::ConfirmDelete() {
    if (Table().IsEmpty()) {
        return;
    }
    if (Dialogs::Confirm(QStringLiteral("Confirm"), QStringLiteral("Delete record?"))) {
        ActDiscarding([](ScheduleDocument& document) { document.DeleteRest(); });
    }
}

void PauseGrid::Find() {
    QStringList titles;
    for (int column = 0; column < PauseTableModel::ColumnCount; ++column) {
        titles.append(PauseTableModel::ColumnTitle(column));
    }
    PauseFindDialog dialog(titles, this);
    connect(&dialog, &PauseFindDialog::findNext, this, [this](const FindRequest& request) {
        const CellPosition from{qMax(0, Table().CurrentLine()), CurrentColumn()};
        QList<int> columnOrder;
        for (int visual = 0; visual < PauseTableModel::ColumnCount; ++visual) {
            columnOrder.append(horizontalHeader()->logicalIndex(visual));
        }
        const auto found = FindCell(*model_, from, request, columnOrder);
        if (!found) {
            QApplication::beep();
            return;
        }
        if (Act([line = found->line](ScheduleDocument& document) { document.MoveToLine(line); })) {
            SetCurrentColumn(found->column);
        }
    });
    dialog.exec();
}

void PauseGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid()) {
        model_->Document().SetCurrentColumn(current.column());
    }
    if (!editing_->ViewMoves([&] { QTableView::currentChanged(current, previous); })) {
        FollowTableCursor(); // the refused text keeps its row
        return;
    }
    // Only the user's own moves move the table; the view following the table, or moving off
    // a removed line by itself, does not.
    if (userMoving_ && current.isValid() && current.row() != Table().CurrentLine()) {
        const int line = current.row();
        Act([line](ScheduleDocument& document) { document.MoveToLine(line); });
    }
    indicator_->viewport()->update();
}

void PauseGrid::commitData(QWidget*) {
    editing_->CommitForView();
}

// The view closes the editor itself when the current cell moves; a refused text keeps it.
void PauseGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint) {
    if (!editing_->KeepsOpen(editor)) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PauseGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    editing_->LinesGoing(start, end);
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

// Ctrl+Tab and Ctrl+Shift+Tab, as in Qt's own views: Tab itself moves between the cells,
// so these are how a keyboard leaves the grid.
void PauseGrid::LeaveByKeyboard(bool forward) {
    // Past the view's own, which moves between cells.
    QWidget::focusNextPrevChild(forward); // NOLINT(bugprone-parent-virtual-call)
}

bool PauseGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        PaintCorner(*corner_);
        return true;
    }
    if (watched == Editor() && event->type() == QEvent::KeyPress) {
        return EditorKey(*static_cast<QKeyEvent*>(event));
    }
    return QTableView::eventFilter(watched, event);
}

// The keys that end or leave the cell editor, handled here rather than by the delegate so
// that a refused text keeps the editor open. True when the key was used.
bool PauseGrid::EditorKey(const QKeyEvent& event) {
    const int key = event.key();
    if (IsNavigationKey(key)) {
        // Moving to another row goes through the grid's own keys; the table takes the
        // editor's text on the way.
        return GridKey(key, event.modifiers());
    }
    switch (key) {
    case Qt::Key_Escape:
        editing_->Discard(); // the unfinished text is dropped
        return true;
    case Qt::Key_Delete:
        if (!event.modifiers().testFlag(Qt::ControlModifier)) {
            return false; // the editor's own Delete
        }
        ConfirmDelete(); // the row goes as from the grid; cancelled, the text stays as typed
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!editing_->WriteOrKeep()) {
            return true;
        }
        editing_->Discard();
        if (event.modifiers().testFlag(Qt::ControlModifier)) {
            LeaveByKeyboard(key == Qt::Key_Tab);
        } else if (key == Qt::Key_Tab) {
            NextCell();
        } else if (key == Qt::Key_Backtab) {
            PreviousCell();
        }
        return true;
    default:
        return false;
    }
}

void PauseGrid::PaintCorner(QAbstractButton& corner) {
    QPainter painter(&corner);
    QStyleOptionHeader option;
    option.initFrom(&corner);
    option.state |= QStyle::State_Raised;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = model_->CornerText();
    option.textAlignment = Qt::AlignCenter;
    corner.style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
}

void PauseGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The column lines run on below the last row to the bottom of the grid.
    const int lines = model_->rowCount();
    const int top = lines == 0 ? 0 : rowViewportPosition(lines - 1) + rowHeight(lines - 1);
    if (top >= viewport()->height()) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color =
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this));
    QPainter painter(viewport());
    painter.setPen(color);
    for (int column = 0; column < PauseTableModel::ColumnCount; ++column) {
        const int x = columnViewportPosition(column) + columnWidth(column) - 1;
        painter.drawLine(x, top, x, viewport()->height());
    }
}

} // namespace quellmaro

#include "ui/grid/PauseGrid.h"

#include "ui/app/Dialogs.h"
#include "ui/app/ErrorReporting.h"
#include "ui/grid/PauseCellDelegate.h"
#include "ui/grid/PauseFind.h"
#include "ui/grid/PauseIndicator.h"
#include "ui/grid/RestEditor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleOptionHeader>

namespace quellmaro {

namespace {

constexpr int kColumnWidths[PauseTableModel::ColumnCount] = {89, 90, 90};

bool IsNavigationKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

} // namespace

PauseGrid::PauseGrid(PauseTableModel& model, QWidget* parent)
    : QTableView(parent), model_(model), indicator_(new PauseIndicator(model.Table(), this)),
      delegate_(new PauseCellDelegate(model, this)) {
    setObjectName(QStringLiteral("DBGridEh1"));
    setVerticalHeader(indicator_);
    setModel(&model_);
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

    connect(&model_, &PauseTableModel::currentLineMoved, this, &PauseGrid::FollowTableCursor);
    // The row count in the corner and the indicator's width follow every change.
    const auto refreshIndicator = [this] {
        DescribeCurrentRow(); // what the indicator's mark shows, a screen reader hears
        updateGeometries();
        indicator_->viewport()->update();
        if (corner_ != nullptr) {
            corner_->update();
        }
    };
    connect(&model_, &QAbstractItemModel::dataChanged, this, refreshIndicator);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, refreshIndicator);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, refreshIndicator);
    connect(&model_, &PauseTableModel::currentLineMoved, this, &PauseGrid::DescribeCurrentRow);
    DescribeCurrentRow();
    connect(&model_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this] { changingRows_ = true; });
    for (const auto done : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(&model_, done, this, [this] {
            changingRows_ = false;
            FollowTableCursor();
        });
    }
    connect(delegate_, &PauseCellDelegate::editorCreated, this, &PauseGrid::AdoptEditor);
    connect(qApp, &QApplication::focusChanged, this, &PauseGrid::OnFocusChanged);

    // The right-click menu holds the grid's actions; their keys work while the grid itself
    // has the focus, so the cell editor keeps its own Ctrl+C.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copyCell = new QAction(QStringLiteral("Копировать"), this);
    copyCell->setObjectName(QStringLiteral("CopyCell"));
    copyCell->setShortcut(QKeySequence::Copy);
    copyCell->setShortcutContext(Qt::WidgetShortcut);
    connect(copyCell, &QAction::triggered, this, &PauseGrid::CopyCurrentCell);
    addAction(copyCell);
}

void PauseGrid::DescribeCurrentRow() {
    const PauseTable& table = model_.Table();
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
        QApplication::clipboard()->setText(model_.CellText(current.row(), current.column()));
    }
}

PauseGrid::~PauseGrid() = default;

bool PauseGrid::HasFocusInside() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == this || isAncestorOf(focus));
}

bool PauseGrid::Act(const std::function<void()>& operation) {
    if (!WriteEditorOrKeepIt()) {
        return false;
    }
    const bool done = RunReportingErrors(operation);
    if (done) {
        DiscardEditor(); // what it held is in the row now
    } else if (editor_ != nullptr) {
        editor_->setFocus();
    }
    FollowTableCursor();
    return done;
}

bool PauseGrid::ActDiscarding(const std::function<void()>& operation) {
    DiscardEditor();
    return Act(operation);
}

bool PauseGrid::WriteEditorOrKeepIt() {
    if (RunReportingErrors([this] { WriteOpenEditor(); })) {
        return true;
    }
    if (editor_ != nullptr) {
        editor_->setFocus();
    }
    return false;
}

void PauseGrid::FollowTableCursor() {
    const int line = Table().CurrentLine();
    const QModelIndex target = line < 0 ? QModelIndex() : model_.index(line, CurrentColumn());
    if (target != currentIndex()) {
        following_ = true;
        if (target.isValid()) {
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        } else {
            selectionModel()->clear();
        }
        following_ = false;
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
        setCurrentIndex(model_.index(line, column));
    }
}

// Asked once the editor's text is written into the row, so the row alone tells.
bool PauseGrid::Untouched() const {
    return model_.Table().State() == RowState::Adding && !model_.Table().PendingWritten();
}

void PauseGrid::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Insert:
        Act([this] { Table().Insert(); });
        return;
    case Qt::Key_Down:
        Act([this] { Down(); });
        return;
    case Qt::Key_Up:
        Act([this] { Up(); });
        return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        if (Table().LineCount() == 0) {
            return;
        }
        const int page = qMax(1, viewport()->height() / qMax(1, rowHeight(0)) - 1);
        const int step = event->key() == Qt::Key_PageDown ? page : -page;
        const int target = qBound(0, Table().CurrentLine() + step, Table().LineCount() - 1);
        Act([this, target] { Table().MoveToLine(target); });
        return;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = event->key() == Qt::Key_Home;
        if (control) {
            Act([this, home] { home ? Table().First() : Table().Last(); });
        } else {
            SetCurrentColumn(
                VisualColumn(home ? -PauseTableModel::ColumnCount : PauseTableModel::ColumnCount));
        }
        return;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (control) {
            LeaveByKeyboard(event->key() == Qt::Key_Tab);
        } else if (event->key() == Qt::Key_Tab) {
            NextCell();
        } else {
            PreviousCell();
        }
        return;
    case Qt::Key_Escape:
        ActDiscarding([this] { Table().Cancel(); });
        return;
    case Qt::Key_Delete:
        if (control) {
            ConfirmDelete();
        }
        return;
    case Qt::Key_F:
        if (control) {
            Find();
            return;
        }
        break;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OpenEditor(nullptr);
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!control && !text.isEmpty() && text.front().isPrint()) {
        OpenEditor(event);
        return;
    }
    QTableView::keyPressEvent(event);
}

void PauseGrid::keyboardSearch(const QString&) {
    // Typing into a cell that cannot be edited does nothing but beep.
    QApplication::beep();
}

void PauseGrid::Down() {
    PauseTable& table = Table();
    const int line = table.CurrentLine();
    const int last = table.LineCount() - 1;
    if (Untouched()) {
        if (line != last) {
            table.Cancel();
        }
        return;
    }
    if (line == last) {
        table.Append();
    } else {
        table.MoveToLine(line + 1);
    }
}

void PauseGrid::Up() {
    PauseTable& table = Table();
    const int line = table.CurrentLine();
    if (Untouched()) {
        table.Cancel();
        if (line > 0) {
            table.MoveToLine(line - 1);
        }
        return;
    }
    if (line > 0) {
        table.MoveToLine(line - 1);
    }
}

void PauseGrid::NextCell() {
    const int column = CurrentColumn();
    const int next = VisualColumn(1);
    if (next != column || Table().LineCount() == 0) {
        SetCurrentColumn(next);
        return;
    }
    const int first = horizontalHeader()->logicalIndex(0);
    const int line = Table().CurrentLine();
    const bool last = line == Table().LineCount() - 1;
    if (Act([this, line, last] { last ? Table().Append() : Table().MoveToLine(line + 1); })) {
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
    const int line = Table().CurrentLine();
    if (line <= 0) {
        return;
    }
    const int lastColumn = horizontalHeader()->logicalIndex(PauseTableModel::ColumnCount - 1);
    if (Act([this, line] { Table().MoveToLine(line - 1); })) {
        SetCurrentColumn(lastColumn);
    }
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
        ActDiscarding([this] { Table().Delete(); });
    }
}

void PauseGrid::Find() {
    QStringList titles;
    for (int column = 0; column < PauseTableModel::ColumnCount; ++column) {
        titles.append(model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    PauseFindDialog dialog(titles, this);
    connect(&dialog, &PauseFindDialog::findNext, this, [this](const FindRequest& request) {
        const CellPosition from{qMax(0, Table().CurrentLine()), CurrentColumn()};
        const auto found = FindCell(model_, from, request);
        if (!found) {
            QApplication::beep();
            return;
        }
        if (Act([this, line = found->line] { Table().MoveToLine(line); })) {
            SetCurrentColumn(found->column);
        }
    });
    dialog.exec();
}

void PauseGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    editorRejected_ = false;
    QTableView::currentChanged(current, previous);
    if (following_ || changingRows_ || !current.isValid()) {
        return;
    }
    if (editorRejected_) {
        FollowTableCursor();
        return;
    }
    if (current.row() != Table().CurrentLine()) {
        following_ = true;
        const int line = current.row();
        Act([this, line] { Table().MoveToLine(line); });
        following_ = false;
        FollowTableCursor();
    }
    indicator_->viewport()->update();
}

void PauseGrid::commitData(QWidget*) {
    editorRejected_ = !RunReportingErrors([this] { WriteOpenEditor(); });
}

// The view closes the editor itself when the current cell moves; a refused text keeps it.
void PauseGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint) {
    if (editorRejected_) {
        editor->setFocus();
        return;
    }
    if (editor == editor_) {
        editor_ = nullptr;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void PauseGrid::WriteOpenEditor() {
    if (editor_ != nullptr && editor_->isModified()) {
        model_.WriteRestText(editor_->text());
        editor_->setModified(false);
    }
}

void PauseGrid::DiscardEditor() {
    if (editor_ != nullptr) {
        RestEditor* editor = editor_;
        editor_ = nullptr;
        KeepFocusOffEditor();
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// A hidden editor would pass the focus on to the next control of the window, which would
// read as leaving the grid; the grid takes it back first.
void PauseGrid::KeepFocusOffEditor() {
    if (HasFocusInside()) {
        setFocus();
    }
}

void PauseGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // The view moves its current cell off the removed line by itself; that is no move of
    // the user's, and the table's cursor follows when the removal is done.
    changingRows_ = true;
    KeepFocusOffEditor();
    // Editing happens on the current line; the view drops an editor on a removed line.
    const int line = currentIndex().row();
    if (line >= start && line <= end) {
        editor_ = nullptr;
    }
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void PauseGrid::AdoptEditor(QWidget* editor) {
    editor_ = static_cast<RestEditor*>(editor);
    editor->installEventFilter(this);
    // Typing into a stored row makes it pending for change.
    connect(editor_, &QLineEdit::textEdited, this, [this] {
        if (Table().State() == RowState::Browsing && Table().CurrentLine() >= 0) {
            Table().Edit();
        }
    });
}

void PauseGrid::OnFocusChanged(QWidget* old, QWidget* now) {
    if (leaving_) {
        return;
    }
    const bool wasInside = old != nullptr && (old == this || isAncestorOf(old));
    const bool isInside = now != nullptr && (now == this || isAncestorOf(now));
    // Only a move to another control of this window leaves the grid; a message box or the
    // find dialog taking the focus does not.
    if (wasInside && !isInside && now != nullptr && now->window() == window()) {
        LeaveGrid(now);
    }
}

void PauseGrid::LeaveGrid(QWidget* to) {
    leaving_ = true;
    const auto done = qScopeGuard([this] { leaving_ = false; });
    if (!WriteEditorOrKeepIt()) {
        return;
    }
    DiscardEditor();
    if (Untouched() && Act([this] { Table().Cancel(); })) {
        emit untouchedRowDiscardedOnLeaving(to);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab, as in Qt's own views: Tab itself moves between the cells,
// so these are how a keyboard leaves the grid.
void PauseGrid::LeaveByKeyboard(bool forward) {
    QWidget::focusNextPrevChild(forward); // past the view's own, which moves between cells
}

bool PauseGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        PaintCorner(*corner_);
        return true;
    }
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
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
        QKeyEvent forwarded(event.type(), key, event.modifiers());
        keyPressEvent(&forwarded);
        return true;
    }
    switch (key) {
    case Qt::Key_Escape:
        DiscardEditor(); // the unfinished text is dropped
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!WriteEditorOrKeepIt()) {
            return true;
        }
        DiscardEditor();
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
    option.text = indicator_->CornerText();
    option.textAlignment = Qt::AlignCenter;
    corner.style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
}

void PauseGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The column lines run on below the last row to the bottom of the grid.
    const int lines = model_.rowCount();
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

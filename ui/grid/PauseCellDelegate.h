#pragma once

#include <QStyledItemDelegate>

namespace quellmaro {

class PauseTableModel;

// Opens a RestEditor on a TP cell. The grid itself writes the editor's text into the table,
// so that an error in it can keep the editor open.
class PauseCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    PauseCellDelegate(const PauseTableModel& model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // What the cell shows of its number: the whole of it, or, when it does not fit, its
    // leading digits cut short with the exponent kept in sight ("-8,64…E28").
    QString ShownText(const QModelIndex& index, const QStyleOptionViewItem& option) const;
    // The cell's tooltip: its row's warnings, and the whole number when the cell cuts it.
    QString ToolTip(const QModelIndex& index, const QStyleOptionViewItem& option) const;
    // Has the view close an editor of this delegate's, its text dropped.
    void Close(QWidget* editor);

signals:
    void editorCreated(QWidget* editor) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // The grid handles the editor's keys and its loss of focus itself, synchronously, so
    // that a refused text can keep the editor open; the delegate's own handling is off.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const PauseTableModel& model_;
};

} // namespace quellmaro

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

signals:
    void editorCreated(QWidget* editor) const;

protected:
    // The grid handles the editor's keys and its loss of focus itself, synchronously, so
    // that a refused text can keep the editor open; the delegate's own handling is off.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const PauseTableModel& model_;
};

} // namespace quellmaro

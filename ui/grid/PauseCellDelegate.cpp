#include "ui/grid/PauseCellDelegate.h"

#include "ui/grid/PauseTableModel.h"
#include "ui/grid/RestEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace quellmaro {

PauseCellDelegate::PauseCellDelegate(const PauseTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* PauseCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    auto* editor = new RestEditor(model_.Document().Separator(), parent);
    editor->setText(model_.CellText(index.row(), index.column()));
    emit editorCreated(editor);
    return editor;
}

// The editor is filled once, as it opens: the view calls this again whenever its row
// changes, and typing itself changes the row (it becomes pending), which must not wipe the
// typing.
void PauseCellDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

void PauseCellDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void PauseCellDelegate::Close(QWidget* editor) {
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool PauseCellDelegate::eventFilter(QObject*, QEvent*) {
    return false;
}

namespace {

double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour, lightened as little as it takes to read on `background` (3 : 1, what large
// and bold text needs): the stale grey is too close to the highlight's grey as it is.
QColor ReadableOn(QColor colour, const QColor& background) {
    constexpr double kMinimumContrast = 3.0;
    while (Contrast(colour, background) < kMinimumContrast && colour.lightness() < 255) {
        colour = colour.lighter(105);
    }
    return colour;
}

// The room a cell's text has: its width less the style's margin on either side.
int TextWidth(const QStyleOptionViewItem& option) {
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return option.rect.width() - 2 * margin;
}

QString Shortened(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    const qsizetype mark = text.indexOf(QLatin1Char('E'));
    const QString exponent = mark < 0 ? QString() : text.mid(mark);
    const QString digits = text.left(mark < 0 ? text.size() : mark);
    return metrics.elidedText(digits, Qt::ElideRight, width - metrics.horizontalAdvance(exponent)) +
           exponent;
}

} // namespace

QString PauseCellDelegate::ShownText(const QModelIndex& index,
                                     const QStyleOptionViewItem& option) const {
    return Shortened(index.data(Qt::DisplayRole).toString(), option.fontMetrics, TextWidth(option));
}

// Amber and grey say something about the value, so the current cell keeps them on its
// highlight; and a number too long for its cell is cut where its exponent stays in sight.
void PauseCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (const QVariant colour = index.data(Qt::ForegroundRole); colour.isValid()) {
        option->palette.setColor(
            QPalette::HighlightedText,
            ReadableOn(colour.value<QColor>(), option->palette.color(QPalette::Highlight)));
    }
    option->text = Shortened(option->text, option->fontMetrics, TextWidth(*option));
}

QString PauseCellDelegate::ToolTip(const QModelIndex& index,
                                   const QStyleOptionViewItem& option) const {
    QStringList lines;
    if (const QString warning = index.data(Qt::ToolTipRole).toString(); !warning.isEmpty()) {
        lines << warning;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (ShownText(index, option) != text) {
        lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

bool PauseCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString tip = ToolTip(index, option);
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), tip, view, view->visualRect(index));
    return true;
}

} // namespace quellmaro

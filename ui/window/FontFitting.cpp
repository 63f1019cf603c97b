#include "ui/window/FontFitting.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace quellmaro {

namespace {

// Sans families with Cyrillic that distributions install, narrowest first.
const char* const kFallbackFamilies[] = {"Liberation Sans", "Arimo", "Noto Sans", "DejaVu Sans",
                                         "FreeSans"};
constexpr int kMostShrink = 3; // pixels below the laid-out size
constexpr char kLaidOutPixels[] = "quellmaroLaidOutPixels";

// The room a radio button or push button leaves its text.
QSize TextRoom(const QAbstractButton& button) {
    const QStyle* style = button.style();
    if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
        const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                              style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        return {button.width() - indicator, button.height()};
    }
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin);
    return {button.width() - 2 * margin, button.height()};
}

QList<const QWidget*> WithChildren(const QWidget& window) {
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        widgets.append(child);
    }
    return widgets;
}

bool AllFit(const QWidget& window) {
    for (const PlacedText& text : PlacedTexts(window)) {
        if (!Fits(text)) {
            return false;
        }
    }
    return true;
}

// The window's and every control's font in `family`, `shrink` pixels smaller than laid
// out. Each control gets its own, since an inherited font need not follow its parent's yet.
void ApplyFont(QWidget& window, const QString& family, int shrink) {
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        if (!widget->property(kLaidOutPixels).isValid()) {
            widget->setProperty(kLaidOutPixels, font.pixelSize());
        }
        font.setFamily(family);
        // A separate window such as the balloon keeps the desktop's size, given in points.
        if (const int laidOut = widget->property(kLaidOutPixels).toInt(); laidOut > 0) {
            font.setPixelSize(laidOut - shrink);
        }
        widget->setFont(font);
    }
}

} // namespace

QList<PlacedText> PlacedTexts(const QWidget& window) {
    QList<PlacedText> texts;
    for (const QWidget* widget : WithChildren(window)) {
        if (!widget->isVisibleTo(&window) && widget != &window) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!label->text().isEmpty()) {
                texts.append(
                    {label, label->text(), label->font(), label->size(), label->wordWrap()});
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            if (!button->text().isEmpty()) {
                texts.append({button, button->text(), button->font(), TextRoom(*button), false});
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            // The title sits on the frame, a few pixels in from either side.
            texts.append({group, group->title(), group->font(),
                          QSize(group->width() - 16, group->fontMetrics().height()), false});
        }
    }
    return texts;
}

bool Fits(const PlacedText& text) {
    const QFontMetrics metrics(text.font);
    if (!text.wrapped) {
        return metrics.horizontalAdvance(text.text) <= text.box.width() &&
               metrics.height() <= text.box.height() + 2;
    }
    const QRect needed = metrics.boundingRect(QRect(QPoint(), QSize(text.box.width(), 10000)),
                                              Qt::TextWordWrap, text.text);
    return needed.width() <= text.box.width() && needed.height() <= text.box.height() + 2;
}

void FitWindowFont(QWidget& window, bool tahoma) {
    if (tahoma) {
        return;
    }
    QStringList families;
    const QStringList installed = QFontDatabase::families();
    for (const char* family : kFallbackFamilies) {
        if (installed.contains(QLatin1String(family))) {
            families << QLatin1String(family);
        }
    }
    families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (int shrink = 0; shrink <= kMostShrink; ++shrink) {
        for (const QString& family : families) {
            ApplyFont(window, family, shrink);
            if (AllFit(window)) {
                return;
            }
        }
    }
    // Nothing fits: the smallest size of the first family cuts the least.
    ApplyFont(window, families.front(), kMostShrink);
}

} // namespace quellmaro

/*
 * Gives the application its look: a base style with its own hint delay, then a named palette and
 * style sheet laid over it. The name is looked up in a fixed table, and its sheet is read from the
 * program's resources before the look is touched. The stale and warning colours are read back from
 * the palette in force, so they follow whichever style was applied.
 */
#include "ui/app/VisualStyle.h"

#include "ui/app/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace quellmaro {

namespace {

constexpr int kHintDelayMs = 500;

struct VisualStyle {
    QString name;
    QPalette (*palette)();
    QString styleSheet; // resource path
};

QPalette CharcoalDarkSlatePalette() {
    const QColor window(62, 62, 62);
    const QColor base(35, 35, 35);
    const QColor text(192, 192, 192);
    const QColor disabledText(128, 128, 128);
    const QColor button(40, 40, 40);
    const QColor buttonText(163, 163, 163);
    const QColor selection(95, 95, 95);
    const QColor white(255, 255, 255);

    QPalette palette;
    // Qt keeps a separate colour set per group, so each role is set in all three; only text and
    // button colours differ when disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, base);
        palette.setColor(group, QPalette::WindowText, disabled ? disabledText : text);
        palette.setColor(group, QPalette::Text, disabled ? disabledText : text);
        palette.setColor(group, QPalette::PlaceholderText, disabledText);
        palette.setColor(group, QPalette::Button, disabled ? QColor(57, 57, 57) : button);
        palette.setColor(group, QPalette::ButtonText, disabled ? disabledText : buttonText);
        palette.setColor(group, QPalette::Highlight, selection);
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::ToolTipBase, QColor(91, 91, 91));
        palette.setColor(group, QPalette::ToolTipText, text);
        // The grid's warnings: amber, clear on the dark grey.
        palette.setColor(group, QPalette::BrightText, QColor(255, 176, 64));
        // These five shade the bevels and run from lightest to darkest, 90 down to 10.
        palette.setColor(group, QPalette::Light, QColor(90, 90, 90));
        palette.setColor(group, QPalette::Midlight, QColor(75, 75, 75));
        palette.setColor(group, QPalette::Mid, QColor(48, 48, 48));
        palette.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        palette.setColor(group, QPalette::Shadow, QColor(10, 10, 10));
        palette.setColor(group, QPalette::Link, text);
    }
    return palette;
}

const VisualStyle* FindStyle(const QString& name) {
    // Static, so the pointer handed out stays valid after the return.
    static const VisualStyle kStyles[] = {
        {kCharcoalDarkSlate, &CharcoalDarkSlatePalette,
         QStringLiteral(":/styles/charcoal-dark-slate.qss")},
    };
    for (const VisualStyle& style : kStyles) {
        // The name must match exactly, case included, and a style whose sheet is missing counts as
        // unknown.
        if (style.name == name && QFile::exists(style.styleSheet)) {
            return &style;
        }
    }
    return nullptr;
}

} // namespace

int HintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kHintDelayMs;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool ApplyVisualStyle(const QString& name) {
    const VisualStyle* style = FindStyle(name);
    if (style == nullptr) {
        return false;
    }
    // Opened before the palette is set, so that a failure here leaves the current look whole.
    QFile sheet(style->styleSheet);
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    QApplication::setPalette(style->palette());
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

void SetUpApplicationStyle(const QString& visualStyleName) {
    // The application takes ownership of the proxy, and the proxy of the Fusion style it wraps.
    QApplication::setStyle(new HintTimingStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    if (!ApplyVisualStyle(visualStyleName)) {
        Dialogs::ShowError(QStringLiteral("Style '%1' not found").arg(visualStyleName));
    }
}

// Under the charcoal palette this is the grey 128, 128, 128.
QColor StaleColor() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

void MarkStale(QWidget& widget, bool stale) {
    // A widget never marked reads as not stale, so repeated calls with the same state skip the
    // costly repolish.
    if (widget.property("stale").toBool() != stale) {
        widget.setProperty("stale", stale);
        // Style sheet rules that select on a property are not matched again when it changes;
        // polishing anew makes the new state show.
        widget.style()->unpolish(&widget);
        widget.style()->polish(&widget);
    }
}

// The charcoal palette puts its amber in this role; with no visual style applied, the base
// palette's own colour comes back.
QColor WarningColor() {
    return QApplication::palette().color(QPalette::Active, QPalette::BrightText);
}

} // namespace quellmaro

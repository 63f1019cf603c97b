#pragma once

#include <QColor>
#include <QProxyStyle>
#include <QString>

namespace quellmaro {

inline const QString kCharcoalDarkSlate = QStringLiteral("Charcoal Dark Slate");

// How long a hover hint stays once it has appeared.
inline constexpr int kHintDurationMs = 2500;

// Hover hints appear after 500 ms; everything else is the base style's.
class HintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

// The colours of values that no longer belong to what is on screen, and of those that
// cannot work, from the application's palette.
QColor StaleColor();
// Marks a label or a field as showing stale results, which the style draws grey.
void MarkStale(QWidget& widget, bool stale);
QColor WarningColor();

// Switches the whole application to the visual style of that name, one of those the
// program carries. False, with nothing changed, when there is no such style.
bool ApplyVisualStyle(const QString& name);

// Sets the base look (Fusion with the hint timings) and then the named visual style;
// when that style is missing says so in the error box and keeps the base look.
void SetUpApplicationStyle(const QString& visualStyleName);

} // namespace quellmaro

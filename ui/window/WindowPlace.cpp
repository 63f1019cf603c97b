/*
 * Places a window by halving the space left over around its frame.
 */
#include "ui/window/WindowPlace.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

namespace quellmaro {

QPoint WindowPlace(const QRect& available, QSize size, const QMargins& frame) {
    const QSize framed = size.grownBy(frame);
    // Clamped at zero: 1000 free and 1200 framed would otherwise give -100, left of the free area.
    const int x = available.left() + std::max(0, (available.width() - framed.width()) / 2);
    const int y = available.top() + std::max(0, (available.height() - framed.height()) / 2);
    return {x, y};
}

QMargins LikelyFrame() {
    // Margins run left, top, right, bottom.
    return {0, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

} // namespace quellmaro

/*
 * Swaps an empty title for one space; others pass unchanged.
 */
#include "ui/app/WindowTitle.h"

namespace quellmaro {

QString DrawnTitle(const QString& title) {
    return title.isEmpty() ? QStringLiteral(" ") : title;
}

} // namespace quellmaro

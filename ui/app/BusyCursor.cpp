/*
 * Pushes a wait cursor onto Qt's override stack and pops it on destruction, so instances can nest.
 */
#include "ui/app/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace quellmaro {

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace quellmaro

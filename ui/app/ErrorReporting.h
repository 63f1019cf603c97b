#pragma once

#include "ui/app/Dialogs.h"

#include <exception>

namespace quellmaro {

// Runs one event's work; an error that leaves it ends that work and is shown in the error
// box, and the program goes on. Returns false when an error was shown.
template <typename Work> bool RunReportingErrors(Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        Dialogs::ShowError(QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace quellmaro

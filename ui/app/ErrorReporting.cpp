/*
 * Runs a piece of work, turns an exception from it into an error box, and returns whether the work
 * succeeded. ErrorOf() does the catching for both entry points; they differ in whether the box is
 * shown at once or handed to AfterGesture().
 */
#include "ui/app/ErrorReporting.h"

#include "calc/CalcErrors.h"
#include "ui/app/Dialogs.h"
#include "ui/app/MouseGestures.h"

#include <QString>
#include <QtGlobal>
#include <exception>
#include <optional>
#include <utility>

namespace quellmaro {

namespace {

// The message of the error the work ended with, if any.
std::optional<QString> ErrorOf(const std::function<void()>& work) {
    try {
        work();
        return std::nullopt;
    } catch (const CalcError& error) {
        // A CalcError goes to the user without a log entry; other standard exceptions are logged
        // as well.
        return QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        qCritical("Programming error: %s", error.what());
        return QString::fromUtf8(error.what());
    }
}

} // namespace

bool RunReportingErrors(const std::function<void()>& work) {
    const std::optional<QString> error = ErrorOf(work);
    if (error) {
        Dialogs::ShowError(*error);
    }
    return !error;
}

bool RunReportingErrorsAfterGesture(QObject* context, const std::function<void()>& work,
                                    std::function<void()> afterShown) {
    std::optional<QString> error = ErrorOf(work);
    if (error) {
        // The lambda owns the message and the callback, so it does not depend on this call's
        // locals.
        AfterGesture(context, [message = std::move(*error), afterShown = std::move(afterShown)] {
            Dialogs::ShowError(message);
            afterShown();
        });
    }
    // Still false after a failure: moving the string out leaves the optional engaged.
    return !error;
}

} // namespace quellmaro

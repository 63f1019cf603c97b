#include "ui/app/ErrorReporting.h"

#include "calc/CalcErrors.h"
#include "ui/app/Dialogs.h"

#include <QtGlobal>
#include <exception>

namespace quellmaro {

bool RunReportingErrors(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const CalcError& error) {
        Dialogs::ShowError(QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        qCritical("Programming error: %s", error.what());
        Dialogs::ShowError(QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace quellmaro

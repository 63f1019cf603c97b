#pragma once

#include <functional>

class QObject;

namespace quellmaro {

// Runs one event's work. An error of the calculation (a text that is no number, a
// floating-point error) ends that work and is shown in the error box, and the program goes
// on. Any other exception is a bug: it is shown all the same, so that the window never dies
// under the user, and also logged as critical. Returns false when an error was shown.
bool RunReportingErrors(const std::function<void()>& work);

// The same for work done inside a focus or current-cell change: the error box opens once
// that event is over and the mouse button is released, so that it never splits a press from
// its release, and `afterShown` runs when it is closed. Returns false on an error.
bool RunReportingErrorsAfterGesture(QObject* context, const std::function<void()>& work,
                                    std::function<void()> afterShown);

} // namespace quellmaro

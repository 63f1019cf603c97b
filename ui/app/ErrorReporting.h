#pragma once

#include <functional>

namespace quellmaro {

// Runs one event's work. An error of the calculation (a text that is no number, a
// floating-point error) ends that work and is shown in the error box, and the program goes
// on. Any other exception is a bug: it is shown all the same, so that the window never dies
// under the user, and also logged as critical. Returns false when an error was shown.
bool RunReportingErrors(const std::function<void()>& work);

} // namespace quellmaro

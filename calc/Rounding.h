#pragma once

namespace quellmaro {

// Rounds to one decimal place: the exact value of 10 * x is rounded to the nearest
// integer k (halves to even), and the result is the double nearest to k / 10.
double RoundToTenth(double x);

} // namespace quellmaro

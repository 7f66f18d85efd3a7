// Linear interpolation on plain points (a curve kept as points, not as a fit: the extended laboratory curve).
#pragma once
#include "common/word.h"

namespace vok {

// Value at x0 of the broken line through (x(k), y(k)), k = 1..n, abscissas not decreasing (1-based arrays
// handed as their first element). Intervals of zero width are skipped. Outside [x(1), x(n)] the end value is
// kept, since the points already span the curve's range. n = 1 gives y(1); n < 1 gives `none`.
double interp_linear(const double* x, const double* y, Word n, double x0, double none);

}  // namespace vok

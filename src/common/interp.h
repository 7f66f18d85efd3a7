// Interpolation on plain points (a curve kept as points, not as a fit: the extended laboratory curve).
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Value at x0 of the broken line through (x(k), y(k)), k = 1..n, abscissas not decreasing (1-based arrays
// handed as their first element). Intervals of zero width are skipped. Outside [x(1), x(n)] the end value is
// kept, since the points already span the curve's range. n = 1 gives y(1); n < 1 gives `none`.
double interp_linear(const double* x, const double* y, Word n, double x0, double none);

// Value at x0 of the monotone piecewise cubic through the points (x(k), y(k)), k = 1..x.size(), abscissas not
// decreasing: a Hermite cubic per interval whose node slopes are the weighted harmonic means of the neighbouring
// secants (0 where the secants change sign or one is 0) and, at the ends of a run, the three-point end slopes
// held to the secant's sign. Between monotone points it stays monotone and never overshoots, so a distillation
// curve read on a fine grid keeps its shape without the corners of a broken line. An interval of zero width
// splits the points into runs, each interpolated on its own; at a repeated abscissa the run ending there gives
// the value, and outside [x(1), x(n)] the end value is kept, as in interp_linear. A run of two points is a
// straight line. One point gives y(1); none gives `none`.
double interp_monotone(Span1<const double> x, Span1<const double> y, double x0, double none);

}  // namespace vok

// Fits written in the engine's fit form: per interval C1..C4 of the cubic in t = (x - X(i))/(X(i+1) - X(i)).
#pragma once
#include "common/word.h"

namespace kbrx {

using vok::Word;

enum class FitKind {
  kMonotone,   // monotone piecewise cubic Hermite through the points
  kNatural,    // natural cubic spline through the points
  kSmoothing,  // smoothing spline (fitted values differ from the points)
};

// Writes 4(n - 1) words for the n points into `out` (arrays 0-based). An interval whose width is not positive
// splits the points into runs that are fitted separately; it gets C1 = the value at its left node and C2..C4 = 0.
// `stiffness` is the smoothing spline's dimensionless weight (alpha = stiffness * mean width^3).
void write_fit(Word n, const double* y, const double* x, double* out, FitKind kind, double stiffness);

// The smoothing weight that an option value above 1 selects: 10^(option - 4), option capped at 16.
double stiffness_of_option(Word option);

}  // namespace kbrx

// The D86 curve that a point correlation of the curve library leaves at 0, 10, 30, 50, 70, 90 and 100 percent.
#pragma once
#include "common/span1.h"

namespace vok {

// The seven D86 points d86_7 (F) into their places of the 9-point curve td86 (K), a point left "not given" keeping
// the value td86 has there, and the 5 and 95 percent points by Lagrange interpolation through the others.
void d86_from_points(const double* d86_7, Span1<double> td86);

}  // namespace vok

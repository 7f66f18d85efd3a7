#include "common/interp.h"

namespace vok {

double interp_linear(const double* x, const double* y, Word n, double x0, double none) {
  if (n < 1) return none;
  if (n == 1 || !(x0 > x[0])) return y[0];
  if (!(x0 < x[n - 1])) return y[n - 1];
  // first k with x0 <= x(k + 1): x(k) < x0 <= x(k + 1) holds, so the interval has positive width
  Word k = 0;
  while (x0 > x[k + 1]) ++k;
  const double h = x[k + 1] - x[k];
  return y[k] + (y[k + 1] - y[k]) * ((x0 - x[k]) / h);
}

}  // namespace vok

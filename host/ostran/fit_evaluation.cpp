// OSTRAN_PCINTP: the value of a stored fit at an abscissa, kept within bounds.
#include <algorithm>

#include "platform/ostran.h"

using vok::Word;

extern "C" void OSTRAN_PCINTP(const double* abscissas, const double* fit, const double* x0, double* value,
                              const Word* n, const double* lower, const double* upper) {
  const Word m = *n;
  const double lo = *lower, hi = *upper;
  auto clamp = [&](double v) { return v < lo ? lo : (v > hi ? hi : v); };
  if (m < 2) {
    *value = hi;
    return;
  }
  const double x = *x0;
  // first interval i (0-based, of m - 1) of positive width with x <= X(i + 1); else the last of positive width
  const double* first = abscissas + 1;
  const double* last = abscissas + m;
  Word i = std::lower_bound(first, last, x) - first;  // X(i + 1) >= x, or i = m - 1
  Word pick = -1;
  for (Word j = i; j < m - 1; ++j)
    if (abscissas[j + 1] > abscissas[j]) {
      pick = j;
      break;
    }
  if (pick < 0)
    for (Word j = m - 2; j >= 0; --j)
      if (abscissas[j + 1] > abscissas[j]) {
        pick = j;
        break;
      }
  if (pick < 0) {  // every interval of zero width
    *value = clamp(fit[0]);
    return;
  }
  const double* c = fit + 4 * pick;
  const double t = (x - abscissas[pick]) / (abscissas[pick + 1] - abscissas[pick]);
  *value = clamp(c[0] + t * (c[1] + t * (c[2] + t * c[3])));
}

// KBRX_LAGRA2: a missing point filled from its nearest set neighbours (local, so unset slots are never read).
#include <cmath>

#include "platform/kobrix.h"

using vok::Word;

namespace {
constexpr double kUnset = -450.0;  // slots at or below this are not set
}

extern "C" void KBRX_LAGRA2(const Word* n, const Word* index, const double* abscissas, double* values,
                            double* /*work*/) {
  const Word np = *n, k = *index;
  if (np < 2 || k < 1 || k > np) return;
  const double x0 = abscissas[k - 1];
  // the three nearest set points, nearest first; a tie goes to the lower index (one pass, kept in order)
  Word pick[3] = {0, 0, 0};
  double dist[3] = {0.0, 0.0, 0.0};
  int used = 0;
  for (Word j = 1; j <= np; ++j) {
    if (j == k || !(values[j - 1] > kUnset)) continue;
    const double d = std::fabs(abscissas[j - 1] - x0);
    int at = used;
    while (at > 0 && d < dist[at - 1]) --at;
    if (at >= 3) continue;
    for (int r = (used < 3 ? used : 2); r > at; --r) {
      pick[r] = pick[r - 1];
      dist[r] = dist[r - 1];
    }
    pick[at] = j;
    dist[at] = d;
    if (used < 3) ++used;
  }
  if (used == 0) return;
  double v = 0.0;
  for (int a = 0; a < used; ++a) {
    const double xa = abscissas[pick[a] - 1];
    double w = 1.0;
    for (int b = 0; b < used; ++b) {
      if (b == a) continue;
      const double xb = abscissas[pick[b] - 1];
      if (xa == xb) return;  // two points at one abscissa: nothing sound to fill
      w *= (x0 - xb) / (xa - xb);
    }
    v += w * values[pick[a] - 1];
  }
  values[k - 1] = v;
}

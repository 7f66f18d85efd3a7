// OSTRAN_TO1160: the D1160 curve (10 mmHg) equivalent to a TBP curve at 10 mmHg. The chart relation of API
// procedure 3A2.1 in the cubic form the assay library converts with, inverted: equal from 50 % on, below it each
// D1160 difference solves the interval's cubic for the TBP difference.
#include <cmath>

#include "ostran/curve_units.h"
#include "platform/ostran.h"

using vok::Word;

namespace {

struct Cubic {
  double c3, c2, c1, c0, limit;  // TBP difference of a D1160 difference d below `limit`; equal from it on
  double at(double d) const { return ((c3 * d + c2) * d + c1) * d + c0; }
};
constexpr Cubic kFront{9.915e-5, -0.023021, 2.196, 0.044569, 80.0};       // 0-10 %
constexpr Cubic kMiddle{3.403e-5, -0.0064377, 1.3096, 0.0093627, 100.0};  // 10-30 % and 30-50 %

// The D1160 difference whose TBP difference is `tbp_difference` (the cubics rise everywhere).
double d1160_difference(double tbp_difference, const Cubic& c) {
  if (tbp_difference >= c.limit) return tbp_difference;
  if (!(tbp_difference > c.c0)) return 0.0;
  if (tbp_difference >= c.at(c.limit)) return c.limit;  // beyond the cubic's reach below its limit
  double lo = 0.0, hi = c.limit;
  for (int it = 0; it < 80 && hi - lo > 1e-13 * c.limit; ++it) {
    const double mid = 0.5 * (lo + hi);
    (c.at(mid) < tbp_difference ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

}  // namespace

extern "C" void OSTRAN_TO1160(const double* tbp9, double* d1160, const double* /*grid7*/, const Word* /*id*/) {
  double out[9];
  for (int k = 4; k < 9; ++k) out[k] = tbp9[k];
  out[3] = out[4] - d1160_difference(tbp9[4] - tbp9[3], kMiddle);
  out[2] = out[3] - d1160_difference(tbp9[3] - tbp9[2], kMiddle);
  out[0] = out[2] - d1160_difference(tbp9[2] - tbp9[0], kFront);
  out[1] = ostran::relative_position(tbp9[0], tbp9[1], tbp9[2], out[0], out[2]);
  for (int k = 0; k < 9; ++k) d1160[k] = out[k];
}

// DMO_D1160: the D1160 curve equivalent to a TBP curve, both at 10 mmHg (R), reached by name. In the transformed
// scale T' = T/(1.4632761 - 0.0001328598 T) the chart polynomials give each D1160 difference below 50 % from the
// TBP one; from 50 % on the curves are equal.
#include <cmath>

#include "common/entry_guard.h"
#include "ostran/curve_units.h"
#include "platform/tirgo.h"

using vok::Word;

namespace {

double forward(double t) { return t / (1.4632761 - 0.0001328598 * t); }
double back(double t) { return 1.4632761 * t / (1.0 + 0.0001328598 * t); }

// Transformed D1160 difference of a transformed TBP difference x: e + sum c_j x^j up to 180, equal beyond.
struct Chart {
  double e, c[7];
};
constexpr Chart kFront{-0.0178119,
                       {0.983067, -0.0535744, 0.00200746, -3.47197e-5, 3.08605e-7, -1.34095e-9, 2.24992e-12}};
constexpr Chart kMiddle{0.00979021, {0.79282, -0.000667614, 5.23346e-5, -4.04101e-7, 9.41506e-10, 0, 0}};

double d1160_difference(double x, const Chart& ch) {
  if (x > 180.0) return x;
  double p = 0.0;
  for (int j = 6; j >= 0; --j) p = (p + ch.c[j]) * x;
  return ch.e + p;
}

}  // namespace

#define VOK_REST74                                                                                            \
  VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), \
      VOK_REP10(void*), void*, void*, void*, void*

extern "C" void DMO_D1160(void* tbp_v, void* /*percents*/, void* count, void* out_v, void* /*method*/, void* status,
                          VOK_REST74) try {
  *static_cast<Word*>(status) = 0;
  if (*static_cast<const Word*>(count) != 9) {
    *static_cast<Word*>(status) = 1;
    return;
  }
  const double* tbp = static_cast<const double*>(tbp_v);
  double* out = static_cast<double*>(out_v);
  double x[5];
  for (int k = 0; k < 5; ++k) x[k] = forward(tbp[k]);
  const double x1 = x[2] - x[0], x2 = x[3] - x[2], x3 = x[4] - x[3];
  const double d1 = d1160_difference(x1, kFront);
  const double d30 = x[4] - d1160_difference(x3, kMiddle);
  const double d10 = d30 - d1160_difference(x2, kMiddle);
  const double d0 = d10 - d1;
  const double d5 = x1 > 0.0 ? d0 + (x[1] - x[0]) * d1 / x1 : d0;
  double res[9] = {back(d0), back(d5), back(d10), back(d30), tbp[4], tbp[5], tbp[6], tbp[7], tbp[8]};
  for (int k = 0; k < 9; ++k) out[k] = res[k];
} catch (...) {
  vok::entry_failed("DMO_D1160");
  *static_cast<vok::Word*>(status) = 1;
}

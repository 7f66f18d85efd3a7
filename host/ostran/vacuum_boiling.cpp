// OSTRAN_VACATM: a boiling temperature moved between pressures by Maxwell and Bonnell (1957), API procedure
// 5A1.19, for a Watson factor of 12 (no factor is given). The way goes through the normal boiling point, and
// 760 mmHg is taken as exact so that a temperature at 760 stays unchanged.
#include <cmath>

#include "platform/mekora.h"
#include "platform/ostran.h"

namespace {

double factor_a(double p) {
  const double l = std::log10(p);
  if (p < 2.0) return (6.761560 - 0.987672 * l) / (3000.538 - 43.00 * l);
  if (p <= 760.0) return (5.994296 - 0.972546 * l) / (2663.129 - 95.76 * l);
  return (6.412631 - 0.989679 * l) / (2770.085 - 36.00 * l);
}

// T (K) at p to the normal boiling point; not positive when there is none.
double to_normal(double t, double p) {
  const double a = factor_a(p);
  const double den = 1.0 + t * (0.3861 * a - 0.00051606);
  return den > 0.0 ? 748.1 * a * t / den : -1.0;
}

double from_normal(double tb, double p) {
  const double a = factor_a(p);
  const double den = 748.1 * a - tb * (0.3861 * a - 0.00051606);
  return den > 0.0 ? tb / den : -1.0;
}

}  // namespace

extern "C" void OSTRAN_VACATM(const double* t, const double* p_from, const double* p_to, double* t_out) {
  const double marker = MKR_RGLOB[0];
  const double temp = *t, p1 = *p_from, p2 = *p_to;
  auto usable = [&](double v) { return std::isfinite(v) && v > 0.0 && v < marker; };
  if (!usable(temp) || !usable(p1) || !usable(p2)) {
    *t_out = marker;
    return;
  }
  if (p1 == p2) {
    *t_out = temp;
    return;
  }
  const double tb = p1 == 760.0 ? temp : to_normal(temp, p1);
  const double r = p2 == 760.0 ? tb : (tb > 0.0 ? from_normal(tb, p2) : -1.0);
  *t_out = r > 0.0 && std::isfinite(r) ? r : marker;
}

// SIMTBP: D2887 to TBP by the API94 power laws of the interval differences, in F.
#include "curves/simtbp.h"

#include <cmath>

#include "common/records/curves.h"

namespace vok {

namespace {

// Interval power law D = A d^B, taken in steps of L when d exceeds L.
struct StepLaw {
  double a, b, step;
};
// 5-10, 10-30, 30-50, 50-70, 70-90, 90-95, 95-100
constexpr StepLaw kLaws[7] = {
    {0.15779, 1.4296, 40.0}, {0.011903, 2.0253, 75.0}, {0.05342, 1.6988, 75.0}, {0.19861, 1.3975, 75.0},
    {0.31531, 1.2938, 75.0}, {0.97476, 0.8723, 40.0},  {0.02172, 1.9733, 30.0},
};
enum : int { k5to10, k10to30, k30to50, k50to70, k70to90, k90to95, k95to100 };

// A power law carried through a difference of either sign.
double law(const StepLaw& s, double d) {
  if (d > s.step) {
    const double n = std::floor(d / s.step);
    return s.a * (n * std::pow(s.step, s.b) + std::pow(d - n * s.step, s.b));
  }
  return d < 0.0 ? -s.a * std::pow(-d, s.b) : s.a * std::pow(d, s.b);
}

double to_f(double t) { return (t - 255.37222) / 0.55555556; }
double to_k(double f) { return 0.55555556 * f + 255.37222; }

}  // namespace

void SIMTBP(Span1<const double> tsd, Span1<double> ttbp) {
  double f[crvstd::kPoints + 1];
  for (int k = 1; k <= crvstd::kPoints; ++k) f[k] = to_f(tsd(k));
  using namespace crvstd;
  const double tbp50 = f[k50];
  const double tbp30 = tbp50 - law(kLaws[k30to50], f[k50] - f[k30]);
  const double tbp10 = tbp30 - law(kLaws[k10to30], f[k30] - f[k10]);
  const double tbp5 = tbp10 - law(kLaws[k5to10], f[k10] - f[k5]);
  const double tbp70 = tbp50 + law(kLaws[k50to70], f[k70] - f[k50]);
  const double tbp90 = tbp70 + law(kLaws[k70to90], f[k90] - f[k70]);
  const double tbp95 = tbp90 + law(kLaws[k90to95], f[k95] - f[k90]);
  const double tbp100 = tbp95 + law(kLaws[k95to100], f[k100] - f[k95]);
  // the initial point by the published harmonic form; where that form breaks down (its denominator not positive,
  // or a result not below the 5 percent point) the straight line through the 5 and 10 percent points
  const double den = 3.5643 / tbp5 - 2.5643 / tbp10;
  double tbp0 = den > 0.0 ? 1.0 / den : 0.0;
  if (!(den > 0.0) || !(tbp0 < tbp5)) tbp0 = 2.0 * tbp5 - tbp10;
  const double out[kPoints] = {tbp0, tbp5, tbp10, tbp30, tbp50, tbp70, tbp90, tbp95, tbp100};
  for (int k = 1; k <= kPoints; ++k) ttbp(k) = to_k(out[k - 1]);
}

}  // namespace vok

// Critical-volume methods of PCVCE. Tb in K, T = 1.8 Tb (R); Vc in m3/kmol.
#include "pcprops/critical_volume.h"

#include <cmath>

#include "common/globals.h"
#include "pcprops/twu_reference.h"
#include "pcprops/user_routine.h"

namespace vok {

namespace {

constexpr double kM3PerKmolPerFt3PerLbmol = 0.06242796;

// Twu (1984) critical volume (m3/kmol) at X (R) with gravity s.
double twu_vc(double x, double s) {
  const twu::Reference ref = twu::reference(x);
  const double fv = twu::vc_correction(twu::volume_term(ref.sg0, s), 1.0 / std::sqrt(x));
  return kM3PerKmolPerFt3PerLbmol * twu::alkane_vc(ref.alpha) * twu::correction_ratio(fv);
}

// Methods 7 and 8: the Twu volume, above 1000 K extrapolated along the Watson factor from 1800 R.
double twu_vc_extended(double tb, double s) {
  const double tr = 1.8 * tb;
  if (tb <= 1000.0) return twu_vc(tr, s);
  const double k = std::cbrt(tr) / s;
  const double sg1 = 12.1644039911468 / k;
  const double v1 = twu_vc(1800.0, sg1);
  const double sg2 = sg1 - 0.001 * sg1;
  const double v2 = twu_vc(std::pow(k * sg2, 3), sg2);
  return v1 + (v1 - v2) / (sg1 - sg2) * (s - sg1);
}

void vc_user(double tb, double sg, double mw, double omega, double tc, double pc, double& vc) {
  static const UserRoutineName name("PCVCU");
  double t = tb, s = sg, m = mw, w = omega, c = tc, p = pc, result = vc;
  if (call_user_routine(name, {&t, &s, &m, &w, &c, &p, &result})) vc = result;
}

}  // namespace

void PCVCE(const double& tb, const double& sg, const double& mw, const double& omega, const double& tc,
           const double& pc, const Word& code, double& vc) {
  double value = vc;
  switch (low32(code)) {
    case 2:
      value = 0.00301514 * std::pow(mw, 1.02247) * std::pow(sg, -0.054476);
      break;
    case 3:
      vc_user(tb, sg, mw, omega, tc, pc, value);
      break;
    case 4:
      value = twu_vc(1.8 * tb, sg);
      break;
    case 5:
      value = 8314.33 * tc / ((3.41 + 1.28 * omega) * pc);
      break;
    case 6:
      value = (0.2901 - 0.0879 * omega) * 8314.33 * tc / pc;
      break;
    case 7:
      value = twu_vc_extended(tb, sg);
      break;
    case 8:
      value = twu_vc_extended(tb, 997.94806 * sg / 998.9993);
      break;
    default:
      // Riedel's alpha_c = 5.811 + 4.919 omega in Zc = 1/(3.72 + 0.26 (alpha_c - 7)).
      value = 8314.43 * tc / (pc * (3.72 + 0.26 * (4.919 * omega - 1.189)));
      break;
  }
  vc = std::isfinite(value) ? value : rmiss();
}

}  // namespace vok

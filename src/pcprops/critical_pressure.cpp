// Critical-pressure methods of PCPCE and the API procedure PCPCRZ with its Riazi-Daubert fall-back PCPCRD.
// Tb in K, T = 1.8 Tb (R), t = 1.8 Tb - 459.67 (F); correlations in psia, the result in Pa.
#include "pcprops/critical_pressure.h"

#include <algorithm>
#include <cmath>

#include "common/globals.h"
#include "common/records/api_range.h"
#include "common/records/pcpnac.h"
#include "common/span1.h"
#include "exports/commons.h"
#include "pcprops/critical_constants.h"
#include "pcprops/twu_reference.h"
#include "pcprops/user_routine.h"

namespace vok {

namespace {

// Applied exactly once: helpers whose names end in _psia are multiplied by the caller, while
// twu_pc, twu_pc_extrapolated, cavett_heavy and pc_pna already return Pa.
constexpr double kPaPerPsia = 6894.7573;
constexpr double kPaPerPsiaVariant = 6894.759;  // method 12

// Cavett (1962): log10 Pc (psia), t in F.
constexpr double kCavett[8] = {2.8290406,    0.00094120109, -3.0474749e-6, -2.087611e-5,
                               1.5184103e-9, 1.1047899e-8,  -4.8271599e-8, 1.3949619e-10};
double cavett_psia(double t, double api) {
  const double* c = kCavett;
  const double a2 = api * api, t2 = t * t;
  return std::pow(10.0, c[0] + c[1] * t + c[2] * t2 + c[3] * api * t + c[4] * t2 * t + c[5] * api * t2 + c[6] * a2 * t +
                            c[7] * a2 * t2);
}

// tb enters in K here, unlike cavett_psia, whose temperature is in F. The nested form is the
// polynomial for log10 of the pressure.
double pc_polynomial_psia(double tb, double api) {
  return std::pow(10.0, 3.067 + tb * (0.001136 - api * (2.837e-5 - 2.89e-7 * api) +
                                      tb * (-5.446e-6 + 4.136e-9 * tb + api * (4.178e-8 - 8.075e-10 * api))));
}

// Kesler-Lee (1976), converted to Tb in K.
double pc_kesler_lee_psia(double tb, double sg) {
  const double u = 1.0 / sg;
  return std::exp(
      8.3634 - 0.0566 * u +
      tb * (-4.36392e-4 - (0.00412164 + 2.13426e-4 * u) * u +
            tb * (4.757947e-7 + (1.181952e-6 + 1.5301548e-7 * u) * u + tb * (-2.450548e-10 - 9.9009864e-10 * u * u))));
}

// Twu (1984) critical pressure (Pa) at X (R) with gravity s. variant: s = min(s / 0.9979879, 1.394) of the
// converted gravity, alpha = max(1 - X/Tc0, 0) and 6894.759 Pa per psia.
double twu_pc(double x, double s, bool variant) {
  const twu::Reference ref = variant ? twu::reference_variant(x, 0.0) : twu::reference(x);
  const double sg = variant ? std::min(s / 0.9979879, 1.394) : s;
  const double r = 1.0 / std::sqrt(x);
  const double ft = twu::tc_correction(twu::gravity_term(ref.sg0, sg), r);
  const double fv = twu::vc_correction(twu::volume_term(ref.sg0, sg), r);
  const double fp = twu::pc_correction(twu::gravity_term(ref.sg0, sg, 0.5), x, r);
  // Twu scales the alkane pressure by Tc/Tc0 and Vc0/Vc, which is why the temperature ratio
  // multiplies and the volume ratio divides. All three corrections must use the same reference and
  // the same sg, or the scaling no longer belongs to one fluid.
  return (variant ? kPaPerPsiaVariant : kPaPerPsia) * twu::alkane_pc(ref.alpha) * twu::correction_ratio(ft) *
         twu::correction_ratio(fp) / twu::correction_ratio(fv);
}

// Methods 10 and 12 above 1000 K: along the Watson factor from 1800 R, slope damped for K > 12, never rising.
double twu_pc_extrapolated(double tb, double so, bool variant) {
  const double tr = 1.8 * tb;
  const double k = std::cbrt(tr) / so;
  // The constant is the cube root of 1800, so sg1 is the gravity that has the same factor k at
  // 1800 R. For tb = 1100 K and so = 1.0, k is about 12.557 and sg1 about 0.9687.
  const double sg1 = 12.1644039911468 / k;
  const double sg2 = sg1 - 0.001 * sg1;
  // The second point lies on the same k with 0.1 % less gravity: x2 = 1800 * 0.999^3, about 1794.6
  // R. The slope is therefore taken from just below the joint, inside the range of the plain form.
  const double x2 = std::pow(k * sg2, 3);
  const double pc1 = twu_pc(1800.0, sg1, variant);
  const double pc2 = twu_pc(x2, sg2, variant);
  double m = (pc1 - pc2) / (sg1 - sg2);
  // The damping grows with both the distance above 1000 K and the excess of k over 12: k = 14 at
  // 1500 K gives a factor of 1 - 500 * 0.2 / 500 = 0.8.
  if (k > 12.0) m *= 1.0 - (tb - 1000.0) * ((k - 12.0) / 10.0) / 500.0;
  // Tested after the damping, because a large damping term can itself flip the sign. Above 1000 K
  // so exceeds sg1, so a positive slope would make the pressure rise with the boiling point.
  if (m > 0.0) m = -3e6;
  // The floor is one atmosphere. A NaN as first argument passes through std::max, so PCPCE can
  // still turn it into the missing marker.
  return std::max(pc1 + (so - sg1) * m, 101325.0);
}

// Method 11: Cavett with the heavy-end correction above 1021 F, blended over 10 F windows.
struct HeavyPair {
  double a, b;
};
// Row k applies between centres kBlend[k - 1] and kBlend[k], so this table needs one row more than
// kBlend, and both must stay in order of rising temperature.
constexpr HeavyPair kHeavy[6] = {{-11.51837, 11.0},    {-5.356151, 5.484067}, {-3.017926, 3.631959},
                                 {-3.32124, 3.830197}, {-4.225118, 4.389157}, {-5.239749, 4.980605}};
// Windows of +-4 F around these centres blend pair k into pair k + 1; below 1029 F the uncorrected value is
// blended into pair 0 around 1025 F.
constexpr double kBlend[5] = {1075.0, 1250.0, 1510.0, 1602.0, 1713.0};

// t in [1021, 1800] F.
double heavy_corrected_psia(double t, double api) {
  const double p = cavett_psia(t, api);
  const double x = t / 1000.0;
  // The result is a percentage: the plain pressure is later divided by 1 + c/100.
  auto divisor = [x](const HeavyPair& q) { return std::pow(10.0, q.a + q.b * x); };
  int pair = 0;
  for (int k = 0; k < 5; ++k) {
    // The pair advances only past the upper edge of a window, so inside a window it is still the
    // lower pair, as the blend below expects. The last centre passed wins.
    if (t > kBlend[k] + 4.0) pair = k + 1;
  }
  double c = divisor(kHeavy[pair]);
  // The test pair < 5 must come first: the last pair has no centre and no successor to read. At t
  // = 1078 the pair is 0 and w = 2, which mixes 20 % of pair 0 with 80 % of pair 1.
  if (pair < 5 && std::fabs(t - kBlend[pair]) <= 4.0) {
    const double w = kBlend[pair] + 5.0 - t;
    c = (c * w + divisor(kHeavy[pair + 1]) * (10.0 - w)) * 0.1;
  }
  double q = p / (c / 100.0 + 1.0);
  // Same weighting, but between pressures instead of divisors: at 1021 F the plain value counts 90
  // %, at 1029 F 10 %.
  if (t <= 1029.0) {
    const double w = 1025.0 + 5.0 - t;
    q = (p * w + q * (10.0 - w)) * 0.1;
  }
  return std::max(q, 60.0);
}

double cavett_heavy(double t, double api) {
  if (t < 1021.0) return kPaPerPsia * cavett_psia(t, api);
  if (t <= 1800.0) return kPaPerPsia * heavy_corrected_psia(t, api);
  // Beyond 1800 F the pressure is frozen at its 1800 F value and depends on api alone. The divisor
  // is 1 + c/100 for the last pair at x = 1.8: 10^(-5.239749 + 4.980605 * 1.8) is about 5313. It
  // must be recomputed if that pair changes.
  return kPaPerPsia * std::max(cavett_psia(1800.0, api) / 54.130022520934766, 60.0);
}

double pc_pna() {
  const PoolWord* c = VOK_PCPNAC;
  double s = 0.0;
  for (int k = 0; k < pcpnac::kClasses; ++k) s += c[pcpnac::kFractions + k].r * c[pcpnac::kPc + k].r;
  // The class pressures are thus taken in atm. The fractions are used as stored, without
  // normalizing, so the result scales with their sum.
  return 101325.0 * s;
}

void pc_user(double tb, double api, double sg, double mw, double& pc) {
  static const UserRoutineName name("PCPCU");
  // The routine receives addresses of copies, so whatever it does to its inputs stays here, and pc
  // changes only when the call reports success.
  double t = tb, a = api, s = sg, m = mw, result = pc;
  if (call_user_routine(name, {&t, &a, &s, &m, &result})) pc = result;
}

}  // namespace

void PCPCE(const double& tb, double& api, const double& sg, const double& mw, double& pc, const Word& code,
           const Word* id) {
  const double tr = 1.8 * tb, t = tr - 459.67;
  // Starting from the caller's value matters for methods 5 and 6, which may return without
  // writing.
  double value = pc;
  switch (low32(code)) {
    case 2:
      value = kPaPerPsia * pc_polynomial_psia(tb, api);
      break;
    case 3:
      value = kPaPerPsia * cavett_psia(t, api);
      break;
    case 4:
      value = kPaPerPsia * pc_kesler_lee_psia(tb, sg);
      break;
    case 5:
      pc_user(tb, api, sg, mw, value);
      break;
    case 6:
      PCPCRZ(tb, api, sg, value, id);
      break;
    case 7:
      value = twu_pc(tr, sg, false);
      break;
    case 8:
      value = pc_pna();
      break;
    case 9:
      value = kPaPerPsia * 3.48241e9 * std::pow(tr, -2.3177) * std::pow(sg, 2.4853);
      break;
    case 10:
    case 12: {
      const bool variant = low32(code) == 12;
      const double so = variant ? 997.94806 * sg / 998.9993 : sg;
      if (tb <= 1000.0) {
        value = twu_pc(tr, so, variant);
      } else {
        api = 141.5 / sg - 131.5;
        value = twu_pc_extrapolated(tb, so, variant);
      }
      break;
    }
    case 11:
      value = cavett_heavy(t, api);
      break;
    default:
      // The coefficient already contains the conversions from R to K and from psia to Pa, so no
      // factor is applied, unlike method 9 above.
      value = 5.5302769e12 * std::pow(tb, -2.3125) * std::pow(sg, 2.3201);
      break;
  }
  // A power of a negative gravity or temperature gives NaN and a zero one can give infinity; both
  // leave as the missing marker.
  pc = std::isfinite(value) ? value : rmiss();
}

void PCPCRZ(const double& tb, const double& api, const double& sg, double& pc, const Word* id) {
  double psia = 0.0;
  if (api_procedure(ApiProcedure::kPressure, tb, api, sg, psia, id)) pc = kPaPerPsia * psia;
}

void PCPCRD(const double& t, const double& sg, double& pc_psia, const Word* record) {
  if (Span1<const Word>(record, apirange::kWords)(apirange::kAny) == 0) return;
  const ClampedPoint p = clamped_point(t, sg, record);
  const double pc = 6162000.0 * std::exp(-0.004725 * p.t - 4.8014 * p.s + 0.0031939 * p.t * p.s) *
                    std::pow(p.t, -0.4844) * std::pow(p.s, 4.0846);
  // First-order expansion about the clamped point: the brackets are the derivatives of ln Pc with
  // respect to t and s, so they must change together with the exponents and coefficients above.
  pc_psia = pc + pc * ((p.tr - p.t) * (-0.4844 / p.t - 0.004725 + 0.0031939 * p.s) +
                       (sg - p.s) * (0.0031939 * p.t - 4.8014 + 4.0846 / p.s));
  // Far from the clamped point the linear factor can turn negative; a tiny positive value replaces
  // the result.
  if (pc_psia <= 0.0) pc_psia = zero_tolerance();
}

}  // namespace vok

// Critical-temperature methods of PCTCE and the API procedure PCTCRZ with its Riazi-Daubert fall-back PCTCRD.
// Tb and Tc in K; inside, T = 1.8 Tb (R) and t = 1.8 Tb - 459.67 (F).
#include "pcprops/critical_temperature.h"

#include <algorithm>
#include <cmath>

#include "common/globals.h"
#include "common/names.h"
#include "common/records/api_range.h"
#include "common/records/mw_status.h"
#include "common/span1.h"
#include "pcprops/critical_constants.h"
#include "pcprops/molecular_weight.h"
#include "pcprops/twu_reference.h"
#include "pcprops/user_routine.h"
#include "platform/ostran.h"
#include "platform/wexlo_critical.h"

namespace vok {

namespace {

// Keeps Tb/Tc at 0.95 or less: tb = 950 K gives at least 1000 K. The argument order matters, since
// std::max returns a NaN only when it comes first, and PCTCE relies on seeing it.
double floored(double tc, double tb) { return std::max(tc, tb / 0.95); }

// Method 1: Riazi-Daubert (1980), converted to K.
double tc_riazi_daubert(double tb, double sg) { return 19.062317 * std::pow(tb, 0.58848) * std::pow(sg, 0.3596); }

// t is in F but the result is in K, as floored expects. The same holds for tc_poly3.
double tc_poly2(double t, double api) {
  return 446.3 + t * (0.8235 - 0.005679 * api + t * (-4.756e-4 + 3.847e-7 * t + api * (9.283e-6 + 2.794e-9 * api)));
}

double tc_poly3(double t, double api) {
  return 429.13833 + t * (0.88686111 - 0.0024100889 * api +
                          t * (-4.596433e-4 + 1.6304889e-7 * t - api * (9.3237778e-7 + 1.4306278e-8 * api)));
}

// Method 4: Cavett (1962), t in F, result in K.
double tc_cavett(double t, double api) {
  return 426.70623 + t * (0.95187183 - 0.0049562544 * api +
                          t * (-6.0188906e-4 + 2.160588e-7 * t + api * (2.9497178e-6 + 1.8173111e-8 * api)));
}

// Method 5: Kesler-Lee (1976), converted to K.
double tc_kesler_lee(double tb, double sg) {
  return 189.8333 + 450.555 * sg + (0.4244 + 0.1174 * sg) * tb + (14410.5 - 100688.27 * sg) / tb;
}

// Methods 9 and 10: Winn's nomograph as fitted by Sim and Daubert (1980).
double tc_winn(double tr, double sg) { return std::exp(3.9935 * std::pow(tr, 0.08615) * std::pow(sg, 0.04614)) / 1.8; }

// Together with from_f this lets methods 11 and 12 extrapolate in F, the unit of their step, and
// return to K at the end.
double to_f(double tc) { return 1.8 * tc - 459.67; }
double from_f(double tc_f) { return (tc_f + 459.67) / 1.8; }

// Methods 13 and 14 above 1000 K: along the component's Watson factor from 1800 R. sk: the gravity the factor
// is taken with (SG for 13, the converted gravity for 14).
double tc_watson_extrapolated(double tr, double sk, bool variant) {
  const double k = std::cbrt(tr) / sk;
  // The constant is the cube root of 1800: sg1 is the gravity with this k at 1800 R, and sg2 lies
  // 0.1 % below it on the same k.
  const double sg1 = 12.1644039911468 / k;
  const double sg2 = sg1 - 0.001 * sg1;
  const double x2 = std::pow(k * sg2, 3);
  // The floor is 1000 / 0.95, the usual Tb/Tc limit for 1800 R; the second point gets the limit
  // for its own boiling point x2.
  const double tc1 = std::max(twu_tc(1800.0, sg1, variant), 1052.6315789473686);
  const double tc2 = std::max(twu_tc(x2, sg2, variant), x2 / 1.8 / 0.95);
  double d = tc1 - tc2;
  // d is the rise in Tc for a 0.1 % step in gravity, during which Tb rises by about 3 K. For k
  // between 12 and 14 it is held to a minimum, 2.905 K at k = 13, so that a flat or falling slope
  // is not carried upward.
  if (k > 12.0 && k < 14.0) d = std::max(d, 3.15 - 0.24499999999999988 * (14.0 - k));
  // Counts how many 0.1 % steps separate sk from sg1. For tb = 1100 K and sk = 1.0, sg1 is about
  // 0.9687 and the distance about 32 steps of d.
  return tc1 + (sk - sg1) * d / (sg1 - sg2);
}

void tc_user(double tb, double api, double sg, double mw, double& tc) {
  static const UserRoutineName name("PCTCU");
  // Only copies are handed out, so the inputs are protected and tc is replaced only after a
  // successful call.
  double t = tb, a = api, s = sg, m = mw, result = tc;
  if (call_user_routine(name, {&t, &a, &s, &m, &result})) tc = result;
}

}  // namespace

double twu_tc(double x, double s, bool variant) {
  const twu::Reference ref = variant ? twu::reference_variant(x, 1e-4) : twu::reference(x);
  const double sg = variant ? std::min(s / 0.9979879, 1.394) : s;
  const double ft = twu::tc_correction(twu::gravity_term(ref.sg0, sg), 1.0 / std::sqrt(x));
  // Returned in K without the Tb/0.95 floor; callers here apply the floor themselves, each with
  // the boiling point that fits its case.
  return ref.tc * twu::correction_ratio(ft) / 1.8;
}

void PCTCE(const double& tb, double& api, const double& sg, const double& mw, double& tc, const Word& code,
           const Word* id) {
  const double tr = 1.8 * tb, t = tr - 459.67;
  // Methods 6 and 7 may leave value unwritten; the caller's tc then survives.
  double value = tc;
  switch (low32(code)) {
    case 2:
      value = floored(tc_poly2(t, api), tb);
      break;
    case 3:
      value = floored(tc_poly3(t, api), tb);
      break;
    case 4:
      value = floored(tc_cavett(t, api), tb);
      break;
    case 5:
      value = floored(tc_kesler_lee(tb, sg), tb);
      break;
    case 6:
      tc_user(tb, api, sg, mw, value);
      break;
    case 7:
      PCTCRZ(tb, api, sg, value, id);
      break;
    case 8:
      // 1111.11 K is 2000 R, so correlation and floor stop at the same point. Above it Tc depends
      // on sg alone and the floor stays near 1169.6 K.
      value = std::max(twu_tc(std::min(tr, 2000.0), sg, false), std::min(tb, 1111.111111111111) / 0.95);
      break;
    case 9:
    case 10:
      value = tc_winn(tr, sg);
      break;
    case 11:
      // 1340.33 F is 1800 R, the same joint as tb = 1000 K in methods 13 and 14, but here the
      // gravity is held fixed during the extrapolation instead of the Watson factor.
      if (t <= 1340.33) {
        value = floored(twu_tc(tr, sg, false), tb);
      } else {
        const double f1 = to_f(floored(twu_tc(1800.0, sg, false), 1800.0 / 1.8));
        // A second point 0.01 degrees below the joint gives the slope. Each point is floored with
        // its own boiling point, so where the floor governs both, the line goes on with slope
        // 1/0.95.
        const double f2 = to_f(floored(twu_tc(1799.99, sg, false), 1799.99 / 1.8));
        value = from_f(f1 + (t - 1340.33) * (f1 - f2) / 0.01);
      }
      break;
    case 12:
      if (t <= 650.0) {
        value = floored(tc_cavett(t, api), tb);
      } else {
        // Same scheme as method 11 with the joint at 650 F and api held fixed; at the joint the
        // line starts from the value of the direct branch.
        const double f1 = to_f(floored(tc_cavett(650.0, api), (650.0 + 459.67) / 1.8));
        const double f2 = to_f(floored(tc_cavett(649.99, api), (649.99 + 459.67) / 1.8));
        value = from_f(f1 + (t - 650.0) * (f1 - f2) / 0.01);
      }
      break;
    case 13:
    case 14: {
      const bool variant = low32(code) == 14;
      const double sk = variant ? 997.94806 * sg / 998.9993 : sg;
      if (tb <= 1000.0) {
        value = floored(twu_tc(tr, sk, variant), tb);
      } else {
        // The extrapolation itself works from sk; this changes the caller's variable so that it
        // agrees with sg, for example 10 for sg = 1.
        api = 141.5 / sg - 131.5;
        value = tc_watson_extrapolated(tr, sk, variant);
      }
      break;
    }
    default:
      value = floored(tc_riazi_daubert(tb, sg), tb);
      break;
  }
  // A form evaluated outside its range (a gravity or boiling point of 0 or less) gives no number: the drivers
  // test the result against the missing marker.
  tc = std::isfinite(value) ? value : rmiss();
}

void PCTCRZ(const double& tb, const double& api, const double& sg, double& tc, const Word* id) {
  double tc_f = 0.0;
  // The procedure delivers F, and tc is written only if the inputs passed its checks.
  if (api_procedure(ApiProcedure::kTemperature, tb, api, sg, tc_f, id)) tc = from_f(tc_f);
}

void PCTCRD(const double& t, const double& sg, double& tc_f, const Word* record) {
  if (Span1<const Word>(record, apirange::kWords)(apirange::kAny) == 0) return;
  const ClampedPoint p = clamped_point(t, sg, record);
  const double tcr = 10.6443 * std::exp(-5.1747e-4 * p.t - 0.54444 * p.s + 3.5995e-4 * p.t * p.s) *
                     std::pow(p.t, 0.81067) * std::pow(p.s, 0.53691);
  // tcr is in R, hence the shift to F. The added term is the first-order expansion about the
  // clamped point, whose brackets are the derivatives of ln Tc; they must follow any change to the
  // formula above.
  tc_f = tcr - 459.67 +
         tcr * ((p.tr - p.t) * (0.81067 / p.t - 5.1747e-4 + 3.5995e-4 * p.s) +
                (sg - p.s) * (3.5995e-4 * p.t - 0.54444 + 0.53691 / p.s));
  if (tc_f <= 0.0) tc_f = zero_tolerance();
}

}  // namespace vok

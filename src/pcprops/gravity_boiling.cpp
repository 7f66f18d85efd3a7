// Specific gravity (PCSG) and normal boiling point (PCABP) by inverting the molecular-weight methods, and the
// quadratic solver QDSOLV. Tb in K; T = 1.8 Tb (R); t = 1.8 Tb - 459.67 (F); MW in kg/kmol.
#include "pcprops/gravity_boiling.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "pcprops/molecular_weight.h"
#include "pcprops/mw_forms.h"
#include "pcprops/twu_reference.h"
#include "pcprops/user_routine.h"
#include "platform/kobrix.h"

namespace vok {

namespace {

// Root-finder control block: lower bound, upper bound, tolerance on f, tolerance on x, first step, target.
struct Control {
  // Callers fill these six positionally, and find_root copies them into a plain array, so a change
  // of order has to be made in both places.
  double lo, hi, ftol, xtol, step, target;
};

// Runs KBRX_ROOTFM from x; f(x) is evaluated at every point the finder asks for and its last value kept in
// last_f. Returns the final state (0 root, negative none); x is what the finder left.
template <class F>
Word find_root(double& x, const Control& c, F f, double& last_f) {
  // The root finder receives its settings by position: bounds, tolerance on f, tolerance on x,
  // first step, target. The search solves f(x) = target, not f(x) = 0.
  const double block[6] = {c.lo, c.hi, c.ftol, c.xtol, c.step, c.target};
  // A positive state asks for another evaluation at the x the finder has just set. Starting at 1
  // makes the first pass evaluate the caller's start value.
  Word state = 1;
  do {
    last_f = f(x);
    KBRX_ROOTFM(&state, &x, &last_f, block);
  } while (state > 0);
  return state;
}

// The searches have 0 as their lower bound, where a plain logarithm would give minus infinity. The
// floor keeps the value finite, at about -691.
double safe_log(double v) { return std::log(std::max(v, 1e-300)); }

std::string id8(const Word* id) { return name_text(id); }

// Variants of the quadratic-in-SG molecular weights, digit for digit as the inversions carry them.
constexpr mwform::Quadratic with_a0_tb2(mwform::Quadratic q, double v) {
  // q is taken by value, so the shared coefficient table keeps its own entry and the changed copy
  // is built at compile time.
  q.a0[2] = v;
  return q;
}
constexpr mwform::Quadratic with_a1_tb4(mwform::Quadratic q, double v) {
  q.a1[0] = v;
  return q;
}
constexpr mwform::Quadratic kRefitGravity = with_a0_tb2(mwform::kRefit, -2252219140.0);
constexpr mwform::Quadratic kKeslerLeeInverse = with_a1_tb4(mwform::kKeslerLee, 1.40212e13);

// ---- PCSG ----

void plausibility(double tb, double mw, const Word* id) {
  // d is the half-width, in K, of the boiling-point band used to judge mw. It grows in steps with
  // tb and stays below tb, so tb - d is a positive base for the power below. Under 100 K no check
  // is made.
  double d = 0.0;
  if (tb >= 800.0) {
    d = 400.0;
  } else if (tb >= 400.0) {
    d = 200.0;
  } else if (tb >= 200.0) {
    d = 100.0;
  } else if (tb >= 100.0) {
    d = 50.0;
  } else {
    return;
  }
  // The limits are the simple estimate 0.0005 Tb^2.0649 at the two ends of the band. For tb = 500
  // K, d is 200, so mw may lie between about 65 (at 300 K) and 375 (at 700 K) without a warning.
  const double low = 0.0005 * std::pow(tb - d, 2.0649), high = 0.0005 * std::pow(tb + d, 2.0649);
  if (mw >= low && mw <= high) return;
  const bool small = mw < low;
  Message m("PCSG", 3, small ? 4 : 5, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line()
             .x(6)
             .a("MOLECULAR WEIGHT (")
             .f(10, 2, mw)
             .a(small ? ") MAY BE TOO SMALL FOR " : ") MAY BE TOO LARGE FOR ")
             .a("SPECIFIC GRAVITY")
             .str());
  m.line(
      fmt::Line().x(6).a("CALCULATION AT BOILING POINT (").f(10, 2, tb).a("K) ").a("FOR COMPONENT ").a(id8(id)).str());
  m.line(fmt::Line().x(6).a("RESULT MAY NOT BE REASONABLE.").str());
}

void sg_not_converged(int number, double mw, double mw_last, double sg_last, const Word* id) {
  Message m("PCSG", 3, number, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a("MOLECULAR WEIGHT CALCULATION NOT CONVERGED FOR COMPONENT ").a(id8(id)).str());
  m.line(fmt::Line().x(6).a("FOR SPECIFIC GRAVITY ESTIMATION.").str());
  m.line(fmt::Line()
             .x(6)
             .a("INPUT MW:")
             .f(8, 2, mw)
             .a(", CALCULATED MW:")
             .f(8, 2, mw_last)
             .a(", ESTIMATED SG:")
             .f(8, 5, sg_last)
             .str());
}

// Method 1: 1.88 ln SG - 3.07 SG = ln(MW/R). Fails back to its start value.
double sg_exponential(double tb, double mw, const Word* id, Word& status) {
  // Closed-form estimate from a simple power law in Tb and MW. It starts the search and is also
  // the answer when the search fails.
  const double sg0 = std::pow(1.6606917e-4 * std::pow(tb, 2.1962) / mw, 0.98386);
  const double r = 219.059 * std::pow(tb, 0.118) * std::exp(0.003924 * tb);
  const double target = std::log(mw / r);
  // The tolerance on f is a change of 0.2 kg/kmol in MW carried into the logarithm: for mw = 200
  // it is ln(200.2/200), about 0.001.
  const Control c{0.0, 2.0, std::fabs(std::log((mw + 0.2) / r) - target), 1e-4, 0.01, target};
  double sg = sg0, f = 0.0;
  // This function peaks at s = 1.88/3.07, about 0.612, with a value near -2.80. A target above
  // that has no root, and one below it has a root on either side, so the start value matters.
  const Word state = find_root(
      sg, c, [](double s) { return 1.88 * safe_log(s) - 3.07 * s; }, f);
  if (state < 0) {
    // f is the logarithm of MW/R at the last point tried, so r exp(f) turns it back into a
    // molecular weight for the message.
    sg_not_converged(1, mw, r * std::exp(f), sg, id);
    status = -1;
    return sg0;
  }
  return sg;
}

// Methods 9 and 11: the Twu molecular weight inverted in SG; tm is T or the shifted T'. Keeps its last iterate.
double sg_twu(double tr, double tm, double mw, int number, const Word* id, Word& status) {
  // The reference alkane's gravity comes from the true boiling point tr, while theta and the
  // square root use tm. With the shifted temperature the two differ, so they must not be merged.
  // None of them depends on the trial gravity, so they are computed once before the search.
  const double sg0 = twu::alkane_sg(twu::alpha_at(tr, twu::alkane_tc(tr)));
  const double theta = twu::alkane_theta(tm, twu::start_theta(std::min(tm, 2000.0)));
  const double sqrt_tm = std::sqrt(tm);
  const Control c{0.0, 2.0, 1e-7, 1e-7, 0.01, mw};
  // The start lies 20 % above the alkane gravity, capped at 1.99 to stay inside the upper bound of
  // 2.
  double sg = std::min(1.2 * sg0, 1.99), f = 0.0;
  const Word state = find_root(
      sg, c, [&](double s) { return twu::molecular_weight(theta, sg0, s, sqrt_tm, twu::kMwSingle); }, f);
  if (state < 0) {
    sg_not_converged(number, mw, f, sg, id);
    status = -1;
  }
  return sg;
}

// Method 5: log10 MW quadratic in u = 1/SG; the root that gives a gravity in (0, 2).
double sg_log_watson(double tb, double mw, const Word* id) {
  const double t = 1.8 * tb - 459.67, c = std::pow(1.8 * tb, 0.33333333);
  // The correlation is quadratic in the Watson factor K = T^(1/3)/SG = c u. Writing it in u moves
  // c^2 into the first coefficient and c into the second.
  const double a = c * c * (-0.005378496 + 2.500584e-5 * t - 1.566228e-8 * t * t);
  const double b = c * (0.1552531 - 0.0005755585 * t + 3.87595e-7 * t * t);
  const double cc = 0.6670202 + 0.004583705 * t - 2.698693e-6 * t * t;
  const double y = std::log10(mw);
  double u = 0.0;
  QDSOLV(a, b, cc, y, 1.0, u, id);
  const double sg1 = 1.0 / u;
  if (sg1 > 0.0 && sg1 < 2.0) return sg1;
  QDSOLV(a, b, cc, y, -1.0, u, id);
  const double sg2 = 1.0 / u;
  if (sg2 > 0.0 && sg2 < 2.0) return sg2;
  // Neither root lies in (0, 2): the smaller positive one is taken, for example 2.5 from the pair
  // 2.5 and 3. If sg1 is not positive, sg2 is returned whatever its sign. Both QDSOLV calls may
  // have posted a warning by then.
  return sg1 > 0.0 && (sg2 < 0.0 || sg2 > sg1) ? sg1 : sg2;
}

double sg_quadratic(const mwform::Quadratic& q, double tb, double mw, const Word* id) {
  const mwform::QuadraticAt c = mwform::quadratic_at(q, tb);
  double sg = 0.0;
  QDSOLV(c.a2, c.a1, c.a0, mw, -1.0, sg, id);
  return sg;
}

double sg_polynomial(double tb, double mw, const Word* id) {
  // These are the coefficients of the polynomial form grouped by powers of API gravity at fixed
  // tb. abp_cubic groups the same constants by powers of Tb, so a changed constant must be changed
  // in both, and in PCABP's range check.
  const double a = tb * (1.315e-11 * tb * tb + 8.078e-8 * tb - 4.252e-5);
  const double b = tb * (0.004827 - 7.548e-6 * tb);
  const double c = tb * (0.1366 + 6.705e-4 * tb - 4.906e-7 * tb * tb) - 48.16;
  double api = 0.0;
  QDSOLV(a, b, c, mw, 1.0, api, id);
  return 141.5 / (api + 131.5);
}

void sg_user(double tb, double mw, double& sg) {
  static const UserRoutineName name("PCSGU");
  // The user routine gets the addresses of local copies, so it cannot alter the caller's inputs,
  // and sg changes only when the call reports success.
  double t = tb, work = 0.0, s = sg, m = mw;
  if (call_user_routine(name, {&t, &work, &s, &m})) sg = s;
}

// ---- PCABP ----

void abp_not_converged(int number, const Word* id) {
  Message m("PCABP", 2, number, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a("MOLECULAR WEIGHT CALCULATION NOT CONVERGED FOR COMPONENT ").a(id8(id)).str());
  m.line(fmt::Line().x(6).a("FOR AVERAGE BOILING POINT CALCULATION.  BEST ESTIMATE USED").str());
}

void abp_out_of_range(int number, const Word* id) {
  Message m("PCABP", 5, number, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a("MOLECULAR WEIGHT OUT OF RANGE OF CORRELATION FOR COMPONENT ").a(id8(id)).str());
  m.line(fmt::Line().x(6).a("FOR AVERAGE BOILING POINT CALCULATION").str());
}

// Range check of codes 2-4: the quadratic in the other variable at the solved Tb against its extreme value.
void abp_range_check(double a, double b, double c, double mw, const Word* id) {
  // Without a quadratic term there is no extreme value, and the division below would fail. The
  // check only posts a warning and leaves the solved boiling point as it is; with a > 0 and an
  // extreme of 100, mw below 105 triggers it.
  if (a == 0.0) return;
  const double e = c - b * b / (4.0 * a);
  if (a > 0.0 && mw < 1.05 * e) {
    abp_out_of_range(5, id);
  } else if (a <= 0.0 && mw > 0.95 * e) {
    abp_out_of_range(4, id);
  }
}

// A root search on Tb (K) from tb0 with the defaults (bounds 0 and 1500, tolerance 0.1 K, first step 10 K).
template <class F>
bool abp_search(double& tb, double tb0, double ftol, double target, F f) {
  // On failure tb holds the point where the finder stopped; PCABP then replaces it with its start
  // estimate.
  const Control c{0.0, 1500.0, ftol, 0.1, 10.0, target};
  tb = tb0;
  double last = 0.0;
  return find_root(tb, c, f, last) >= 0;
}

void abp_user(double mw, double sg, double& tb) {
  static const UserRoutineName name("PCABPU");
  double m = mw, s = sg, t = tb;
  if (call_user_routine(name, {&m, &s, &t})) tb = t;
}

// The cubic of code 2 in Tb; false when it has no three real roots (p >= 0).
bool abp_cubic(double api, double mw, double& tb) {
  const double a3 = 1.315e-11 * api * api - 4.906e-7;
  const double a2 = 8.078e-8 * api * api - 7.548e-6 * api + 6.705e-4;
  const double a1 = -4.252e-5 * api * api + 0.004827 * api + 0.1366;
  const double a0 = -(48.16 + mw);
  const double b = a2 / a3, c = a1 / a3, d = a0 / a3;
  // Substituting Tb = y - b/3 removes the square term and leaves y^3 + p y + q = 0. The negated
  // test below also rejects a NaN p.
  const double p = c - b * b / 3.0;
  if (!(p < 0.0)) return false;
  const double m = 2.0 * std::sqrt(-p / 3.0);
  const double q = 0.074074074 * b * b * b - 0.33333333 * b * c + d;
  // The clamp keeps the argument inside the domain of acos, which would otherwise return NaN.
  const double arg = std::clamp(3.0 * q / (p * m), -1.0, 1.0);
  // 4.18879 is 4 pi/3. With acos/3 between 0 and pi/3 the cosine lies between -0.5 and 0.5, which
  // picks the middle root. While a3 is negative (API magnitude below about 193), that is the
  // branch where MW rises with Tb.
  tb = m * std::cos(std::acos(arg) / 3.0 + 4.18879) - b / 3.0;
  return std::isfinite(tb);
}

void cubic_fallback_warning(const Word* id) {
  Message m("PCABP", 2, 7, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a("BOILING POINT CUBIC HAS NO THREE REAL ROOTS FOR COMPONENT ").a(id8(id)).str());
  m.line(fmt::Line().x(6).a("BOILING POINT FOUND BY ROOT SEARCH").str());
}

// The exponential path: the inverse of the API exponential form, T in R.
bool abp_exponential(double& tb, double tb0, double sg, double mw) {
  const double r = 20.486 * std::pow(sg, 4.98308) * std::exp(-7.78712 * sg);
  const double target = std::log(mw / r);
  // The search runs in degrees R, so the upper bound 2700 equals the 1500 K of abp_search, and the
  // step and tolerance are in R too.
  const Control c{0.0, 2700.0, std::fabs(std::log((mw + 0.2) / r) - target), 0.1, 10.0, target};
  double tr = 1.8 * tb0, last = 0.0;
  const double slope = 1.165e-4 + 1.1582e-3 * sg;
  const Word state = find_root(
      tr, c, [slope](double x) { return 1.26007 * safe_log(x) + slope * x; }, last);
  tb = tr / 1.8;
  return state >= 0;
}

// The viscosity path: the inverse of the heavy-fraction method, the Watson factor as the variable.
bool abp_viscosity(double& tb, double& api, double tb0, double sg, double mw) {
  // api is overwritten before the search, so the caller sees the value derived from sg even if no
  // root is found.
  api = 141.5 / sg - 131.5;
  const double i = 1.1228 * sg - 1.2435, g = 3.4758 - 3.038 * sg;
  const double target = std::log10(mw / (223.56 * std::pow(sg, -0.6665)));
  const Control c{1.0, 20.0, std::fabs(std::log10(mw - 0.1) - std::log10(mw)), 0.05, 0.5, target};
  double k = std::cbrt(1.8 * tb0) / sg, last = 0.0;
  const double a = api;
  const Word state = find_root(
      k, c, [&](double x) { return i * mwform::log_nu100(x, a) + g * mwform::log_nu210(x, a); }, last);
  // Inverts K = T^(1/3)/SG: K = 12 and sg = 0.9 give 10.8^3 = 1259.7 R, or 699.8 K.
  tb = std::pow(k * sg, 3) / 1.8;
  return state >= 0;
}

}  // namespace

void QDSOLV(const double& a, const double& b, const double& c, const double& y, const double& sign, double& x,
            const Word* id) {
  // Stable root of a x^2 + b x + (c - y) = 0: the classical form where it does not cancel, the product form
  // 2 (c - y) / (-b - sign sqrt(D)) where it would (and where a vanishes).
  auto root = [&](double yy) {
    const double disc = std::sqrt(std::max(b * b - 4.0 * a * (c - yy), 0.0));
    const double s = sign * disc;
    // When s and b have the same sign, s - b would subtract nearly equal numbers if a is small, so
    // the root comes from the product of the roots. For x^2 + 5x + 6 = 0 with sign +1, s = 1 and
    // the result is 12/(-6) = -2.
    return s * b > 0.0 ? 2.0 * (c - yy) / (-b - s) : (s - b) / (2.0 * a);
  };
  if (a == 0.0) {
    x = (y - c) / b;
    return;
  }
  // The bound lies 5 % of |E| past the extreme value on the side the quadratic reaches.
  const double e = c - b * b / (4.0 * a);
  // Taking 5 % of |e| keeps the bound on the reachable side for a negative extreme too: with a >
  // 0, e = 100 gives 105 and e = -100 gives -95.
  const double yb = a > 0.0 ? e + 0.05 * std::fabs(e) : e - 0.05 * std::fabs(e);
  const bool out = std::isfinite(e) && (a > 0.0 ? y < yb : y > yb);
  if (!out) {
    x = root(y);
    return;
  }
  const double xb = root(yb);
  // For a = 1, b = -20, c = 200 and sign +1 the extreme is 100 and the bound 105, reached at xb =
  // 12.236 with slope 4.472. A y of 100 then gives 12.236 - 5/4.472 = 11.118. x is set before the
  // message, so a suppressed warning does not change it.
  x = xb + (y - yb) / (b + 2.0 * a * xb);
  Message m("QDSOLV", 5, 1, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a("MOLECULAR WEIGHT OUT OF RANGE OF CORRELATION FOR COMPONENT ").a(id8(id)).str());
  m.line(fmt::Line().x(6).a("FOR SPECIFIC GRAVITY CORRELATION.  CORRELATION EXTRAPOLATED LINEARLY").str());
}

void PCSG(const double& tb, double& sg, const double& mw, const Word& code, const Word* id, Word& status) {
  plausibility(tb, mw, id);
  const double tr = 1.8 * tb, t = tr - 459.67;
  int method = low32(code);
  // The order of these two tests matters: kTwuLight at or below 300 F (about 422 K) becomes kTwu
  // first, and can then still pass to kLogWatson when mw is above 100.
  if (method == mwcode::kTwuLight) method = t > 300.0 ? mwcode::kExponential : mwcode::kTwu;
  if (method == mwcode::kTwu && mw > 100.0) method = mwcode::kLogWatson;
  double value = sg;
  switch (method) {
    case mwcode::kPolynomial:
      value = sg_polynomial(tb, mw, id);
      break;
    case mwcode::kRefit:
      value = sg_quadratic(kRefitGravity, tb, mw, id);
      break;
    case mwcode::kKeslerLee:
      value = sg_quadratic(kKeslerLeeInverse, tb, mw, id);
      break;
    case mwcode::kLogWatson:
      value = sg_log_watson(tb, mw, id);
      break;
    case mwcode::kUser:
      sg_user(tb, mw, value);
      break;
    case mwcode::kApiExponential:
    case mwcode::kApiViscosity:
      return;
    case mwcode::kTwu:
      value = sg_twu(tr, tr, mw, 2, id, status);
      break;
    case mwcode::kWinn:
      // This form is a pure power law in T and SG, so its logarithm is solved for SG directly,
      // without iteration.
      value = std::exp((std::log(mw) + 11.152 - 2.3776 * std::log(tr)) / -0.9371);
      break;
    case mwcode::kTwuShifted:
      value = sg_twu(tr, twu::shifted_t(tr), mw, 3, id, status);
      break;
    default:
      value = sg_exponential(tb, mw, id, status);
      break;
  }
  // Catches a non-finite result of the closed forms, the searches and the user routine alike, so
  // sg receives a finite number or the missing marker.
  if (std::isfinite(value)) {
    sg = value;
  } else {
    sg = rmiss();
    status = -1;
  }
}

void PCABP(double& tb, double& api, const double& sg, const double& mw, const Word& code, const Word* id,
           Word& status) {
  int method = low32(code);
  if (method < 1 || method > 9) return;
  if (method == mwcode::kTwu && mw > 100.0) method = mwcode::kLogWatson;
  // Solves the same kind of power law as the start value in sg_exponential, here for Tb. For mw =
  // 100 and sg = 0.75 it gives about 375 K.
  const double tb0 = std::pow(mw / (1.66069917e-4 * std::pow(sg, -1.0163999795913696)), 0.4553319);
  double value = tb;
  bool ok = true;
  int failure = 1;
  switch (method) {
    case mwcode::kExponential: {
      const double r = 219.059 * std::pow(sg, 1.88) * std::exp(-3.07 * sg);
      const double target = std::log(mw / r);
      // This function rises steadily with x, so unlike the gravity search there is at most one
      // root.
      ok = abp_search(value, tb0, std::fabs(std::log((mw + 0.2) / r) - target), target,
                      [](double x) { return 0.118 * safe_log(x) + 0.003924 * x; });
      break;
    }
    case mwcode::kPolynomial: {
      if (!abp_cubic(api, mw, value)) {
        cubic_fallback_warning(id);
        ok = abp_search(value, tb0, 0.2, mw, [&](double x) { return mwform::polynomial(x, api); });
      }
      const double a = value * (1.315e-11 * value * value + 8.078e-8 * value - 4.252e-5);
      const double b = value * (0.004827 - 7.548e-6 * value);
      const double c = value * (0.1366 + 6.705e-4 * value - 4.906e-7 * value * value) - 48.16;
      abp_range_check(a, b, c, mw, id);
      break;
    }
    case mwcode::kRefit:
    case mwcode::kKeslerLee: {
      // The refit method uses the base table here, whereas PCSG uses kRefitGravity with one
      // coefficient changed. Going from Tb to SG and back need not return exactly the same value.
      const mwform::Quadratic& q = method == mwcode::kRefit ? mwform::kRefit : kKeslerLeeInverse;
      failure = method == mwcode::kRefit ? 2 : 3;
      ok = abp_search(value, tb0, 0.2, mw, [&](double x) { return mwform::quadratic(q, x, sg); });
      const mwform::QuadraticAt c = mwform::quadratic_at(q, value);
      abp_range_check(c.a2, c.a1, c.a0, mw, id);
      break;
    }
    case mwcode::kLogWatson:
      failure = 6;
      ok = abp_search(value, tb0, 0.001, mw, [&](double x) { return mwform::log_watson(x, sg); });
      break;
    case mwcode::kUser:
      abp_user(mw, sg, value);
      break;
    case mwcode::kApiExponential:
      if (mw > 700.0 && sg < 1.0) {
        ok = abp_viscosity(value, api, tb0, sg, mw);
      } else {
        ok = abp_exponential(value, tb0, sg, mw);
      }
      break;
    case mwcode::kApiViscosity:
      if (sg > 1.0) {
        // No search is run here, so ok stays true and the shared failure branch posts no second
        // message; the start estimate becomes the result.
        status = -1;
        abp_out_of_range(4, id);
        value = tb0;
      } else {
        ok = abp_viscosity(value, api, tb0, sg, mw);
      }
      break;
    case mwcode::kTwu: {
      failure = 3;
      const Control c{0.0, 4000.0, 1e-6, 0.001, 25.0, mw};
      // Start value in degrees R: mw = 100 gives 1044/1.52, about 687 R or 382 K.
      double tr = 10.44 * mw / (1.0 + 0.0052 * mw), last = 0.0;
      const Word state = find_root(
          tr, c, [&](double x) { return twu::mw_at(x, x, sg, twu::kMwSingle); }, last);
      ok = state >= 0;
      value = tr / 1.8;
      // Failure is handled here because this method keeps the finder's last point, while the
      // shared branch below would replace it with tb0.
      if (!ok) {
        abp_not_converged(failure, id);
        status = -1;
        tb = std::isfinite(value) ? value : rmiss();
        return;
      }
      break;
    }
  }
  if (!ok) {
    abp_not_converged(failure, id);
    status = -1;
    value = tb0;
  }
  if (std::isfinite(value)) {
    tb = value;
  } else {
    tb = rmiss();
    status = -1;
  }
}

}  // namespace vok

// Vapour-pressure methods and the two fits of the vapour-pressure parameters. T in K, P in Pa; the correlations
// in mmHg convert at their boundary (133.32237 Pa per mmHg).
#include "pcprops/vapour_pressure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/common_block.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "pcprops/bk10.h"
#include "pcprops/user_routine.h"
#include "platform/bk10_chart.h"
#include "platform/component_vectors.h"
#include "platform/kobrix.h"

namespace vok {

namespace {

constexpr double kMmHg = 133.32237;     // Pa
constexpr double kLog760 = 2.8808135;   // log10 of one atmosphere in mmHg
constexpr double kFloor = 1e-20;        // Pa, floor of the correlations' pressures
constexpr double kFitFloor = 9.9e-21;   // Pa: no point above it, only the two-point form
constexpr double kKorvaLimit = 1078.0;  // K: the characteristic-temperature form needs Tb below it
constexpr double kRefTb = 341.9;        // K, normal boiling point of the reference substance
constexpr int kBasis = 5;               // basis functions 1, 1/T, T, ln T, T^2

std::string id8(const Word* id) { return name_text(id); }

// Message 1: the boiling-point correction of Maxwell-Bonnell did not settle.
void not_converged(const Word* id, Word& status) {
  // Only reports: the unsettled pressure is still returned and used by the caller.
  status = -1;
  Message m("PCPL", 2, 1, glob::kPrintCalc, 1);
  m.line("      VAPOR PRESSURE CALCULATION NOT CONVERGED FOR COMPONENT " + id8(id));
}

// ---- method 1: Maxwell-Bonnell with the Watson-K correction ----
double mb_log10_mmhg(double tbp, double t) {
  // x grows as t falls, so the branches run from low to high pressure. At t = tbp, x is close to
  // 1/748.1 = 0.001337, and the middle branch gives 2.88, the logarithm of 760 mmHg.
  const double x = (tbp / t - 0.00051606 * tbp) / (748.1 - 0.3861 * tbp);
  if (x > 0.0022) return (3000.538 * x - 6.76156) / (43.0 * x - 0.987672);
  if (x >= 0.0013) return (2663.129 * x - 5.994296) / (95.76 * x - 0.972546);
  return (2770.085 * x - 6.41263) / (36.0 * x - 0.989679);
}

// Returns P (Pa) at t; settled is false when the last boiling-point change still exceeds 5 K.
double maxwell_bonnell(double tb, double sg, double t, bool& settled) {
  const double kw = std::pow(1.8 * tb, 0.33333333) / sg;
  // At a Watson K of 12 the correction vanishes: next equals tb and the loop settles on its first
  // evaluation.
  const double s = 1.38889 * (kw - 12.0);
  double tbp = tb, lp = 0.0;
  settled = false;
  for (int evaluation = 1; evaluation <= 21; ++evaluation) {
    lp = mb_log10_mmhg(tbp, t);
    double f = 0.0;
    // The correction applies in full above 477.78 K or below one atmosphere. Otherwise it ramps up
    // from 366.67 K, so tb = 420 gives (756 - 659.7) / 200 = 0.48, and it is zero at lower boiling
    // points.
    if (tb > 477.78 || lp < kLog760)
      f = 1.0;
    else if (tb > 366.67)
      f = (1.8 * tb - 659.7) / 200.0;
    // Each step corrects the original tb, not the previous tbp, so corrections do not pile up. On
    // leaving the loop, lp still belongs to the tbp before this last change.
    const double next = tb - s * f * (lp - kLog760);
    if (std::fabs(next - tbp) <= 5.0) {
      settled = true;
      break;
    }
    tbp = next;
  }
  return std::max(kFloor, kMmHg * std::pow(10.0, lp));
}

// ---- method 2: characteristic temperature and pressure from Tb ----
struct Characteristic {
  // Constants of ln(p / pch) = a + b / theta + c / theta^2 with theta = t / tch.
  // characteristic_constants fills a, b and c; characteristic then needs them to find tch.
  double a, b, c, tch, pch;  // pch in mmHg
};

// The form's constants from Tb; false when Tb lies outside the form (ln(1078 - Tb) undefined at and above 1078 K;
// below about 40 K Q turns negative).
bool characteristic_constants(double tb, Characteristic& k) {
  // Written as a negated comparison so that a NaN boiling point is rejected too; the test on q
  // below works the same way.
  if (!(tb < kKorvaLimit)) return false;
  const double j = (3.0319 - std::log(kKorvaLimit - tb) / 2.303) / 0.04999;
  const double j15 = std::pow(j, 1.5);
  const double q = 1.0 / (0.167 + 0.1319 * std::exp(-0.002533 * tb) + (1.022 - 0.189 / j15) / j15);
  if (!(q > 0.0) || !std::isfinite(q)) return false;
  k.a = -std::log(std::pow(542200.0 * std::pow(q, -3.326), -0.5385) + std::pow(9.069 * std::pow(q, 0.0642), -0.5385)) /
        0.5385;
  k.b = std::log(std::pow(4.651e-23 * std::pow(q, 13.45), 0.1743) + std::pow(0.002662 * std::pow(q, -0.2188), 0.1743)) /
        0.1743;
  k.c = -std::log(std::pow(2.665e25 * std::pow(q, -18.78), -0.0996) + std::pow(1.028 * std::pow(q, -0.7559), -0.0996)) /
        0.0996;
  return std::isfinite(k.a) && std::isfinite(k.b) && std::isfinite(k.c);
}

// The characteristic temperature and pressure; the constants are set.
void characteristic(double tb, double tc, double pc, const Word* id, Word& status, Characteristic& k) {
  k.pch = 902910.0 * std::exp(-3.2958 / (tb - 145.65)) + 72000.0;
  // With theta = tb / tch, requiring 760 mmHg at tb turns the vapour-pressure form into a
  // quadratic in tch: ct tch^2 + bt tch + a - ln(760 / pch) = 0. Dividing b and c by powers of tb
  // gives its coefficients.
  const double bt = k.b / tb, ct = k.c / (tb * tb);
  const double d = bt * bt - 4.0 * ct * (k.a - std::log(760.0 / k.pch));
  if (d >= 0.0) {
    k.tch = (-std::sqrt(d) - bt) / (2.0 * ct);
  } else {
    status = -1;
    {
      Message m("PCPL", 2, 2, glob::kPrintCalc, 1);
      m.line("      ERROR IN CHARACTERISTIC TEMPERATURE CALCULATION FORKORVA-SWAP,");
      m.line("      VAPOR PRESSURE CORRELATION FOR COMPONENT " + id8(id));
      m.line("      CRITICAL TEMPERATURE SUBSTITUTED");
    }
    // Without a real root the critical point serves as the characteristic point. Both values are
    // replaced together, and pc is converted because pch is in mmHg; the curve is then no longer
    // tied to 760 mmHg at tb.
    k.tch = tc;
    k.pch = pc / kMmHg;
  }
}

double characteristic_p(const Characteristic& k, double t) {
  const double theta = t / k.tch;
  return std::max(kFloor, kMmHg * k.pch * std::exp(k.a + k.b / theta + k.c / (theta * theta)));
}

// ---- methods 3 and 6: reference substance ----
struct Reference {
  // Constants of the temperature mapping onto the reference substance: dt shifts the temperature,
  // m is the shifted boiling point, q bends the mapping, and g weighs the gravity correction.
  double dt, m, q, g, tb;
};

Reference reference(double tb, double sg) {
  Reference r{};
  r.tb = tb;
  r.dt = (tb / kRefTb - 1.0) * (10.15 - 0.1285 * tb);
  r.m = tb + r.dt;
  // 0.9116537 is 1 - 341.9 / 3870. This q makes the mapping in reference_p send 3870 K to itself,
  // while the boiling point goes to kRefTb.
  r.q = (1.0 / (3870.0 + r.dt) - kRefTb / (3870.0 * r.m)) / 0.9116537;
  // sgr is the gravity at which the correction g is zero; the actual gravity enters only through
  // its ratio to sgr.
  const double sgr = 1.0475 - 116.4 / tb + (7.127e-8 * tb - 1.511e-4) * tb;
  const double ratio = kRefTb / tb;
  r.g = (std::sqrt(sg / sgr) - 1.0) * (3.214 - 3.765 * ratio * ratio);
  return r;
}

double reference_p(const Reference& r, double t) {
  // At t = tb both brackets are equal, so theta is 341.9, and the gravity term below vanishes
  // because x is 1. The correlation then gives about 760 mmHg whatever the gravity.
  const double theta = kRefTb * (1.0 / r.m - r.q) / (1.0 / (r.dt + t) - r.q);
  const double x = r.tb / t;
  const double lnp =
      (259.8 / (55.0 + theta) + 0.1047) * theta - 6.074 * std::sqrt(theta) - 140.65 + (x * x * x - 1.0) * r.g;
  return std::max(kFloor, kMmHg * std::exp(lnp));
}

// ---- the fits ----

// A point can enter a fit with a positive pressure and temperature, and only the first point of a temperature.
bool usable(Span1<const double> p, Span1<const double> t, Word i) {
  // The positive temperature matters to the fit, which takes 1/T and ln T. An earlier point at the
  // same temperature blocks this one only if its own pressure is positive.
  if (!(p(i) > 0.0 && t(i) > 0.0)) return false;
  for (Word j = 1; j < i; ++j)
    if (t(j) == t(i) && p(j) > 0.0) return false;
  return true;
}

// The order matters to fit_antoine: with fewer than five points it uses only the leading
// functions, and it maps the solution to coefficients by position.
double basis(int j, double t) {
  switch (j) {
    case 1:
      return 1.0;
    case 2:
      return 1.0 / t;
    case 3:
      return t;
    case 4:
      return std::log(t);
    default:
      return t * t;
  }
}

// The extended-Antoine fit; returns the number of points left out.
int fit_antoine(Span1<const double> p, Span1<const double> t, Word n, double tc, double tb, Span1<double> c,
                Span1<double> scratch) {
  for (int k = 1; k <= kAntoineWords; ++k) c(k) = 0.0;
  // A first pass counts the usable points, because the layout of scratch and the choice of fit
  // both depend on m.
  n = std::max<Word>(n, 0);
  Span1<double> rows = scratch;  // the basis values, 5 per point, then the system
  int m = 0, dropped = 0;
  Word first = 0, second = 0;
  double tlow = 0.0;
  bool above = false;
  for (Word i = 1; i <= n; ++i) {
    if (!usable(p, t, i)) {
      ++dropped;
      continue;
    }
    if (m == 0) first = i, tlow = t(i);
    if (m == 1) second = i;
    tlow = std::min(tlow, t(i));
    // A correlation pressure resting on kFloor (1e-20) still exceeds kFitFloor, so it counts as
    // above.
    above = above || p(i) > kFitFloor;
    ++m;
  }
  if (m == 0) tlow = tb;

  // Two points, or more with no pressure above kFitFloor, give a straight line of ln p against 1/T
  // through the first two usable points. usable() guarantees different temperatures, so the
  // divisor is not zero. For 1000 Pa at 300 K and 10000 Pa at 400 K, c(2) is -2763 and c(1) is
  // 16.12.
  if (m >= 2 && (m <= 2 || !above)) {
    const double p1 = p(first), t1 = t(first), p2 = p(second), t2 = t(second);
    c(2) = std::log(p1 / p2) / (1.0 / t1 - 1.0 / t2);
    c(1) = std::log(p1) - c(2) / t1;
  } else if (m == 1) {
    // A single point gives a constant pressure.
    c(1) = std::log(p(first));
  } else if (m >= 3) {
    const int terms = std::min(m, kBasis);
    // The system follows the basis rows, so scratch needs room for 5m values, the matrix, the
    // right side and the solver's workspace. With m = 6 the matrix starts at 31, the right side at
    // 56 and the workspace at 61.
    Span1<double> a = rows.from(static_cast<Word>(kBasis) * m + 1);  // 5 x 5 by columns
    Span1<double> b = a.from(kBasis * kBasis + 1);
    Span1<double> work = b.from(kBasis + 1);
    // Clears the matrix and the adjoining right side in one sweep; the sums below start from these
    // zeros.
    for (int k = 1; k <= kBasis * kBasis + kBasis; ++k) a(k) = 0.0;
    // the basis values of every point that enters, 5 per point
    int row = 0;
    for (Word i = 1; i <= n; ++i) {
      if (!usable(p, t, i)) continue;
      const double y = std::log(p(i));
      for (int j = 1; j <= kBasis; ++j) rows(static_cast<Word>(kBasis) * row + j) = basis(j, t(i));
      const auto g = [&](int j) { return rows(static_cast<Word>(kBasis) * row + j); };
      // Up to five points give as many equations as terms, so the curve passes through each point.
      // With more, the sums form the normal equations of a least-squares fit in ln p.
      if (m <= kBasis) {
        for (int j = 1; j <= terms; ++j) a((j - 1) * kBasis + row + 1) = g(j);
        b(row + 1) = y;
      } else {
        for (int j = 1; j <= kBasis; ++j) {
          b(j) += g(j) * y;
          for (int k = 1; k <= kBasis; ++k) a((k - 1) * kBasis + j) += g(j) * g(k);
        }
      }
      ++row;
    }
    // The column stride stays 5 even when fewer terms are solved, because the matrix is filled
    // with that stride.
    Word lda = kBasis, neq = terms;
    KBRX_LINEQ(a.data(), &lda, &neq, b.data(), work.data());
    c(1) = b(1);
    c(2) = b(2);
    // c(3), the shift added to T, stays 0, so the third to fifth solutions land one place further
    // on: T in c(4), ln T in c(5), T^2 in c(6). The exponent c(7) = 2 below completes the last
    // term.
    for (int j = 3; j <= terms; ++j) c(j + 1) = b(j);
  }
  c(7) = 2.0;
  // With tb 400, tc 600 and a lowest fitted point of 240 K, this is min(340, 240) = 240.
  // antoine_ln_p reads neither this word nor c(9).
  c(8) = std::min(tb - 0.1 * tc, tlow);
  c(9) = tc;
  return dropped;
}

void dropped_points(const Word* id, int dropped, Word& status) {
  if (dropped == 0) return;
  status = -1;
  Message m("PCPL", 2, 4, glob::kPrintCalc, 1);
  m.line("      VAPOR PRESSURE POINTS WITH A REPEATED TEMPERATURE OR A PRESSURE NOT ABOVE 0");
  m.line("      LEFT OUT OF THE FIT FOR COMPONENT " + id8(id));
}

}  // namespace

// Returns the natural logarithm of the pressure in the units of the fitted points; t must be
// positive for the logarithm.
double antoine_ln_p(Span1<const double> c, double t) {
  return c(1) + c(2) / (c(3) + t) + c(4) * t + c(5) * std::log(t) + c(6) * std::pow(t, c(7));
}

void PCPLBK(const Word& position, const double& tb, const double& t, double& p) {
  // The boiling point is stored for this position before the two BK10 calls, neither of which
  // receives it as an argument.
  plex_r(common_block(MKR_IPOFF1)(bk10vec::kNbp) + position) = tb;
  const Word one = 1;
  OSTRAN_BK10IN(&one);
  double lnk = 0.0;
  const Word mode = 1, a5 = 0, a6 = 2;
  PCBK10(t, 101325.0, position, mode, a5, a6, lnk);
  // The K-value is taken at 101325 Pa, so multiplying it by that pressure gives the vapour
  // pressure.
  p = 101325.0 * std::exp(lnk);
}

// Fits a and b in ln(p / pc) = f2 - f0 + a f0 + b f1, where the three functions depend on reduced
// temperature only. Each kept point becomes a row f0, f1, rr with a f0 + b f1 + rr = 0. With no
// rows, both parameters are 0.
void PCPLRF(Span1<const double> p, Span1<const double> t, const Word& n, const double& tc, const double& pc,
            Span1<double> set, Span1<double> scratch) {
  set(3) = 0.4 * tc;
  set(4) = tc;
  const double tol = zero_tolerance();
  Word rows = 0;
  for (Word i = 1; i <= n; ++i) {
    const double tr = t(i) / tc;
    // At the critical temperature f0, f1 and f2 are all zero, so such a point says nothing about a
    // or b and would put a zero divisor into the small solves. Points are skipped here without a
    // message.
    if (std::fabs(tr - 1.0) <= tol || !(p(i) > 0.0) || !(tr > 0.0)) continue;
    bool repeated = false;
    for (Word j = 1; j < i && !repeated; ++j) repeated = t(j) == t(i) && p(j) > 0.0;
    if (repeated) continue;
    const double u = 1.0 / tr;
    const double f0 = (1.0 - u) * (0.41089072 + u * (-0.065391702 + u * (0.33193994 - 0.080981301 * u)));
    // f1 is zero at reduced temperatures 0.7 and 1, so a point at 0.7 constrains only a.
    const double f1 = (4.7820604 - 4.6670294 * tr) * (tr - 0.7) * (tr - 1.0);
    const double f2 = (1.0 - u) * (8.6956145 + u * (-4.3610863 + u * (2.3312886 - 0.37445964 * u)));
    scratch(3 * rows + 1) = f0;
    scratch(3 * rows + 2) = f1;
    scratch(3 * rows + 3) = f2 - f0 - std::log(p(i) / pc);
    ++rows;
  }
  auto f0 = [&](Word r) { return scratch(3 * r + 1); };
  auto f1 = [&](Word r) { return scratch(3 * r + 2); };
  auto rr = [&](Word r) { return scratch(3 * r + 3); };
  double a = 0.0, b = 0.0;
  if (rows >= 3) {
    double s00 = 0, s01 = 0, s11 = 0, s0r = 0, s1r = 0;
    for (Word r = 0; r < rows; ++r) {
      s00 += f0(r) * f0(r);
      s01 += f0(r) * f1(r);
      s11 += f1(r) * f1(r);
      s0r += f0(r) * rr(r);
      s1r += f1(r) * rr(r);
    }
    // Least squares with a eliminated first. A zero den means f1 is proportional to f0 over the
    // rows; b is then set to 0 and a alone is fitted.
    const double den = s11 - s01 * s01 / s00;
    b = den != 0.0 ? -(s1r - s01 * s0r / s00) / den : 0.0;
    a = -(s0r + s01 * b) / s00;
  } else if (rows == 2) {
    // Two rows are solved exactly by elimination, with the same fallback to b = 0.
    const double den = f1(1) - f0(1) * f1(0) / f0(0);
    b = den != 0.0 ? (f0(1) * rr(0) / f0(0) - rr(1)) / den : 0.0;
    a = -(rr(0) + b * f1(0)) / f0(0);
  } else if (rows == 1) {
    a = -rr(0) / f0(0);
  }
  set(1) = a;
  set(2) = b;
}

// Unlike PCPL, this entry discards the count of points left out, so it neither prints a message
// nor sets a status.
void PCPLFT(Span1<const double> p, Span1<const double> t, const Word& n, const double& tc, const double& tb,
            Span1<double> antoine, Span1<double> scratch) {
  fit_antoine(p, t, n, tc, tb, antoine, scratch);
}

void PCPL(const PcplArgs& a) {
  const Word lead = a.lead;
  // work holds lead pressures, then lead temperatures, then the scratch. Without data and with
  // both fits requested, seven points are generated, so lead must be at least 7 to keep the
  // columns apart.
  Span1<double> pcol = a.work, tcol = a.work.from(lead + 1), scratch = a.work.from(2 * lead + 1);
  const bool fit = (a.fit_flag & 1) != 0, reduced = (a.reduced_flag & 1) != 0;
  Word status = 0;

  if (a.n >= 2) {
    // Points beyond lead are ignored, since the columns cannot hold them.
    const Word n = std::min(a.n, lead);
    for (Word i = 1; i <= n; ++i) {
      pcol(i) = a.data(2 * i - 1);
      tcol(i) = a.data(2 * i);
    }
    if (reduced) PCPLRF(pcol, tcol, n, a.tc, a.pc, a.reduced, scratch);
    if (fit) dropped_points(a.id, fit_antoine(pcol, tcol, n, a.tc, a.tb, a.antoine, scratch), status);
    if (status != 0) a.status = status;
    return;
  }

  Word m = 0;
  if (reduced) {
    // The generated points lie in two runs: two for the reduced fit, then five for the Antoine
    // fit. For tb 400 and tc 600 they are 400 and 500 K, then 240, 330, 420, 510 and 600 K.
    tcol(++m) = a.tb;
    tcol(++m) = 0.5 * (a.tb + a.tc);
  }
  const Word first_fit = m + 1;
  if (fit)
    for (double f : {0.4, 0.55, 0.7, 0.85, 1.0}) tcol(++m) = f * a.tc;

  if (m > 0) {
    int code = low32(a.code);
    Characteristic korva{};
    // Checked before the switch so that a boiling point outside the form can still be redirected
    // to another method; the constants found here are reused in that case.
    if (code == plcode::kCharacteristic && !characteristic_constants(a.tb, korva)) {
      status = -1;
      Message msg("PCPL", 2, 3, glob::kPrintCalc, 1);
      msg.line("      BOILING POINT OUT OF RANGE OF KORVA-SWAP VAPOR PRESSURE CORRELATION");
      msg.line("      FOR COMPONENT " + id8(a.id) + " MAXWELL-BONNELL CORRELATION USED");
      code = plcode::kMaxwellBonnell;
    }
    switch (code) {
      case plcode::kCharacteristic: {
        characteristic(a.tb, a.tc, a.pc, a.id, status, korva);
        for (Word i = 1; i <= m; ++i) pcol(i) = characteristic_p(korva, tcol(i));
        break;
      }
      case plcode::kReference:
      case plcode::kReference6: {
        const Reference r = reference(a.tb, a.sg);
        for (Word i = 1; i <= m; ++i) pcol(i) = reference_p(r, tcol(i));
        break;
      }
      case plcode::kUser:
        for (Word i = 1; i <= m; ++i) {
          // Fresh copies for each point keep a routine that changes its arguments from altering
          // the caller's values or the next point. If no pressure is returned, pl stays 0 and the
          // fits leave the point out.
          double tb = a.tb, api = a.api, sg = a.sg, mw = a.mw, tc = a.tc, pc = a.pc, t = tcol(i), pl = 0.0;
          call_user_routine("PCPLU", {&tb, &api, &sg, &mw, &tc, &pc, &t, &pl});
          pcol(i) = pl;
        }
        break;
      case plcode::kBk10:
        for (Word i = 1; i <= m; ++i) PCPLBK(a.position, a.tb, tcol(i), pcol(i));
        break;
      // Also takes codes that match no other case. Each temperature that does not settle is
      // reported separately, and its pressure still enters the fits.
      default: {
        for (Word i = 1; i <= m; ++i) {
          bool settled = true;
          pcol(i) = maxwell_bonnell(a.tb, a.sg, tcol(i), settled);
          if (!settled) not_converged(a.id, status);
        }
        break;
      }
    }
  }
  if (reduced) PCPLRF(pcol, tcol, 2, a.tc, a.pc, a.reduced, scratch);
  a.n = 5;
  if (fit) {
    // When none of the five points is dropped, the system is square and the curve passes through
    // all of them.
    int dropped = fit_antoine(pcol.from(first_fit), tcol.from(first_fit), 5, a.tc, a.tb, a.antoine, scratch);
    dropped_points(a.id, dropped, status);
  }
  // Written only on trouble, so a status already held by the caller survives a clean run.
  if (status != 0) a.status = status;
}

}  // namespace vok

// Acentric-factor methods of PCOMGE. Tb and Tc in K, Pc in Pa; Tbr = Tb/Tc and ln Pr = ln(101325/Pc).
#include "pcprops/acentric_factor.h"

#include <cmath>

#include "common/globals.h"
#include "common/records/pcpnac.h"
#include "exports/commons.h"
#include "pcprops/acentric_internal.h"
#include "pcprops/user_routine.h"

namespace vok {

namespace {

// Pitzer's definition from the component's vapour-pressure coefficients: Pr at Tr = 0.7.
double omega_vapour_pressure(double tc, double pc, const double* c) {
  const double t = 0.7 * tc;
  const double l = c[0] + c[1] / (t + c[2]) + c[3] * t + c[4] * std::log(t) + c[5] * std::pow(t, c[6]);
  // This is -log10(P / Pc) - 1, with 2.302585 = ln 10 turning the natural logarithm into a decimal
  // one; a pressure of one tenth of Pc gives omega 0.
  return std::log10(pc) - 1.0 - l / 2.302585;
}

// Generalized vapour-pressure equation in tau = 1 - Tbr: f0 and f1 with four terms each.
struct TauSet {
  // a holds the terms of f0 and b those of f1, for the powers 1, 1.5, 3 and 6 of tau in that
  // order.
  double a[4], b[4];
};
// Twu, Coon and Cunningham (1994).
constexpr TauSet kTauA{{-5.96346, 1.17639, -0.559607, -1.31901}, {-4.78522, 0.413999, -8.91239, -4.98662}};
// Used by method 9; kTauA serves method 8 and the lower range of method 10.
constexpr TauSet kTauB{{-5.56224, 0.23565, 0.755265, -3.08853}, {-5.85307, 2.95089, -12.6823, 2.27024}};

double omega_tau(const TauSet& set, double tbr, double ln_pr) {
  double tau = 1.0 - tbr;
  // A boiling point at or above Tc would give the root of a negative number, or an f1 of zero to
  // divide by; the small positive tau avoids both.
  if (tau <= 0.0) tau = 1e-6;
  const double t15 = tau * std::sqrt(tau), t3 = tau * tau * tau, t6 = t3 * t3;
  const double f0 = (set.a[0] * tau + set.a[1] * t15 + set.a[2] * t3 + set.a[3] * t6) / tbr;
  const double f1 = (set.b[0] * tau + set.b[1] * t15 + set.b[2] * t3 + set.b[3] * t6) / tbr;
  // Solves ln Pr = f0 + omega f1 for omega at the normal boiling point.
  return (ln_pr - f0) / f1;
}

// Method 7: a refit of the Lee-Kesler form.
double omega_refit(double tbr, double ln_pr) {
  const double t6 = std::pow(tbr, 6);
  return (ln_pr - 6.323984 + 6.762749 / tbr + 2.738199 * std::log(tbr) - 0.3847065 * t6) /
         (14.62174 - 14.72118 / tbr - 11.57454 * std::log(tbr) + 0.08485714 * t6);
}

// Method 4: the classes' vapour pressures at Tr 0.7 (Ps = Pc 10^(-1 - w)) mixed by mole fraction.
double omega_pna() {
  const PoolWord* c = VOK_PCPNAC;
  double ps = 0.0, pc = 0.0;
  for (int k = 0; k < pcpnac::kClasses; ++k) {
    const double x = c[pcpnac::kFractions + k].r, p = c[pcpnac::kPc + k].r, w = c[pcpnac::kOmega + k].r;
    ps += x * p * std::pow(10.0, -1.0 - w);
    pc += x * p;
  }
  // Both sums carry the same fractions, so a common factor cancels and the fractions need not add
  // up to 1. A single class present gives back its own omega.
  return -std::log10(ps / pc) - 1.0;
}

// The routine works on local copies, so it cannot alter the caller's const arguments. Its result
// starts from the incoming omega and is taken over only when call_user_routine returns true.
void omega_user(double tc, double pc, const double* coefficients, double tb, double sg, double mw, double& omega) {
  static const UserRoutineName name("PCOMGU");
  double c = tc, p = pc, t = tb, s = sg, m = mw, result = omega;
  double coef[7];
  for (int k = 0; k < 7; ++k) coef[k] = coefficients[k];
  if (call_user_routine(name, {&c, &p, coef, &t, &s, &m, &result})) omega = result;
}

}  // namespace

double omega_lee_kesler(double tb, double sg, double tc, double pc) {
  const double tbr = tb / tc;
  if (tbr < 0.8) {
    const double ln_pr = std::log(101325.0 / pc), t6 = std::pow(tbr, 6);
    return (ln_pr - 5.92714 + 6.09648 / tbr + 1.28862 * std::log(tbr) - 0.169347 * t6) /
           (15.2518 - 15.6875 / tbr - 13.472100257873535 * std::log(tbr) + 0.43577 * t6);
  }
  // k is the Watson factor: the cube root of the boiling point in Rankine, hence 1.8 * tb, over
  // the specific gravity.
  const double k = std::pow(1.8 * tb, 0.33333333) / sg;
  return -7.904 + 0.1352 * k - 0.007465 * k * k + 8.359 * tbr + (1.408 - 0.01063 * k) / tbr;
}

void PCOMGE(const Word& n, const double& tc, const double& pc, const double* coefficients, const double& tb,
            const double& sg, const double& mw, const Word& code, double& omega) {
  const double tbr = tb / tc, ln_pr = std::log(101325.0 / pc);
  // Starts from the caller's omega because method 3 may leave it alone, and the old value must
  // then come back unchanged.
  double value = omega;
  switch (low32(code)) {
    case 2:
      value = omega_lee_kesler(tb, sg, tc, pc);
      break;
    case 3:
      omega_user(tc, pc, coefficients, tb, sg, mw, value);
      break;
    case 4:
      value = omega_pna();
      break;
    case 5:
      PCOMGH(n, tb, sg, tc, pc, coefficients, value);
      break;
    case 6:
      // Edmister's equation with 3/7 as the leading factor. A Pc of 100 atm and Tbr 0.6 give 3/7 *
      // 2 * 1.5 - 1 = 0.286; tb equal to tc divides by zero and ends as missing at the close.
      value = 0.42857142857142855 * std::log10(pc / 101325.0) * tb / (tc - tb) - 1.0;
      break;
    case 7:
      value = omega_refit(tbr, ln_pr);
      break;
    case 8:
      value = omega_tau(kTauA, tbr, ln_pr);
      break;
    case 9:
      value = omega_tau(kTauB, tbr, ln_pr);
      break;
    case 10:
      if (tbr > 0.93) {
        // The gravity is scaled by about 0.99895 before it enters k, unlike in omega_lee_kesler,
        // so the two factors differ slightly for the same cut.
        const double k = std::cbrt(1.8 * tb) / (997.94806 * sg / 998.9993);
        value = 11.187317854 * tbr - 2.336841372 - 7.904 + 0.1352 * k - 0.007465 * k * k + (1.408 - 0.01063 * k) / tbr;
      } else {
        value = omega_tau(kTauA, tbr, ln_pr);
      }
      break;
    default:
      value = omega_vapour_pressure(tc, pc, coefficients);
      break;
  }
  // Logarithms of negative ratios and divisions by zero inside the methods surface here as NaN or
  // infinity, and the caller gets the missing marker instead.
  omega = std::isfinite(value) ? value : rmiss();
}

}  // namespace vok

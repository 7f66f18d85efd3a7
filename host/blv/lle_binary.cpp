// Stand-in of the engine's liquid-liquid binary regression: NRTL (Renon and Prausnitz 1968) and UNIQUAC (Abrams
// and Prausnitz 1975, z = 10) parameters of a binary solved from the isoactivity conditions of its two mutual
// solubilities. Data of a point: l(1) = ln(1/x) of component 1 in the phase rich in 2, l(2) the same of 2 in
// the phase rich in 1. Results b12, b21 in K: NRTL tau_ij = b_ij/T, UNIQUAC tau_ij = exp(b_ij/T).
#include "platform/blv.h"

#include <cmath>

namespace {

struct Gamma {
  double ln1, ln2;
};

// NRTL activity coefficients of a binary at x1, with tau12, tau21 and alpha.
Gamma nrtl(double x1, double t12, double t21, double alpha) {
  const double x2 = 1.0 - x1;
  const double g12 = std::exp(-alpha * t12), g21 = std::exp(-alpha * t21);
  const double d1 = x1 + x2 * g21, d2 = x2 + x1 * g12;
  return {x2 * x2 * (t21 * (g21 / d1) * (g21 / d1) + t12 * g12 / (d2 * d2)),
          x1 * x1 * (t12 * (g12 / d2) * (g12 / d2) + t21 * g21 / (d1 * d1))};
}

struct Size {
  double r1, r2, q1, q2;
};

// UNIQUAC activity coefficients of a binary at x1 with tau12 = exp(s12), tau21 = exp(s21).
Gamma uniquac(double x1, double s12, double s21, const Size& p) {
  constexpr double z = 10.0;
  const double x2 = 1.0 - x1;
  const double rs = x1 * p.r1 + x2 * p.r2, qs = x1 * p.q1 + x2 * p.q2;
  const double f1 = p.r1 / rs, f2 = p.r2 / rs;  // Phi_i / x_i
  const double th1 = x1 * p.q1 / qs, th2 = x2 * p.q2 / qs;
  const double l1 = z / 2 * (p.r1 - p.q1) - (p.r1 - 1), l2 = z / 2 * (p.r2 - p.q2) - (p.r2 - 1);
  const double t12 = std::exp(s12), t21 = std::exp(s21);
  const double c1 = std::log(f1) + z / 2 * p.q1 * std::log(p.q1 / p.r1 / (qs / rs)) + l1 - f1 * (x1 * l1 + x2 * l2);
  const double c2 = std::log(f2) + z / 2 * p.q2 * std::log(p.q2 / p.r2 / (qs / rs)) + l2 - f2 * (x1 * l1 + x2 * l2);
  const double s1 = th1 + th2 * t21, s2 = th1 * t12 + th2;
  const double r1 = p.q1 * (1 - std::log(s1) - th1 / s1 - th2 * t12 / s2);
  const double r2 = p.q2 * (1 - std::log(s2) - th1 * t21 / s1 - th2 / s2);
  return {c1 + r1, c2 + r2};
}

// Newton on the two isoactivity residuals in (u, v), finite-difference Jacobian, halving steps that do not
// lower the residual. true when both residuals fall below 1e-11.
template <class G>
bool solve(double l1, double l2, double& u, double& v, G gamma) {
  const double xa = 1.0 - std::exp(-l2), xb = std::exp(-l1);  // component 1 in the phase rich in 1, in 2
  if (!(xa > xb)) return false;
  auto res = [&](double a, double b, double* f) {
    const Gamma ga = gamma(xa, a, b), gb = gamma(xb, a, b);
    f[0] = std::log(xa) + ga.ln1 - std::log(xb) - gb.ln1;
    f[1] = std::log(1 - xa) + ga.ln2 - std::log(1 - xb) - gb.ln2;
  };
  double f[2];
  res(u, v, f);
  for (int it = 0; it < 200; ++it) {
    const double norm = std::hypot(f[0], f[1]);
    if (!std::isfinite(norm)) return false;
    if (norm < 1e-11) return true;
    const double h = 1e-7;
    double fu[2], fv[2];
    res(u + h, v, fu);
    res(u, v + h, fv);
    const double j11 = (fu[0] - f[0]) / h, j21 = (fu[1] - f[1]) / h, j12 = (fv[0] - f[0]) / h,
                 j22 = (fv[1] - f[1]) / h;
    const double det = j11 * j22 - j12 * j21;
    if (det == 0.0 || !std::isfinite(det)) return false;
    double du = -(f[0] * j22 - f[1] * j12) / det, dv = -(j11 * f[1] - j21 * f[0]) / det;
    double step = 1.0, g[2];
    for (int k = 0; k < 30; ++k, step *= 0.5) {
      res(u + step * du, v + step * dv, g);
      if (std::hypot(g[0], g[1]) < norm) break;
    }
    u += step * du;
    v += step * dv;
    f[0] = g[0];
    f[1] = g[1];
  }
  return std::hypot(f[0], f[1]) < 1e-9;
}

}  // namespace

extern "C" {

void BLV_PCRENB(double* t, double* l, vok::Word* npoints, double* params, double* alpha1, double* /*alpha2*/) {
  if (*npoints < 1) return;
  const double alpha = *alpha1;
  double t12 = l[1], t21 = l[0];  // infinite dilution: ln gamma1 ~ tau21, ln gamma2 ~ tau12
  if (!solve(l[0], l[1], t12, t21, [alpha](double x, double a, double b) { return nrtl(x, a, b, alpha); })) return;
  params[0] = t12 * t[0];
  params[1] = t21 * t[0];
}

void BLV_PCUNQB(double* t, double* l, vok::Word* npoints, vok::Word* /*comps*/, double* /*m1*/, double* /*m2*/,
                double* r, double* q, double* params, vok::Word* status) {
  *status = 1;
  if (*npoints < 1) return;
  const Size p{r[0], r[1], q[0], q[1]};
  const double starts[][2] = {{0.0, 0.0}, {-1.0, -1.0}, {-3.0, -1.0}, {-1.0, -3.0}, {-3.0, -3.0}, {1.0, -3.0},
                              {-3.0, 1.0}};
  for (const auto& s : starts) {
    double s12 = s[0], s21 = s[1];
    if (solve(l[0], l[1], s12, s21, [&p](double x, double a, double b) { return uniquac(x, a, b, p); })) {
      params[0] = s12 * t[0];
      params[1] = s21 * t[0];
      *status = 0;
      return;
    }
  }
}

}  // extern "C"

// Stand-in of the engine's liquid-liquid binary regression: NRTL (Renon and Prausnitz 1968) and UNIQUAC (Abrams
// and Prausnitz 1975, z = 10) parameters of a binary solved from the isoactivity conditions of its two mutual
// solubilities. Data of a point: l(1) = ln(1/x) of component 1 in the phase rich in 2, l(2) the same of 2 in
// the phase rich in 1. Results b12, b21 in K: NRTL tau_ij = b_ij/T, UNIQUAC tau_ij = exp(b_ij/T).
#include <cmath>

#include "platform/blv.h"

namespace {

// ln gamma of both components at one composition and their derivatives with respect to the two unknowns.
struct Gamma {
  double ln1, ln2;
  double d1u, d1v, d2u, d2v;
};

// NRTL at x1 with unknowns u = tau12, v = tau21 and non-randomness alpha.
struct Nrtl {
  double alpha;
  Gamma operator()(double x1, double t12, double t21) const {
    const double x2 = 1.0 - x1;
    const double g12 = std::exp(-alpha * t12), g21 = std::exp(-alpha * t21);
    const double d1 = x1 + x2 * g21, d2 = x2 + x1 * g12;
    const double a1 = g21 / d1, a2 = g12 / d2;  // G21/(x1 + x2 G21), G12/(x2 + x1 G12)
    const double e12 = 2.0 * alpha * t12 * x1 * a2, e21 = 2.0 * alpha * t21 * x2 * a1;
    return {
        x2 * x2 * (t21 * a1 * a1 + t12 * g12 / (d2 * d2)),     x1 * x1 * (t12 * a2 * a2 + t21 * g21 / (d1 * d1)),
        x2 * x2 * g12 / (d2 * d2) * (1.0 - alpha * t12 + e12), x2 * x2 * a1 * a1 * (1.0 - 2.0 * alpha * t21 + e21),
        x1 * x1 * a2 * a2 * (1.0 - 2.0 * alpha * t12 + e12),   x1 * x1 * g21 / (d1 * d1) * (1.0 - alpha * t21 + e21)};
  }
};

struct Size {
  double r1, r2, q1, q2;
};

// UNIQUAC at one composition with tau12 = exp(u), tau21 = exp(v). The combinatorial part does not depend on the
// unknowns and is formed once per composition.
class Uniquac {
 public:
  Uniquac(double x1, const Size& p) : q1_(p.q1), q2_(p.q2) {
    constexpr double z = 10.0;
    const double x2 = 1.0 - x1;
    const double rs = x1 * p.r1 + x2 * p.r2, qs = x1 * p.q1 + x2 * p.q2;
    const double f1 = p.r1 / rs, f2 = p.r2 / rs;  // Phi_i / x_i
    th1_ = x1 * p.q1 / qs;
    th2_ = x2 * p.q2 / qs;
    const double l1 = z / 2 * (p.r1 - p.q1) - (p.r1 - 1), l2 = z / 2 * (p.r2 - p.q2) - (p.r2 - 1);
    c1_ = std::log(f1) + z / 2 * p.q1 * std::log(p.q1 / p.r1 / (qs / rs)) + l1 - f1 * (x1 * l1 + x2 * l2);
    c2_ = std::log(f2) + z / 2 * p.q2 * std::log(p.q2 / p.r2 / (qs / rs)) + l2 - f2 * (x1 * l1 + x2 * l2);
  }
  Gamma operator()(double t12, double t21) const {
    const double s1 = th1_ + th2_ * t21, s2 = th1_ * t12 + th2_;
    const double i1 = 1.0 / s1, i2 = 1.0 / s2;
    const double r1 = q1_ * (1 - std::log(s1) - th1_ * i1 - th2_ * t12 * i2);
    const double r2 = q2_ * (1 - std::log(s2) - th1_ * t21 * i1 - th2_ * i2);
    const double b1 = th2_ * i1, b2 = th2_ * i2, a1 = th1_ * i1, a2 = th1_ * i2;
    // d/du = tau12 d/dtau12, d/dv = tau21 d/dtau21
    return {c1_ + r1,
            c2_ + r2,
            -q1_ * b2 * b2 * t12,
            -q1_ * b1 * b1 * t21 * t21,
            -q2_ * a2 * a2 * t12 * t12,
            -q2_ * a1 * a1 * t21};
  }

 private:
  double q1_, q2_, th1_ = 0, th2_ = 0, c1_ = 0, c2_ = 0;
};

// Isoactivity residuals of both components between the phase rich in 1 (a) and the phase rich in 2 (b), with
// their Jacobian in the unknowns.
struct Residual {
  double f[2], j[2][2];
};

// Damped Newton on the isoactivity residuals in (u, v) with the analytic Jacobian; a step that does not lower
// the residual is halved. true when both residuals fall below 1e-11. `eval(u, v)` returns the residuals.
template <class E>
bool newton(double& u, double& v, E eval) {
  Residual r = eval(u, v);
  double norm2 = r.f[0] * r.f[0] + r.f[1] * r.f[1];
  for (int it = 0; it < 50; ++it) {
    if (!std::isfinite(norm2)) return false;
    if (norm2 < 1e-22) return true;
    const double det = r.j[0][0] * r.j[1][1] - r.j[0][1] * r.j[1][0];
    if (det == 0.0 || !std::isfinite(det)) return false;
    const double du = -(r.f[0] * r.j[1][1] - r.f[1] * r.j[0][1]) / det;
    const double dv = -(r.j[0][0] * r.f[1] - r.j[1][0] * r.f[0]) / det;
    double step = 1.0;
    Residual g = eval(u + du, v + dv);
    double g2 = g.f[0] * g.f[0] + g.f[1] * g.f[1];
    for (int k = 1; k < 30 && !(g2 < norm2); ++k) {
      step *= 0.5;
      g = eval(u + step * du, v + step * dv);
      g2 = g.f[0] * g.f[0] + g.f[1] * g.f[1];
    }
    u += step * du;
    v += step * dv;
    r = g;
    norm2 = g2;
  }
  return norm2 < 1e-18;
}

// Compositions of component 1 in both phases; false when the phases are not distinct.
bool phases(const double* l, double& xa, double& xb) {
  xa = 1.0 - std::exp(-l[1]);  // component 1 in the phase rich in 1
  xb = std::exp(-l[0]);        // component 1 in the phase rich in 2
  return xa > xb;
}

Residual isoactivity(double lx1, double lx2, const Gamma& a, const Gamma& b) {
  return {{lx1 + a.ln1 - b.ln1, lx2 + a.ln2 - b.ln2}, {{a.d1u - b.d1u, a.d1v - b.d1v}, {a.d2u - b.d2u, a.d2v - b.d2v}}};
}

}  // namespace

extern "C" {

void BLV_PCRENB(double* t, double* l, vok::Word* npoints, double* params, double* alpha1, double* /*alpha2*/) {
  if (*npoints < 1) return;
  double xa, xb;
  if (!phases(l, xa, xb)) return;
  const Nrtl model{*alpha1};
  const double lx1 = std::log(xa) - std::log(xb), lx2 = std::log(1 - xa) - std::log(1 - xb);
  double t12 = l[1], t21 = l[0];  // infinite dilution: ln gamma1 ~ tau21, ln gamma2 ~ tau12
  if (!newton(t12, t21, [&](double a, double b) { return isoactivity(lx1, lx2, model(xa, a, b), model(xb, a, b)); }))
    return;
  params[0] = t12 * t[0];
  params[1] = t21 * t[0];
}

void BLV_PCUNQB(double* t, double* l, vok::Word* npoints, vok::Word* /*comps*/, double* /*m1*/, double* /*m2*/,
                double* r, double* q, double* params, vok::Word* status) {
  *status = 1;
  if (*npoints < 1) return;
  double xa, xb;
  if (!phases(l, xa, xb)) return;
  const Size p{r[0], r[1], q[0], q[1]};
  const Uniquac ga(xa, p), gb(xb, p);
  const double lx1 = std::log(xa) - std::log(xb), lx2 = std::log(1 - xa) - std::log(1 - xb);
  auto eval = [&](double a, double b) {
    const double t12 = std::exp(a), t21 = std::exp(b);
    return isoactivity(lx1, lx2, ga(t12, t21), gb(t12, t21));
  };
  const double starts[][2] = {{0.0, 0.0},   {-1.0, -1.0}, {-3.0, -1.0}, {-1.0, -3.0},
                              {-3.0, -3.0}, {1.0, -3.0},  {-3.0, 1.0}};
  for (const auto& s : starts) {
    double s12 = s[0], s21 = s[1];
    if (newton(s12, s21, eval)) {
      params[0] = s12 * t[0];
      params[1] = s21 * t[0];
      *status = 0;
      return;
    }
  }
}

}  // extern "C"

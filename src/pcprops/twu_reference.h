// Twu's reference n-alkane (1984): the normal paraffin that boils at the fraction's boiling point T (degrees
// Rankine) gives a critical temperature, a gravity and a molecular weight; the fraction's properties follow from
// them by corrections in the gravity difference. The molecular-weight, critical-constant and inversion methods
// all start from these relations, so they live here once.
#pragma once
#include <algorithm>
#include <cmath>

namespace vok::twu {

// Critical temperature of the reference alkane, R.
inline double alkane_tc(double t) {
  const double r = 100.0 / t;
  const double r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
  return t / (0.533272 + t * (1.91017e-4 + t * (7.79681e-8 - 2.84376e-11 * t)) + 95.9468 * (r8 * r4 * r));
}

// alpha = 1 - T/Tc0 of the molecular-weight methods: when T is at or past Tc0 the reference temperature becomes
// T/0.99, so alpha is 0.01.
inline double alpha_at(double t, double tc0) {
  if (t >= tc0) tc0 = t / 0.99;
  return 1.0 - t / tc0;
}

// alpha of the critical-constant methods: the reference temperature is never below T/0.99.
inline double alpha_floored(double t, double tc0) { return 1.0 - t / std::max(tc0, t / 0.99); }

// Specific gravity of the reference alkane.
inline double alkane_sg(double alpha) {
  const double a3 = alpha * alpha * alpha, a6 = a3 * a3;
  return 0.843593 - 0.128624 * alpha - 3.36159 * a3 - 13749.5 * (a6 * a6);
}

// Start of the molecular-weight iteration at T0 (R): ln(T0 / (10.44 - 0.0052 T0)).
inline double start_theta(double t0) { return std::log(t0 / (10.44 - 0.0052 * t0)); }

// theta = ln MW0 of the reference alkane boiling at T (R), by Newton's method from theta0: stops when the
// boiling-point residual is below 1e-4 R or after 20 steps, and keeps the last iterate (it never fails).
double alkane_theta(double t, double theta0);

// Boiling point shifted for the molecular weight of the heavy and light ends (R): zero shift outside
// 200 R < T < 2200 R, largest near 1200 R.
inline double shifted_t(double t) {
  const double x = 1.0 - std::fabs(2.0 * t - 2400.0) / 2000.0;
  const double x2 = x * x, x3 = x2 * x;
  const double d = 0.361925 * x3 - 0.155926 * x2 - 0.153607 * (x3 * x3);
  return t * (1.0 + std::max(d, 0.0));
}

// Gravity difference term exp(k (SG0 - SG)) - 1; k is 5 for temperature and molecular weight.
inline double gravity_term(double sg0, double sg, double k = 5.0) { return std::exp(k * (sg0 - sg)) - 1.0; }

// The two constants of the molecular-weight correction: 0.328086 and 0.193168 as published; the inversions of
// the gravity and boiling point use them taken to single precision.
struct MwConstants {
  double c1, c2;
};
inline constexpr MwConstants kMwPublished{0.328086, 0.193168};
inline constexpr MwConstants kMwSingle{0.3280859887599945, 0.19316799938678741};

// Correction f of the molecular weight; sqrt_t is the square root of the boiling point in R.
inline double mw_correction(double dsg, double sqrt_t, const MwConstants& c = kMwPublished) {
  return dsg * (std::fabs(0.012342 - c.c1 / sqrt_t) + (c.c2 / sqrt_t - 0.0175691) * dsg);
}

// ((1 + 2f) / (1 - 2f))^2, the factor every Twu correction applies.
inline double correction_ratio(double f) {
  const double q = (1.0 + 2.0 * f) / (1.0 - 2.0 * f);
  return q * q;
}

// Molecular weight from theta = ln MW0 of the alkane, the reference gravity sg0 and the fraction's gravity sg;
// sqrt_t is the square root of the temperature (R) the correction is taken at.
inline double molecular_weight(double theta, double sg0, double sg, double sqrt_t,
                               const MwConstants& c = kMwPublished) {
  return std::exp(theta * correction_ratio(mw_correction(gravity_term(sg0, sg), sqrt_t, c)));
}

// Twu molecular weight: the reference gravity from t (R, alpha by the 0.99 rule), the alkane molecular weight
// and the correction from tm (R; t itself, or the shifted boiling point).
inline double mw_at(double t, double tm, double sg, const MwConstants& c = kMwPublished) {
  const double sg0 = alkane_sg(alpha_at(t, alkane_tc(t)));
  const double theta = alkane_theta(tm, start_theta(std::min(tm, 2000.0)));
  return molecular_weight(theta, sg0, sg, std::sqrt(tm), c);
}

// Reference values of the critical-constant methods at X (R): Tc' = max(Tc0, X/0.99) and alpha = 1 - X/Tc';
// the variant keeps Tc' = Tc0 and bounds alpha below by alpha_min instead.
struct Reference {
  double tc, alpha, sg0;
};
inline Reference reference(double x) {
  const double tc = std::max(alkane_tc(x), x / 0.99);
  const double alpha = 1.0 - x / tc;
  return {tc, alpha, alkane_sg(alpha)};
}
inline Reference reference_variant(double x, double alpha_min) {
  const double tc = alkane_tc(x);
  const double alpha = std::max(1.0 - x / tc, alpha_min);
  return {tc, alpha, alkane_sg(alpha)};
}

// Critical pressure (psia) and volume (ft3/lbmol) of the reference alkane.
inline double alkane_pc(double alpha) {
  const double a2 = alpha * alpha;
  const double s = 3.83354 + 1.19629 * std::sqrt(alpha) + 34.8888 * alpha + 36.1952 * a2 + 104.193 * (a2 * a2);
  return s * s;
}
inline double alkane_vc(double alpha) {
  const double a2 = alpha * alpha, a3 = a2 * alpha, a7 = a3 * a3 * alpha;
  return std::pow(0.580131 + 0.505839 * alpha + 1.56436 * a3 + 9481.7 * (a7 * a7), -8.0);
}

// Corrections of the critical constants; s = 1/sqrt(X), d the gravity term of each (temperature: k = 5 on SG,
// volume: k = 4 on SG^2, pressure: k = 0.5 on SG).
inline double tc_correction(double d, double s) { return d * (-0.362456 * s + (0.0398285 - 0.948125 * s) * d); }
inline double vc_correction(double d, double s) { return d * (0.46659 * s - (0.182421 - 3.01721 * s) * d); }
inline double pc_correction(double d, double x, double s) {
  return d * (2.53262 - 0.00127885 * x - 46.1955 * s - (11.4277 - 0.00230535 * x - 252.14 * s) * d);
}

// Gravity term of the critical volume: exp(4 (SG0^2 - SG^2)) - 1.
inline double volume_term(double sg0, double sg) { return std::exp(4.0 * (sg0 * sg0 - sg * sg)) - 1.0; }

}  // namespace vok::twu

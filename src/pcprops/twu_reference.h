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

// Correction f of the molecular weight; sqrt_t is the square root of the boiling point in R.
inline double mw_correction(double dsg, double sqrt_t) {
  return dsg * (std::fabs(0.012342 - 0.328086 / sqrt_t) + (0.193168 / sqrt_t - 0.0175691) * dsg);
}

// ((1 + 2f) / (1 - 2f))^2, the factor every Twu correction applies.
inline double correction_ratio(double f) {
  const double q = (1.0 + 2.0 * f) / (1.0 - 2.0 * f);
  return q * q;
}

}  // namespace vok::twu

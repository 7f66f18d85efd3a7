// Temperature scales and point rules shared by the curve correlations (header only: the methods library that is
// loaded by name uses them too).
#pragma once
#include <cmath>

namespace ostran {

inline constexpr double kNotGiven = -450.0;        // F: a point the caller did not give
inline constexpr double kAbsoluteZeroF = -459.67;  // F: at or below, a point is missing

inline double k_to_f(double t) { return 1.8 * t - 459.67; }
inline double f_to_k(double t) { return (t + 459.67) / 1.8; }

// A point between two others keeps its relative position: y = y0 + r (y1 - y0), r = (x - x0)/(x1 - x0), r = 0
// when the reference interval has no positive width.
inline double relative_position(double x0, double x, double x1, double y0, double y1) {
  const double den = x1 - x0;
  const double r = den > 0.0 ? (x - x0) / den : 0.0;
  return y0 + r * (y1 - y0);
}

// Odd power: sign(v) |v|^p.
inline double odd_pow(double v, double p) { return v < 0.0 ? -std::pow(-v, p) : std::pow(v, p); }

// Positions (0-based) of the points 0, 10, 30, 50, 70, 90, 100 % in a curve at 0, 5, 10, 30, 50, 70, 90, 95, 100 %.
inline constexpr int kSeven[7] = {0, 2, 3, 4, 5, 6, 8};
// ... and of 0, 10, 30, 50, 70, 90, 95 % (the point correlations of D86 and TBP).
inline constexpr int kSevenTo95[7] = {0, 2, 3, 4, 5, 6, 7};

// The lift of observed D86 temperatures of a cracking crude (K): 10^(0.00473 t - 1.587) F above 475 F, continued
// along a line from 900 F.
inline constexpr double kCrackFrom = 519.26, kCrackLine = 755.382;
inline double crack_exp_branch(double t) { return t + std::pow(10.0, 0.008514 * t - 3.76124) / 1.8; }
inline double cracked(double t) {
  if (t < kCrackFrom) return t;
  if (t < kCrackLine) return crack_exp_branch(t);
  return 6.094209833 * t - 3588.299426;
}

// The observed temperature whose lifted value is t (K). The lift jumps by 2.5 K at its start; a value inside that
// jump maps to the start.
inline double uncracked(double t) {
  if (!(t >= kCrackFrom)) return t;
  if (t < crack_exp_branch(kCrackFrom)) return kCrackFrom;
  if (t > crack_exp_branch(kCrackLine)) return (t + 3588.299426) / 6.094209833;
  // Newton from the upper end: the branch is convex and increasing, so the iterates fall onto the root
  double x = kCrackLine;
  for (int it = 0; it < 60; ++it) {
    const double lift = std::pow(10.0, 0.008514 * x - 3.76124) / 1.8;
    const double dx = (x + lift - t) / (1.0 + 0.008514 * 2.302585092994046 * lift);
    x -= dx;
    if (std::fabs(dx) <= 1e-13 * x) break;
  }
  return x < kCrackFrom ? kCrackFrom : x;
}

}  // namespace ostran

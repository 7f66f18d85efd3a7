// The TRG interval correlations of the D86 and D1160 conversions: the residual e - d + c1 x + ... + c7 x^7 of a
// TBP difference x for the observed difference d, solved for x by Newton's method.
#pragma once

namespace vok {

inline double trg_residual(double e, const double (&c)[7], double d, double x) {
  double p = 0.0;
  for (int j = 6; j >= 0; --j) p = (p + c[j]) * x;
  return e - d + p;
}

// The residual's slope in x.
inline double trg_slope(const double (&c)[7], double x) {
  double p = 0.0;
  for (int j = 6; j >= 1; --j) p = p * x + (j + 1) * c[j];
  return p * x + c[0];
}

}  // namespace vok

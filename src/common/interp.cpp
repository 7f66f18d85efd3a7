#include "common/interp.h"

namespace vok {

double interp_linear(const double* x, const double* y, Word n, double x0, double none) {
  if (n < 1) return none;
  if (n == 1 || !(x0 > x[0])) return y[0];
  if (!(x0 < x[n - 1])) return y[n - 1];
  // first k with x0 <= x(k + 1): x(k) < x0 <= x(k + 1) holds, so the interval has positive width
  Word k = 0;
  while (x0 > x[k + 1]) ++k;
  const double h = x[k + 1] - x[k];
  return y[k] + (y[k + 1] - y[k]) * ((x0 - x[k]) / h);
}

namespace {

double sign_of(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }
double abs_of(double v) { return v < 0.0 ? -v : v; }

// Slope at an interior node from the secants d1 (width h1) on its left and d2 (width h2) on its right.
double interior_slope(double h1, double d1, double h2, double d2) {
  if (!(d1 * d2 > 0.0)) return 0.0;
  const double w1 = 2.0 * h2 + h1, w2 = h2 + 2.0 * h1;
  return (w1 + w2) / (w1 / d1 + w2 / d2);
}

// Slope at the end node of a run: the three-point formula over the end interval (h1, d1) and the next one
// (h2, d2), set to 0 when it leaves the end secant's sign and held to 3 d1 where the secants change sign.
double end_slope(double h1, double d1, double h2, double d2) {
  double m = ((2.0 * h1 + h2) * d1 - h1 * d2) / (h1 + h2);
  if (sign_of(m) != sign_of(d1)) {
    m = 0.0;
  } else if (sign_of(d1) != sign_of(d2) && abs_of(m) > 3.0 * abs_of(d1)) {
    m = 3.0 * d1;
  }
  return m;
}

}  // namespace

double interp_monotone(Span1<const double> x, Span1<const double> y, double x0, double none) {
  const Word n = x.size();
  if (n < 1) return none;
  if (n == 1 || !(x0 > x(1))) return y(1);
  if (!(x0 < x(n))) return y(n);
  // the interval k: x(k) < x0 <= x(k + 1), of positive width
  Word k = 1;
  while (x0 > x(k + 1)) ++k;
  const double h = x(k + 1) - x(k);
  const double d = (y(k + 1) - y(k)) / h;
  // neighbouring intervals of the same run (positive widths), when there are any
  const bool has_left = k > 1 && x(k) > x(k - 1);
  const bool has_right = k + 1 < n && x(k + 2) > x(k + 1);
  double m0 = d, m1 = d;
  if (has_left || has_right) {
    const double hl = has_left ? x(k) - x(k - 1) : 0.0;
    const double dl = has_left ? (y(k) - y(k - 1)) / hl : 0.0;
    const double hr = has_right ? x(k + 2) - x(k + 1) : 0.0;
    const double dr = has_right ? (y(k + 2) - y(k + 1)) / hr : 0.0;
    m0 = has_left ? interior_slope(hl, dl, h, d) : end_slope(h, d, hr, dr);
    m1 = has_right ? interior_slope(h, d, hr, dr) : end_slope(h, d, hl, dl);
  }
  // cubic Hermite on the interval in t = (x0 - x(k)) / h
  const double t = (x0 - x(k)) / h;
  const double dy = y(k + 1) - y(k);
  const double c2 = 3.0 * dy - h * (2.0 * m0 + m1);
  const double c3 = -2.0 * dy + h * (m0 + m1);
  return y(k) + t * (h * m0 + t * (c2 + t * c3));
}

}  // namespace vok

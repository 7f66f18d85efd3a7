// The three fits of the numerical library, each written interval by interval in the fit form.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kobrix/fits.h"

namespace kbrx {

namespace {

// Hermite form from node values and node slopes (dy/dx).
inline void hermite(double y0, double y1, double m0, double m1, double h, double* c) {
  const double d = y1 - y0;
  c[0] = y0;
  c[1] = h * m0;
  c[2] = 3.0 * d - h * (2.0 * m0 + m1);
  c[3] = -2.0 * d + h * (m0 + m1);
}

// Spline form from node values and node second derivatives.
inline void second_derivative_form(double y0, double y1, double s0, double s1, double h, double* c) {
  const double h2 = h * h;
  c[0] = y0;
  c[1] = (y1 - y0) - h2 * (2.0 * s0 + s1) / 6.0;
  c[2] = h2 * s0 / 2.0;
  c[3] = h2 * (s1 - s0) / 6.0;
}

inline double sign_of(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// End slope by the shape-preserving three-point formula.
double end_slope(double h1, double h2, double d1, double d2) {
  double m = ((2.0 * h1 + h2) * d1 - h1 * d2) / (h1 + h2);
  if (sign_of(m) != sign_of(d1)) {
    m = 0.0;
  } else if (sign_of(d1) != sign_of(d2) && std::fabs(m) > 3.0 * std::fabs(d1)) {
    m = 3.0 * d1;
  }
  return m;
}

// Monotone piecewise cubic on nodes 0..k-1 of a run (widths all positive). Returns the value at the last node.
double monotone_run(Word k, const double* y, const double* x, double* out) {
  if (k == 2) {
    out[0] = y[0];
    out[1] = y[1] - y[0];
    out[2] = 0.0;
    out[3] = 0.0;
    return y[1];
  }
  // slopes are computed on the fly: interval j needs m(j) and m(j + 1)
  auto h = [&](Word j) { return x[j + 1] - x[j]; };
  auto del = [&](Word j) { return (y[j + 1] - y[j]) / h(j); };
  auto interior = [&](Word j) {  // node j, 0 < j < k - 1
    const double dl = del(j - 1), dr = del(j);
    if (dl * dr <= 0.0) return 0.0;
    const double hl = h(j - 1), hr = h(j);
    const double w1 = 2.0 * hr + hl, w2 = hr + 2.0 * hl;
    return (w1 + w2) / (w1 / dl + w2 / dr);
  };
  double m0 = end_slope(h(0), h(1), del(0), del(1));
  for (Word j = 0; j + 1 < k; ++j) {
    const double m1 = j + 2 < k ? interior(j + 1) : end_slope(h(k - 2), h(k - 3), del(k - 2), del(k - 3));
    hermite(y[j], y[j + 1], m0, m1, h(j), out + 4 * j);
    m0 = m1;
  }
  return y[k - 1];
}

// Natural cubic spline on a run: second derivatives by the tridiagonal system (Thomas algorithm).
double natural_run(Word k, const double* y, const double* x, double* out, std::vector<double>& work) {
  if (k == 2) return monotone_run(k, y, x, out);
  work.assign(static_cast<std::size_t>(2 * k), 0.0);
  double* s = work.data();  // second derivatives
  double* cp = s + k;       // modified super-diagonal
  // rows 1..k-2: h(j-1) s(j-1) + 2(h(j-1) + h(j)) s(j) + h(j) s(j+1) = 6 (del(j) - del(j-1))
  double prev_c = 0.0, prev_d = 0.0;  // s(0) = 0
  for (Word j = 1; j + 1 < k; ++j) {
    const double hl = x[j] - x[j - 1], hr = x[j + 1] - x[j];
    const double rhs = 6.0 * ((y[j + 1] - y[j]) / hr - (y[j] - y[j - 1]) / hl);
    const double diag = 2.0 * (hl + hr) - hl * prev_c;
    cp[j] = hr / diag;
    s[j] = (rhs - hl * prev_d) / diag;
    prev_c = cp[j];
    prev_d = s[j];
  }
  s[k - 1] = 0.0;
  for (Word j = k - 2; j >= 1; --j) s[j] -= cp[j] * s[j + 1];
  s[0] = 0.0;
  for (Word j = 0; j + 1 < k; ++j) second_derivative_form(y[j], y[j + 1], s[j], s[j + 1], x[j + 1] - x[j], out + 4 * j);
  return y[k - 1];
}

// Smoothing spline on a run: (R + alpha Q'Q) gamma = Q'y (pentadiagonal, positive definite, banded Cholesky),
// fitted values g = y - alpha Q gamma, second derivatives (0, gamma, 0).
double smoothing_run(Word k, const double* y, const double* x, double* out, double stiffness,
                     std::vector<double>& work) {
  if (k == 2 || !(stiffness > 0.0)) return natural_run(k, y, x, out, work);
  const Word m = k - 2;
  work.assign(static_cast<std::size_t>(7 * m + 2 * k), 0.0);
  double* a0 = work.data();  // band of the matrix: diagonal, first and second sub-diagonal; Cholesky in place
  double* a1 = a0 + m;
  double* a2 = a1 + m;
  double* gam = a2 + m;
  double* qa = gam + m;  // column j of Q has qa, qb, qc in rows j, j + 1, j + 2
  double* qb = qa + m;
  double* qc = qb + m;
  double* g = qc + m;  // fitted values
  double* sd = g + k;  // second derivatives
  const double hbar = (x[k - 1] - x[0]) / static_cast<double>(k - 1);
  const double alpha = stiffness * hbar * hbar * hbar;
  for (Word j = 0; j < m; ++j) {
    const double hl = x[j + 1] - x[j], hr = x[j + 2] - x[j + 1];
    qa[j] = 1.0 / hl;
    qb[j] = -1.0 / hl - 1.0 / hr;
    qc[j] = 1.0 / hr;
  }
  for (Word j = 0; j < m; ++j) {
    const double hl = x[j + 1] - x[j], hr = x[j + 2] - x[j + 1];
    a0[j] = (hl + hr) / 3.0 + alpha * (qa[j] * qa[j] + qb[j] * qb[j] + qc[j] * qc[j]);
    if (j + 1 < m) a1[j] = hr / 6.0 + alpha * (qb[j] * qa[j + 1] + qc[j] * qb[j + 1]);
    if (j + 2 < m) a2[j] = alpha * qc[j] * qa[j + 2];
    gam[j] = qa[j] * y[j] + qb[j] * y[j + 1] + qc[j] * y[j + 2];
  }
  for (Word j = 0; j < m; ++j) {
    double d = a0[j];
    if (j >= 1) d -= a1[j - 1] * a1[j - 1];
    if (j >= 2) d -= a2[j - 2] * a2[j - 2];
    if (!(d > 0.0)) return natural_run(k, y, x, out, work);  // lost definiteness (non-finite data)
    const double l = std::sqrt(d);
    a0[j] = l;
    if (j + 1 < m) {
      double v = a1[j];
      if (j >= 1) v -= a2[j - 1] * a1[j - 1];
      a1[j] = v / l;
    }
    if (j + 2 < m) a2[j] /= l;
  }
  for (Word j = 0; j < m; ++j) {
    double v = gam[j];
    if (j >= 1) v -= a1[j - 1] * gam[j - 1];
    if (j >= 2) v -= a2[j - 2] * gam[j - 2];
    gam[j] = v / a0[j];
  }
  for (Word j = m - 1; j >= 0; --j) {
    double v = gam[j];
    if (j + 1 < m) v -= a1[j] * gam[j + 1];
    if (j + 2 < m) v -= a2[j] * gam[j + 2];
    gam[j] = v / a0[j];
  }
  for (Word r = 0; r < k; ++r) {
    double qg = 0.0;
    if (r < m) qg += qa[r] * gam[r];
    if (r >= 1 && r - 1 < m) qg += qb[r - 1] * gam[r - 1];
    if (r >= 2) qg += qc[r - 2] * gam[r - 2];
    g[r] = y[r] - alpha * qg;
    sd[r] = (r >= 1 && r - 1 < m) ? gam[r - 1] : 0.0;
  }
  for (Word j = 0; j + 1 < k; ++j)
    second_derivative_form(g[j], g[j + 1], sd[j], sd[j + 1], x[j + 1] - x[j], out + 4 * j);
  return g[k - 1];
}

}  // namespace

double stiffness_of_option(Word option) {
  const Word o = std::min<Word>(option, 16);
  return std::pow(10.0, static_cast<double>(o - 4));
}

void write_fit(Word n, const double* y, const double* x, double* out, FitKind kind, double stiffness) {
  if (n < 2) return;
  thread_local std::vector<double> work;
  Word start = 0;
  double left_value = y[0];
  for (Word i = 0; i + 1 < n; ++i) {
    const double h = x[i + 1] - x[i];
    const bool ends_run = !(h > 0.0) || !std::isfinite(h);
    if (!ends_run && i + 2 < n) continue;
    // the run is nodes start..last
    const Word last = ends_run ? i : i + 1;
    const Word k = last - start + 1;
    if (k >= 2) {
      double* o = out + 4 * start;
      switch (kind) {
        case FitKind::kMonotone:
          left_value = monotone_run(k, y + start, x + start, o);
          break;
        case FitKind::kNatural:
          left_value = natural_run(k, y + start, x + start, o, work);
          break;
        case FitKind::kSmoothing:
          left_value = smoothing_run(k, y + start, x + start, o, stiffness, work);
          break;
      }
    } else {
      left_value = y[start];
    }
    if (ends_run) {  // the interval of no width keeps the value at its left node
      double* c = out + 4 * i;
      c[0] = left_value;
      c[1] = c[2] = c[3] = 0.0;
      start = i + 1;
      left_value = y[start];
    }
  }
}

}  // namespace kbrx

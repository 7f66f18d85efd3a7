// Fixture and helpers of the curve-builder tests: linear TBP curves with their two fits, fitted curves written
// by hand, and integrals of fitted curves.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/names.h"
#include "common/span1.h"
#include "mekora/host.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"
#include "support/engine_fixture.h"

namespace vok::test {

inline const std::vector<double> kStd9 = {0, 5, 10, 30, 50, 70, 90, 95, 100};
inline const std::vector<double> kGrid7 = {0, 10, 30, 50, 70, 90, 100};

inline Span1<const double> cin(const std::vector<double>& v) {
  return Span1<const double>(v.data(), static_cast<Word>(v.size()));
}
inline Span1<double> io(std::vector<double>& v) { return Span1<double>(v.data(), static_cast<Word>(v.size())); }
inline Span1<Word> io(std::vector<Word>& v) { return Span1<Word>(v.data(), static_cast<Word>(v.size())); }

// Monotone fit (smoothing option 1) of y over x: 4(n - 1) words.
inline std::vector<double> fit_of(const std::vector<double>& y, const std::vector<double>& x) {
  Word n = static_cast<Word>(x.size()), option = 1;
  std::vector<double> fit(4 * (x.size() - 1), 0.0);
  KBRX_SMCRV(&n, y.data(), x.data(), fit.data(), &option);
  return fit;
}

// A stored curve: the nodes followed by their fit (5n - 4 words).
inline std::vector<double> curve_of(const std::vector<double>& y, const std::vector<double>& x) {
  std::vector<double> c = x;
  const std::vector<double> f = fit_of(y, x);
  c.insert(c.end(), f.begin(), f.end());
  return c;
}

// Value at p of a curve held as n nodes and their fit, without bounds.
inline double value_at(const double* nodes, const double* fit, Word n, double p) {
  double v = 0.0, lo = -1e300, hi = 1e300;
  OSTRAN_PCINTP(nodes, fit, &p, &v, &n, &lo, &hi);
  return v;
}
inline double curve_at(const std::vector<double>& curve, Word n, double p) {
  return value_at(curve.data(), curve.data() + n, n, p);
}

// Exact integral over the nodes of a fitted curve (nodes x(1..n), fit behind them).
inline double integral_of(const double* nodes, const double* fit, Word n) {
  double s = 0.0;
  for (Word i = 0; i + 1 < n; ++i) {
    const double* c = fit + 4 * i;
    s += (nodes[i + 1] - nodes[i]) * (c[0] + c[1] / 2 + c[2] / 3 + c[3] / 4);
  }
  return s;
}

// Composite Simpson over 0..100 with 2000 panels.
template <class Fn>
double simpson(Fn&& f) {
  constexpr int kPanels = 2000;
  const double h = 100.0 / kPanels;
  double s = f(0.0) + f(100.0);
  for (int k = 1; k < kPanels; ++k) s += (k % 2 ? 4.0 : 2.0) * f(k * h);
  return s * h / 3.0;
}

// A TBP curve linear in the percent: T = t0 + slope P at the given percents, with fit A (temperature over
// percent) and fit B (percent over temperature).
struct LinearTbp {
  std::vector<double> pct, t, fit_a, fit_b;
  LinearTbp(double t0, double slope, const std::vector<double>& percents) : pct(percents) {
    for (double p : pct) t.push_back(t0 + slope * p);
    fit_a = fit_of(t, pct);
    fit_b = fit_of(pct, t);
  }
  Word n() const { return static_cast<Word>(pct.size()); }
  double at(double p) const { return t.front() + (t.back() - t.front()) * p / 100.0; }
};

inline std::vector<double> percents_every(double step) {
  std::vector<double> v;
  for (double p = 0.0; p <= 100.0 + 1e-9; p += step) v.push_back(p);
  return v;
}

class BuilderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    id_ = Name::of("CRUDE-1");
  }
  const Word* id() const { return id_.w; }
  Name id_{};
};

}  // namespace vok::test

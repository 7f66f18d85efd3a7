// The fit form written by the smoothing and spline fits and read back by the evaluator.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/kobrix.h"
#include "platform/ostran.h"
#include "support/engine_fixture.h"

namespace {

using vok::Word;

struct Fit {
  std::vector<double> x, c;  // nodes, then 4(n - 1) coefficient words
  double at(double x0, double lo, double hi) const {
    double v = 0.0;
    Word n = static_cast<Word>(x.size());
    OSTRAN_PCINTP(x.data(), c.data(), &x0, &v, &n, &lo, &hi);
    return v;
  }
};

Fit smooth(std::vector<double> x, const std::vector<double>& y, Word option) {
  Fit f{std::move(x), {}};
  Word n = static_cast<Word>(f.x.size());
  f.c.assign(static_cast<std::size_t>(4 * (n > 1 ? n - 1 : 0)), -7.0);
  KBRX_SMCRV(&n, y.data(), f.x.data(), f.c.data(), &option);
  return f;
}

Fit spline(std::vector<double> x, const std::vector<double>& y, Word option) {
  Fit f{std::move(x), {}};
  Word n = static_cast<Word>(f.x.size());
  f.c.assign(static_cast<std::size_t>(4 * (n > 1 ? n - 1 : 0)), -7.0);
  KBRX_SPLINE(&n, y.data(), f.x.data(), f.c.data(), &option);
  return f;
}

class FitFormTest : public vok::test::EngineTest {};

const std::vector<double> kStd = {0, 5, 10, 30, 50, 70, 90, 95, 100};
const std::vector<double> kTbp = {300, 320, 335, 370, 400, 430, 470, 490, 520};

// Interval identities: continuity, and C1 continuity of the slope d/dx.
void expect_c1(const Fit& f, double tol) {
  const std::size_t n = f.x.size();
  for (std::size_t i = 0; i + 2 < n; ++i) {
    const double* a = &f.c[4 * i];
    const double* b = &f.c[4 * (i + 1)];
    const double ha = f.x[i + 1] - f.x[i], hb = f.x[i + 2] - f.x[i + 1];
    EXPECT_NEAR(a[0] + a[1] + a[2] + a[3], b[0], tol) << "value at node " << i + 2;
    EXPECT_NEAR((a[1] + 2 * a[2] + 3 * a[3]) / ha, b[1] / hb, tol) << "slope at node " << i + 2;
  }
}

TEST_F(FitFormTest, MonotoneFitHasTheHermiteCoefficientsWorkedByHand) {
  // x 0, 1, 3; y 0, 1, 2: slopes 7/6 (end), 9/13 (harmonic mean), 1/6 (end)
  Fit f = smooth({0, 1, 3}, {0, 1, 2}, 1);
  const double want[8] = {0, 7.0 / 6, -1.0 / 39, -11.0 / 78, 1, 18.0 / 13, -4.0 / 39, -11.0 / 39};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(f.c[k], want[k], 1e-14) << "word " << k + 1;
  EXPECT_NEAR(f.at(3, -marker(), marker()), 2.0, 1e-14);
}

TEST_F(FitFormTest, NaturalSplineHasTheSecondDerivativesWorkedByHand) {
  // (0, 0), (1, 1), (2, 0): M(2) = -3 with natural ends
  Fit f = spline({0, 1, 2}, {0, 1, 0}, 2);
  const double want[8] = {0, 1.5, 0, -0.5, 1, 0, -1.5, 0.5};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(f.c[k], want[k], 1e-14) << "word " << k + 1;
}

TEST_F(FitFormTest, EveryFitReproducesItsNodesAndIsSmooth) {
  struct Case {
    const char* what;
    Fit f;
    bool c2;
  };
  std::vector<Case> cases = {{"monotone", smooth(kStd, kTbp, 1), false},
                             {"spline monotone", spline(kStd, kTbp, 1), false},
                             {"natural", spline(kStd, kTbp, 0), true}};
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    for (std::size_t i = 0; i + 1 < kStd.size(); ++i) EXPECT_NEAR(cs.f.c[4 * i], kTbp[i], 1e-12);
    EXPECT_NEAR(cs.f.at(100, 0, marker()), 520, 1e-10);
    expect_c1(cs.f, 1e-9);
    if (cs.c2) {
      for (std::size_t i = 0; i + 2 < kStd.size(); ++i) {
        const double* a = &cs.f.c[4 * i];
        const double* b = &cs.f.c[4 * (i + 1)];
        const double ha = kStd[i + 1] - kStd[i], hb = kStd[i + 2] - kStd[i + 1];
        EXPECT_NEAR((2 * a[2] + 6 * a[3]) / (ha * ha), 2 * b[2] / (hb * hb), 1e-9);
      }
      EXPECT_EQ(cs.f.c[2], 0.0);                                          // natural start
      EXPECT_NEAR(cs.f.c[4 * 7 + 2] + 3 * cs.f.c[4 * 7 + 3], 0.0, 1e-9);  // natural end
    }
  }
}

TEST_F(FitFormTest, CollinearPointsGiveTheirLineByEveryFit) {
  const std::vector<double> x = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  std::vector<double> y;
  for (double v : x) y.push_back(250 + 3.5 * v);
  for (Fit f : {smooth(x, y, 1), smooth(x, y, 3), spline(x, y, 0), spline(x, y, 1)})
    for (double p : {0.0, 2.5, 17.0, 63.0, 99.0, 100.0}) EXPECT_NEAR(f.at(p, 0, marker()), 250 + 3.5 * p, 1e-9);
}

TEST_F(FitFormTest, MonotoneFitStaysMonotoneAndDoesNotOvershoot) {
  // a sharp step: a spline would ring, the monotone fit stays within the data
  const std::vector<double> x = {0, 10, 20, 30, 40, 50};
  const std::vector<double> y = {100, 101, 102, 300, 301, 302};
  Fit f = smooth(x, y, 1);
  double last = -1e300;
  for (double p = 0; p <= 50.0001; p += 0.25) {
    const double v = f.at(p, -marker(), marker());
    EXPECT_GE(v, last - 1e-12) << p;
    EXPECT_GE(v, 100 - 1e-12);
    EXPECT_LE(v, 302 + 1e-12);
    last = v;
  }
  // a local extremum of the data gets a zero slope
  Fit peak = smooth({0, 1, 2}, {0, 5, 1}, 1);
  EXPECT_EQ(peak.c[4 + 1], 0.0);
}

TEST_F(FitFormTest, FitsOfTemperatureOnPercentAndBackInvertAtTheNodes) {
  Fit a = smooth(kStd, kTbp, 1), b = smooth(kTbp, kStd, 1);
  for (std::size_t i = 0; i < kStd.size(); ++i) {
    EXPECT_NEAR(a.at(kStd[i], 0, marker()), kTbp[i], 1e-10);
    EXPECT_NEAR(b.at(kTbp[i], 0, 100), kStd[i], 1e-10);
  }
}

TEST_F(FitFormTest, RefittingGivesTheSameWords) {
  for (Word option : {1, 2, 5}) {
    Fit f1 = smooth(kStd, kTbp, option), f2 = smooth(kStd, kTbp, option);
    EXPECT_EQ(f1.c, f2.c) << option;
  }
}

TEST_F(FitFormTest, SmoothingSplineSatisfiesItsDefiningEquations) {
  // y - g = alpha Q gamma with gamma the interior second derivatives and alpha = 10^(option - 4) * mean width^3
  const std::vector<double> x = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  const std::vector<double> y = {300, 324, 331, 372, 398, 433, 466, 493, 518};
  const Word option = 3;
  Fit f = smooth(x, y, option);
  const std::size_t n = x.size();
  const double hbar = 100.0 / 8, alpha = 0.1 * hbar * hbar * hbar;
  std::vector<double> g(n), m(n, 0.0), h(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    h[i] = x[i + 1] - x[i];
    g[i] = f.c[4 * i];
    m[i] = 2 * f.c[4 * i + 2] / (h[i] * h[i]);
  }
  g[n - 1] = f.c[4 * (n - 2)] + f.c[4 * (n - 2) + 1] + f.c[4 * (n - 2) + 2] + f.c[4 * (n - 2) + 3];
  EXPECT_EQ(m[0], 0.0);
  for (std::size_t r = 0; r < n; ++r) {
    double qg = 0.0;  // (Q gamma)_r, Q column j for interior node j
    for (std::size_t j = 1; j + 1 < n; ++j) {
      double q = 0.0;
      if (r == j - 1) q = 1 / h[j - 1];
      if (r == j) q = -1 / h[j - 1] - 1 / h[j];
      if (r == j + 1) q = 1 / h[j];
      qg += q * m[j];
    }
    EXPECT_NEAR(y[r] - g[r], alpha * qg, 1e-8) << "node " << r + 1;
  }
  expect_c1(f, 1e-9);
  // it smooths: the fitted values move off the data
  double moved = 0;
  for (std::size_t r = 0; r < n; ++r) moved += std::fabs(y[r] - g[r]);
  EXPECT_GT(moved, 1.0);
}

TEST_F(FitFormTest, StiffestSmoothingApproachesTheLeastSquaresLine) {
  const std::vector<double> x = {0, 10, 20, 40, 60, 100};
  const std::vector<double> y = {5, 7, 4, 12, 9, 20};
  // least-squares line by the normal equations, worked out: mean x 38.333, mean y 9.5
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double nn = static_cast<double>(x.size());
  const double slope = (nn * sxy - sx * sy) / (nn * sxx - sx * sx), icept = (sy - slope * sx) / nn;
  Fit f = smooth(x, y, 16);
  for (double p : {0.0, 25.0, 100.0}) EXPECT_NEAR(f.at(p, -marker(), marker()), icept + slope * p, 1e-4);
}

TEST_F(FitFormTest, ZeroWidthIntervalIsLegalAndSkipped) {
  // a TBP curve with a flat stretch inverted: two equal abscissas
  const std::vector<double> t = {300, 350, 350, 400, 450};
  const std::vector<double> p = {0, 10, 30, 50, 100};
  for (Fit f : {smooth(t, p, 1), smooth(t, p, 3), spline(t, p, 0)}) {
    EXPECT_EQ(f.c[4 * 1 + 1], 0.0);
    EXPECT_EQ(f.c[4 * 1 + 2], 0.0);
    EXPECT_EQ(f.c[4 * 1 + 3], 0.0);
    for (double v = 290; v <= 460; v += 2.5) EXPECT_TRUE(std::isfinite(f.at(v, -marker(), marker()))) << v;
  }
  Fit f = smooth(t, p, 1);
  EXPECT_NEAR(f.at(350, 0, 100), 10.0, 1e-12);  // the left piece ends at the repeated abscissa
  EXPECT_NEAR(f.at(325, 0, 100), 5.0, 1e-12);   // two-point piece: a line
  EXPECT_NEAR(f.at(400, 0, 100), 50.0, 1e-12);  // the right piece starts afresh at 30 %
  // every interval of zero width: the clamped first value
  Fit flat = smooth({5, 5, 5}, {7, 8, 9}, 1);
  EXPECT_NEAR(flat.at(5, 0, marker()), 7.0, 0);
}

TEST_F(FitFormTest, EvaluatorClampsExtrapolatesAndHandlesSmallCounts) {
  // a fit written by hand: interval 1 50 + 100t - 25t^2 in t = x/50, interval 2 125 + 50t - 25t^2 in
  // t = (x - 50)/50
  Fit f{{0, 50, 100}, {50, 100, -25, 0, 125, 50, -25, 0}};
  EXPECT_NEAR(f.at(25, -marker(), marker()), 50 + 50 - 6.25, 1e-12);
  EXPECT_NEAR(f.at(150, -marker(), marker()), 125 + 100 - 100, 1e-12);  // end cubic at t = 2
  EXPECT_NEAR(f.at(-50, -marker(), marker()), 50 - 100 - 25, 1e-12);    // first cubic at t = -1
  EXPECT_EQ(f.at(-50, 0, marker()), 0.0);                               // clamped below
  EXPECT_EQ(f.at(75, 0, 100), 100.0);                                   // clamped above
  double v = -1;
  Word one = 1, none = 0;
  const double x0 = 3, lo = 0, hi = marker();
  const double xs[1] = {3}, cs[1] = {42};
  OSTRAN_PCINTP(xs, cs, &x0, &v, &one, &lo, &hi);
  EXPECT_EQ(v, marker());
  v = -1;
  OSTRAN_PCINTP(xs, cs, &x0, &v, &none, &lo, &hi);
  EXPECT_EQ(v, marker());
}

TEST_F(FitFormTest, SmallCountsWriteNothingOrALine) {
  Fit one = smooth({10}, {5}, 1);
  EXPECT_TRUE(one.c.empty());
  double guard[4] = {-7, -7, -7, -7};
  Word n = 1, opt = 1;
  const double x[1] = {10}, y[1] = {5};
  KBRX_SMCRV(&n, y, x, guard, &opt);
  KBRX_SPLINE(&n, y, x, guard, &opt);
  for (double g : guard) EXPECT_EQ(g, -7.0);
  for (Fit f : {smooth({0, 10}, {3, 8}, 1), smooth({0, 10}, {3, 8}, 4), spline({0, 10}, {3, 8}, 0)}) {
    EXPECT_EQ(f.c, (std::vector<double>{3, 5, 0, 0}));
  }
}

}  // namespace

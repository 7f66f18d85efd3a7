// Completion of gravity and molecular-weight curves to 0 and 100 percent: the candidate scan, the two-point fits
// with their constants, the fall-back where a fit has no solution, and the sort of the given points.
#include "curves/gravity_mw_extension.h"

#include <cmath>
#include <vector>

#include "builders_fixture.h"
#include "pcprops/molecular_weight.h"

namespace vok::test {
namespace {

constexpr double kF18Single = 1.7999999523162842;

// The form of the molecular-weight fit.
double mw_form(double a, double b, double tb, double sg) {
  return 219.059 * std::exp(a * tb + b * sg) * std::pow(tb, 0.118) * std::pow(sg, 1.88);
}

struct Completed {
  std::vector<double> out;
  Word nc = -1;
  std::vector<double> nodes() const { return std::vector<double>(out.begin(), out.begin() + nc); }
  // The spline passes through the points: C1 of interval i, and the last interval at t = 1 for the last node.
  double value(Word i) const {
    if (i < nc) return out[nc + 4 * (i - 1)];
    const double* c = &out[nc + 4 * (nc - 2)];
    return c[0] + c[1] + c[2] + c[3];
  }
};

class ExtensionTest : public BuilderTest {
 protected:
  ExtensionTest() : tbp(300, 3, kStd9) {}
  // A completion of the given points on the TBP curve `on`, with work arrays of the documented sizes; `run`
  // calls the routine with them.
  template <class Run>
  Completed complete(std::vector<double>& pct, std::vector<double>& v, const LinearTbp& on, Run run) {
    const Word n = static_cast<Word>(pct.size()), nt = on.n();
    Completed c;
    c.out.assign(5 * (n + nt) - 4, -7.0);
    std::vector<Word> iwork(2 * n);
    std::vector<double> rwork(n + nt);
    run(GivenPoints{.pct = io(pct),
                    .val = io(v),
                    .n = n,
                    .tbp_fit = cin(on.fit_a),
                    .out = io(c.out),
                    .nc = c.nc,
                    .iwork = io(iwork),
                    .rwork = io(rwork),
                    .splopt = 1});
    return c;
  }
  // MWCEXT (fine: MWCXN9 on the TBP curve `on`).
  Completed mw(std::vector<double>& pct, std::vector<double>& m, const LinearTbp& on, bool fine = false) {
    return complete(pct, m, on, [&](const GivenPoints& points) {
      if (fine) {
        MWCXN9(points, {.curve = cin(sg_curve), .ng = ng}, {.nt = on.n(), .pct = cin(on.pct)});
      } else {
        MWCEXT(points, {.curve = cin(sg_curve), .ng = ng}, cin(kStd9));
      }
    });
  }
  // SGCEXT (fine: SGCXN9 on the TBP curve `on`).
  Completed sg(std::vector<double>& pct, std::vector<double>& s, const LinearTbp& on, bool fine) {
    return complete(pct, s, on, [&](const GivenPoints& points) {
      if (fine) {
        SGCXN9(points, {.nt = on.n(), .pct = cin(on.pct)});
      } else {
        SGCEXT(points, cin(kStd9));
      }
    });
  }
  double sg_at(double p) const { return 0.7 + 0.002 * p; }

  LinearTbp tbp;  // 300 + 3 P
  std::vector<double> sg_curve = curve_of({0.7, 0.9}, {0, 100});
  Word ng = 2;
};

TEST_F(ExtensionTest, MolecularWeightPointsFollowTheTwoPointFitOfEachEnd) {
  // points 20 and 40 on (a, b) = (0.004, -3); 40 and 60 on (0.003, b2), the two forms agreeing at 40 percent
  const double a1 = 0.004, b1 = -3.0, a2 = 0.003;
  const double b2 = (a1 * 420 + b1 * 0.78 - a2 * 420) / 0.78;
  std::vector<double> pct = {20, 40, 60};
  std::vector<double> m = {mw_form(a1, b1, 360, 0.74), mw_form(a1, b1, 420, 0.78), mw_form(a2, b2, 480, 0.82)};
  const std::vector<double> given = m;
  const Completed c = mw(pct, m, tbp);
  ASSERT_EQ(c.nc, 10);
  EXPECT_EQ(c.nodes(), (std::vector<double>{0, 5, 10, 20, 40, 60, 70, 90, 95, 100}));
  for (Word i = 1; i <= 10; ++i) {
    const double p = c.out[i - 1];
    double expected = 0;
    if (p < 20)
      expected = mw_form(a1, b1, tbp.at(p), sg_at(p));
    else if (p > 60)
      expected = mw_form(a2, b2, tbp.at(p), sg_at(p));
    else
      expected = given[(static_cast<int>(p) - 20) / 20];
    EXPECT_NEAR(c.value(i) / expected, 1.0, 1e-9) << p;
  }
}

TEST_F(ExtensionTest, FitOnTheDefaultCoefficientsReproducesTheDefaultCorrelation) {
  // points of the method-1 correlation (a = 0.003924, b = -3.07): every new point is that correlation too
  const LinearTbp fine(300, 3, percents_every(10.0));
  std::vector<double> pct = {60, 20, 40};  // out of order
  std::vector<double> m;
  for (double p : pct) {
    double v = 0;
    const double s = sg_at(p);
    PCMWE(tbp.at(p), 141.5 / s - 131.5, s, v, 1, id());
    m.push_back(v);
  }
  const std::vector<double> by_pct = {m[1], m[2], m[0]};
  const Completed c = mw(pct, m, fine, true);
  EXPECT_EQ(pct, (std::vector<double>{20, 40, 60}));
  EXPECT_EQ(m, by_pct);  // values moved with their percents
  ASSERT_EQ(c.nc, 9);
  EXPECT_EQ(c.nodes(), (std::vector<double>{0, 10, 20, 40, 60, 70, 80, 90, 100}));
  for (Word i = 1; i <= 9; ++i) {
    const double p = c.out[i - 1], s = sg_at(p);
    double v = 0;
    PCMWE(tbp.at(p), 141.5 / s - 131.5, s, v, 1, id());
    EXPECT_NEAR(c.value(i) / v, 1.0, 1e-9) << p;
  }
}

TEST_F(ExtensionTest, UndefinedMolecularWeightFitTakesTheNearerPointsValue) {
  {
    SCOPED_TRACE("equal boiling points at the two fit points");
    std::vector<double> pct = {30, 30, 60}, m = {200, 210, 260};
    const Completed c = mw(pct, m, tbp);
    ASSERT_EQ(c.nc, 10);  // 0, 5, 10 below; 70, 90, 95, 100 above
    for (Word i = 1; i <= 3; ++i) EXPECT_EQ(c.value(i), 200.0);
    for (Word i = 7; i <= 10; ++i) EXPECT_TRUE(std::isfinite(c.value(i)) && c.value(i) > 260.0);
  }
  {
    SCOPED_TRACE("zero denominator: SG a Tb b / Tb a = SG b");
    const LinearTbp steep(300, 2, kStd9);       // Tb 400 at 50 percent, 500 at 100
    sg_curve = curve_of({0.6, 1.0}, {0, 100});  // SG = Tb / 500
    std::vector<double> pct = {50, 100}, m = {300, 450};
    const Completed c = mw(pct, m, steep);
    ASSERT_EQ(c.nc, 6);  // 0, 5, 10, 30 below; none above 100
    for (Word i = 1; i <= 4; ++i) EXPECT_EQ(c.value(i), 300.0);
  }
  {
    SCOPED_TRACE("a molecular weight that is not positive");
    sg_curve = curve_of({0.7, 0.9}, {0, 100});
    std::vector<double> pct = {20, 40, 60}, m = {200, -5, 260};
    const Completed c = mw(pct, m, tbp);
    ASSERT_EQ(c.nc, 10);
    for (Word i = 1; i <= 3; ++i) EXPECT_EQ(c.value(i), 200.0);
    for (Word i = 7; i <= 10; ++i) EXPECT_EQ(c.value(i), 260.0);
  }
}

// Constant Watson factor 12 on the factor 1.8: SG = (1.8 Tb)^0.33333333 / 12.
double watson_sg(double tb) { return std::pow(1.8 * tb, 0.33333333) / 12.0; }

TEST_F(ExtensionTest, GravityPointsFollowTheWatsonFactorWithEachEndsConstants) {
  for (bool fine : {false, true}) {
    SCOPED_TRACE(fine ? "SGCXN9" : "SGCEXT");
    std::vector<double> pct = {20, 40, 60}, s;
    for (double p : pct) s.push_back(watson_sg(tbp.at(p)));
    const std::vector<double> given = s;
    const Completed c = sg(pct, s, tbp, fine);
    ASSERT_EQ(c.nc, 10);
    // lower end: factors 1.8 at both fit points (both 12), new points on g (single precision in SGCEXT)
    const double g = fine ? 1.8 : kF18Single;
    for (Word i = 1; i <= 3; ++i) {
      const double tb = tbp.at(c.out[i - 1]);
      EXPECT_NEAR(c.value(i), std::pow(g * tb, 0.33333333) / 12.0, 1e-14) << i;
    }
    // upper end: single-precision factor at the last point, 1.8 at the one before; new points g 1.8, h 0.3333333
    const double ka = std::pow(kF18Single * 480.0, 0.33333333) / given[2];
    const double kb = std::pow(1.8 * 420.0, 0.33333333) / given[1];
    for (Word i = 7; i <= 10; ++i) {
      const double tb = tbp.at(c.out[i - 1]);
      const double k = ka + (kb - ka) * (tb - 480.0) / (420.0 - 480.0);
      EXPECT_NEAR(c.value(i), std::pow(1.8 * tb, 0.3333333) / k, 1e-14) << i;
    }
    for (Word i = 4; i <= 6; ++i) EXPECT_EQ(c.value(i), given[i - 4]);
  }
}

TEST_F(ExtensionTest, TwinsDifferOnlyInTheLowerEndsFactor) {
  std::vector<double> pct = {20, 40, 60}, s1, s2;
  for (double p : pct) s1.push_back(watson_sg(tbp.at(p)));
  s2 = s1;
  std::vector<double> pct2 = pct;
  const Completed a = sg(pct, s1, tbp, false), b = sg(pct2, s2, tbp, true);
  ASSERT_EQ(a.nc, b.nc);
  const double ratio = std::pow(kF18Single / 1.8, 0.33333333);
  for (Word i = 1; i <= 3; ++i) EXPECT_NEAR(a.value(i) / b.value(i), ratio, 1e-15);
  EXPECT_NE(a.value(1), b.value(1));
  for (Word i = 4; i <= a.nc; ++i) EXPECT_EQ(a.value(i), b.value(i));
}

// A TBP curve flat over 0-10 and 90-100 percent: the new points at 0 and 5 boil where the first given point (10)
// does, those at 95 and 100 where the last (90) does. Each takes that point's Watson factor, formed with the fit
// points' constants, and turns it into a gravity with the new points' constants: SGCXN9's lower end gives the
// point's own gravity back, SGCEXT's differs by its single-precision factor.
TEST_F(ExtensionTest, NewPointAtAFitPointsBoilingPointKeepsItsFactor) {
  const std::vector<double> t9 = {400, 400, 400, 450, 500, 550, 600, 600, 600};
  const std::vector<double> fit = fit_of(t9, kStd9);
  for (bool fine : {false, true}) {
    SCOPED_TRACE(fine ? "SGCXN9" : "SGCEXT");
    std::vector<double> pct = {10, 30, 70, 90}, s = {0.78, 0.80, 0.84, 0.86};
    std::vector<double> out(5 * 13 - 4, -7.0), rwork(13);
    std::vector<Word> iwork(8);
    Completed c;
    const GivenPoints gravity_points{.pct = io(pct),
                                     .val = io(s),
                                     .n = 4,
                                     .tbp_fit = cin(fit),
                                     .out = io(out),
                                     .nc = c.nc,
                                     .iwork = io(iwork),
                                     .rwork = io(rwork),
                                     .splopt = 1};
    if (fine) {
      SGCXN9(gravity_points, {.nt = 9, .pct = cin(kStd9)});
    } else {
      SGCEXT(gravity_points, cin(kStd9));
    }
    c.out = out;
    ASSERT_EQ(c.nc, 8);
    EXPECT_EQ(c.nodes(), (std::vector<double>{0, 5, 10, 30, 70, 90, 95, 100}));
    // lower end: factor (1.8 Tb)^0.33333333 / SG at the fit points; new points (g Tb)^0.33333333 / K
    const double g = fine ? 1.8 : kF18Single;
    const double k_first = std::pow(1.8 * 400.0, 0.33333333) / 0.78;
    for (Word i : {1, 2}) {
      EXPECT_NEAR(std::pow(g * 400.0, 0.33333333) / c.value(i), k_first, 1e-13) << i;
      EXPECT_NEAR(c.value(i), fine ? 0.78 : 0.78 * std::pow(kF18Single / 1.8, 0.33333333), 1e-15) << i;
    }
    // upper end: the last point's factor on the single-precision 1.8; new points (1.8 Tb)^0.3333333 / K
    const double k_last = std::pow(kF18Single * 600.0, 0.33333333) / 0.86;
    for (Word i : {7, 8}) EXPECT_NEAR(std::pow(1.8 * 600.0, 0.3333333) / c.value(i), k_last, 1e-13) << i;
  }
}

TEST_F(ExtensionTest, CandidateScanAtTheEnds) {
  const struct {
    const char* what;
    std::vector<double> pct;
    std::vector<double> nodes;
  } cases[] = {
      {"from 0 and within 0.01 of 100: nothing added", {0, 50, 99.995}, {0, 50, 99.995}},
      {"a first point just above 5 keeps 5 out", {5.005, 50, 80}, {0, 5.005, 50, 80, 90, 95, 100}},
      {"a last point just below 95 keeps 95 out", {20, 50, 94.995}, {0, 5, 10, 20, 50, 94.995, 100}},
      {"a single point: constant both ways", {50}, {0, 5, 10, 30, 50, 70, 90, 95, 100}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<double> pct = k.pct, s(pct.size(), 0.8);
    const Completed c = sg(pct, s, tbp, false);
    EXPECT_EQ(c.nodes(), k.nodes);
    if (pct.size() == 1) {
      for (Word i = 1; i <= c.nc; ++i) EXPECT_EQ(c.value(i), 0.8);
    }
  }
}

TEST_F(ExtensionTest, DescendingPointsComeBackSorted) {
  std::vector<double> pct = {80, 50, 20}, s = {0.88, 0.82, 0.76};
  const Completed c = sg(pct, s, tbp, false);
  EXPECT_EQ(pct, (std::vector<double>{20, 50, 80}));
  EXPECT_EQ(s, (std::vector<double>{0.76, 0.82, 0.88}));
  EXPECT_EQ(c.nodes(), (std::vector<double>{0, 5, 10, 20, 50, 80, 90, 95, 100}));
  EXPECT_EQ(c.value(4), 0.76);
  EXPECT_EQ(c.value(6), 0.88);
  // equal boiling points at the upper fit points: the last point's value
  std::vector<double> p2 = {20, 70, 70}, s2 = {0.76, 0.85, 0.86};
  const Completed d = sg(p2, s2, tbp, false);
  for (Word i = d.nc - 2; i <= d.nc; ++i) EXPECT_EQ(d.value(i), 0.86);
}

}  // namespace
}  // namespace vok::test

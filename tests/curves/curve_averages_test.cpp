// Curve averages: the volume-average boiling point of a slice, the average molecular weight and gravity, their
// end points, sorting and warnings.
#include "curves/curve_averages.h"

#include <cmath>

#include "common/globals.h"
#include "common/records/areas.h"
#include "curves_fixture.h"

namespace vok::test {
namespace {

class CurveAveragesTest : public CurveTest {
 protected:
  double vabp(const std::vector<double>& pct, const std::vector<double>& fit, double p1, double p2, Word kind = 0) {
    double avg = -1;
    VABP(in(pct), in(fit), p1, p2, avg, static_cast<Word>(pct.size()), id(), kind);
    return avg;
  }
  // MWTCAL or SGTCAL with work areas of the documented sizes; pct and y are updated in place.
  double average(bool mw, std::vector<double>& pct, std::vector<double>& y, Word ctype = 3, Word kind = 0) {
    Word n = static_cast<Word>(pct.size());
    wx.assign(5 * (n + 2) - 4, 0.0);
    wy.assign(n + 2, 0.0);
    std::vector<Word> iwork(2 * n, 0);
    double avg = -1;
    if (mw) {
      MWTCAL({.pct = out(pct),
              .y = out(y),
              .n = n,
              .wx = out(wx),
              .avg = avg,
              .iwork = Span1<Word>(iwork.data(), 2 * n),
              .wy = out(wy),
              .id = id(),
              .splopt = 1,
              .kind = kind},
             0.01);
    } else {
      SGTCAL({.pct = out(pct),
              .y = out(y),
              .n = n,
              .wx = out(wx),
              .avg = avg,
              .iwork = Span1<Word>(iwork.data(), 2 * n),
              .wy = out(wy),
              .id = id(),
              .splopt = 1,
              .kind = kind},
             ctype);
    }
    return avg;
  }
  std::vector<double> wx, wy;
};

TEST_F(CurveAveragesTest, VabpOfAStraightSliceIsItsMidTemperature) {
  const std::vector<double> pct = {0, 50, 100};
  const std::vector<double> tbp = {300, 450, 600};  // 3 K per percent
  const std::vector<double> fit = smooth_fit(tbp, pct);
  EXPECT_NEAR(vabp(pct, fit, 10, 30), 360.0, 1e-9);
  EXPECT_NEAR(vabp(pct, fit, 40, 75), 300 + 3 * 57.5, 1e-9);
  // given the other way round the slice has the same average
  EXPECT_NEAR(vabp(pct, fit, 30, 10), 360.0, 1e-9);
  EXPECT_EQ(gate_calls("VABP"), 0);
  EXPECT_TRUE(debug_lines().empty());
}

TEST_F(CurveAveragesTest, VabpOfAZeroWidthSliceIsTheCurveValue) {
  const std::vector<double> pct = {0, 10, 30, 50, 70, 90, 100};
  const std::vector<double> tbp = {320, 380, 430, 470, 510, 560, 610};
  const std::vector<double> fit = smooth_fit(tbp, pct);
  EXPECT_DOUBLE_EQ(vabp(pct, fit, 30, 30), 430.0);
  EXPECT_NEAR(vabp(pct, fit, 42.5, 42.5), eval_fit(pct, fit, 42.5), 1e-12);
  EXPECT_EQ(gate_calls("VABP"), 0);
}

TEST_F(CurveAveragesTest, VabpOnACurvedCutMatchesItsIntegral) {
  const std::vector<double> pct = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  const std::vector<double> tbp = {405.5, 427.0, 436.1, 461.0, 483.3, 507.2, 535.2, 547.3, 559.4};
  const std::vector<double> fit = smooth_fit(tbp, pct);
  // exact integral of the fit over 20..60: whole pieces 30..50, parts of 10..30 and 50..70
  auto piece = [&](int i, double t0, double t1) {
    const double* c = &fit[4 * i];
    auto anti = [&](double t) { return t * (c[0] + t * (c[1] / 2 + t * (c[2] / 3 + t * c[3] / 4))); };
    return (pct[i + 1] - pct[i]) * (anti(t1) - anti(t0));
  };
  const double exact = piece(2, 0.5, 1.0) + piece(3, 0.0, 1.0) + piece(4, 0.0, 0.5);
  // the integrator's accuracy is 0.1 K on the average
  EXPECT_NEAR(vabp(pct, fit, 20, 60), exact / 40, 0.1);
  EXPECT_EQ(gate_calls("VABP"), 0);
}

TEST_F(CurveAveragesTest, VabpWarnsWhenTheAccuracyIsNotAttained) {
  // a jump of 300 K inside the slice cannot be resolved above the smallest step of a 500th of the slice
  const std::vector<double> pct = {0, 37, 37, 100};
  const std::vector<double> tbp = {300, 300, 600, 600};
  const std::vector<double> fit = smooth_fit(tbp, pct);
  const double avg = vabp(pct, fit, 0, 100, 0);
  EXPECT_NEAR(avg, 0.37 * 300 + 0.63 * 600, 3.0);
  ASSERT_EQ(gate_calls("VABP", 2, 1), 1);
  const auto lines = host::message_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "      AVERAGE BOILING PT. INTEGRATION CANNOT ATTAIN DESIRED ACCURACY");
  // the error per percent of the slice in an E12.5 field
  const std::string assay = "      FOR ASSAY CRUDE-1 ESTIMATED ERROR IS ";
  ASSERT_EQ(lines[1].size(), assay.size() + 12);
  EXPECT_EQ(lines[1].substr(0, assay.size() + 3), assay + " 0.");
  EXPECT_EQ(lines[1][assay.size() + 8], 'E');
  ASSERT_EQ(debug_lines().size(), 1u);  // the integrator's own line comes first

  vabp(pct, fit, 0, 100, 1);
  const std::string stream = "      FOR STREAM CRUDE-1 ESTIMATED ERROR IS ";
  EXPECT_EQ(host::message_lines()[3].substr(0, stream.size() + 3), stream + " 0.");
}

TEST_F(CurveAveragesTest, MwtcalSortsCompletesAndAverages) {
  // a straight MW curve from 5 to 95 percent, given out of order: 100 + 2 p
  std::vector<double> pct = {50, 5, 95, 25};
  std::vector<double> mw = {200, 110, 290, 150};
  const double avg = average(true, pct, mw);
  EXPECT_NEAR(avg, 200.0, 0.01);  // the line averages to its mid value over 0..100
  EXPECT_EQ(pct, (std::vector<double>{5, 25, 50, 95}));
  EXPECT_EQ(mw, (std::vector<double>{110, 150, 200, 290}));
  // the work curve gained the ends at 0 and 100 on the lines through the end points
  EXPECT_EQ(wx[0], 0.0);
  EXPECT_NEAR(wy[0], 100.0, 1e-12);
  EXPECT_EQ(wx[5], 100.0);
  EXPECT_NEAR(wy[5], 300.0, 1e-12);
  EXPECT_EQ(gate_calls("MWTCAL"), 0);
}

TEST_F(CurveAveragesTest, EndPointsOnlyWhereTheCurveStopsShort) {
  // points at exactly 0.01 and 99.99 percent: no end points
  std::vector<double> pct = {0.01, 40, 99.99};
  std::vector<double> mw = {150, 250, 400};
  average(true, pct, mw);
  EXPECT_EQ(wx[0], 0.01);
  EXPECT_EQ(wx[2], 99.99);
  EXPECT_EQ(wy[0], 150.0);
  // a first point at 5 percent adds the 0 percent point on the line of the first two, here below both
  pct = {5, 10, 100};
  mw = {120, 160, 400};
  average(true, pct, mw);
  EXPECT_EQ(wx[0], 0.0);
  EXPECT_NEAR(wy[0], 80.0, 1e-12);
  EXPECT_EQ(wx[1], 5.0);
  EXPECT_EQ(wx[3], 100.0);
}

// A curve that stops short of an end is continued to it along its two nearest points, whatever the slope of the
// rest of the curve: each case bends, so the line through the points at the other end would give another value.
TEST_F(CurveAveragesTest, ShortCurveIsContinuedAlongItsTwoNearestPoints) {
  const struct {
    const char* what;
    bool mw;
    std::vector<double> pct, y;
    std::size_t end;  // word of the work curve at the end point
    double end_pct, end_value;
  } cases[] = {
      // 280 + (280 - 200) / 40 * 20; the first two points would give 350
      {"molecular weight to 100 percent", true, {0, 40, 80}, {100, 200, 280}, 3, 100.0, 320.0},
      // 0.86 + (0.86 - 0.80) / 40 * 20; the first two points would give 0.95
      {"gravity to 100 percent", false, {0, 40, 80}, {0.70, 0.80, 0.86}, 3, 100.0, 0.89},
      // 0.80 - (0.84 - 0.80) / 40 * 20; the last two points would give 0.69
      {"gravity to 0 percent", false, {20, 60, 100}, {0.80, 0.84, 0.94}, 0, 0.0, 0.78},
      // 300 - (360 - 300) / 30 * 10; the last two points would give 250
      {"molecular weight to 0 percent", true, {10, 40, 90}, {300, 360, 560}, 0, 0.0, 280.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> pct = c.pct, y = c.y;
    average(c.mw, pct, y, asyrec::kTbpLv);
    EXPECT_EQ(wx[c.end], c.end_pct);
    EXPECT_NEAR(wy[c.end], c.end_value, 1e-9 * c.end_value);
  }
}

TEST_F(CurveAveragesTest, GravityOnVolumeAndWeightBasis) {
  // constant gravity on a weight-basis curve
  std::vector<double> pct = {0, 30, 60, 100};
  std::vector<double> sg = {0.85, 0.85, 0.85, 0.85};
  EXPECT_NEAR(average(false, pct, sg, asyrec::kTbpWt), 0.85, 1e-9);
  // linear gravity 0.7 .. 0.9: volume basis the plain mean, weight basis the harmonic mean
  const double s0 = 0.7, s1 = 0.9;
  const double harmonic = 100.0 / (100.0 / (s1 - s0) * std::log(s1 / s0));
  for (Word ctype : {asyrec::kD86, asyrec::kTbpLv, asyrec::kEfv}) {
    pct = {0, 50, 100};
    sg = {s0, 0.8, s1};
    EXPECT_NEAR(average(false, pct, sg, ctype), 0.8, 1e-6) << ctype;
  }
  for (Word ctype : {asyrec::kTbpWt, asyrec::kVacWt, asyrec::kD2887}) {
    pct = {0, 50, 100};
    sg = {s0, 0.8, s1};
    const double avg = average(false, pct, sg, ctype);
    EXPECT_NEAR(avg, harmonic, 1e-4) << ctype;
    EXPECT_LT(avg, 0.8);
  }
  EXPECT_EQ(gate_calls("SGTCAL"), 0);
}

TEST_F(CurveAveragesTest, AveragesWarnWithTheirOwnTexts) {
  // a weight-basis gravity that falls to 0 at 100 percent has no finite harmonic mean
  std::vector<double> pct = {0, 50, 100};
  std::vector<double> sg = {1.0, 0.5, 0.0};
  average(false, pct, sg, asyrec::kTbpWt, 0);
  average(false, pct, sg, asyrec::kTbpWt, 1);
  EXPECT_EQ(gate_calls("SGTCAL", 2, 1), 2);
  // a molecular-weight curve whose values overflow when summed
  std::vector<double> mpct = {0, 50, 100};
  std::vector<double> mw = {100, 1e308, 100};
  average(true, mpct, mw, 0, 0);
  average(true, mpct, mw, 0, 1);
  EXPECT_EQ(gate_calls("MWTCAL", 2, 1), 2);
  const auto lines = host::message_lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "      AVERAGE GRAVITY. INTEGRATION CANNOT ATTAIN DESIRED ACCURACY");
  EXPECT_EQ(lines[1], "      FOR ASSAY CRUDE-1");
  EXPECT_EQ(lines[3], "      FOR STREAM \"CRUDE-1 \".");
  EXPECT_EQ(lines[4], "      AVERAGE MOLECULAR WEIGHT. INTEGRATION CANNOT ATTAIN DESIRED");
  EXPECT_EQ(lines[5], "      ACCURACY FOR ASSAY CRUDE-1");
  EXPECT_EQ(lines[7], "      ACCURACY FOR STREAM CRUDE-1");
}

TEST_F(CurveAveragesTest, TooFewPointsNeedNoIntegration) {
  std::vector<double> pct = {40};
  std::vector<double> mw = {230};
  EXPECT_EQ(average(true, pct, mw), 230.0);
  pct.clear();
  mw.clear();
  EXPECT_EQ(average(true, pct, mw), rmiss());
  EXPECT_TRUE(debug_lines().empty());
}

}  // namespace
}  // namespace vok::test

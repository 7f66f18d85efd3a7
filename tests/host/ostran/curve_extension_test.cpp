// Curve extension to 0 and 100 %, the fine-curve conversion, plain-point interpolation and the range report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/interp.h"
#include "common/names.h"
#include "platform/ostran.h"
#include "support/engine_fixture.h"

namespace {

using vok::Word;

struct Extended {
  Word status = -1, m = -1;
  std::vector<double> pct, t;
  std::vector<Word> iwork;
};

Extended extend(const std::vector<double>& p, const std::vector<double>& t, Word option = 1) {
  Extended e;
  Word n = static_cast<Word>(p.size()), smooth = 1;
  std::vector<double> ext(2 * (p.size() + 2), -1.0);
  e.iwork.assign(2 * p.size(), -1);
  const double std9[9] = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  OSTRAN_DSTEXT(p.data(), t.data(), &n, &e.status, std9, e.iwork.data(), ext.data(), &e.m, &option, &smooth);
  for (Word k = 0; k < e.m; ++k) {
    e.pct.push_back(ext[static_cast<std::size_t>(k)]);
    e.t.push_back(ext[static_cast<std::size_t>(e.m + k)]);
  }
  return e;
}

// Normal scores of 0.01, 0.05, 0.10, 0.90, 0.95, 0.99 (published quantiles).
constexpr double kZ01 = -2.3263478740408408, kZ05 = -1.6448536269514722, kZ10 = -1.2815515655446004;

class CurveExtensionTest : public vok::test::EngineTest {};

TEST_F(CurveExtensionTest, RisingCurveIsExtendedOnProbabilityCoordinates) {
  const std::vector<double> p = {5, 10, 30, 50, 70, 90, 95};
  const std::vector<double> t = {350, 370, 400, 420, 445, 480, 500};
  Extended e = extend(p, t);
  EXPECT_EQ(e.status, 0);
  ASSERT_EQ(e.m, 9);
  EXPECT_EQ(e.pct, (std::vector<double>{0, 5, 10, 30, 50, 70, 90, 95, 100}));
  // straight in z through the end pairs, to the z of 1 % and 99 %
  EXPECT_NEAR(e.t[0], 350 - 20 * (kZ05 - kZ01) / (kZ10 - kZ05), 1e-9);
  EXPECT_NEAR(e.t[8], 500 + 20 * (-kZ01 + kZ05) / (-kZ05 + kZ10), 1e-9);
  for (std::size_t k = 1; k < 8; ++k) EXPECT_EQ(e.t[k], t[k - 1]);
  for (std::size_t k = 0; k + 1 < e.t.size(); ++k) EXPECT_LT(e.t[k], e.t[k + 1]);
}

TEST_F(CurveExtensionTest, EndsCloseToTheLimitsExtendLinearlyInPercentAndAreClipped) {
  // first point at 0.5 %: linear in percent; a steep end is limited to 1.5 times the last temperature
  Extended e = extend({0.5, 10, 50, 99.5}, {300, 320, 400, 700});
  ASSERT_EQ(e.m, 6);
  EXPECT_NEAR(e.t[0], 300 - 20 * 0.5 / 9.5, 1e-12);
  EXPECT_NEAR(e.t[5], 700 + 300 * 0.5 / 49.5, 1e-12);
  Extended flat = extend({10, 20, 80, 90}, {400, 400, 400, 400});
  EXPECT_EQ(flat.status, 0);  // equal temperatures are allowed
  EXPECT_NEAR(flat.t.front(), 399.9, 1e-12);
  EXPECT_NEAR(flat.t.back(), 400.1, 1e-12);
  Extended steep = extend({80, 90}, {400, 1000});
  EXPECT_NEAR(steep.t.back(), 1500, 1e-12);
  EXPECT_NEAR(steep.t.front(), 200, 1e-12);  // not below half the first temperature
}

TEST_F(CurveExtensionTest, CurveIsSortedByPercentAndCheckedForRising) {
  Extended e = extend({50, 10, 90}, {420, 370, 480});
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.iwork[0], 2);  // the original position of each point in percent order
  EXPECT_EQ(e.iwork[1], 1);
  EXPECT_EQ(e.iwork[2], 3);
  ASSERT_EQ(e.m, 5);
  EXPECT_EQ(e.pct[1], 10);
  EXPECT_EQ(e.t[2], 420);
  Extended falling = extend({10, 50, 90}, {370, 360, 480});
  EXPECT_EQ(falling.status, 1);
}

TEST_F(CurveExtensionTest, CompleteCurveOrNoExtensionKeepsThePoints) {
  const std::vector<double> p = {0, 10, 50, 100}, t = {300, 350, 420, 600};
  Extended full = extend(p, t);
  EXPECT_EQ(full.status, 0);
  EXPECT_EQ(full.pct, p);
  EXPECT_EQ(full.t, t);
  Extended kept = extend({10, 50, 90}, {350, 420, 480}, 0);
  EXPECT_EQ(kept.m, 3);
  EXPECT_EQ(kept.t, (std::vector<double>{350, 420, 480}));
  Extended one = extend({40}, {410});
  EXPECT_EQ(one.m, 1);
  EXPECT_EQ(one.status, 0);
}

TEST_F(CurveExtensionTest, PlainPointsInterpolateLinearly) {
  const double x[5] = {0, 10, 10, 50, 100}, y[5] = {300, 340, 345, 400, 600};
  EXPECT_NEAR(vok::interp_linear(x, y, 5, 5, -1), 320, 1e-12);
  EXPECT_NEAR(vok::interp_linear(x, y, 5, 10, -1), 340, 1e-12);  // the first point at a repeated abscissa
  EXPECT_NEAR(vok::interp_linear(x, y, 5, 30, -1), 345 + 55 * 0.5, 1e-12);
  EXPECT_EQ(vok::interp_linear(x, y, 5, -5, -1), 300);
  EXPECT_EQ(vok::interp_linear(x, y, 5, 120, -1), 600);
  EXPECT_EQ(vok::interp_linear(x, y, 1, 7, -1), 300);
  EXPECT_EQ(vok::interp_linear(x, y, 0, 7, -1), -1);
}

TEST_F(CurveExtensionTest, FineCurveMapsThroughTheReferencePair) {
  const double std9[9] = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  const double in9[9] = {330, 345, 360, 385, 410, 440, 480, 495, 520};
  const double tbp9[9] = {300, 322, 340, 372, 405, 441, 490, 510, 545};
  std::vector<double> grid(101), in(101), out(101, -1);
  for (int k = 0; k <= 100; ++k) {
    grid[k] = k;
    in[k] = vok::interp_linear(std9, in9, 9, k, 0);
  }
  Word n = 101, one = 1, smooth = 1;
  OSTRAN_ASTMCV(&n, &one, std9, in9, tbp9, grid.data(), in.data(), out.data(), &smooth);
  for (int j = 0; j < 9; ++j) EXPECT_NEAR(out[static_cast<int>(std9[j])], tbp9[j], 1e-12) << std9[j];
  for (int k = 0; k < 100; ++k) EXPECT_LT(out[k], out[k + 1]);
  // reference pairs on one straight line (TBP = 2 T - 360): every point maps onto that line
  double line9[9];
  for (int j = 0; j < 9; ++j) line9[j] = 2.0 * in9[j] - 360.0;
  OSTRAN_ASTMCV(&n, &one, std9, in9, line9, grid.data(), in.data(), out.data(), &smooth);
  for (int k = 0; k <= 100; ++k) EXPECT_NEAR(out[k], 2.0 * in[k] - 360.0, 1e-9) << k;
  // a smooth input keeps a smooth TBP curve: the one-sided slopes at 30 % differ by 6 % when each interval maps
  // along its own straight line (TBP steps 32/33.2 and 33/36.4 per K of input), by the 0.01 % steps' curvature
  // alone here
  auto smooth_at = [](double p) { return 330.0 + 1.5 * p + 0.004 * p * p; };
  double smooth9[9];
  for (int j = 0; j < 9; ++j) smooth9[j] = smooth_at(std9[j]);
  const double near30[3] = {29.99, 30.0, 30.01};
  double in3[3], out3[3];
  for (int k = 0; k < 3; ++k) in3[k] = smooth_at(near30[k]);
  Word three = 3;
  OSTRAN_ASTMCV(&three, &one, std9, smooth9, tbp9, near30, in3, out3, &smooth);
  EXPECT_NEAR((out3[2] - out3[1]) / (out3[1] - out3[0]), 1.0, 0.002);
  // D1160 at 10 mmHg: from 50 % on the curves are equal
  const double tbp9v[9] = {380, 388, 395, 415, 440, 470, 500, 512, 530};
  const double in9v[9] = {395, 400, 405, 420, 440, 470, 500, 512, 530};
  for (int k = 0; k <= 100; ++k) in[k] = vok::interp_linear(std9, in9v, 9, k, 0);
  OSTRAN_D116CV(&n, &one, std9, in9v, tbp9v, grid.data(), in.data(), out.data(), &smooth);
  for (int k = 50; k <= 100; ++k) EXPECT_EQ(out[k], in[k]);
  EXPECT_NEAR(out[10], 395, 1e-12);
  // a reference interval without width maps to its lower TBP point
  const double flat9[9] = {330, 345, 360, 360, 410, 440, 480, 495, 520};
  double g1 = 20, i1 = 360, o1 = 0;
  Word n1 = 1;
  OSTRAN_ASTMCV(&n1, &one, std9, flat9, tbp9, &g1, &i1, &o1, &smooth);
  EXPECT_EQ(o1, tbp9[2]);
}

class RangeReportTest : public vok::test::EngineTest {
 protected:
  void report(const char* routine, Word kind, const std::vector<Word>& status, const std::vector<double>& list) {
    Word name[2], id[2], rpt = 0;
    vok::pack_name(routine, name);
    vok::pack_name("CRUDE1", id);
    OSTRAN_APIERR(name, &kind, status.data(), id, list.data(), &rpt);
  }
};

TEST_F(RangeReportTest, CurveReportDecodesTheListsTheStatusAnnounces) {
  // D86N: missing 5 %; above-range list empty (word 5 cleared); below: 90 % under 347.59 K
  report("D86N", 2, {1, 0, 0, 1, 0, 1}, {1, 0, 5, 1, 347.5944444444445, 90, 99, 99});
  EXPECT_TRUE(host::gate_called("APIERR", 3, 2));
  const std::vector<std::string> want = {
      "      DISTILLATION POINTS OUTSIDE THE CORRELATION OF D86N FOR CRUDE1",
      "      MISSING POINTS AT PERCENT:   5.0",
      "      BELOW THE RANGE, LIMIT K (PERCENT):  347.59 ( 90.0)",
      "      THE CORRELATION IS CONTINUED BEYOND ITS RANGE",
  };
  EXPECT_EQ(lines(), want);
}

TEST_F(RangeReportTest, LongListsWrapAndSimulatedDistillationHasItsOwnWords) {
  // SIMDIS: words 2 missing, 3 not given, 4 above, 5 below; seven points above
  std::vector<double> list = {7};
  for (int k = 0; k < 7; ++k) {
    list.push_back(472.0388888888889 + k);
    list.push_back(10.0 * k);
  }
  report("SIMDIS", 1, {1, 0, 0, 1, 0}, list);
  const std::vector<std::string> got = lines();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[1], "      ABOVE THE RANGE, LIMIT K (PERCENT):  472.04 (  0.0)  473.04 ( 10.0)");
  EXPECT_EQ(got[2], "          474.04 ( 20.0)  475.04 ( 30.0)  476.04 ( 40.0)  477.04 ( 50.0)");
  EXPECT_EQ(got[3], "          478.04 ( 60.0)");
  for (const auto& l : got) EXPECT_LE(l.size(), 80u);
}

TEST_F(RangeReportTest, DamagedListIsNotReadPastItsCount) {
  // EFVCRV: a count of 8 cannot be a count of points
  report("EFVCRV", 9, {1, 0, 0, 0, 1, 0}, {8, 1, 2, 3, 4});
  const std::vector<std::string> got = lines();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], "      THE REST OF THE RANGE LIST IS NOT READABLE");
}

TEST_F(RangeReportTest, PropertyReportNamesTheRoutineOnlyAndTheGateDecides) {
  report("PCTCRZ", 11, {1, 1, 0, 0, 0, 0, 0}, {300, 0.8, 40, 0, 0, 0, 0});
  EXPECT_EQ(
      lines(),
      (std::vector<std::string>{"      THE PROPERTY CORRELATION OF PCTCRZ FOR CRUDE1 IS USED OUTSIDE ITS RANGE"}));
  host::force_gate(0);
  report("D86N", 2, {1, 0, 0, 1, 0, 0}, {1, 0, 5});
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_TRUE(host::gate_called("APIERR", 3, 2));
}

}  // namespace

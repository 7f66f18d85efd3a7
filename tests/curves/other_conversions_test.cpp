// The other conversions: D1160 (API63, TRG), D2887 (API87 through D86, API94 to TBP), EFV to D86 and the
// fine-grid mapping, against values worked out from the published formulas, with their edge cases.
#include <cmath>

#include "common/globals.h"
#include "curves/d1160_to_tbp.h"
#include "curves/d86_to_tbp.h"
#include "curves/efv_to_d86.h"
#include "curves/fine_grid_conversion.h"
#include "curves/simdis.h"
#include "curves/simtbp.h"
#include "curves_fixture.h"

namespace vok::test {
namespace {

class ConversionTest : public CurveTest {
 protected:
  static Curve9 from_f(const Curve9& f) {
    Curve9 k{};
    for (int i = 0; i < 9; ++i) k[i] = (f[i] + 459.67) / 1.8;
    return k;
  }
  static void expect_curve(const Curve9& got, const Curve9& want, double tol) {
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], want[k], tol) << "point " << k + 1;
  }
  std::array<double, 60> list{};
};

// ---- D1160 ----

TEST_F(ConversionTest, D1160KeepsTheUpperHalfAndConvertsTheDifferences) {
  struct Case {
    const char* name;
    Curve9 td, tbp;
    bool warns;
  };
  const Case cases[] = {
      {"ordinary",
       {430, 445, 460, 490, 520, 550, 590, 610, 640},
       {403.272796, 436.610965, 451.155515, 485.577757, 520, 550, 590, 610, 640},
       false},
      {"0-10 of 70 K: warned, cubic",
       {400, 420, 470, 500, 530, 560, 600, 615, 640},
       {386.185396, 437.335978, 461.155515, 495.577757, 530, 560, 600, 615, 640},
       true},
      {"0-10 of 85 K: warned, kept",
       {385, 420, 470, 500, 530, 560, 600, 615, 640},
       {376.155515, 433.662098, 461.155515, 495.577757, 530, 560, 600, 615, 640},
       true},
  };
  host::force_gate(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host::reset();
    host::force_gate(1);
    Curve9 tbp{};
    D1160(in(c.td), out(tbp), 0, id());
    expect_curve(tbp, c.tbp, 2e-6);
    EXPECT_EQ(gate_calls("D1160", 5, 1), c.warns ? 1 : 0);
    if (c.warns) {
      EXPECT_EQ(host::message_lines(),
                (std::vector<std::string>{"      TEMPERATURE DIFFERENCE BETWEEN 0.0 AND 10.0 PERCENT DISTILLED",
                                          "      FOR ASSAY CRUDE-1  OUT OF RANGE OF ASTM D1160 CONVERSION CORRELATION",
                                          "      CORRELATION EXTRAPOLATED"}));
    }
  }
  // 100 K or more between 30 and 50 percent: the difference is kept
  Curve9 td = {300, 320, 340, 360, 470, 500, 540, 560, 600}, tbp{};
  D1160(in(td), out(tbp), 0, id());
  EXPECT_DOUBLE_EQ(tbp[3], 470.0 - 110.0);
}

TEST_F(ConversionTest, D1160TrgInRankine) {
  const Curve9 td = {430, 445, 460, 490, 520, 550, 590, 610, 640};
  Curve9 r{}, tr{}, k{};
  for (int i = 0; i < 9; ++i) r[i] = 1.8 * td[i];
  D1160P(in(r), out(tr), 0.0);
  for (int i = 0; i < 9; ++i) k[i] = tr[i] / 1.8;
  expect_curve(k, {397.721825, 423.490494, 449.162847, 484.635854, 520, 550, 590, 610, 640}, 2e-5);
  for (int i = 4; i < 9; ++i) EXPECT_EQ(tr[i], r[i]);  // every point from 50 % on unchanged
  // a zero 0-10 difference gives TBP5 = TBP0
  r[0] = r[1] = r[2];
  D1160P(in(r), out(tr), 0.0);
  EXPECT_EQ(tr[1], tr[0]);
  EXPECT_TRUE(host::gate_log().empty());
}

TEST_F(ConversionTest, D1160TransformRoundTrip) {
  for (double t : {300.0, 700.0, 1200.0}) EXPECT_NEAR(d1160_untransform(d1160_transform(t)), t, 1e-9);
  // the transform of the text: T' = T/(1.4632761 - 0.0001328598 T)
  EXPECT_DOUBLE_EQ(d1160_transform(900.0), 900.0 / (1.4632761 - 0.0001328598 * 900.0));
}

// ---- D2887 ----

const Curve9 kD2887F = {120, 180, 210, 280, 350, 420, 500, 530, 600};

TEST_F(ConversionTest, SimdisOnASimulatedDistillation) {
  Curve9 d86{};
  list.fill(7777);
  SIMDIS(in(from_f(kD2887F)), out(d86), 0, id(), Span1<double>(list.data(), 60));
  expect_curve(
      d86, {361.464284, 377.929452, 392.901147, 417.809653, 444.896298, 479.600517, 517.926464, 537.306654, 555.632833},
      2e-6);
  EXPECT_TRUE(host::gate_log().empty());
  for (double v : list) EXPECT_EQ(v, 7777.0);
}

TEST_F(ConversionTest, Dist2SkipsAPointNotGiven) {
  std::array<double, 7> t7 = {-450, 210, 280, 350, 420, 500, 600}, d7{};
  d7.fill(-450);
  std::array<Word, 5> status{};
  status.fill(9);
  DIST2(Span1<const double>(t7.data(), 7), Span1<double>(d7.data(), 7), Span1<Word>(status.data(), 5));
  for (int w = 0; w < 4; ++w) EXPECT_EQ(status[w], 0);
  EXPECT_EQ(d7[0], -450.0);
  // the others by the correlation, the factor from the 10 and 50 % points
  const double p = 0.009524 * std::pow(210 + 459.67, 0.05434) * std::pow(350 + 459.67, 0.6147);
  EXPECT_NEAR(d7[3], 24.1357 * std::pow(350 + 459.67, 0.54253) * std::pow(p, 0.713175) - 459.67, 1e-9);
  EXPECT_NEAR(d7[6], 540.469099, 2e-6);
  EXPECT_TRUE(host::gate_log().empty());
}

// A point at or below absolute zero is flagged as such and, lying below its lower limit, as out of range with
// the range warning; nothing is converted.
TEST_F(ConversionTest, Dist2PointAtAbsoluteZeroIsAlsoOutOfRange) {
  host::force_gate(1);
  std::array<double, 7> t7 = {120, 210, 280, 350, 420, -460, 600}, d7{};
  d7.fill(-450);
  std::array<Word, 5> status{};
  DIST2(Span1<const double>(t7.data(), 7), Span1<double>(d7.data(), 7), Span1<Word>(status.data(), 5));
  EXPECT_EQ(status[0], 1);
  EXPECT_EQ(status[1], 1);
  EXPECT_EQ(status[2], 1);
  EXPECT_EQ(status[3], 0);
  for (double v : d7) EXPECT_EQ(v, -450.0);
  EXPECT_EQ(gate_calls("DIST2", 5, 2), 1);
  EXPECT_EQ(host::message_lines(),
            (std::vector<std::string>{"      THE D2887 CURVE IS OUTSIDE THE ALLOWABLE TEMPERATURE RANGE FOR THE",
                                      "       90 % POINT"}));
}

TEST_F(ConversionTest, Dist2MakesTheCurveMonotonic) {
  struct Case {
    std::array<double, 7> t7;
    int repaired;       // 7-point position that was moved
    double value;       // its new value (F)
    const char* line1;  // the offending percent
    const char* line2;
  };
  const Case cases[] = {
      {{120, 210, 280, 350, 420, 500, 500},
       6,
       473.597635,
       "      THE TBP CURVE CALCULATED FROM D2887 IS NOT MONOTONIC. THE 90 % POINT",
       "      IS GREATER THAN THE 100 % POINT. THE CALCULATED TBP CURVE"},
      {{120, 210, 280, 350, 420, 420, 600},
       5,
       404.610931,
       "      THE TBP CURVE CALCULATED FROM D2887 IS NOT MONOTONIC. THE 70 % POINT",
       "      IS GREATER THAN THE  90 % POINT. THE CALCULATED TBP CURVE"},
      {{210, 210, 280, 350, 420, 500, 600},
       0,
       246.552065,
       "      THE TBP CURVE CALCULATED FROM D2887 IS NOT MONOTONIC. THE  0 % POINT",
       "      IS GREATER THAN THE 10 % POINT. THE CALCULATED TBP CURVE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.repaired);
    host::reset();
    host::force_gate(1);
    std::array<double, 7> d7{};
    d7.fill(-450);
    std::array<Word, 5> status{};
    DIST2(Span1<const double>(c.t7.data(), 7), Span1<double>(d7.data(), 7), Span1<Word>(status.data(), 5));
    EXPECT_NEAR(d7[c.repaired], c.value, 2e-6);
    for (int i = 1; i < 7; ++i) EXPECT_GT(d7[i], d7[i - 1]);
    EXPECT_EQ(gate_calls("DIST2", 3, 1), 1);
    EXPECT_EQ(host::message_lines(), (std::vector<std::string>{c.line1, c.line2, "      HAS BEEN MADE MONOTONIC"}));
  }
}

TEST_F(ConversionTest, SimdisOutsideTheRangeExtrapolatesAndLists) {
  host::force_gate(1);
  Curve9 f = kD2887F;
  f[8] = 800;  // 100 % above 762 F
  f[0] = -20;  // 0 % below -5 F
  Curve9 d86{};
  list.fill(7777);
  SIMDIS(in(from_f(f)), out(d86), 0, id(), Span1<double>(list.data(), 60));
  // DIST2 warned for each point, and converted nothing: DIST2X did, along the tangents at the violated limits
  EXPECT_EQ(gate_calls("DIST2", 5, 2), 2);
  const auto lines = host::message_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "      THE D2887 CURVE IS OUTSIDE THE ALLOWABLE TEMPERATURE RANGE FOR THE");
  EXPECT_EQ(lines[1], "        0 % POINT");
  const double p = 0.009524 * std::pow(210 + 459.67, 0.05434) * std::pow(350 + 459.67, 0.6147);
  auto tangent = [&](double a, double b, double c, double limit, double t) {
    const double tb = limit + 459.67, q = a * std::pow(tb, b) * std::pow(p, c);
    return (q + (t + 459.67 - tb) * b * q / tb - 459.67 + 459.67) / 1.8;
  };
  EXPECT_NEAR(d86[8], tangent(1.90734, 0.900652, 0.06251, 762, 800), 1e-9);
  EXPECT_NEAR(d86[0], tangent(6.015365, 0.74446, 0.28793, -5, -20), 1e-9);
  EXPECT_NEAR(d86[4], 444.896298, 2e-6);  // inside the range: the plain correlation
  // the list: above-range part (100 %), below-range part (0 %); the report gets the rearranged words
  EXPECT_EQ(list[0], 1.0);
  EXPECT_EQ(list[1], 678.7055555555556);
  EXPECT_EQ(list[2], 100.0);
  EXPECT_EQ(list[3], 1.0);
  EXPECT_EQ(list[4], 252.59444444444443);
  EXPECT_EQ(list[5], 0.0);
  EXPECT_EQ(list[6], 7777.0);
  EXPECT_EQ(gate_calls("APIERR", 3, 1), 1);
}

TEST_F(ConversionTest, SimdisWithoutItsTenPercentPointMakesNoCurve) {
  Curve9 f = kD2887F;
  f[2] = -455;  // 10 % at or below -450 F: not given (and below the range)
  Curve9 d86{};
  list.fill(7777);
  SIMDIS(in(from_f(f)), out(d86), 0, id(), Span1<double>(list.data(), 60));
  for (double v : d86) EXPECT_EQ(v, rmiss());
  // the not-given part: one point, its percent only; then the below-range part
  EXPECT_EQ(list[0], 1.0);
  EXPECT_EQ(list[1], 7777.0);
  EXPECT_EQ(list[2], 10.0);
  EXPECT_EQ(list[3], 1.0);
  EXPECT_EQ(list[4], 296.48333333333335);
  EXPECT_EQ(list[5], 10.0);
  EXPECT_EQ(list[6], 7777.0);
  EXPECT_EQ(gate_calls("APIERR", 3, 1), 1);
}

TEST_F(ConversionTest, SimtbpByIntervalPowerLaws) {
  Curve9 tbp{};
  SIMTBP(in(from_f(kD2887F)), out(tbp));
  expect_curve(
      tbp, {340.873749, 361.953314, 373.290350, 409.369889, 449.816667, 491.624062, 539.740475, 550.262954, 571.232144},
      2e-6);
  EXPECT_TRUE(host::gate_log().empty());
}

TEST_F(ConversionTest, SimtbpStepsThroughLongIntervals) {
  // 10-30 of 160 F: two full steps of 75 and a remainder of 10
  Curve9 f = {100, 140, 170, 330, 400, 450, 520, 550, 600};
  auto to_f = [](double t) { return (t - 255.37222) / 0.55555556; };
  Curve9 k{}, tbp{};
  for (int i = 0; i < 9; ++i) k[i] = 0.55555556 * f[i] + 255.37222;  // exact 160 F in the routine's scale
  SIMTBP(in(k), out(tbp));
  const double stepped = 0.011903 * (2 * std::pow(75.0, 2.0253) + std::pow(10.0, 2.0253));
  EXPECT_NEAR(to_f(tbp[3]) - to_f(tbp[2]), stepped, 1e-6);
  EXPECT_GT(stepped, 0.011903 * std::pow(75.0, 2.0253));
}

TEST_F(ConversionTest, SimtbpCarriesTheSignOfAFallingInterval) {
  Curve9 f = {100, 140, 170, 230, 300, 290, 380, 400, 450};  // 70 % 10 F below 50 %
  Curve9 k{}, tbp{};
  for (int i = 0; i < 9; ++i) k[i] = 0.55555556 * f[i] + 255.37222;
  SIMTBP(in(k), out(tbp));
  auto to_f = [](double t) { return (t - 255.37222) / 0.55555556; };
  EXPECT_NEAR(to_f(tbp[5]) - to_f(tbp[4]), -0.19861 * std::pow(10.0, 1.3975), 1e-6);
}

TEST_F(ConversionTest, SimtbpInitialPointFallsBackToTheLine) {
  // cold fronts where the harmonic form fails: its denominator not positive (TBP5 below 0 F, TBP10 above), or a
  // result not below TBP5 (both below 0 F)
  for (const Curve9& f :
       {Curve9{-60, -40, 0, 60, 120, 200, 300, 340, 400}, Curve9{-90, -75, -60, 0, 80, 150, 250, 300, 360}}) {
    Curve9 k{}, tbp{};
    for (int i = 0; i < 9; ++i) k[i] = 0.55555556 * f[i] + 255.37222;
    SIMTBP(in(k), out(tbp));
    EXPECT_NEAR(tbp[0], 2 * tbp[1] - tbp[2], 1e-9);
    EXPECT_LT(tbp[0], tbp[1]);
  }
}

// ---- EFV ----

TEST_F(ConversionTest, EfvToD86ThroughTheCurveLibrary) {
  const Curve9 efv_f = {250, 270, 290, 330, 360, 390, 430, 450, 480};
  double bul[5] = {0.8, 45.38, 150, 0, 101325};
  Curve9 d86{};
  list.fill(7777);
  const Word rpt = 0;
  EFVCRV(in(from_f(efv_f)), out(d86), 0, bul, id(), 0, Span1<double>(list.data(), 45), rpt);
  expect_curve(
      d86, {358.987534, 378.768248, 397.213462, 433.801099, 461.459803, 486.148053, 522.070560, 549.785676, 577.353302},
      2e-6);
  for (double v : list) EXPECT_EQ(v, 7777.0);
  EXPECT_TRUE(host::gate_log().empty());
}

TEST_F(ConversionTest, EfvOutsideTheRangeIsListed) {
  Curve9 efv_f = {250, 270, 290, 330, 360, 390, 430, 450, 480};
  efv_f[8] = 830;  // 100 % above 812 F
  double bul[5] = {0.8, 45.38, 150, 0, 101325};
  Curve9 d86{};
  list.fill(7777);
  const Word rpt = 0;
  EFVCRV(in(from_f(efv_f)), out(d86), 0, bul, id(), 0, Span1<double>(list.data(), 45), rpt);
  EXPECT_EQ(list[0], 1.0);
  EXPECT_EQ(list[1], 706.4833333333333);
  EXPECT_EQ(list[2], 100.0);
  EXPECT_EQ(list[3], 7777.0);  // no below-range part
  EXPECT_EQ(gate_calls("APIERR", 3, 9), 1);
  EXPECT_GT(d86[8], d86[6]);
}

// ---- fine grid ----

class FineGridTest : public ConversionTest {
 protected:
  void SetUp() override {
    ConversionTest::SetUp();
    const Curve9 d86 = sample_d86_k();
    for (int k = 0; k < 9; ++k) refin[k] = 1.8 * d86[k];
    D86CNV(in(refin), out(refout), 0, 2);
    // the fine curve: the reference input interpolated linearly on the grid 0..100
    pct.resize(101);
    tin.resize(101);
    for (int i = 0; i <= 100; ++i) {
      pct[i] = i;
      int k = 0;
      while (k < 7 && kStdPercents[k + 1] < i) ++k;
      const double r = (i - kStdPercents[k]) / (kStdPercents[k + 1] - kStdPercents[k]);
      tin[i] = refin[k] + r * (refin[k + 1] - refin[k]);
    }
  }
  Curve9 refin{}, refout{};
  std::vector<double> pct, tin;
};

TEST_F(FineGridTest, D86RouteReproducesTheReferenceAtItsPercents) {
  std::vector<double> tout(101, -1.0);
  CNV101(1, 101, in(pct), in(tin), out(tout), in(refin), in(refout), 0, 0.0);
  const int at[7] = {0, 10, 30, 50, 70, 90, 100};
  const int std_at[7] = {0, 2, 3, 4, 5, 6, 8};
  for (int j = 0; j < 7; ++j) EXPECT_NEAR(tout[at[j]], refout[std_at[j]], 1e-9) << at[j];
  // inside an interval: linear in the input between the interval's ends
  const double want = refout[0] + (tin[4] - refin[0]) * (refout[2] - refout[0]) / (refin[2] - refin[0]);
  EXPECT_NEAR(tout[4], want, 1e-9);
}

TEST_F(FineGridTest, D86RouteEdgePoints) {
  // a point above 100 % is left as it was; a reference interval without width maps onto its lower end
  std::vector<double> p = {50, 101}, t = {refin[4], 900}, o = {-1, -7};
  Curve9 flat = refin;
  flat[5] = flat[4];  // 70 % equal to 50 %
  p[0] = 60;
  CNV101(1, 2, in(p), in(t), out(o), in(flat), in(refout), 0, 0.0);
  EXPECT_EQ(o[0], refout[4]);
  EXPECT_EQ(o[1], -7.0);
}

TEST_F(FineGridTest, D86RouteWithTheCrackingCorrection) {
  std::vector<double> plain(101), cracked(101);
  CNV101(1, 101, in(pct), in(tin), out(plain), in(refin), in(refout), 0, 0.0);
  CNV101(1, 101, in(pct), in(tin), out(cracked), in(refin), in(refout), 1, 0.0);
  // up to 70 % every point and both ends of its reference interval lie below 475 F (934.67 R): nothing changes;
  // the reference input is corrected the same way as the fine points, so the reference percents still give refout
  ASSERT_LE(refin[5], 934.669950472);
  ASSERT_GT(refin[6], 934.669950472);
  for (int i = 0; i <= 70; ++i) EXPECT_EQ(cracked[i], plain[i]) << i;
  EXPECT_NEAR(cracked[90], refout[6], 1e-9);
  EXPECT_NEAR(cracked[100], refout[8], 1e-9);
  EXPECT_NE(cracked[95], plain[95]);
}

TEST_F(FineGridTest, D1160RouteMapsTheLowerHalfInTheTransform) {
  Curve9 td = {430, 445, 460, 490, 520, 550, 590, 610, 640}, r{}, tr{};
  for (int i = 0; i < 9; ++i) r[i] = 1.8 * td[i];
  D1160P(in(r), out(tr), 0.0);
  std::vector<double> fine(101), tout(101, -1.0);
  for (int i = 0; i <= 100; ++i) {
    int k = 0;
    while (k < 7 && kStdPercents[k + 1] < i) ++k;
    const double q = (i - kStdPercents[k]) / (kStdPercents[k + 1] - kStdPercents[k]);
    fine[i] = r[k] + q * (r[k + 1] - r[k]);
  }
  CNV101(2, 101, in(pct), in(fine), out(tout), in(r), in(tr), 0, 0.0);
  for (int i : {0, 10, 30, 50}) EXPECT_NEAR(tout[i], tr[i == 0 ? 0 : i == 10 ? 2 : i == 30 ? 3 : 4], 1e-9) << i;
  for (int i = 51; i <= 100; ++i) EXPECT_EQ(tout[i], fine[i]) << i;
  // linear in the transformed values inside 10-30
  const double a = d1160_transform(r[2]), b = d1160_transform(r[3]);
  const double want =
      d1160_untransform(d1160_transform(tr[2]) +
                        (d1160_transform(fine[20]) - a) * (d1160_transform(tr[3]) - d1160_transform(tr[2])) / (b - a));
  EXPECT_NEAR(tout[20], want, 1e-9);
}

}  // namespace
}  // namespace vok::test

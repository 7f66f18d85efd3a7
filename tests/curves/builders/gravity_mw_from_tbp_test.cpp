// Gravity and molecular-weight curves from the TBP curve: one Watson factor for every slice, the curves brought
// to the bulk values, and the failures that leave the caller's curve as it was.
#include "curves/gravity_mw_from_tbp.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "builders_fixture.h"
#include "common/records/curves.h"
#include "curves/tirgo_calls.h"
#include "pcprops/molecular_weight.h"

namespace vok::test {
namespace {

constexpr double kFill = -7.0;

// An output curve of n points: the percents, then the smoothing's words.
struct Output {
  std::vector<double> c;
  Word n;
  explicit Output(Word points) : c(5 * points - 4, kFill), n(points) {}
  double value(Word i) const {  // the monotone smoothing passes through its points
    if (i < n) return c[n + 4 * (i - 1)];
    const double* f = &c[n + 4 * (n - 2)];
    return f[0] + f[1] + f[2] + f[3];
  }
  double at(double p) const { return value_at(c.data(), c.data() + n, n, p); }
  bool untouched() const {
    for (double v : c)
      if (v != kFill) return false;
    return true;
  }
};

class FromTbpTest : public BuilderTest {
 protected:
  FromTbpTest() : tbp(350, 3, kStd9), fine(350, 3, percents_every(5.0)) {}
  void SetUp() override {
    BuilderTest::SetUp();
    iwork.assign(tbpcurve::kIntWords, 0);
  }
  Output gravity(double sg_bulk, bool on_fine, Word code = 1, Word stream = 0) {
    const LinearTbp& c = on_fine ? fine : tbp;
    Output out(c.n());
    work.assign(tbpcurve::work_words(c.n()), 0.0);
    if (on_fine) {
      CALSGH({.tbp9 = cin(tbp.t),
              .fit_a = cin(c.fit_a),
              .fit_b = cin(c.fit_b),
              .out = io(out.c),
              .std9 = cin(kStd9),
              .id = id(),
              .iwork = io(iwork),
              .work = io(work),
              .splopt = 1},
             sg_bulk, code, {.n = c.n(), .pct = cin(c.pct), .t = cin(c.t), .stream = stream});
    } else {
      CALSGC({.tbp9 = cin(tbp.t),
              .fit_a = cin(c.fit_a),
              .fit_b = cin(c.fit_b),
              .out = io(out.c),
              .std9 = cin(kStd9),
              .id = id(),
              .iwork = io(iwork),
              .work = io(work),
              .splopt = 1},
             sg_bulk, code);
    }
    return out;
  }
  Output mw(double& mw_bulk, double sg_bulk, bool on_fine, Word code = 1, Word stream = 0) {
    const LinearTbp& c = on_fine ? fine : tbp;
    Output out(c.n());
    work.assign(tbpcurve::work_words(c.n()), 0.0);
    if (on_fine) {
      CALMN9({.tbp9 = cin(tbp.t),
              .fit_a = cin(c.fit_a),
              .fit_b = cin(c.fit_b),
              .out = io(out.c),
              .std9 = cin(kStd9),
              .id = id(),
              .iwork = io(iwork),
              .work = io(work),
              .splopt = 1},
             mw_bulk, sg_bulk, {.curve = cin(sg_curve), .ng = ng}, code,
             {.n = c.n(), .pct = cin(c.pct), .t = cin(c.t), .stream = stream});
    } else {
      CALMWC({.tbp9 = cin(tbp.t),
              .fit_a = cin(c.fit_a),
              .fit_b = cin(c.fit_b),
              .out = io(out.c),
              .std9 = cin(kStd9),
              .id = id(),
              .iwork = io(iwork),
              .work = io(work),
              .splopt = 1},
             mw_bulk, sg_bulk, {.curve = cin(sg_curve), .ng = ng}, code);
    }
    return out;
  }
  double sg_at(double p) const { return curve_at(sg_curve, ng, p); }
  double pcmwe(double p, Word code) const {
    const double s = sg_at(p);
    double v = 0;
    PCMWE(tbp.at(p), 141.5 / s - 131.5, s, v, code, id());
    return v;
  }
  // Average molecular weight of an output curve: 100 SGbulk over the integral of SG/MW.
  double average_mw(const Output& out, double sg_bulk) const {
    return 100.0 * sg_bulk / simpson([&](double p) { return sg_at(p) / out.at(p); });
  }

  LinearTbp tbp, fine;  // 350 + 3 P on the standard percents and every 5 percent
  std::vector<Word> iwork;
  std::vector<double> work;
  std::vector<double> sg_curve = curve_of({0.72, 0.92}, {0, 100});  // average 0.82
  Word ng = 2;
};

TEST_F(FromTbpTest, GravitySlicesFollowOneWatsonFactorAndAverageToTheBulkGravity) {
  for (bool on_fine : {false, true}) {
    SCOPED_TRACE(on_fine ? "CALSGH" : "CALSGC");
    const Output out = gravity(0.82, on_fine);
    const LinearTbp& c = on_fine ? fine : tbp;
    // Watson factor cbrt(1.8 T)/SG at every output percent: one value. The single-precision 1.8 of the slices
    // moves it by 1e-8; the upper end's exponent of seven threes by (0.33333333 - 0.3333333) ln(1.8 T) = 2.1e-7 at
    // 650 K.
    const double k0 = std::cbrt(1.8 * c.t[0]) / out.value(1);
    for (Word i = 1; i <= c.n(); ++i) {
      EXPECT_EQ(out.c[i - 1], c.pct[i - 1]);
      const double tol = c.pct[i - 1] > 99.0 ? 3e-7 : 5e-8;
      EXPECT_NEAR(std::cbrt(1.8 * c.t[i - 1]) / out.value(i) / k0, 1.0, tol) << i;
    }
    // integrated back over the percents the curve gives the bulk gravity; the smoothing at the output percents
    // and the integration of the completed curve each stay within 1e-5
    EXPECT_NEAR(integral_of(out.c.data(), out.c.data() + out.n, out.n) / 100.0, 0.82, 2e-5);
    EXPECT_EQ(gate_calls(on_fine ? "CALSGH" : "CALSGC"), 0);
  }
}

TEST_F(FromTbpTest, GravityCurveDoesNotDependOnTheD86Method) {
  // the factor from the D86 curve's MeABP cancels in the scale to the bulk gravity
  host::set_routine_directory(VOK_BUILD_DIR);
  const Output base = gravity(0.85, false, 1);
  for (Word code : {2, 4, 5, 6, 7}) {
    SCOPED_TRACE(code);
    const Output other = gravity(0.85, false, code);
    for (Word i = 1; i <= 9; ++i) EXPECT_NEAR(other.value(i), base.value(i), 1e-12);
  }
  host::set_routine_directory("");
}

TEST_F(FromTbpTest, D86ConversionByMethodCode) {
  host::set_routine_directory(VOK_BUILD_DIR);
  const std::vector<double> tbp9 = {380.0, 405.0, 418.0, 452.0, 489.0, 527.0, 574.0, 592.0, 615.0};
  for (Word code = 1; code <= 7; ++code) {
    SCOPED_TRACE(code);
    std::vector<double> d86(9, 0.0), want(9, 0.0);
    Word handle = 0, zero = 0, stream = 1;
    tbp_to_d86(cin(tbp9), io(d86), cin(kGrid7), code, id(), stream, handle);
    if (code <= 4) {
      OSTRAN_TOD86(tbp9.data(), want.data(), kGrid7.data(), &zero, id(), &code, &stream);
    } else if (code <= 6) {
      Word h = 0;
      ASSERT_TRUE(tirgo_d86(h, cin(tbp9), io(want), 0, code - 4));
      EXPECT_GT(handle, 0);
    } else {
      Word iscratch = 0, one = 1;
      double w[50] = {};
      OSTRAN_TOD86N(tbp9.data(), want.data(), kGrid7.data(), &zero, id(), &iscratch, w, &one);
    }
    EXPECT_EQ(d86, want);
  }
  host::set_routine_directory("");
}

TEST_F(FromTbpTest, MissingBulkGravityGivesNoGravityCurve) {
  host::force_gate(1);
  const struct {
    double sg;
    bool on_fine;
    Word stream;
    const char* routine;
    const char* second;
  } cases[] = {{rmiss(), false, 0, "CALSGC", "      FOR ASSAY CRUDE-1"},
               {0.0, true, 1, "CALSGH", "      FOR STREAM CRUDE-1"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.routine);
    host::reset();
    host::force_gate(1);
    const Output out = gravity(k.sg, k.on_fine, 1, k.stream);
    EXPECT_TRUE(out.untouched());
    EXPECT_EQ(gate_calls(k.routine, 2, 2), 1);
    const std::vector<std::string> want = {"      BULK GRAVITY MISSING. GRAVITY CURVE CANNOT BE ESTIMATED", k.second};
    EXPECT_EQ(lines(), want);
  }
}

// The accuracy 1.0 of the integration is absolute: on gravities a billion times too large it cannot be met. The
// message follows and the curve is still produced from the integral obtained, brought to the bulk gravity.
TEST_F(FromTbpTest, GravityIntegrationShortOfItsAccuracyStillGivesTheCurve) {
  const struct {
    bool on_fine;
    Word stream;
    const char* routine;
    const char* second;
  } cases[] = {{false, 0, "CALSGC", "      FOR ASSAY CRUDE-1"}, {true, 1, "CALSGH", "      FOR STREAM CRUDE-1"}};
  const double sg_bulk = 0.82e9;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.routine);
    host::reset();
    host::force_gate(1);
    const Output out = gravity(sg_bulk, k.on_fine, 1, k.stream);
    EXPECT_EQ(gate_calls(k.routine, 2, 1), 1);
    const std::vector<std::string> want = {"      AVERAGE GRAVITY. INTEGRATION CANNOT ATTAIN DESIRED ACCURACY",
                                           k.second};
    EXPECT_EQ(lines(), want);
    ASSERT_FALSE(out.untouched());
    EXPECT_NEAR(integral_of(out.c.data(), out.c.data() + out.n, out.n) / 100.0 / sg_bulk, 1.0, 2e-5);
    // the shape of one Watson factor all the same
    const LinearTbp& c = k.on_fine ? fine : tbp;
    for (Word i = 2; i <= c.n(); ++i)
      EXPECT_NEAR(out.value(i) / out.value(1), std::cbrt(c.t[i - 1] / c.t[0]), 5e-7) << i;
  }
}

// A grid that starts at an IBP above the curve's 0 percent point: the first slice still runs from 0 percent, so
// its volume-average boiling point is the mean over everything below its upper grid temperature. On the TBP curve
// 350 + 0.06 P^2 that mean lies well above the curve at the slice's mid-percent, and the gravities extended below
// take the smaller Watson factor of that point.
TEST_F(FromTbpTest, FirstSliceStartsAtZeroPercent) {
  const std::vector<double> pct = percents_every(5.0);
  std::vector<double> t;
  for (double p : pct) t.push_back(350.0 + 0.06 * p * p);
  const std::vector<double> fa = fit_of(t, pct), fb = fit_of(pct, t);
  const Word n = static_cast<Word>(pct.size());
  // out(0) / out(60) against the constant-factor ratio cbrt(T(0) / T(60))
  auto front_lift = [&](double ibp) {
    const std::vector<double> t9 = {ibp, 0, 0, 0, 0, 0, 0, 0, t.back()};
    Output out(n);
    work.assign(tbpcurve::work_words(n), 0.0);
    CALSGH({.tbp9 = cin(t9),
            .fit_a = cin(fa),
            .fit_b = cin(fb),
            .out = io(out.c),
            .std9 = cin(kStd9),
            .id = id(),
            .iwork = io(iwork),
            .work = io(work),
            .splopt = 1},
           0.85, 1, {.n = n, .pct = cin(pct), .t = cin(t), .stream = 0});
    return out.value(1) / out.value(13) / std::cbrt(t[0] / t[12]);
  };
  // by hand: slices [0, P1] and [P1, P2] with T(P) = 350 + 0.06 P^2 at the grid temperatures IBP + dt, IBP + 2 dt
  const double ibp = 500.0, dt = (t.back() - ibp) / 99.0;
  const double p1 = std::sqrt((ibp + dt - 350.0) / 0.06), p2 = std::sqrt((ibp + 2 * dt - 350.0) / 0.06);
  auto on_curve = [](double p) { return 350.0 + 0.06 * p * p; };
  const double tb1 = 350.0 + 0.02 * p1 * p1;  // the mean over 0..P1
  const double tb2 = 350.0 + 0.02 * (p2 * p2 * p2 - p1 * p1 * p1) / (p2 - p1);
  const double t1 = on_curve(p1 / 2), t2 = on_curve((p1 + p2) / 2);
  // factors of the two fit points relative to the constant one, linear in Tb, at T(0) = 350
  const double k1 = std::cbrt(t1 / tb1), k2 = std::cbrt(t2 / tb2);
  const double k0 = k1 + (k2 - k1) * (350.0 - t1) / (t2 - t1);
  EXPECT_GT(1.0 / k0, 1.01);
  EXPECT_NEAR(front_lift(ibp), 1.0 / k0, 1e-3);
  // with the grid starting at the curve's own 0 percent point the front keeps the constant factor
  EXPECT_NEAR(front_lift(350.0), 1.0, 1e-3);
}

TEST_F(FromTbpTest, MissingBulkMolecularWeightIsSetToTheCurvesAverage) {
  for (bool on_fine : {false, true}) {
    SCOPED_TRACE(on_fine ? "CALMN9" : "CALMWC");
    double mw_bulk = rmiss();
    const Output out = mw(mw_bulk, 0.82, on_fine);
    ASSERT_LT(mw_bulk, rmiss());
    // unscaled: the correlation at each percent (the slices sit at the boiling point of their mid-percent on a
    // straight TBP curve, and the end points follow the correlation's own form)
    const LinearTbp& c = on_fine ? fine : tbp;
    for (Word i = 1; i <= c.n(); ++i) EXPECT_NEAR(out.value(i) / pcmwe(c.pct[i - 1], 1), 1.0, 2e-5) << i;
    // and the curve integrates back to the bulk molecular weight
    EXPECT_NEAR(average_mw(out, 0.82) / mw_bulk, 1.0, 2e-4);
    EXPECT_EQ(gate_calls("CALMWC"), 0);
  }
}

TEST_F(FromTbpTest, GivenBulkMolecularWeightScalesTheCurve) {
  for (Word code : {1, 4}) {
    SCOPED_TRACE(code);
    double mw_bulk = 250.0;
    const Output out = mw(mw_bulk, 0.82, true, code);
    EXPECT_EQ(mw_bulk, 250.0);
    EXPECT_NEAR(average_mw(out, 0.82), 250.0, 0.05);
    // one factor over the whole curve (interior percents: the end points follow the fit of the slices)
    const double f = out.value(5) / pcmwe(20, code);
    for (Word i = 2; i < fine.n(); ++i) EXPECT_NEAR(out.value(i) / pcmwe(fine.pct[i - 1], code) / f, 1.0, 1e-4) << i;
  }
}

TEST_F(FromTbpTest, FailedIntegrationLeavesTheCallersCurveAndBulkValue) {
  // a gravity curve with no number on 0..0.1 percent: the slices never read it, the integration starts there
  const double nan = std::numeric_limits<double>::quiet_NaN();
  sg_curve = {0, 0.1, 100, nan, nan, nan, nan, 0.72, 0.2, 0, 0};
  ng = 3;
  host::force_gate(1);
  const struct {
    bool on_fine;
    Word stream;
    const char* second;
  } cases[] = {{false, 0, "      FOR ASSAY CRUDE-1"}, {true, 1, "      FOR STREAM CRUDE-1"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.second);
    host::reset();
    host::force_gate(1);
    double mw_bulk = 250.0;
    const Output out = mw(mw_bulk, 0.82, k.on_fine, 1, k.stream);
    EXPECT_EQ(mw_bulk, 250.0);
    EXPECT_TRUE(out.untouched());
    EXPECT_EQ(gate_calls("CALMWC", 2, 1), 1);  // both members post under CALMWC
    EXPECT_EQ(gate_calls("CALMN9"), 0);
    const std::vector<std::string> want = {"      AVERAGE MW INTEGRATION CANNOT ATTAIN DESIRED ACCURACY", k.second};
    EXPECT_EQ(lines(), want);
  }
}

TEST_F(FromTbpTest, MolecularWeightCurveNeedsBulkGravityAndSliceValues) {
  host::force_gate(1);
  const struct {
    const char* what;
    double sg_bulk;
    Word code;
  } cases[] = {{"no bulk gravity", rmiss(), 1}, {"user method without its routine", 0.82, 6}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    host::reset();
    host::force_gate(1);
    double mw_bulk = rmiss();
    const Output out = mw(mw_bulk, k.sg_bulk, false, k.code);
    EXPECT_EQ(mw_bulk, rmiss());
    EXPECT_TRUE(out.untouched());
    EXPECT_EQ(gate_calls("CALMWC", 2, 2), 1);
    const std::vector<std::string> want = {"      MW CURVE CANNOT BE ESTIMATED: BULK GRAVITY OR SLICE MW MISSING",
                                           "      FOR ASSAY CRUDE-1"};
    EXPECT_EQ(lines(), want);
  }
}

}  // namespace
}  // namespace vok::test

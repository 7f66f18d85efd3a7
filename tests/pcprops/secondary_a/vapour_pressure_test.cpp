// Vapour pressure: the methods at the normal boiling point (each published form gives about one atmosphere
// there), the method table and its fall-backs, the user routine and the BK10 chart, and the two fits against
// points generated from known coefficients.
#include "pcprops/vapour_pressure.h"

#include <array>
#include <cmath>
#include <vector>

#include "pcprops/secondary_a/secondary_fixture.h"

namespace vok::test {
namespace {

constexpr double kAtm = 101325.0;

class VapourPressureTest : public SecondaryTest {
 protected:
  static constexpr Word kLead = 10;
  struct Run {
    std::array<double, 9> antoine;
    std::array<double, 4> reduced;
    std::vector<double> work;
    Word n, status;
    double p(Word i) const { return work[i - 1]; }
    double t(Word i) const { return work[kLead + i - 1]; }
  };
  Run pcpl(double tb, double sg, double tc, double pc, Word code, Word fit, Word reduced, std::vector<double> data = {},
           Word position = 1) {
    Run r{};
    r.antoine.fill(-7.0);
    r.reduced.fill(-7.0);
    r.work.assign(400, 0.0);
    r.n = static_cast<Word>(data.size() / 2);
    data.resize(data.size() + 2, 0.0);  // room for an empty list
    const double api = 141.5 / sg - 131.5, mw = 150.0;
    PCPL({.tb = tb,
          .api = api,
          .sg = sg,
          .mw = mw,
          .tc = tc,
          .pc = pc,
          .code = code,
          .fit_flag = fit,
          .reduced_flag = reduced,
          .antoine = Span1<double>(r.antoine.data(), 9),
          .reduced = Span1<double>(r.reduced.data(), 4),
          .work = Span1<double>(r.work.data(), 400),
          .n = r.n,
          .data = Span1<const double>(data.data(), static_cast<Word>(data.size())),
          .lead = kLead,
          .id = id_.w,
          .position = position,
          .status = r.status});
    return r;
  }
};

// ---- every method near one atmosphere at Tb ----

struct AtTb {
  int code;
  double tb, sg;
  double tol;  // relative to 101325 Pa
  const char* name;
};

// Maxwell-Bonnell gives 762.9 mmHg at Tb whatever K (the Watson correction vanishes at 760 mmHg); the reference
// form gives theta = 341.9 there, 760.4 mmHg; the characteristic form is built to give 760 mmHg exactly; the
// BK10 stand-in is Maxwell-Bonnell at K 12.
const AtTb kAtTb[] = {
    {1, 300, 0.62, 5e-3, "MaxwellBonnellLightK13"},
    {1, 400, 0.75, 5e-3, "MaxwellBonnell400"},
    {1, 500, 0.80, 5e-3, "MaxwellBonnell500"},
    {1, 600, 0.95, 5e-3, "MaxwellBonnellK10"},
    {1, 700, 0.90, 5e-3, "MaxwellBonnell700"},
    {2, 300, 0.70, 1e-6, "CharacteristicLight"},
    {2, 600, 0.90, 1e-6, "Characteristic600"},
    {2, 1077, 1.00, 1e-6, "CharacteristicJustBelow1078"},
    {3, 350, 0.70, 5e-3, "Reference350"},
    {3, 650, 0.92, 5e-3, "Reference650"},
    {6, 450, 0.80, 5e-3, "Reference6"},
    {5, 450, 0.80, 5e-3, "Bk10"},
    {4, 450, 0.80, 1e-12, "UserRoutine"},
};

class AtBoilingPoint : public VapourPressureTest, public ::testing::WithParamInterface<AtTb> {};

TEST_P(AtBoilingPoint, GivesOneAtmosphere) {
  const AtTb c = GetParam();
  const Run r = pcpl(c.tb, c.sg, 1.6 * c.tb, 2.5e6, c.code, 0, -1);
  EXPECT_EQ(r.t(1), c.tb);
  EXPECT_NEAR(r.p(1) / kAtm, 1.0, c.tol);
  EXPECT_EQ(r.n, 5);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(no_message_of("PCPL"));
}

INSTANTIATE_TEST_SUITE_P(Methods, AtBoilingPoint, ::testing::ValuesIn(kAtTb),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the method table ----

TEST_F(VapourPressureTest, UnlistedCodesGiveMaxwellBonnellAndThreeEqualsSix) {
  const Run one = pcpl(450, 0.8, 700, 2.5e6, 1, -1, -1);
  for (Word code : {Word{0}, Word{7}, Word{8}, Word{9}, Word{-1}, Word{1} << 32 | 1}) {
    const Run r = pcpl(450, 0.8, 700, 2.5e6, code, -1, -1);
    for (Word i = 1; i <= 7; ++i) EXPECT_EQ(r.p(i), one.p(i)) << "code " << code << " point " << i;
  }
  const Run three = pcpl(450, 0.8, 700, 2.5e6, 3, -1, -1), six = pcpl(450, 0.8, 700, 2.5e6, 6, -1, -1);
  for (Word i = 1; i <= 7; ++i) EXPECT_EQ(three.p(i), six.p(i));
  EXPECT_NE(three.p(3), one.p(3));
}

TEST_F(VapourPressureTest, CharacteristicFormAtAndAbove1078KFallsBackToMaxwellBonnell) {
  for (double tb : {1078.0, 1100.0}) {
    host::reset();
    SetUp();
    const Run mb = pcpl(tb, 1.05, 1400, 1.0e6, 1, -1, -1);
    host::reset();
    SetUp();
    const Run r = pcpl(tb, 1.05, 1400, 1.0e6, 2, -1, -1);
    for (Word i = 1; i <= 7; ++i) EXPECT_EQ(r.p(i), mb.p(i)) << "Tb " << tb;
    EXPECT_TRUE(raised("PCPL", 2, 3));
    EXPECT_EQ(r.status, -1);
    for (double v : r.antoine) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(VapourPressureTest, UnsettledBoilingPointCorrectionRaisesMessageOne) {
  // SG 0.4 (K about 27): a correction slope of 21 K per decade of pressure makes the iteration run away at
  // 0.4 Tc = 140 K, far below the boiling point
  const Run r = pcpl(350, 0.4, 350, 3.0e6, 1, -1, 0);
  EXPECT_TRUE(raised("PCPL", 2, 1));
  EXPECT_EQ(r.status, -1);
  const auto l = lines();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.front(), "      VAPOR PRESSURE CALCULATION NOT CONVERGED FOR COMPONENT PC1");
  for (Word i = 1; i <= 5; ++i) EXPECT_GE(r.p(i), 1e-20);
}

TEST_F(VapourPressureTest, UserRoutineOncePerPointFitsItsClausiusLine) {
  // ln P = ln 101325 + 10 - 10 Tb / T: the five-term fit reproduces C1 and C2, C4 to C6 vanish
  const double tb = 450, tc = 700;
  const Run r = pcpl(tb, 0.8, tc, 2.5e6, 4, -1, 0);
  EXPECT_NEAR(r.antoine[0], std::log(kAtm) + 10.0, 1e-5);
  EXPECT_NEAR(r.antoine[1] / (-10.0 * tb), 1.0, 1e-7);
  for (int k : {3, 4, 5}) EXPECT_NEAR(r.antoine[k] * std::pow(tc, k == 5 ? 2 : 1), 0.0, 1e-5);
}

TEST_F(VapourPressureTest, Bk10PointStoresTheBoilingPointOfTheComponent) {
  vec(414, 2) = 0.0;
  const Run r = pcpl(480, 0.8, 720, 2.3e6, 5, 0, -1, {}, 2);
  EXPECT_EQ(vec(414, 2), 480.0);
  EXPECT_EQ(vec(5, 2), 6.0);  // 480 K matches no chart entry
  EXPECT_NEAR(r.p(1) / kAtm, 1.0, 5e-3);
  // at the mean of Tb and Tc the chart pressure lies well above one atmosphere and below Pc
  EXPECT_GT(r.p(2), 5 * kAtm);
  EXPECT_LT(r.p(2), 2.3e6);
}

// ---- points and flags ----

TEST_F(VapourPressureTest, NoDataPointsByFlag) {
  const double tb = 450, tc = 700;
  {
    const Run r = pcpl(tb, 0.8, tc, 2.5e6, 1, -1, 0);  // fit only: 0.4 .. 1.0 Tc
    const double f[] = {0.4, 0.55, 0.7, 0.85, 1.0};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(r.t(i + 1), f[i] * tc);
    EXPECT_EQ(r.n, 5);
    EXPECT_EQ(r.antoine[7], std::min(tb - 0.1 * tc, 0.4 * tc));
    EXPECT_EQ(r.antoine[8], tc);
    EXPECT_EQ(r.antoine[2], 0.0);
    EXPECT_EQ(r.antoine[6], 2.0);
    EXPECT_EQ(r.reduced[0], -7.0);  // reduced set untouched
    for (int i = 1; i <= 5; ++i)
      EXPECT_NEAR(antoine_ln_p(Span1<const double>(r.antoine.data(), 9), r.t(i)), std::log(r.p(i)), 1e-10);
  }
  {
    const Run r = pcpl(tb, 0.8, tc, 2.5e6, 1, -1, -1);  // both: Tb, (Tb + Tc)/2, then the five
    EXPECT_EQ(r.t(1), tb);
    EXPECT_EQ(r.t(2), 0.5 * (tb + tc));
    EXPECT_DOUBLE_EQ(r.t(3), 0.4 * tc);
    EXPECT_EQ(r.n, 5);
    for (int i = 3; i <= 7; ++i)
      EXPECT_NEAR(antoine_ln_p(Span1<const double>(r.antoine.data(), 9), r.t(i)), std::log(r.p(i)), 1e-10);
    EXPECT_EQ(r.reduced[2], 0.4 * tc);
    EXPECT_EQ(r.reduced[3], tc);
  }
  {
    const Run r = pcpl(tb, 0.8, tc, 2.5e6, 1, 0, 0);  // neither: nothing computed
    EXPECT_EQ(r.n, 5);
    EXPECT_EQ(r.p(1), 0.0);
    for (double v : r.antoine) EXPECT_EQ(v, -7.0);
    for (double v : r.reduced) EXPECT_EQ(v, -7.0);
  }
}

TEST_F(VapourPressureTest, OneDataPairCountsAsNoData) {
  const Run r = pcpl(450, 0.8, 700, 2.5e6, 1, -1, 0, {5.0e4, 420.0});
  EXPECT_EQ(r.n, 5);
  EXPECT_DOUBLE_EQ(r.t(1), 280.0);
}

// ---- the extended-Antoine fit ----

double five_term(double t) { return 60.0 - 7000.0 / t + 0.004 * t - 6.0 * std::log(t) + 2.0e-6 * t * t; }

TEST_F(VapourPressureTest, FiveDataPointsAreFittedExactly) {
  std::vector<double> data;
  for (double t : {300.0, 380.0, 460.0, 540.0, 620.0}) data.insert(data.end(), {std::exp(five_term(t)), t});
  const Run r = pcpl(400, 0.8, 700, 2.5e6, 9, -1, 0, data);
  EXPECT_EQ(r.n, 5);  // data: the count stays
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(antoine_ln_p(Span1<const double>(r.antoine.data(), 9), data[2 * i + 1]), std::log(data[2 * i]), 1e-10);
  const double expect[] = {60.0, -7000.0, 0.0, 0.004, -6.0, 2.0e-6};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(r.antoine[k], expect[k], 1e-6 * std::fabs(expect[k]) + 1e-12) << k;
  EXPECT_EQ(r.antoine[7], 300.0);  // min(Tb - 0.1 Tc, lowest T) = min(330, 300)
}

TEST_F(VapourPressureTest, LeastSquaresOverSevenPointsRecoversTheForm) {
  std::vector<double> data;
  for (double t : {300.0, 350.0, 400.0, 450.0, 500.0, 550.0, 600.0})
    data.insert(data.end(), {std::exp(five_term(t)), t});
  const Run r = pcpl(400, 0.8, 700, 2.5e6, 1, -1, 0, data);
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(antoine_ln_p(Span1<const double>(r.antoine.data(), 9), data[2 * i + 1]), std::log(data[2 * i]), 1e-6);
}

TEST_F(VapourPressureTest, SquareSystemsUseTheFirstBasisFunctions) {
  // three points of ln P = 25 - 4000/T + 0.002 T give C1, C2 and C4 only; four add ln T
  auto f3 = [](double t) { return 25.0 - 4000.0 / t + 0.002 * t; };
  std::vector<double> data;
  for (double t : {300.0, 400.0, 500.0}) data.insert(data.end(), {std::exp(f3(t)), t});
  const Run r = pcpl(400, 0.8, 700, 2.5e6, 1, -1, 0, data);
  EXPECT_NEAR(r.antoine[0], 25.0, 1e-8);
  EXPECT_NEAR(r.antoine[1], -4000.0, 1e-6);
  EXPECT_NEAR(r.antoine[3], 0.002, 1e-12);
  EXPECT_EQ(r.antoine[4], 0.0);
  EXPECT_EQ(r.antoine[5], 0.0);
}

TEST_F(VapourPressureTest, TwoDataPairsGiveOnlyC1AndC2) {
  const double p1 = 2.0e4, t1 = 380, p2 = 3.0e5, t2 = 520;
  const Run r = pcpl(450, 0.8, 700, 2.5e6, 1, -1, 0, {p1, t1, p2, t2});
  const double c2 = std::log(p1 / p2) / (1 / t1 - 1 / t2);
  EXPECT_NEAR(r.antoine[1], c2, 1e-9 * std::fabs(c2));
  EXPECT_NEAR(r.antoine[0], std::log(p1) - c2 / t1, 1e-9);
  for (int k : {2, 3, 4, 5}) EXPECT_EQ(r.antoine[k], 0.0);
  EXPECT_EQ(r.antoine[7], 380.0);
}

TEST_F(VapourPressureTest, RepeatedTemperatureIsDroppedWithAWarning) {
  const double p1 = 2.0e4, t1 = 380, p2 = 3.0e5, t2 = 520;
  const Run r = pcpl(450, 0.8, 700, 2.5e6, 1, -1, 0, {p1, t1, 9.0e4, t1, p2, t2});
  const double c2 = std::log(p1 / p2) / (1 / t1 - 1 / t2);
  EXPECT_NEAR(r.antoine[1], c2, 1e-9 * std::fabs(c2));
  for (double v : r.antoine) EXPECT_TRUE(std::isfinite(v));
  EXPECT_TRUE(raised("PCPL", 2, 4));
  EXPECT_EQ(r.status, -1);
}

TEST_F(VapourPressureTest, PressuresAtTheFloorGiveTheTwoPointForm) {
  std::vector<double> data;
  for (double t : {200.0, 220.0, 240.0, 260.0, 280.0}) data.insert(data.end(), {1e-20, t});
  const Run r = pcpl(450, 0.8, 700, 2.5e6, 1, -1, 0, data);
  EXPECT_NEAR(r.antoine[0], std::log(1e-20), 1e-12);
  EXPECT_EQ(r.antoine[1], 0.0);
  EXPECT_EQ(r.antoine[3], 0.0);
}

// ---- the reduced-form fit ----

double reduced_ln(double tr, double a, double b) {
  const double u = 1 / tr;
  const double f0 = (1 - u) * (0.41089072 - 0.065391702 * u + 0.33193994 * u * u - 0.080981301 * u * u * u);
  const double f1 = (4.7820604 - 4.6670294 * tr) * (tr - 0.7) * (tr - 1);
  const double f2 = (1 - u) * (8.6956145 - 4.3610863 * u + 2.3312886 * u * u - 0.37445964 * u * u * u);
  return f2 - f0 + a * f0 + b * f1;
}

struct ReducedCase {
  std::vector<double> tr;
  double a, b;    // generating set
  double fa, fb;  // expected fit
  const char* name;
};

const ReducedCase kReduced[] = {
    {{0.6, 0.85}, 6.2, 0.3, 6.2, 0.3, "TwoRowsExact"},
    {{0.5, 0.6, 0.8, 0.9}, 5.1, -0.4, 5.1, -0.4, "LeastSquaresExact"},
    {{0.7}, 7.3, 0.9, 7.3, 0.0, "OneRowGivesBZero"},  // F1 vanishes at Tr 0.7
    {{0.55, 1.0, 0.95}, 6.0, 0.2, 6.0, 0.2, "PointAtTcDropped"},
    {{1.0}, 6.0, 0.2, 0.0, 0.0, "EveryPointDropped"},
};

class ReducedFit : public VapourPressureTest, public ::testing::WithParamInterface<ReducedCase> {};

TEST_P(ReducedFit, RecoversTheGeneratingSet) {
  const ReducedCase c = GetParam();
  const double tc = 650, pc = 2.2e6;
  std::vector<double> p, t;
  for (double tr : c.tr) {
    t.push_back(tr * tc);
    // the point at Tc gets a pressure far off the form: it must not count
    p.push_back(tr == 1.0 ? 5 * pc : pc * std::exp(reduced_ln(tr, c.a, c.b)));
  }
  const Word n = static_cast<Word>(t.size());
  std::array<double, 4> set{};
  std::vector<double> scratch(3 * n + 3);
  PCPLRF(Span1<const double>(p.data(), n), Span1<const double>(t.data(), n), n, tc, pc, Span1<double>(set.data(), 4),
         Span1<double>(scratch.data(), static_cast<Word>(scratch.size())));
  EXPECT_NEAR(set[0], c.fa, 1e-9);
  EXPECT_NEAR(set[1], c.fb, 1e-9);
  EXPECT_EQ(set[2], 0.4 * tc);
  EXPECT_EQ(set[3], tc);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReducedFit, ::testing::ValuesIn(kReduced),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vok::test

// Liquid viscosity: the fits of ln mu = C1 + C2/T + C3 ln T to data generated from known coefficients, the data
// edge cases, the chart's selection by Watson K and its tangent extrapolation in API gravity, and the user
// routines.
#include "pcprops/liquid_viscosity.h"

#include <array>
#include <cmath>
#include <vector>

#include "fendri/fendri.h"
#include "pcprops/secondary_a/secondary_fixture.h"

namespace vok::test {
namespace {

constexpr double kT[3] = {372.039, 323.15, 310.928};

class ViscosityTest : public SecondaryTest {
 protected:
  static constexpr Word kLead = 10;
  struct Run {
    std::array<double, 5> c;
    std::vector<double> work;
    Word n;
    double lnmu(Word i) const { return work[i - 1]; }
    double eval(double t) const { return c[0] + c[1] / t + c[2] * std::log(t); }
  };
  Run pcmul(double tb, double api, double sg, double tc, Word code, std::vector<double> data = {}) {
    Run r{};
    r.c.fill(-7.0);
    r.work.assign(200, 0.0);
    r.n = static_cast<Word>(data.size() / 2);
    data.resize(data.size() + 2, 0.0);
    const double mw = 200, pc = 2e6, vc = 0.7, zra = 0.26;
    PCMUL({.tb = tb,
           .api = api,
           .sg = sg,
           .mw = mw,
           .tc = tc,
           .pc = pc,
           .vc = vc,
           .rktzra = zra,
           .code = code,
           .n = r.n,
           .data = Span1<const double>(data.data(), static_cast<Word>(data.size())),
           .work = Span1<double>(r.work.data(), 200),
           .muland = Span1<double>(r.c.data(), 5),
           .lead = kLead,
           .id = id_.w});
    return r;
  }
  // Tb (K) that gives Watson K (1.8 Tb)^0.33333333 / SG equal to k to the last bit where one exists nearby.
  static double tb_for(double k, double sg) {
    const double tb = std::pow(k * sg, 1.0 / 0.33333333) / 1.8;
    double up = tb, down = tb;
    for (int i = 0; i < 2000; ++i) {
      if (std::pow(1.8 * up, 0.33333333) / sg == k) return up;
      if (std::pow(1.8 * down, 0.33333333) / sg == k) return down;
      up = std::nextafter(up, 2 * tb);
      down = std::nextafter(down, 0.0);
    }
    return tb;
  }
};

double form(double t) { return -12.0 + 2500.0 / t + 0.8 * std::log(t); }

struct DataCase {
  std::vector<double> t;
  const char* name;
};

const DataCase kData[] = {
    {{300, 340, 390}, "ThreePointsExact"},
    {{290, 310, 330, 360, 400}, "LeastSquares"},
};

class ViscosityData : public ViscosityTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(ViscosityData, RecoversTheGeneratingForm) {
  std::vector<double> data;
  for (double t : GetParam().t) data.insert(data.end(), {std::exp(form(t)), t});
  const Run r = pcmul(500, 30, 0.85, 750, 1, data);
  EXPECT_NEAR(r.c[0], -12.0, 1e-6);
  EXPECT_NEAR(r.c[1], 2500.0, 1e-4);
  EXPECT_NEAR(r.c[2], 0.8, 1e-8);
  EXPECT_EQ(r.c[3], GetParam().t.front());
  EXPECT_EQ(r.c[4], GetParam().t.back());
  EXPECT_EQ(r.n, static_cast<Word>(GetParam().t.size()));
}

INSTANTIATE_TEST_SUITE_P(Fits, ViscosityData, ::testing::ValuesIn(kData),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViscosityTest, TwoPointsArrhenius) {
  const double m1 = 2e-3, t1 = 300, m2 = 5e-4, t2 = 380;
  const Run r = pcmul(500, 30, 0.85, 750, 1, {m2, t2, m1, t1});
  const double c2 = (std::log(m1) - std::log(m2)) / (1 / t1 - 1 / t2);
  EXPECT_NEAR(r.c[1], c2, 1e-9 * c2);
  EXPECT_NEAR(r.eval(t1), std::log(m1), 1e-12);
  EXPECT_EQ(r.c[2], 0.0);
  EXPECT_EQ(r.c[3], t1);
  EXPECT_EQ(r.c[4], t2);
}

TEST_F(ViscosityTest, OneDataPairGivesAConstant) {
  struct {
    double mu, t1, tc, c1, c5;
  } cases[] = {
      {2e-3, 300, 750, std::log(2e-3), 600},  // C5 = 2 T1
      {2e-3, 400, 700, std::log(2e-3), 700},  // C5 = Tc
      {0.0, 300, 750, 0.0, 300},              // no viscosity: zeros over the point
      {-1.0, 300, 750, 0.0, 300},
  };
  for (const auto& c : cases) {
    const Run r = pcmul(500, 30, 0.85, c.tc, 1, {c.mu, c.t1});
    EXPECT_EQ(r.c[0], c.c1);
    EXPECT_EQ(r.c[1], 0.0);
    EXPECT_EQ(r.c[2], 0.0);
    EXPECT_EQ(r.c[3], c.t1);
    EXPECT_EQ(r.c[4], c.c5);
    EXPECT_EQ(r.n, 1);
  }
}

TEST_F(ViscosityTest, RepeatedTemperatureAndNonPositiveViscosityAreLeftOut) {
  std::vector<double> data;
  for (double t : {300.0, 340.0, 390.0}) data.insert(data.end(), {std::exp(form(t)), t});
  data.insert(data.end(), {1.0, 340.0, -2.0, 420.0, 0.0, 430.0});
  const Run r = pcmul(500, 30, 0.85, 750, 1, data);
  EXPECT_NEAR(r.c[2], 0.8, 1e-8);
  EXPECT_EQ(r.c[4], 390.0);
  EXPECT_TRUE(raised("PCMUL", 2, 6));
  EXPECT_TRUE(raised("PCMUL", 2, 7));
}

// ---- the chart ----

TEST_F(ViscosityTest, ChartAtKElevenAndApiThirty) {
  // y from the K 11 rows at API 30 (hand-evaluated polynomials), ln mu = ln(0.0009974806 SG) + y
  const double sg = 0.85, expect[3] = {-7.25881370750871, -6.62201718750871, -6.480779487508709};
  const Run r = pcmul(tb_for(11.0, sg), 30.0, sg, 700, 1);
  EXPECT_EQ(r.n, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(r.lnmu(i + 1), expect[i], 1e-6);
    EXPECT_NEAR(r.eval(kT[i]), expect[i], 1e-6);  // the fit passes through the three points
  }
  EXPECT_EQ(r.c[3], 0.4 * 700);
  EXPECT_EQ(r.c[4], 700.0);
  EXPECT_TRUE(no_message_of("PCMUL"));
}

TEST_F(ViscosityTest, BetweenChartsInterpolatesLinearlyInK) {
  // at the same gravity and API only K moves: K 10.25 is the mean of the 10 and 10.5 charts
  const double sg = 0.95, api = 15.0;
  const Run lo = pcmul(tb_for(10.0, sg), api, sg, 800, 1);
  const Run hi = pcmul(tb_for(10.5, sg), api, sg, 800, 1);
  const Run mid = pcmul(tb_for(10.25, sg), api, sg, 800, 1);
  const Run q = pcmul(tb_for(10.375, sg), api, sg, 800, 1);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(mid.lnmu(i), 0.5 * (lo.lnmu(i) + hi.lnmu(i)), 1e-6);
    EXPECT_NEAR(q.lnmu(i), 0.25 * lo.lnmu(i) + 0.75 * hi.lnmu(i), 1e-6);
  }
}

struct WatsonEdge {
  double k;
  int message;  // 0: none
  const char* name;
};
const WatsonEdge kEdges[] = {
    {9.5, 1, "BelowTen"}, {10.0, 1, "ExactlyTen"}, {12.5, 0, "ExactlyTwelveAndAHalf"}, {13.0, 2, "AboveRange"}};

class ViscosityWatsonEdge : public ViscosityTest, public ::testing::WithParamInterface<WatsonEdge> {};

TEST_P(ViscosityWatsonEdge, EndChartAloneAndMessage) {
  const WatsonEdge e = GetParam();
  const double sg = 0.80, api = 45.0;
  const Run r = pcmul(tb_for(e.k, sg), api, sg, 800, 1);
  const Run end = pcmul(tb_for(e.k <= 10.0 ? 10.0 : 12.5, sg), api, sg, 800, 1);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(r.lnmu(i), end.lnmu(i), 1e-6);
  if (e.message == 0) {
    EXPECT_FALSE(raised("PCMUL", 5, 1));
    EXPECT_FALSE(raised("PCMUL", 5, 2));
  } else {
    EXPECT_TRUE(raised("PCMUL", 5, e.message));
  }
}

INSTANTIATE_TEST_SUITE_P(Chart, ViscosityWatsonEdge, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViscosityTest, WatsonMessageText) {
  pcmul(tb_for(13.0, 0.8), 45.0, 0.8, 800, 1);
  const auto l = lines();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], "      K WATSON FOR COMPONENT PC1      OF  13.00 OUT OF RANGE OF VISCOSITY");
  EXPECT_EQ(l[1], "      CORRELATION.  VISCOSITY CALCULATED AT K =  12.50");
}

TEST_F(ViscosityTest, ApiBeyondTheChartFollowsTheTangent) {
  // K 11 chart: API limits 5 to 55. Beyond 55 ln mu is linear in API and continuous at the limit.
  const double sg = 0.80, tb = tb_for(11.0, sg);
  const Run at = pcmul(tb, 55.0, sg, 800, 1);
  EXPECT_TRUE(no_message_of("PCMUL"));
  const Run a1 = pcmul(tb, 60.0, sg, 800, 1), a2 = pcmul(tb, 65.0, sg, 800, 1), a3 = pcmul(tb, 70.0, sg, 800, 1);
  const Run just = pcmul(tb, 55.0 + 1e-7, sg, 800, 1);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(a1.lnmu(i) - 2 * a2.lnmu(i) + a3.lnmu(i), 0.0, 1e-10);
    EXPECT_NEAR(just.lnmu(i), at.lnmu(i), 1e-6);
  }
  // one chart evaluated: each of messages 3 to 5 once per call (four calls beyond the limit)
  for (int m = 3; m <= 5; ++m) EXPECT_EQ(times_raised("PCMUL", 5, m), 4);
  const auto l = lines();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], "      GRAVITY OUT OF RANGE OF VISCOSITY CORRELATION FOR COMPONENT PC1");
  EXPECT_EQ(l[1], "      AT TEMPERATURE =  372.039");
}

TEST_F(ViscosityTest, TwoChartsRaiseTheGravityMessagesTwice) {
  const double sg = 0.80;
  pcmul(tb_for(10.75, sg), 80.0, sg, 800, 1);  // above the limits of both the 10.5 and the 11 charts
  for (int m = 3; m <= 5; ++m) EXPECT_EQ(times_raised("PCMUL", 5, m), 2);
}

// ---- user routines ----

TEST_F(ViscosityTest, UserRoutineForCodeTwoAndEveryOtherCode) {
  for (Word code : {2, 0, 4, 17}) {
    const Run r = pcmul(500, 30, 0.85, 750, code);
    EXPECT_NEAR(r.c[0], -5.0, 1e-7) << code;
    EXPECT_NEAR(r.c[1], 1000.0, 1e-5) << code;
    EXPECT_NEAR(r.c[2], 0.0, 1e-9) << code;
    EXPECT_EQ(r.c[3], 300.0);
    EXPECT_EQ(r.c[4], 750.0);
  }
}

TEST_F(ViscosityTest, UserViscosityNotAboveZeroIsRefused) {
  const Run r = pcmul(500, -1.0, 0.85, 750, 2);  // the routine gives 0 at 323.15 K for a negative API
  EXPECT_TRUE(raised("PCMUL", 2, 7));
  EXPECT_NEAR(r.c[0], -5.0, 1e-9);  // the two other points: the Arrhenius line
  EXPECT_NEAR(r.c[1], 1000.0, 1e-6);
  EXPECT_EQ(r.c[2], 0.0);
}

double g_seen_zra = 0;
void mulu2(double*, double*, double*, double*, double*, double*, double*, double* zra, double* muland) {
  g_seen_zra = *zra;
  for (int k = 0; k < 3; ++k) muland[k] = 10.0 * (k + 1);
}

TEST_F(ViscosityTest, SecondGenerationRoutineFillsMuland) {
  host::fendri::set_pcmulu2(mulu2);
  const Run r = pcmul(500, 30, 0.85, 750, 3);
  host::fendri::set_pcmulu2(nullptr);
  EXPECT_EQ(host::fendri::calls_pcmulu2(), 1);
  EXPECT_EQ(g_seen_zra, 0.26);
  EXPECT_EQ(r.c[0], 10.0);
  EXPECT_EQ(r.c[2], 30.0);
  EXPECT_EQ(r.c[3], 0.0);  // left to the routine, cleared before
  EXPECT_EQ(r.c[4], 0.0);
  EXPECT_EQ(r.n, 3);
}

}  // namespace
}  // namespace vok::test

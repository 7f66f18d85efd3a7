// Liquid volume (Rackett round trip through ZRA, n-octane against its measured volume, benzene by corresponding
// states against measured densities), the user routine and the method edges; water solubility (fits, the
// Watson-K estimate at its K edges, the fixed set, the user routines); the carbon-to-hydrogen ratio.
#include "pcprops/liquid_volume.h"

#include <array>
#include <cmath>
#include <vector>

#include "fendri/fendri.h"
#include "pcprops/secondary_a/secondary_fixture.h"

namespace vok::test {
namespace {

// Each test hands PCVLE a full set of start values and compares what comes back, so a field that
// still equals its start value counts as not computed. That is how the tests tell which of the two
// methods ran.
class VolumeTest : public SecondaryTest {
 protected:
  struct Out {
    double zra, p, v298, vtb;
  };
  // The call works on a copy of start: PCVLE reads ZRA and p from o and writes its results back
  // into the same four fields. The API gravity is derived from sg so the two cannot disagree; SG
  // 0.8846 gives 28.5.
  Out pcvle(double tb, double sg, double mw, double tc, double pc, double vc, double zc, Word code, Out start,
            Word rackett_flag = 0, Word cs_flag = 0) {
    Out o = start;
    const double api = 141.5 / sg - 131.5;
    PCVLE({.tb = tb,
           .api = api,
           .sg = sg,
           .mw = mw,
           .tc = tc,
           .pc = pc,
           .vc = vc,
           .zc = zc,
           .code = code,
           .rktzra = o.zra,
           .vlcvt2 = o.p,
           .v298 = o.v298,
           .vtb = o.vtb,
           .rackett_flag = rackett_flag,
           .corresponding_flag = cs_flag});
    return o;
  }
  // ZRA and p start at the missing marker, which leaves PCVLE to find them, and the volumes at -1,
  // which no real volume can equal.
  Out missing() const { return {rmiss(), rmiss(), -1.0, -1.0}; }
};

TEST_F(VolumeTest, RackettReturnsV60At288Point7K) {
  // with Tb = 288.7 K the volume at Tb is V60 = MW/(997.4806 SG), up to the two gas constants
  const double mw = 120, sg = 0.78, tc = 600, pc = 2.6e6;
  const Out o = pcvle(288.7, sg, mw, tc, pc, 0.5, 0.26, 1, missing());
  const double v60 = mw / (997.4806 * sg);
  // 8314.4296875 is the single-precision value nearest 8314.43. The two differ by about 4 parts in
  // 1e8, far more than the 1e-12 allowed, so the ratio has to stay in the expected value.
  EXPECT_NEAR(o.vtb / (v60 * 8314.4296875 / 8314.43), 1.0, 1e-12);
  EXPECT_NE(o.zra, rmiss());
  // 298.15 K is warmer than this Tb of 288.7 K, and the liquid expands on heating.
  EXPECT_GT(o.v298, o.vtb);
}

TEST_F(VolumeTest, RackettGivenZraUnchangedAgainstOctane) {
  // n-octane, Spencer-Danner ZRA 0.2571, Tc 568.7 K, Pc 24.9 bar: 0.16275 m3/kmol (measured 0.16351)
  for (Word code : {1, 0, -3}) {
    // ZRA is supplied here, so it must come back bit for bit. By hand: Tr = 298.15/568.7 = 0.5243,
    // the exponent 1 + (1 - Tr)^(2/7) = 1.8088, and R Tc/Pc = 1.899, giving 1.899 x 0.2571^1.8088
    // = 0.1628. Codes 0 and -3 must take the same path as 1.
    const Out o = pcvle(398.8, 0.707, 114.23, 568.7, 24.9e5, 0.492, 0.256, code, {0.2571, rmiss(), -1, -1});
    EXPECT_EQ(o.zra, 0.2571);
    EXPECT_NEAR(o.v298, 0.1627549, 1e-6);
    EXPECT_NEAR(o.v298 / 0.16351, 1.0, 6e-3);
    EXPECT_EQ(o.p, rmiss());  // the corresponding-states part did not run
  }
}

TEST_F(VolumeTest, LightFractionTakesExponentOneAndLeavesVolumesAboveTc) {
  const double mw = 44, sg = 0.51, tc = 285, pc = 4.2e6;
  const Out o = pcvle(231, sg, mw, tc, pc, 0.2, 0.28, 1, missing());
  // Tc 285 K lies below the 288.7 K of the reference volume, where 1 - Tr is negative and has no
  // real fractional power. With exponent 1 the Rackett form reduces to V60 = ZRA R Tc/Pc, here ZRA
  // = 0.1533.
  EXPECT_NEAR(o.zra, pc * mw / (997.4806 * sg) / (8314.43 * tc), 1e-15);
  EXPECT_EQ(o.v298, -1.0);  // 298.15 K is above Tc: untouched
  EXPECT_GT(o.vtb, 0.0);
}

TEST_F(VolumeTest, CorrespondingStatesAgainstBenzene) {
  // Tc 562.05 K, Vc 0.256, Zc 0.268, MW 78.114, SG 0.8846: p about 0.0031; measured 873.6 kg/m3 at 298.15 K,
  // about 814.5 at the boiling point (the form gives 873.3 and 817.5)
  const Out o = pcvle(353.24, 0.8846, 78.114, 562.05, 4.895e6, 0.256, 0.268, 2, missing());
  EXPECT_NEAR(o.p, 0.0031, 1e-4);
  EXPECT_NEAR(78.114 / o.v298 / 873.6, 1.0, 1e-3);
  // The form is 0.37% above the measured density here, so the 0.5% tolerance leaves little room.
  EXPECT_NEAR(78.114 / o.vtb / 814.5, 1.0, 5e-3);
  EXPECT_EQ(o.zra, rmiss());  // Rackett did not run
}

TEST_F(VolumeTest, FlagsFillTheParametersWhateverTheMethod) {
  // Code 3 leaves the volumes to the user routine, yet the two flags of -1 still make PCVLE fill
  // both ZRA and p.
  const Out o = pcvle(353.24, 0.8846, 78.114, 562.05, 4.895e6, 0.256, 0.268, 3, missing(), -1, -1);
  EXPECT_NE(o.zra, rmiss());
  EXPECT_NEAR(o.p, 0.0031, 1e-4);
  // the user routine decides the volumes: VC (1 + Tr)
  EXPECT_NEAR(o.v298, 0.256 * (1 + 298.15 / 562.05), 1e-14);
  EXPECT_NEAR(o.vtb, 0.256 * (1 + 353.24 / 562.05), 1e-14);
}

TEST_F(VolumeTest, CodesAboveThreeLeaveEverythingUntouched) {
  // The same call as in the test above except for the code: with 4, even the flags of -1 have no
  // effect.
  const Out o = pcvle(353.24, 0.8846, 78.114, 562.05, 4.895e6, 0.256, 0.268, 4, missing(), -1, -1);
  EXPECT_EQ(o.zra, rmiss());
  EXPECT_EQ(o.p, rmiss());
  EXPECT_EQ(o.v298, -1.0);
  EXPECT_EQ(o.vtb, -1.0);
}

// ---- water solubility ----

class SolubilityTest : public SecondaryTest {
 protected:
  static constexpr Word kLead = 10;
  // data holds pairs of solubility and temperature. n is taken before the resize, so the two zeros
  // added at the end are not counted as a pair; they keep the span from being empty when a test
  // passes no data. The coefficients start at -7 so that one left unwritten shows up.
  std::array<double, 5> pcwsle(double tb, double sg, Word code, std::vector<double> data = {}) {
    std::array<double, 5> c;
    c.fill(-7.0);
    std::vector<double> work(200, 0.0);
    const Word n = static_cast<Word>(data.size() / 2), sel = 0;
    data.resize(data.size() + 2, 0.0);
    const double api = 141.5 / sg - 131.5, tc = 700, mw = 150;
    PCWSLE({.tb = tb,
            .api = api,
            .sg = sg,
            .tc = tc,
            .mw = mw,
            .code = code,
            .n = n,
            .data = Span1<const double>(data.data(), static_cast<Word>(data.size())),
            .work = Span1<double>(work.data(), 200),
            .watsol = Span1<double>(c.data(), 5),
            .lead = kLead,
            .id = id_.w,
            .selector = sel});
    return c;
  }
  // The fitted form is ln x = C1 + C2/T + C3 T, with a last term linear in T, unlike the C3 ln T
  // of the viscosity fit.
  static double eval(const std::array<double, 5>& c, double t) { return c[0] + c[1] / t + c[2] * t; }
};

double ws_form(double t) { return 4.0 - 3500.0 / t + 0.002 * t; }

TEST_F(SolubilityTest, DataFitsIgnoreTheMethodCode) {
  for (const std::vector<double>& ts :
       {std::vector<double>{290, 330, 370}, std::vector<double>{280, 300, 320, 350, 390}}) {
    std::vector<double> data;
    for (double t : ts) data.insert(data.end(), {std::exp(ws_form(t)), t});
    // Without data these codes would select the estimate, the fixed set and the second-generation
    // routine. With three or more pairs the fit must win each time, and the call count after the
    // loops confirms that code 5 never reached its routine.
    for (Word code : {1, 2, 5}) {
      const auto c = pcwsle(450, 0.8, code, data);
      EXPECT_NEAR(c[0], 4.0, 1e-7);
      EXPECT_NEAR(c[1], -3500.0, 1e-5);
      EXPECT_NEAR(c[2], 0.002, 1e-10);
      EXPECT_EQ(c[3], ts.front());
      EXPECT_EQ(c[4], ts.back());
    }
  }
  EXPECT_EQ(host::fendri::calls_pcwslu2(), 0);
}

TEST_F(SolubilityTest, TwoPairsAndTheRefusedPoints) {
  const double x1 = 1e-4, t1 = 300, x2 = 1e-3, t2 = 360;
  // Four pairs go in, but the zero solubility and the second point at 300 K are refused. The two
  // left fix a line in 1/T: C2 = ln 10 / (1/360 - 1/300) = -4144.7, with C3 zero.
  const auto c = pcwsle(450, 0.8, 1, {x1, t1, x2, t2, 0.0, 330, 5e-4, t1});
  const double c2 = (std::log(x2) - std::log(x1)) / (1 / t2 - 1 / t1);
  EXPECT_NEAR(c[1], c2, 1e-9 * std::fabs(c2));
  EXPECT_NEAR(eval(c, t1), std::log(x1), 1e-12);
  EXPECT_EQ(c[2], 0.0);
  EXPECT_TRUE(raised("PCWSLE", 2, 6));
  EXPECT_TRUE(raised("PCWSLE", 2, 7));
}

struct WatsonCase {
  double k, c1, c2;  // hand-evaluated from the power laws and anchor forms at Tb 400 K
  const char* name;
};
const WatsonCase kWatson[] = {
    {10.5, 2.594819385617873, -2570.1158896754423, "BelowEleven"},
    {11.0, 7.360721972061021, -4342.009267470885, "ExactlyElevenMiddleAnchor"},
    {12.0, 8.575529788697956, -4692.4540442081125, "ExactlyTwelveMiddleAnchor"},
};

class SolubilityWatson : public SolubilityTest, public ::testing::WithParamInterface<WatsonCase> {};

TEST_P(SolubilityWatson, NoDataEstimate) {
  const WatsonCase w = GetParam();
  // the gravity that gives K exactly (to the last bit) at Tb 400 K
  double sg = std::pow(1.8 * 400.0, 0.33333333) / w.k;
  // K falls as the gravity rises, so each step moves sg by one representable value, up when K is
  // too high and down when it is too low.
  for (int i = 0; i < 200 && std::pow(720.0, 0.33333333) / sg != w.k; ++i)
    sg = std::nextafter(sg, std::pow(720.0, 0.33333333) / w.k > sg ? 2.0 : 0.0);
  // K must be exact, because a last-bit error at 11.0 or 12.0 could put the case on the other side
  // of the edge it is meant to test.
  ASSERT_EQ(std::pow(720.0, 0.33333333) / sg, w.k);
  for (Word code : {1, 0, 6}) {
    const auto c = pcwsle(400, sg, code);
    EXPECT_NEAR(c[0], w.c1, 1e-9);
    EXPECT_NEAR(c[1], w.c2, 1e-8);
    EXPECT_EQ(c[2], 0.0);
    EXPECT_EQ(c[3], 273.0);
    EXPECT_EQ(c[4], 323.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, SolubilityWatson, ::testing::ValuesIn(kWatson),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolubilityTest, OnePairAnchorsTheEstimate) {
  // A single pair shifts the estimate to pass through it, and both temperature limits collapse to
  // that one temperature.
  const auto c = pcwsle(450, 0.8, 1, {2e-3, 330});
  EXPECT_NEAR(eval(c, 330), std::log(2e-3), 1e-12);
  EXPECT_EQ(c[3], 330.0);
  EXPECT_EQ(c[4], 330.0);
  EXPECT_EQ(c[2], 0.0);
}

TEST_F(SolubilityTest, FixedSetUserRoutinesAndCarbonHydrogenForm) {
  const auto fixed = pcwsle(450, 0.8, 2, {2e-3, 330});  // one pair: the method applies
  const std::array<double, 5> expect{6.2412991, -4006.2699, -3.7655406e-05, 280.4, 544.3};
  EXPECT_EQ(fixed, expect);
  const auto user = pcwsle(450, 0.8, 3);
  EXPECT_EQ(user, (std::array<double, 5>{1, 2, 3, 4, 5}));
  // C2 = -ln 10 x (4200/6.28254 + 1050) = -3957.0 and C1 = 6.331, so ln x reaches zero at 1/0.0016
  // = 625 K. The 1e-5 tolerance on C2 holds r to about 4e-8, much tighter than the direct ratio
  // test below.
  const auto ch = pcwsle(450, 0.8, 4);
  // r = 6.2825443 solves the C/H cubic at Tb 450 K, SG 0.8 (hand-evaluated)
  EXPECT_NEAR(ch[1], -2.30258509 * (4200.0 / 6.282544307535959 + 1050.0), 1e-5);
  EXPECT_NEAR(ch[0], -0.0016 * ch[1], 1e-12);
  EXPECT_EQ(ch[3], 273.0);
  EXPECT_EQ(ch[4], 477.5944445);
}

TEST_F(SolubilityTest, SecondGenerationRoutineGetsTheCallersWords) {
  // Static, because a lambda without captures, as a plain function pointer needs, can still reach
  // them.
  static Word seen_n = -1, seen_l = -1;
  host::fendri::set_pcwslu2([](double*, double*, double*, double*, double*, double* w, Word* n, double*, Word* l,
                               double* w2, Word*, Word*, Word*) {
    seen_n = *n;
    seen_l = *l;
    w[0] = 9.0;
    w2[4] = 8.0;
  });
  const auto c = pcwsle(450, 0.8, 5);
  host::fendri::set_pcwslu2(nullptr);
  EXPECT_EQ(host::fendri::calls_pcwslu2(), 1);
  EXPECT_EQ(seen_n, 0);
  EXPECT_EQ(seen_l, 10);
  EXPECT_EQ(c[0], 9.0);
  EXPECT_EQ(c[4], 8.0);
  // The routine writes only the first and last coefficients, so zero here instead of the -7 fill
  // shows that the set was cleared before the call.
  EXPECT_EQ(c[1], 0.0);
}

// ---- carbon-to-hydrogen ratio ----

TEST_F(SolubilityTest, CarbonHydrogenRatioAndItsRangeMessages) {
  struct {
    double tb, sg, r;
    int message;  // 0 none
  } cases[] = {
      {450, 0.80, 6.282544307535959, 0},  // hand-solved cubic, root nearest the start 5.21
      {600, 0.90, 7.311057331643109, 0},
      {400, 0.75, 5.829645614236455, 4},  // below 6
  };
  for (const auto& c : cases) {
    // Starting afresh for each case keeps a message raised by one from counting for the next.
    host::reset();
    SetUp();
    double r = 0;
    Word status = 0;
    PCCTOH(glob::kPrintCalc, c.tb, c.sg, r, status);
    EXPECT_NEAR(r, c.r, 1e-3);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(raised("PCCTOH", 5, 4), c.message == 4);
  }
}

TEST_F(SolubilityTest, CarbonHydrogenInputsHeldWithinTheirRanges) {
  double r1 = 0, r2 = 0;
  Word status = 0;
  PCCTOH(glob::kPrintCalc, 350, 0.65, r1, status);
  // This has to be checked before the second call, which does raise the message. Together with the
  // equal ratios it places the lower gravity limit at 0.65, itself still in range.
  EXPECT_FALSE(raised("PCCTOH", 5, 3));
  PCCTOH(glob::kPrintCalc, 350, 0.60, r2, status);
  EXPECT_EQ(r1, r2);
  EXPECT_TRUE(raised("PCCTOH", 5, 3));
  const auto l = lines();
  bool found = false;
  // The two lines are looked for as neighbours anywhere in the output, since other messages may
  // surround them. Writing i + 1 < size avoids the unsigned wrap that size - 1 would give on an
  // empty list.
  for (std::size_t i = 0; i + 1 < l.size(); ++i)
    found = found || (l[i] == "      SPECIFIC GRAVITY IS OUTSIDE OF RANGE." &&
                      l[i + 1] == "      CALCULATED C/H RATIO MAY NOT BE RELIABLE .");
  EXPECT_TRUE(found);
  double hot = 0, held = 0;
  PCCTOH(glob::kPrintCalc, 1000.0, 0.95, hot, status);  // 1340.3 F: held at 1200 F
  EXPECT_TRUE(raised("PCCTOH", 5, 2));
  // 1200 F is 922.04 K. The conversion back may round, hence a tolerance instead of exact
  // equality.
  PCCTOH(glob::kPrintCalc, (1200.0 - 32.0) / 1.8 + 273.15, 0.95, held, status);
  EXPECT_NEAR(hot, held, 1e-12);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace vok::test

// Heat of vaporization against measured n-octane, the Watson set, the liquid-enthalpy parameter's root search,
// and the solubility parameter with its vapour-pressure limits and Watson checks.
#include "pcprops/heat_of_vaporization.h"

#include <array>
#include <cmath>

#include "pcprops/secondary_a/secondary_fixture.h"

namespace vok::test {
namespace {

class HeatTest : public SecondaryTest {
 protected:
  double dhvl(double tb, double mw, Word code) {
    double h = -1.0;
    PCDHVL(tb, 40.0, 0.75, mw, 1.5 * tb, 2.5e6, code, h, id_.w);
    return h;
  }
};

TEST_F(HeatTest, OctaneAgainstMeasured) {
  // n-octane, Tb 398.83 K, MW 114.23: measured 3.441e7 J/kmol
  EXPECT_NEAR(dhvl(398.83, 114.23, 3) / 3.441e7, 1.0, 3e-3);  // Kistiakowsky 3.448e7
  EXPECT_TRUE(no_message_of("PCDHVL"));
  // the correlation: d = 262.2, just below 263, takes the linear extrapolation and says so
  EXPECT_NEAR(dhvl(398.83, 114.23, 1) / 3.441e7, 1.0, 2e-3);
  EXPECT_TRUE(raised("PCDHVL", 5, 1));
  const auto l = lines();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "      OUT OF RANGE OF HEAT OF VAPORIZATION CORRELATION FOR COMPONENT PC1");
  EXPECT_EQ(l[1], "      CORRELATION EXTRAPOLATED LINEARLY");
}

TEST_F(HeatTest, MethodTable) {
  // hand-evaluated: Kistiakowsky at 400 K; the correlation at Tb 500 K, MW 120 (d = 368.3, no message)
  EXPECT_NEAR(dhvl(400, 100, 3), 34591408.68108304, 1e-3);
  for (Word code : {1, 0, 4, 99}) EXPECT_NEAR(dhvl(500, 120, code), 46188466.00082985, 1e-3) << code;
  EXPECT_TRUE(no_message_of("PCDHVL"));
  EXPECT_EQ(dhvl(500, 120, 2), 1000.0 * 500 + 120);  // the user routine
}

TEST_F(HeatTest, WatsonSet) {
  std::array<double, 5> w{};
  PCDHVW(500, 3e7, 800, Span1<double>(w.data(), 5));
  EXPECT_EQ(w, (std::array<double, 5>{3e7, 500, 0.38, 0, 200}));
}

TEST_F(HeatTest, LiquidEnthalpyParameter) {
  // the target that the form reaches at x = 0.32 for Tbr 0.7 (the search starts at 0.3)
  const double tb = 420, tc = 600, tbr = tb / tc, x2 = 0.32;
  const double p1 = ((844.13728 * x2 - 1613.1584) * x2 + 644.81654) * x2 - 67.022001;
  const double q = ((-143.59393 * x2 + 212.61128) * x2 - 78.472151) * x2 + 8.9994977;
  const double p2 = ((34152.87 * x2 - 23612.567) * x2 + 4944.9795) * x2 - 270.43935;
  const double c2 = p1 + std::pow(1 - tbr, 1 - q * (tbr - 0.1)) * p2;
  double result = 0;
  Word status = 0;
  PCDHCV(c2 * 4186.8 * tc, tb, tc, result, id_.w, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(result, x2, 2e-3);
  EXPECT_TRUE(no_message_of("PCDHCV"));

  // a target far above the form over [0.1, 0.5]: not converged, status -1, the last x kept
  result = 0;
  PCDHCV(1e12, tb, tc, result, id_.w, status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(raised("PCDHCV", 2, 1));
  EXPECT_GE(result, 0.1);
  EXPECT_LE(result, 0.5);
  EXPECT_EQ(lines().back(), "      CALCULATION OF DHLCVT NOT CONVERGED FOR COMPONENT PC1");
}

// ---- solubility parameter ----

class DeltaTest : public SecondaryTest {
 protected:
  // a Clausius vapour-pressure line ln P = 20 - 4000/T, valid from c8 to c9
  static std::array<double, 9> clausius(double c8, double c9, double c1 = 20.0, double c2 = -4000.0) {
    return {c1, c2, 0, 0, 0, 0, 2, c8, c9};
  }
  double delta(double tc, std::array<double, 5> w, std::array<double, 9> pl, double v = 0.15) {
    double d = -1;
    PCDLT(tc, v, Span1<const double>(w.data(), 5), Span1<const double>(pl.data(), 9), d, id_.w);
    return d;
  }
  static constexpr std::array<double, 5> kWatson{3e7, 400, 0.38, 0, 160};
};

// sqrt(ln P(298.15) + (dHv(298.15) - 8314.43 x 298.15)/V) with dHv by Watson from 3e7 J/kmol at 400 K, Tc 600 K,
// hand-evaluated
constexpr double kDelta = 14742.302007682401;
constexpr double kLnP = 6.583934261277879;

TEST_F(DeltaTest, InsideTheVapourPressureRange) {
  EXPECT_NEAR(delta(600, kWatson, clausius(200, 600)), kDelta, 1e-6);
  EXPECT_TRUE(no_message_of("PCDLT"));
}

TEST_F(DeltaTest, LimitsExtrapolateInInverseTemperature) {
  // a pure Clausius line is straight in 1/T: extrapolating it from either limit gives the line itself
  struct {
    double c8, c9;
    int message;
  } cases[] = {{310, 600, 1}, {298.15, 600, 1}, {150, 298.15, 2}, {150, 250, 2}};
  for (const auto& c : cases) {
    host::reset();
    SetUp();
    EXPECT_NEAR(delta(600, kWatson, clausius(c.c8, c.c9)), kDelta, 1e-6) << c.c8 << " " << c.c9;
    EXPECT_TRUE(raised("PCDLT", 5, c.message));
    EXPECT_FALSE(raised("PCDLT", 5, 3 - c.message));
  }
  const auto l = lines();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "      ANTOINE VAPOR PRESSURE UPPER TEMPERATURE LIMIT VIOLATED IN");
  EXPECT_EQ(l[1], "      CALCULATING SOLUBILITY PARAMETER FOR COMPONENT PC1");
  EXPECT_EQ(l[2], "      VAPOR PRESSURE EXTRAPOLATED LINEARLY");
}

TEST_F(DeltaTest, SlopeCapIncrementCapAndClamp) {
  const double energy = kDelta * kDelta - kLnP;  // the heat term alone
  auto lnp_of = [&](double d) { return d * d - energy; };
  // slope -100 is held at -500: ln P = ln P(310) - 500 (1/298.15 - 1/310)
  EXPECT_NEAR(lnp_of(delta(600, kWatson, clausius(310, 600, 20, -100))),
              20 - 100.0 / 310 - 500 * (1 / 298.15 - 1 / 310.0), 1e-5);
  // extrapolating up from 200 K with slope -8000 would add 13.2: held at 7
  EXPECT_NEAR(lnp_of(delta(600, kWatson, clausius(100, 200, 20, -8000))), 20 - 8000.0 / 200 + 7, 1e-5);
  // held within -170 and 174
  EXPECT_NEAR(lnp_of(delta(600, kWatson, clausius(310, 600, 600, -4000))), 174.0, 1e-5);
}

TEST_F(DeltaTest, BelowTwoNinetyEightKelvinCriticalGivesZeroSilently) {
  EXPECT_EQ(delta(298.0, kWatson, clausius(310, 600)), 0.0);
  EXPECT_TRUE(host::gate_log().empty());
}

TEST_F(DeltaTest, WatsonChecks) {
  // lower limit at 298.15 K or above: message, computation unchanged
  auto w = kWatson;
  w[4] = 298.15;
  EXPECT_NEAR(delta(600, w, clausius(200, 600)), kDelta, 1e-6);
  EXPECT_TRUE(raised("PCDLT", 5, 3));
  // reference at or above Tc: 0.9 Tc serves, whether or not the message prints (hand-evaluated at Tc 380 K)
  for (int gate : {1, 0}) {
    host::reset();
    SetUp();
    host::force_gate(gate);
    w = kWatson;
    w[1] = 400;
    EXPECT_NEAR(delta(380, w, clausius(200, 600)), 15848.67330771264, 1e-6);
    EXPECT_TRUE(raised("PCDLT", 3, 3));
  }
  host::force_gate(1);
  host::reset();
  SetUp();
  w = kWatson;
  delta(380, w, clausius(200, 600));
  const auto l = lines();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "      WATSON VAPORIZATION ENTHALPY REFERENCE TEMPERATURE GREATER THAN");
  EXPECT_EQ(l[1], "      THE CRITICAL TEMPERATURE FOR PSEUDO-COMPONENT PC1");
  EXPECT_EQ(l[2], "      REFERENCE TEMP IS THE AVERAGE BOILING POINT. ABP =     400.00K.");
  EXPECT_EQ(l[3], "      PLEASE CHECK YOUR ASSAYS OR PC-USER INPUT.");
}

TEST_F(DeltaTest, HeatBelowRTGivesZeroWithAWarning) {
  // Tc 300 K: the Watson heat at 298.15 K from 3e6 J/kmol at 290 K is 1.6e6, below RT = 2.48e6
  const std::array<double, 5> w{3e6, 290, 0.38, 0, 116};
  EXPECT_EQ(delta(300, w, clausius(200, 600)), 0.0);
  EXPECT_TRUE(raised("PCDLT", 2, 4));
  // Tc exactly 298.15 K is computed (not below it): the Watson heat vanishes there
  host::reset();
  SetUp();
  EXPECT_EQ(delta(298.15, w, clausius(200, 600)), 0.0);
  EXPECT_TRUE(raised("PCDLT", 2, 4));
  // no liquid volume: no division, the same answer
  host::reset();
  SetUp();
  EXPECT_EQ(delta(600, kWatson, clausius(200, 600), 0.0), 0.0);
  EXPECT_EQ(lines().back(), "      (LIQUID MOLAR VOLUME NOT ABOVE 0); DELTA SET TO 0");
}

}  // namespace
}  // namespace vok::test

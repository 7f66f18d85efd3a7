// Molecular-weight methods: every code of PCMWE at a few (Tb, SG) points against values computed independently
// (30-digit arithmetic, the Twu alkane relation solved by bisection) from the published forms; the switches
// between methods; the user routine called by name; the API procedures' status records.
#include "pcprops/molecular_weight.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "common/records/mw_status.h"
#include "mekora/host.h"
#include "pcprops/twu_reference.h"
#include "support/engine_fixture.h"
#include "support/published.h"

namespace vok::test {
namespace {

class MolecularWeightTest : public EngineTest {
 protected:
  double mw(double tb, double sg, Word code, double start = 0.0) { return mw(tb, api_of(sg), sg, code, start); }
  double mw(double tb, double api, double sg, Word code, double start) {
    double result = start;
    PCMWE(tb, api, sg, result, code, id_.w);
    return result;
  }
  Name id_ = Name::of("PC1");
};

struct Case {
  double tb, sg;  // K, 60F/60F
  int code;
  double mw;   // kg/kmol
  double rel;  // relative tolerance
};

// Closed forms to 1e-10; the Twu methods to 1e-8 (their iteration stops at a residual of 1e-4 R).
constexpr double kForm = 1e-10, kTwu = 1e-8;
const Case kCases[] = {
    // Tb 350 K, SG 0.70 (t = 170.33 F)
    {350, 0.70, 1, 102.96903557528227, kForm},
    {350, 0.70, 2, 92.710024962276786, kForm},
    {350, 0.70, 3, 96.898206322365681, kForm},
    {350, 0.70, 4, 92.535267266972095, kForm},
    {350, 0.70, 5, 93.733424583880911, kForm},
    {350, 0.70, 7, 89.804700603191450, kForm},  // Riazi-Daubert in R
    {350, 0.70, 8, 84.162708344569617, kForm},  // through the 100 F and 210 F viscosities
    {350, 0.70, 9, 89.149290348251192, kTwu},   // Twu below 100: kept
    {350, 0.70, 10, 90.702374141216638, kForm},
    {350, 0.70, 11, 89.149290348251192, kTwu},  // T = 630 R: no shift, the same as plain Twu
    {350, 0.70, 12, 89.149290348251192, kTwu},  // t below 300 F: Twu
    {350, 0.70, 13, 89.117977796188116, kTwu},
    // Tb 450 K, SG 0.80 (t = 350.33 F)
    {450, 0.80, 1, 148.49071606703141, kForm},
    {450, 0.80, 2, 130.33887744833984, kForm},
    {450, 0.80, 3, 137.60488246913580, kForm},
    {450, 0.80, 4, 147.50341091297058, kForm},
    {450, 0.80, 5, 142.43632074208599, kForm},
    {450, 0.80, 7, 142.83842592078492, kForm},
    {450, 0.80, 8, 134.39723794160832, kForm},
    {450, 0.80, 9, 142.43632074208599, kForm},  // Twu gives 138.04, above 100: method 5
    {450, 0.80, 10, 145.47095565419473, kForm},
    {450, 0.80, 11, 142.23609980514118, kTwu},
    {450, 0.80, 12, 148.49071606703141, kForm},  // t above 300 F: method 1
    {450, 0.80, 13, 142.60798113417981, kTwu},
    // Tb 600 K, SG 0.90
    {600, 0.90, 1, 254.04236127970470, kForm},
    {600, 0.90, 2, 178.05315640370370, kForm},
    {600, 0.90, 3, 215.55590272376543, kForm},
    {600, 0.90, 4, 262.25565198456790, kForm},
    {600, 0.90, 5, 254.44358282768569, kForm},
    {600, 0.90, 7, 254.45798682910069, kForm},
    {600, 0.90, 8, 279.85893415664956, kForm},
    {600, 0.90, 9, 254.44358282768569, kForm},
    {600, 0.90, 10, 258.16395354219042, kForm},
    {600, 0.90, 11, 257.63047672863889, kTwu},
    {600, 0.90, 12, 254.04236127970470, kForm},
    {600, 0.90, 13, 260.63666840591771, kTwu},
    // Tb 800 K, SG 0.95
    {800, 0.95, 1, 546.96996391694591, kForm},
    {800, 0.95, 2, 229.57669710803324, kForm},
    {800, 0.95, 3, 401.88785176000977, kForm},
    {800, 0.95, 4, 491.89518564721680, kForm},
    {800, 0.95, 5, 513.13134962538200, kForm},
    {800, 0.95, 7, 535.01125237066814, kForm},
    {800, 0.95, 8, 465.10775077744130, kForm},
    {800, 0.95, 10, 486.34651532916206, kForm},
    {800, 0.95, 11, 523.59504537467275, kTwu},
    {800, 0.95, 13, 526.19719501240992, kTwu},
    // Tb 1200 K (T = 2160 R, past the alkane's Tc0 of 2111 R: alpha = 0.01; no shift; method 13 starts at
    // 4.698970004)
    {1200, 1.05, 11, 1837.5314775926498, kTwu},
    {1200, 1.05, 13, 1838.7130502579250, kTwu},
    {1200, 1.05, 9, 1211.7229958765339, kForm},  // Twu 1837.5, above 100: method 5
    // Tb 900 K, SG 0.98: Riazi-Daubert gives 755.46, above 700: the heavy-fraction method replaces it
    {900, 0.98, 7, 440.48861652309400, kForm},
    // Method 13 caps the converted gravity (1.4514 for SG 1.45) at 1.394
    {600, 1.45, 13, 168.99375381346987, kTwu},
    {600, 1.50, 13, 168.99375381346987, kTwu},
};

TEST_F(MolecularWeightTest, EveryCodeMatchesItsPublishedForm) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("Tb " + std::to_string(c.tb) + " SG " + std::to_string(c.sg) + " code " + std::to_string(c.code));
    EXPECT_NEAR(mw(c.tb, c.sg, c.code), c.mw, c.rel * c.mw);
  }
}

// Kesler and Lee (1976) as published, Tb in R; the method's coefficients are the conversion to K, rounded.
TEST_F(MolecularWeightTest, KeslerLeeAgreesWithThePublishedRankineForm) {
  auto published = [](double tb, double sg) {
    const double t = 1.8 * tb;
    return -12272.6 + 9486.4 * sg + (4.6523 - 3.3287 * sg) * t +
           (1 - 0.77084 * sg - 0.02058 * sg * sg) * (1.3437 - 720.79 / t) * 1e7 / t +
           (1 - 0.80882 * sg + 0.02226 * sg * sg) * (1.8828 - 181.98 / t) * 1e12 / (t * t * t);
  };
  for (double tb : {350.0, 450.0, 600.0, 800.0})
    for (double sg : {0.7, 0.85, 0.95}) EXPECT_NEAR(mw(tb, sg, 4), published(tb, sg), 1e-4 * published(tb, sg));
}

// PCMWRD is API 2B2.1 in R; Riazi and Daubert (1987) give it in K with 42.965, 2.097e-4 and 2.08476e-3.
TEST_F(MolecularWeightTest, ApiExponentialFormAgreesWithTheKelvinForm) {
  for (double tb : {350.0, 500.0, 700.0})
    for (double sg : {0.7, 0.9}) {
      const double kelvin = 42.965 * std::exp(2.097e-4 * tb - 7.78712 * sg + 2.08476e-3 * tb * sg) *
                            std::pow(tb, 1.26007) * std::pow(sg, 4.98308);
      Word record[mwrd::kWords] = {9, 9, 9};
      double result = 0;
      PCMWRD(1.8 * tb - 459.67, sg, result, record);
      EXPECT_EQ(record[0], 0);
      EXPECT_NEAR(result, kelvin, 2e-5 * kelvin);
    }
}

TEST_F(MolecularWeightTest, CodesOutsideTheTableTakeMethodOne) {
  const double one = mw(450, 0.8, 1);
  for (Word code : {Word{0}, Word{-1}, Word{14}, Word{1000}, Word{INT32_MIN}}) {
    SCOPED_TRACE(code);
    EXPECT_DOUBLE_EQ(mw(450, 0.8, code), one);
  }
  // the code is read as a 32-bit integer: the high half of the word does not count
  EXPECT_DOUBLE_EQ(mw(450, 0.8, (Word{1} << 32) + 4), mw(450, 0.8, 4));
  EXPECT_DOUBLE_EQ(mw(450, 0.8, (Word{1} << 32) + 0), one);
}

TEST_F(MolecularWeightTest, OnlyMethodTwoReadsTheApiArgument) {
  for (int code = 1; code <= 13; ++code) {
    if (code == 2 || code == 7 || code == 8) continue;  // 7 and 8 hand it to the viscosity estimate
    EXPECT_DOUBLE_EQ(mw(450, 10.0, 0.8, code, 0), mw(450, 0.8, code)) << code;
  }
  EXPECT_NE(mw(450, 10.0, 0.8, 2, 0), mw(450, 0.8, 2));
}

// The switches at 100 (method 9), 300 F (method 12) and 700 (method 7): just below the switch the first form
// stands, just above the second takes over. Twu gives 100 at Tb 376.1782624569 K for SG 0.75; Riazi-Daubert
// gives 700 at 876.9206230385 K for SG 0.97.
TEST_F(MolecularWeightTest, SwitchesAtTheirThresholds) {
  const double tb100 = 376.1782624569278, tb700 = 876.9206230384982;
  EXPECT_NEAR(mw(tb100 * (1 - 1e-7), 0.75, 9), 100.0, 1e-4);
  EXPECT_LT(mw(tb100 * (1 - 1e-7), 0.75, 9), 100.0);
  EXPECT_DOUBLE_EQ(mw(tb100 * (1 + 1e-7), 0.75, 9), mw(tb100 * (1 + 1e-7), 0.75, 5));
  EXPECT_NEAR(mw(tb100 * (1 + 1e-7), 0.75, 9), 102.25551916495182, 1e-5 * 102.3);  // method 5 there

  // up to t = 300 F Twu stands (121.1372 at 422.0389 K, SG 0.8), beyond it method 1 (132.0570)
  double tb300 = (300.0 + 459.67) / 1.8;
  while (1.8 * tb300 - 459.67 > 300.0) tb300 = std::nextafter(tb300, 0.0);
  const double above300 = std::nextafter(tb300, 1e9);
  ASSERT_GT(1.8 * above300 - 459.67, 300.0);
  EXPECT_NEAR(mw(tb300, 0.8, 12), 121.13717517561614, kTwu * 121.1);
  EXPECT_DOUBLE_EQ(mw(above300, 0.8, 12), mw(above300, 0.8, 1));
  EXPECT_NEAR(mw(above300, 0.8, 12), 132.05695729185737, kForm * 132.1);

  Word record[mwrd::kWords];
  double below = 0;
  PCMWRD(1.8 * tb700 * (1 - 1e-7) - 459.67, 0.97, below, record);
  EXPECT_NEAR(below, 700.0, 1e-3);
  EXPECT_DOUBLE_EQ(mw(tb700 * (1 - 1e-7), 0.97, 7), below);
  EXPECT_DOUBLE_EQ(mw(tb700 * (1 + 1e-7), 0.97, 7), mw(tb700 * (1 + 1e-7), 0.97, 8));
}

TEST_F(MolecularWeightTest, ApiMethodsLeaveTheResultAloneWhenTheirChecksFail) {
  // method 7: a gravity of 0 or less stops PCMWRD; above 700 a missing API stops the heavy-fraction method and the
  // Riazi-Daubert value (755.46 at 900 K, SG 0.98) stays
  EXPECT_EQ(mw(450, 0.0, 7, 123.0), 123.0);
  EXPECT_EQ(mw(0.0, 0.8, 7, 123.0), 123.0);  // t = -459.67 F
  EXPECT_NEAR(mw(900, rmiss(), 0.98, 7, 0.0), 755.45986119041083, 1e-10 * 755.46);
  // method 8: boiling point, gravity or API outside the engine's bounds
  EXPECT_EQ(mw(0.0, 0.8, 8, 123.0), 123.0);
  EXPECT_EQ(mw(rmiss(), 0.8, 8, 123.0), 123.0);
  EXPECT_EQ(mw(450, 30.0, 0.0, 8, 123.0), 123.0);
  EXPECT_EQ(mw(450, rmiss(), 0.8, 8, 123.0), 123.0);
  EXPECT_EQ(mw(200, 0.8, 8, 123.0), 123.0);  // t = -99.67 F: no viscosity estimate
}

TEST_F(MolecularWeightTest, CorrelationsOutsideTheirDomainGiveTheMissingMarker) {
  EXPECT_EQ(mw(450, -0.5, 1), rmiss());    // a power of a negative gravity
  EXPECT_EQ(mw(0.0, 0.8, 3), rmiss());     // 1/Tb
  EXPECT_EQ(mw(-10.0, 0.8, 10), rmiss());  // ln of a negative boiling point
  EXPECT_EQ(mw(-10.0, 0.8, 9), rmiss());
  EXPECT_EQ(mw(450, 0.0, 5), rmiss());  // K = 1/0
}

class UserRoutineTest : public MolecularWeightTest {
 protected:
  void TearDown() override {
    host::set_routine_directory("");
    MolecularWeightTest::TearDown();
  }
};

TEST_F(UserRoutineTest, MethodSixCallsPcmwuByNameWithEightySlots) {
  host::set_routine_directory(VOK_USER_ROUTINES);
  double tb = 450.0, sg = 0.8, result = 0;
  PCMWE(tb, api_of(sg), sg, result, 6, id_.w);
  EXPECT_DOUBLE_EQ(result, 2 * 450.0 + 100 * 0.8);
  EXPECT_EQ(tb, 450.0);  // the routine wrote over its copies only
  EXPECT_EQ(sg, 0.8);
  EXPECT_EQ(dummy_word(), 77);  // every slot after the three arguments was the dummy word
}

TEST_F(UserRoutineTest, NoUserRoutineLeavesTheMissingMarker) {
  host::set_routine_directory("");
  EXPECT_EQ(mw(450, 0.8, 6, 123.0), rmiss());
}

// ---- the API procedures ----

TEST_F(MolecularWeightTest, ExponentialRecordFlagsEachBadInput) {
  struct {
    double t, sg;
    Word failed, temperature, gravity;
  } rows[] = {
      {-459.67, 0.8, 1, 1, 0}, {-500, 0.8, 1, 1, 0}, {300, 0.0, 1, 0, 1}, {-460, -1, 1, 1, 1}, {-459.6, 0.8, 0, 0, 0}};
  for (const auto& r : rows) {
    Word record[mwrd::kWords] = {7, 7, 7};
    double result = 55.0;
    PCMWRD(r.t, r.sg, result, record);
    EXPECT_EQ(record[mwrd::kFailed - 1], r.failed) << r.t << " " << r.sg;
    EXPECT_EQ(record[mwrd::kTemperature - 1], r.temperature);
    EXPECT_EQ(record[mwrd::kGravity - 1], r.gravity);
    if (r.failed) {
      EXPECT_EQ(result, 55.0);
    }
  }
}

// API 11A4.2 (Abbott, Kaufmann and Domash) at 620.33 F, SG 0.9 (Tb 600 K): log10 nu = 0.90408 and 0.37443.
TEST_F(MolecularWeightTest, ViscositiesFromWatsonFactorAndApi) {
  const double t = 1.8 * 600 - 459.67, sg = 0.9;
  double nu100 = 0, nu210 = 0;
  Word status = 9;
  PCKVIS(t, api_of(sg), sg, nu100, nu210, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(nu100, 8.0182413947004076, 1e-10 * 8.02);
  EXPECT_NEAR(nu210, 2.3682837825422610, 1e-10 * 2.37);
  // Riazi-Daubert from the two viscosities (API 2B2.3)
  Word record[mwkv::kWords] = {9, 9, 9, 9};
  double result = 0;
  PCMWKV(nu100, nu210, sg, result, record);
  EXPECT_EQ(record[0], 0);
  EXPECT_NEAR(result, 279.85893415664956, 1e-10 * 280);
}

TEST_F(MolecularWeightTest, ViscosityEstimateFailsOutsideItsRange) {
  const double small = zero_tolerance();
  // t 500 F, SG 0.8: K = 12.330; the 100 F row has its pole at API = 4.78231 K - 50.3642 = 8.6014
  const double t = 500, sg = 0.8, k = std::cbrt(959.67) / sg, pole = 4.78231 * k - 50.3642;
  struct {
    double t, api, sg;
  } bad[] = {{0, 30, 0.8},     {small, 30, 0.8}, {rmiss(), 30, 0.8},  {t, 30, small},
             {t, 30, rmiss()}, {t, rmiss(), sg}, {t, pole + 1e-9, sg}};  // last: L about 4e10
  for (const auto& b : bad) {
    double nu100 = -1, nu210 = -1;
    Word status = 0;
    PCKVIS(b.t, b.api, b.sg, nu100, nu210, status);
    EXPECT_EQ(status, 1) << b.t << " " << b.api << " " << b.sg;
    EXPECT_EQ(nu100, -1.0);
    EXPECT_EQ(nu210, -1.0);
  }
}

TEST_F(MolecularWeightTest, ViscosityRecordFlagsEachBadInput) {
  struct {
    double nu100, nu210, sg;
    Word w[4];
  } rows[] = {{0, 1, 0.8, {1, 1, 0, 0}},
              {1, -1, 0.8, {1, 0, 1, 0}},
              {1, 1, 0, {1, 0, 0, 1}},
              {0, 0, -1, {1, 1, 1, 1}},
              {1, 1, 0.8, {0, 0, 0, 0}}};
  for (const auto& r : rows) {
    Word record[mwkv::kWords] = {7, 7, 7, 7};
    double result = 55.0;
    PCMWKV(r.nu100, r.nu210, r.sg, result, record);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(record[k], r.w[k]) << k;
    EXPECT_EQ(result, r.w[0] ? 55.0 : 223.56 * std::pow(0.8, -0.6665));
  }
}

// Just below the pole of the 100 F row the viscosity underflows to 0: the heavy-fraction method reports the
// failed correlation and leaves MW alone.
TEST_F(MolecularWeightTest, HeavyFractionMethodReportsAFailedViscosityCorrelation) {
  const double tb = (500 + 459.67) / 1.8, sg = 0.8, t = 1.8 * tb - 459.67;
  const double pole = 4.78231 * std::cbrt(t + 459.67) / sg - 50.3642;
  // the pole's position is known to a few units in the last place: step down from above it until the estimate
  // gives a viscosity of exactly 0
  double api = pole + 1e-12, nu100 = -1, nu210 = -1;
  Word status = 1;
  for (int i = 0; i < 20000 && !(status == 0 && nu100 == 0.0); ++i) {
    api = std::nextafter(api, -1e9);
    PCKVIS(t, api, sg, nu100, nu210, status);
  }
  ASSERT_EQ(status, 0);
  ASSERT_EQ(nu100, 0.0);
  double result = 123.0;
  PCMWH(tb, api, sg, result, id_.w);
  EXPECT_EQ(result, 123.0);
  EXPECT_TRUE(host::gate_called("APIERR", 3, 8));  // the range report of a property correlation
  bool named = false;
  for (const std::string& l : lines())
    named = named || (l.find("PCMWH") != std::string::npos && l.find("PC1") != std::string::npos);
  EXPECT_TRUE(named);
}

// ---- the reference alkane ----

TEST(TwuReference, AlkaneRelations) {
  // Twu's Tc0 and SG0 at 1200 R: 1453.4420872845 R, 0.8033302051108
  const double tc0 = twu::alkane_tc(1200);
  EXPECT_NEAR(tc0, 1453.4420872845099, 1e-9);
  EXPECT_NEAR(twu::alkane_sg(twu::alpha_at(1200, tc0)), 0.80333020511079135, 1e-12);
  // theta = ln MW0 of the alkane boiling at 1200 R: 5.8309055580 (bisection)
  const double theta = twu::alkane_theta(1200, twu::start_theta(1200));
  EXPECT_NEAR(theta, 5.8309055580420857, 1e-8);
  // at or past Tc0 the reference temperature is T/0.99
  EXPECT_NEAR(twu::alpha_at(2160, twu::alkane_tc(2160)), 0.01, 1e-15);
  EXPECT_NEAR(twu::alpha_at(2000, 1990), 0.01, 1e-15);
  EXPECT_NEAR(twu::alpha_at(1980, 2000), 0.01, 1e-15);
  EXPECT_NEAR(twu::alpha_floored(1990, 2000), 0.01, 1e-15);
  // the shift: zero outside 200 R < T < 2200 R, 0.052392 at its peak
  for (double t : {100.0, 200.0, 630.0, 2200.0, 2500.0}) EXPECT_EQ(twu::shifted_t(t), t) << t;
  EXPECT_NEAR(twu::shifted_t(1200), 1200 * 1.052392, 1e-9);
}

// The iteration never fails: from a far start it still ends near the root, and a start outside the relation's
// range keeps the last finite iterate.
TEST(TwuReference, IterationFromAFarStart) {
  const double theta = twu::alkane_theta(2000, twu::start_theta(2000));  // start ln 50000 = 10.82
  const double e =
      std::exp(5.71419 + 2.71579 * theta - 0.28659 * theta * theta - 39.8544 / theta - 0.122488 / (theta * theta)) -
      24.7522 * theta + 35.3155 * theta * theta;
  EXPECT_NEAR(e, 2000.0, 1e-4);
  EXPECT_EQ(twu::alkane_theta(600, 0.0), 0.0);  // 1/0 in the first step: the start stays
}

}  // namespace
}  // namespace vok::test

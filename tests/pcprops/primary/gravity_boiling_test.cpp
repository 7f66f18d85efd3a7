// Gravity and boiling point from the molecular weight: round trips through every molecular-weight method that
// inverts, at ordinary points and at the switch points; the quadratic solver's branches; messages, fall-backs and
// failure values.
#include "pcprops/gravity_boiling.h"

#include <cmath>
#include <string>

#include "mekora/host.h"
#include "pcprops/molecular_weight.h"
#include "support/engine_fixture.h"
#include "support/published.h"

namespace vok::test {
namespace {

class GravityBoilingTest : public EngineTest {
 protected:
  double mw(double tb, double sg, int code) {
    double result = 0.0;
    PCMWE(tb, api_of(sg), sg, result, code, id_.w);
    return result;
  }
  double sg(double tb, double mwv, Word code, Word* status = nullptr) {
    double result = -1.0;
    Word st = 0;
    PCSG(tb, result, mwv, code, id_.w, status ? *status : st);
    return result;
  }
  double tb(double mwv, double sgv, Word code, Word* status = nullptr, double* api = nullptr) {
    double result = -1.0, a = api_of(sgv);
    Word st = 0;
    PCABP(result, api ? *api : a, sgv, mwv, code, id_.w, status ? *status : st);
    return result;
  }
  bool gate(const char* routine, Word cls, Word number) { return host::gate_called(routine, cls, number); }
  Name id_ = Name::of("PC7");
};

// ---- QDSOLV ----

TEST_F(GravityBoilingTest, QuadraticRootsInRangeMatchTheTextbookForm) {
  struct {
    double a, b, c, y, sign;
  } const kCases[] = {
      {2.0, -3.0, 1.0, 5.0, 1.0},  {2.0, -3.0, 1.0, 5.0, -1.0},  {-0.5, 4.0, 2.0, 6.0, 1.0},
      {-0.5, 4.0, 2.0, 6.0, -1.0}, {1e-3, 50.0, 3.0, 80.0, 1.0}, {-7.0, -2.0, 40.0, 1.0, -1.0},
  };
  for (const auto& c : kCases) {
    double x = 0.0;
    QDSOLV(c.a, c.b, c.c, c.y, c.sign, x, id_.w);
    const double textbook = (c.sign * std::sqrt(c.b * c.b - 4 * c.a * (c.c - c.y)) - c.b) / (2 * c.a);
    EXPECT_NEAR(x, textbook, 1e-12 * std::fabs(textbook)) << c.a << " " << c.b;
    EXPECT_NEAR(c.a * x * x + c.b * x + c.c, c.y, 1e-9 * std::fabs(c.y));
  }
  EXPECT_FALSE(host::gate_called("QDSOLV", 5, 1));
}

TEST_F(GravityBoilingTest, QuadraticPastItsExtremeExtrapolatesLinearly) {
  // a > 0: E = c - b^2/4a = 1 - 9/8 = -0.125; with E < 0 the bound lies 5 % of |E| above it (-0.11875).
  // a <= 0 with E > 0: the bound is 0.95 E.
  struct {
    double a, b, c, y, sign, yb;
  } const kCases[] = {
      {2.0, -3.0, 1.0, -0.5, 1.0, -0.11875},
      {-1.0, 2.0, 3.0, 10.0, 1.0, 0.95 * 4.0},
      {-1.0, 2.0, 3.0, 10.0, -1.0, 0.95 * 4.0},
  };
  for (const auto& c : kCases) {
    host::reset();
    host::force_gate(1);  // class 5 prints only at a diagnostic print level
    double x = 0.0;
    QDSOLV(c.a, c.b, c.c, c.y, c.sign, x, id_.w);
    host::force_gate(-1);
    EXPECT_TRUE(host::gate_called("QDSOLV", 5, 1));
    const double xb = (c.sign * std::sqrt(c.b * c.b - 4 * c.a * (c.c - c.yb)) - c.b) / (2 * c.a);
    EXPECT_NEAR(x, xb + (c.y - c.yb) / (c.b + 2 * c.a * xb), 1e-12 * (1 + std::fabs(x)));
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0], "      MOLECULAR WEIGHT OUT OF RANGE OF CORRELATION FOR COMPONENT PC7");
    EXPECT_EQ(lines()[1], "      FOR SPECIFIC GRAVITY CORRELATION.  CORRELATION EXTRAPOLATED LINEARLY");
  }
}

TEST_F(GravityBoilingTest, QuadraticAtTheBoundAndWithVanishingLeadingTerm) {
  double x = 0.0;
  // Y exactly at the bound 0.95 E (E = 4): the ordinary root, no message.
  QDSOLV(-1.0, 2.0, 3.0, 3.8, 1.0, x, id_.w);
  EXPECT_NEAR(x, (std::sqrt(4.0 + 4.0 * (3.0 - 3.8)) - 2.0) / -2.0, 1e-12);
  EXPECT_FALSE(host::gate_called("QDSOLV", 5, 1));
  // a -> 0: the finite root tends to (y - c)/b without loss of digits; a = 0 is the linear equation.
  for (double a : {1e-8, 1e-14, 1e-300, 0.0}) {
    QDSOLV(a, 0.5, 10.0, 60.0, 1.0, x, id_.w);
    // x = K/b - a K^2/b^3 + 2 a^2 K^3/b^5 - ... with K = 50, b = 0.5
    EXPECT_NEAR(x, 100.0 - 2e4 * a + 8e6 * a * a, 1e-9) << a;
  }
}

// ---- round trips ----

struct Trip {
  double tb, sg;
  int code;
  double sg_tol, tb_tol;  // from the root finder's tolerances; closed forms tight
};
std::string trip_name(const ::testing::TestParamInfo<Trip>& i) {
  return "Tb" + std::to_string(static_cast<int>(i.param.tb)) + "_SG" +
         std::to_string(static_cast<int>(i.param.sg * 1000)) + "_code" + std::to_string(i.param.code);
}

constexpr double kClosed = 1e-8;
const Trip kSgTrips[] = {
    // code 1: tolerance on ln MW of 0.2/MW over a slope |1.88/SG - 3.07| of about 0.5 to 1.2
    {350, 0.70, 1, 5e-3, 0},
    {450, 0.80, 1, 3e-3, 0},
    {600, 0.90, 1, 2e-3, 0},
    // codes 2 to 5 inside the quadratics' bounds (past them QDSOLV extrapolates, tested on its own)
    {380, 0.75, 2, kClosed, 0},
    {450, 0.80, 2, kClosed, 0},
    {600, 0.90, 2, kClosed, 0},
    {487.6, 0.80, 2, kClosed, 0},
    {487.6, 0.95, 2, kClosed, 0},  // A of the API quadratic vanishes
    {350, 0.70, 3, 1e-7, 0},
    {450, 0.80, 3, 1e-7, 0},
    {600, 0.90, 3, 1e-7, 0},  // 2252219140 against ...141
    // 1.40212e13 against 1.402121e13: 1e7/Tb^4 in A1 moves SG by up to 1e-5
    {350, 0.70, 4, 1e-5, 0},
    {450, 0.80, 4, 1e-5, 0},
    {600, 0.90, 4, 1e-5, 0},
    {350, 0.70, 5, kClosed, 0},
    {450, 0.80, 5, kClosed, 0},
    {600, 0.85, 5, kClosed, 0},
    {350, 0.70, 9, 1e-6, 0},     // Twu below MW 100
    {450, 0.80, 9, kClosed, 0},  // above 100: the log10 form
    {350, 0.70, 10, kClosed, 0},
    {600, 0.90, 10, kClosed, 0},
    {350, 0.70, 11, 1e-6, 0},
    {700, 0.85, 11, 1e-5, 0},  // shifted boiling point near 1260 R
    {350, 0.70, 12, 1e-6, 0},  // t below 300 F, MW below 100: Twu
    {450, 0.80, 12, 3e-3, 0},  // t above 300 F: method 1
};

class SgRoundTrip : public GravityBoilingTest, public ::testing::WithParamInterface<Trip> {};
TEST_P(SgRoundTrip, RecoversTheGravity) {
  const Trip& t = GetParam();
  Word status = 0;
  EXPECT_NEAR(sg(t.tb, mw(t.tb, t.sg, t.code), t.code, &status), t.sg, t.sg_tol);
  EXPECT_EQ(status, 0);
}
INSTANTIATE_TEST_SUITE_P(Codes, SgRoundTrip, ::testing::ValuesIn(kSgTrips), trip_name);

const Trip kTbTrips[] = {
    // root searches on Tb: tolerance 0.1 K on Tb plus the function tolerance over the slope
    {350, 0.70, 1, 0, 0.6},
    {450, 0.80, 1, 0, 0.6},
    {600, 0.90, 1, 0, 0.6},
    // the cubic: closed form, but with 2/27 and 1/3 written to eight digits (b is about -1000)
    {350, 0.70, 2, 0, 1e-3},
    {450, 0.80, 2, 0, 1e-3},
    {600, 0.90, 2, 0, 1e-3},
    {350, 0.70, 3, 0, 0.5},
    {450, 0.80, 3, 0, 0.5},
    {600, 0.90, 3, 0, 0.5},
    {350, 0.70, 4, 0, 0.5},
    {450, 0.80, 4, 0, 0.5},
    {600, 0.90, 4, 0, 0.5},
    {350, 0.70, 5, 0, 0.2},
    {450, 0.80, 5, 0, 0.2},
    {600, 0.90, 5, 0, 0.2},
    {350, 0.70, 7, 0, 0.5},
    {600, 0.90, 7, 0, 0.5},
    // the viscosity path searches the Watson factor to 0.05: Tb = (K SG)^3/1.8 within 3 x 0.05/K, about 1.5 %
    {850, 0.95, 7, 0, 13.0},  // MW above 700
    {600, 0.90, 8, 0, 9.0},
    {800, 0.97, 8, 0, 12.0},
    {350, 0.70, 9, 0, 0.01},  // Twu below 100
    {450, 0.80, 9, 0, 0.2},   // above 100: the log10 form
};

class TbRoundTrip : public GravityBoilingTest, public ::testing::WithParamInterface<Trip> {};
TEST_P(TbRoundTrip, RecoversTheBoilingPoint) {
  const Trip& t = GetParam();
  Word status = 0;
  EXPECT_NEAR(tb(mw(t.tb, t.sg, t.code), t.sg, t.code, &status), t.tb, t.tb_tol);
  EXPECT_EQ(status, 0);
}
INSTANTIATE_TEST_SUITE_P(Codes, TbRoundTrip, ::testing::ValuesIn(kTbTrips), trip_name);

// ---- method tables ----

TEST_F(GravityBoilingTest, GravityCodeMapping) {
  const double m = mw(450, 0.8, 1);
  for (Word code : {Word{0}, Word{13}, Word{14}, Word{-2}}) EXPECT_DOUBLE_EQ(sg(450, m, code), sg(450, m, 1));
  // Code 12 at t of 300 F or less with MW above 100 takes method 5.
  const double tb300 = (299.999 + 459.67) / 1.8, tb301 = (300.001 + 459.67) / 1.8;
  EXPECT_DOUBLE_EQ(sg(tb300, 120.0, 12), sg(tb300, 120.0, 5));
  EXPECT_DOUBLE_EQ(sg(tb301, 120.0, 12), sg(tb301, 120.0, 1));
  // Code 9 at MW exactly 100 keeps Twu.
  EXPECT_NE(sg(380, 100.0, 9), sg(380, 100.0, 5));
  EXPECT_DOUBLE_EQ(sg(380, 100.0 + 1e-9, 9), sg(380, 100.0 + 1e-9, 5));
  // Codes 7 and 8 leave SG alone.
  EXPECT_EQ(sg(450, m, 7), -1.0);
  EXPECT_EQ(sg(450, m, 8), -1.0);
}

TEST_F(GravityBoilingTest, PlausibilityBandsWarnBeforeEstimating) {
  // Tb 450 K: d = 200, MW in 0.0005 (250..650)^2.0649.
  const double low = 0.0005 * std::pow(250.0, 2.0649), high = 0.0005 * std::pow(650.0, 2.0649);
  sg(450, low * 1.001, 10);
  sg(450, high * 0.999, 10);
  EXPECT_FALSE(gate("PCSG", 3, 4) || gate("PCSG", 3, 5));
  sg(450, low * 0.999, 10);
  EXPECT_TRUE(gate("PCSG", 3, 4));
  ASSERT_GE(lines().size(), 3u);
  std::string want = "      MOLECULAR WEIGHT (";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%10.2f", low * 0.999);
  want += buf;
  EXPECT_EQ(lines()[0], want + ") MAY BE TOO SMALL FOR SPECIFIC GRAVITY");
  EXPECT_EQ(lines()[1], "      CALCULATION AT BOILING POINT (    450.00K) FOR COMPONENT PC7");
  EXPECT_EQ(lines()[2], "      RESULT MAY NOT BE REASONABLE.");
  sg(450, high * 1.001, 7);  // whatever the method, even one that estimates nothing
  EXPECT_TRUE(gate("PCSG", 3, 5));
  // Band edges: d = 400 from 800 K, 100 below 400 K, 50 below 200 K, none below 100 K.
  host::reset();
  sg(800, 0.0005 * std::pow(400.0, 2.0649) * 1.001, 10);
  sg(399.9, 0.0005 * std::pow(299.9, 2.0649) * 1.001, 10);
  sg(199.9, 0.0005 * std::pow(149.9, 2.0649) * 1.001, 10);
  EXPECT_FALSE(gate("PCSG", 3, 4));
  sg(99.9, 0.001, 10);
  sg(99.9, 1e6, 10);
  EXPECT_FALSE(gate("PCSG", 3, 4) || gate("PCSG", 3, 5));
}

TEST_F(GravityBoilingTest, GravitySearchFailureResetsCodeOneAndKeepsTwuIterate) {
  // MW far above anything the ln form reaches within SG 0..2.
  Word status = 0;
  const double tb0 = 450, m = 1e7;
  const double sg0 = std::pow(1.6606917e-4 * std::pow(tb0, 2.1962) / m, 0.98386);
  EXPECT_DOUBLE_EQ(sg(tb0, m, 1, &status), sg0);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(gate("PCSG", 3, 1));
  const auto log = lines();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 3], "      MOLECULAR WEIGHT CALCULATION NOT CONVERGED FOR COMPONENT PC7");
  EXPECT_EQ(log[log.size() - 2], "      FOR SPECIFIC GRAVITY ESTIMATION.");
  EXPECT_EQ(log[log.size() - 1].substr(0, 15), "      INPUT MW:");
  // Twu (code 9) at MW below 100 that needs SG above 2: message 2, the last iterate kept (within the bounds).
  status = 0;
  const double s9 = sg(350, 20.0, 9, &status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(gate("PCSG", 3, 2));
  EXPECT_GE(s9, 0.0);
  EXPECT_LE(s9, 2.0);
}

TEST_F(GravityBoilingTest, BoilingPointCodeTable) {
  for (Word code : {Word{0}, Word{10}, Word{13}, Word{-1}}) EXPECT_EQ(tb(150.0, 0.8, code), -1.0) << code;
  // Code 9 above MW 100 is code 5.
  EXPECT_DOUBLE_EQ(tb(150.0, 0.8, 9), tb(150.0, 0.8, 5));
  // Code 8 above SG 1: status -1, message 4, the start value.
  Word status = 0;
  const double tb0 = std::pow(800.0 / (1.66069917e-4 * std::pow(1.05, -1.0163999795913696)), 0.4553319);
  EXPECT_DOUBLE_EQ(tb(800.0, 1.05, 8, &status), tb0);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(gate("PCABP", 5, 4));
  // Code 8 at SG exactly 1: the viscosity path, which writes API.
  double api = -99.0;
  status = 0;
  tb(800.0, 1.0, 8, &status, &api);
  EXPECT_DOUBLE_EQ(api, 10.0);
  // Code 7 above MW 700 at SG exactly 1: the exponential path (API untouched).
  api = -99.0;
  const double t7 = tb(800.0, 1.0, 7, &status, &api);
  EXPECT_EQ(api, -99.0);
  double back = 0.0;
  Word record[3];
  PCMWRD(1.8 * t7 - 459.67, 1.0, back, record);
  EXPECT_NEAR(back, 800.0, 0.3);
}

TEST_F(GravityBoilingTest, BoilingPointSearchFailureGivesTheStartValue) {
  // MW 1e5 at SG 0.7: beyond Tb 1500 K for the exponential form.
  Word status = 0;
  const double m = 1e5, s = 0.7;
  const double tb0 = std::pow(m / (1.66069917e-4 * std::pow(s, -1.0163999795913696)), 0.4553319);
  EXPECT_DOUBLE_EQ(tb(m, s, 1, &status), tb0);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(gate("PCABP", 2, 1));
  const auto log = lines();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "      MOLECULAR WEIGHT CALCULATION NOT CONVERGED FOR COMPONENT PC7");
  EXPECT_EQ(log[log.size() - 1], "      FOR AVERAGE BOILING POINT CALCULATION.  BEST ESTIMATE USED");
  // Code 5 fails with message 6.
  status = 0;
  EXPECT_DOUBLE_EQ(tb(m, s, 5, &status), tb0);
  EXPECT_TRUE(gate("PCABP", 2, 6));
}

TEST_F(GravityBoilingTest, BoilingPointCubicBeyondItsRootsStaysFinite) {
  // API 30, MW 5000: |3q/(p m)| exceeds 1 (one real root); the clamped angle gives a number, never NaN.
  Word status = 0;
  const double t = tb(5000.0, 141.5 / (30.0 + 131.5), 2, &status);
  EXPECT_TRUE(std::isfinite(t));
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace vok::test

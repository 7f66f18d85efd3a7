// Ideal-gas heat capacity CPIG and the BWR parameters.
#include "pcprops/ideal_gas_cp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "common/globals.h"
#include "common/names.h"
#include "exports/pcprops_cpig.h"
#include "support/engine_fixture.h"
#include "support/published.h"

namespace vok {
namespace {

// Holds the eleven words that VOK_PCCPIG writes. Indexing is one-based through operator(), so c(7)
// is C7, while the raw array is zero-based and c[6] is the same word.
struct Cpig {
  double c[11];
  double operator()(int k) const { return c[k - 1]; }
  // The polynomial from C7 on, the extension below it.
  double cp(double t) const {
    // Below C7 the extension is C9 + C10 * T^C11. At T equal to C7 the polynomial is taken, so a
    // test of the joint must evaluate the extension by hand.
    if (t < c[6]) return c[8] + c[9] * std::pow(t, c[10]);
    // C5 and C6 are left out of the sum, which is right only while they are zero; the test of the
    // built-in methods checks that they are.
    return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
  }
};

using test::api_of;

// Lee-Kesler vapour-pressure acentric factor, as published.
double lee_kesler_omega(double tb, double tc, double pc) {
  // The second variable is the logarithm of one atmosphere over Pc, so the form gives the acentric
  // factor for which the vapour pressure at Tb is 101325 Pa.
  const double th = tb / tc, pr = std::log(101325.0 / pc);
  return (pr - 5.92714 + 6.09648 / th + 1.28862 * std::log(th) - 0.169347 * std::pow(th, 6)) /
         (15.2518 - 15.6875 / th - 13.4721 * std::log(th) + 0.43577 * std::pow(th, 6));
}

// The critical pressure that gives acentric factor omega for tb, tc.
double pc_for_omega(double tb, double tc, double omega) {
  // Inverts lee_kesler_omega. That form is omega = (ln(101325/Pc) + R) / D, so ln(101325/Pc) =
  // omega * D - R, and Pc follows from the exponential. The coefficients here must stay the same
  // as those above.
  const double th = tb / tc;
  const double num = omega * (15.2518 - 15.6875 / th - 13.4721 * std::log(th) + 0.43577 * std::pow(th, 6)) -
                     (-5.92714 + 6.09648 / th + 1.28862 * std::log(th) - 0.169347 * std::pow(th, 6));
  return 101325.0 / std::exp(num);
}

// Kesler and Lee (1976) ideal-gas Cp, kJ/(kg K) per the thermochemical calorie, T in K.
double kesler_lee_published(double k, double omega, double t) {
  const double a0 = -1.41779 + 0.11828 * k, a1 = -(6.99724 - 8.69326 * k + 0.27715 * k * k) * 1e-4, a2 = -2.2582e-6;
  const double b0 = 1.09223 - 2.48245 * omega, b1 = -(3.434 - 7.14 * omega) * 1e-3,
               b2 = -(7.2661 - 9.2561 * omega) * 1e-7;
  // The correction is h squared and acts only for K from 10 to 12.8, vanishing at both ends. With
  // K = 11.5 and omega = 0.3, h = 1.3 * (-1.5) / 3 = -0.65 and the factor is 0.4225. Omega must
  // not be zero.
  const double h = (12.8 - k) * (10.0 - k) / (10.0 * omega);
  const double c = (k >= 10.0 && k <= 12.8) ? h * h : 0.0;
  return a0 + a1 * t + a2 * t * t - c * (b0 + b1 * t + b2 * t * t);
}

class CpigTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pack_name("PCX", id_);
  }
  void TearDown() override {
    // The routine directory outlives a single test object, so it is cleared here; otherwise a
    // later test that expects a missing user routine could find one.
    host::set_routine_directory("");
    EngineTest::TearDown();
  }
  // Calls the exported entry point, which takes its arguments by address. An API gravity of -1e9
  // means "derive it from sg"; other values pass through unchanged, so the user-routine tests can
  // use the argument as a plain carrier.
  Cpig run(double tb, double sg, double mw, Word code, double tc = 600.0, double pc = 2.5e6, double api = -1e9) {
    Cpig out{};
    // A word that the call leaves unwritten stays at -7 and so fails the comparisons with zero or
    // with the missing marker.
    for (double& v : out.c) v = -7.0;
    if (api == -1e9) api = api_of(sg);
    VOK_PCCPIG(&tb, &api, &sg, &mw, &tc, &pc, &code, out.c, id_);
    return out;
  }
  Word id_[2];
};

struct Fraction {
  const char* name;
  double tb, sg, mw, tc, pc;
};
// Ordinary petroleum fractions from naphtha to gas oil (Tc, Pc of the order the primary correlations give).
constexpr Fraction kFractions[] = {
    {"naphtha", 370.0, 0.72, 100.0, 550.0, 2.9e6},
    {"kerosene", 470.0, 0.80, 160.0, 670.0, 2.2e6},
    {"gasoil", 570.0, 0.86, 240.0, 770.0, 1.6e6},
};

TEST_F(CpigTest, PositiveFrom298To1000KForOrdinaryFractionsByEveryBuiltInMethod) {
  for (const Fraction& f : kFractions) {
    // Code 6 is left out because it needs a user routine. The fractions have Watson K between
    // about 11.7 and 12.1, above the 10.5 limit of method 3, so code 3 exercises its substitution
    // by method 1 here.
    for (Word code : {1, 2, 3, 4, 5, 7, 8, 9}) {
      const Cpig c = run(f.tb, f.sg, f.mw, code, f.tc, f.pc);
      for (double t = 298.0; t <= 1000.0; t += 10.0) {
        // Above C8 the temperature is held at C8, so the loop doesn't judge the polynomial outside
        // its range.
        const double tt = std::min(t, c(8));  // the polynomial holds up to C8
        ASSERT_GT(c.cp(tt), 0.0) << f.name << " method " << code << " T " << tt;
      }
      EXPECT_EQ(c(5), 0.0);
      EXPECT_EQ(c(6), 0.0);
      // The constant of the low-temperature extension is the same for every fraction and method
      // tried; only C10 and C11 adapt to the polynomial.
      EXPECT_EQ(c(9), 36029.2);
    }
  }
}

TEST_F(CpigTest, MethodOneIsThePublishedKeslerLeeForm) {
  // The coefficients are the published ones times 4186.8/4.184 J per kJ; the digits agree to about 2e-5.
  struct Case {
    double tb, sg, tc, omega;
  } cases[] = {{400.0, 0.74, 580.0, 0.35}, {450.0, 0.80, 640.0, 0.30}, {520.0, 0.92, 760.0, 0.45}};
  for (const Case& k : cases) {
    // Pc is solved from the wanted omega, since the routine under test receives criticals and not
    // an acentric factor. The assertion that follows proves the round trip before any heat
    // capacity is compared.
    const double pc = pc_for_omega(k.tb, k.tc, k.omega);
    ASSERT_NEAR(lee_kesler_omega(k.tb, k.tc, pc), k.omega, 1e-12);
    const double mw = 150.0;
    const Cpig c = run(k.tb, k.sg, mw, 1, k.tc, pc);
    // The factor 1.8 turns kelvin into degrees Rankine. The three cases give K of about 12.1, 11.7
    // and 10.6, all within 10 to 12.8, so the correction term takes part in each.
    const double watson = std::pow(1.8 * k.tb, 1.0 / 3.0) / k.sg;
    for (double t : {300.0, 500.0, 700.0}) {
      // 4186.8 / 4.184 is 1000.67, and the molecular weight turns the value per kilogram into one
      // per kmol.
      const double expected = 1000.67 * mw * kesler_lee_published(watson, k.omega, t);
      EXPECT_NEAR(c(1) + t * (c(2) + t * c(3)), expected, 2e-4 * std::abs(expected)) << k.tb << " T " << t;
    }
  }
}

// From omega 0.2 up, the correction is dropped outside K 10 to 12.8; below 0.2 it is applied for
// every K. At K = 13.2 the low branch uses h = (-0.4) * (-3.2) / 2 = 0.64, a factor of 0.41,
// against zero on the other side, hence the jump. At K = 11.5 both sides carry the correction and
// meet.
TEST_F(CpigTest, MethodOneMeetsItsLowOmegaBranchAtOmegaPointTwoOnlyInsideTheWatsonRange) {
  // tb/sg chosen for Watson K 11.5 (inside 10..12.8) and 13.2 (outside).
  struct Case {
    double sg;
    bool continuous;
  } cases[] = {{std::cbrt(1.8 * 450.0) / 11.5, true}, {std::cbrt(1.8 * 450.0) / 13.2, false}};
  for (const Case& k : cases) {
    const double above = pc_for_omega(450.0, 640.0, 0.2 + 1e-9), below = pc_for_omega(450.0, 640.0, 0.2 - 1e-9);
    const Cpig a = run(450.0, k.sg, 150.0, 1, 640.0, above), b = run(450.0, k.sg, 150.0, 1, 640.0, below);
    const double cpa = a(1) + 500 * (a(2) + 500 * a(3)), cpb = b(1) + 500 * (b(2) + 500 * b(3));
    if (k.continuous)
      EXPECT_NEAR(cpa, cpb, 1e-6 * std::abs(cpa));
    else
      EXPECT_GT(std::abs(cpa - cpb), 1e-3 * std::abs(cpa));
  }
}

// The per-coefficient digits differ from the published ones by up to 7e-5, amplified where the correction is large
// (K = 9: f = 3.61); without the correction at K = 9 the value would differ by some 20 % at 300 K.
TEST_F(CpigTest, LowOmegaBranchIsTheFormAtOmegaPointTwoWithTheCorrectionForEveryK) {
  // One K below the range, one inside and one above. The factors are 3.61, 0.81 and about 1.50, so
  // a range test slipped into this branch would show at both outer values.
  for (double k : {9.0, 11.0, 13.5}) {
    double c1, c2, c3;
    // Omega 0.1 is passed, yet the expected value is built with 0.2: the branch freezes omega at
    // 0.2 and doesn't use the one it is given.
    PCCPLK(0.1, k, 100.0, c1, c2, c3);
    const double h = (12.8 - k) * (10.0 - k) / 2.0, f = h * h;  // no range test here
    const double b0 = 1.09223 - 2.48245 * 0.2, b1 = -(3.434 - 7.14 * 0.2) * 1e-3, b2 = -(7.2661 - 9.2561 * 0.2) * 1e-7;
    for (double t : {300.0, 600.0}) {
      const double a =
          -1.41779 + 0.11828 * k - (6.99724 - 8.69326 * k + 0.27715 * k * k) * 1e-4 * t - 2.2582e-6 * t * t;
      const double expected = 1000.67 * 100.0 * (a - f * (b0 + b1 * t + b2 * t * t));
      EXPECT_NEAR(c1 + t * (c2 + t * c3), expected, 1e-3 * std::abs(expected)) << "K " << k;
    }
  }
}

TEST_F(CpigTest, MethodOneWithoutUsableCriticalsTakesTheLowOmegaBranch) {
  double c1, c2, c3;
  // The exponent is 0.33333333 and not 1.0 / 3.0 because the coefficients are compared for exact
  // equality below, and a K differing in the eighth digit would break that.
  const double sg = 0.8, k = std::pow(1.8 * 450.0, 0.33333333) / sg;
  PCCPLK(0.0, k, 150.0, c1, c2, c3);
  // Zero Tc, zero Pc and negative values would each put a division by zero or an invalid logarithm
  // into the acentric factor, so the finiteness check covers all eleven words.
  for (auto [tc, pc] : {std::pair{0.0, 2e6}, {640.0, 0.0}, {-5.0, -1.0}}) {
    const Cpig c = run(450.0, sg, 150.0, 1, tc, pc);
    EXPECT_EQ(c(1), c1) << tc << " " << pc;
    EXPECT_EQ(c(2), c2);
    EXPECT_EQ(c(3), c3);
    for (int w = 1; w <= 11; ++w) EXPECT_TRUE(std::isfinite(c(w))) << w;
  }
}

TEST_F(CpigTest, MethodTwoConstantTermIsNotScaledByMolecularWeight) {
  // The molecular weights run from 100 to 240, so a constant scaled by them could not give the
  // same number three times.
  for (const Fraction& f : kFractions) EXPECT_EQ(run(f.tb, f.sg, f.mw, 2)(1), -9106.29) << f.name;
}

TEST_F(CpigTest, StarlingBruleAboveWatsonTenAndAHalfGivesMethodOneWithItsMessage) {
  const double tb = 450.0;
  const double sg_at_limit = std::pow(1.8 * tb, 0.33333333) / 10.5;
  // K = 10.5 itself still belongs to method 3: no message appears and C1 differs from that of
  // method 1.
  const Cpig own = run(tb, sg_at_limit, 150.0, 3, 640.0, 2.2e6);
  EXPECT_TRUE(host::message_log().empty());
  EXPECT_NE(own(1), run(tb, sg_at_limit, 150.0, 1, 640.0, 2.2e6)(1));

  const double sg = 0.85;  // K = 10.97
  host::force_gate(1);
  const Cpig sub = run(tb, sg, 150.0, 3, 640.0, 2.2e6);
  const Cpig lk = run(tb, sg, 150.0, 1, 640.0, 2.2e6);
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(sub(k), lk(k)) << k;
  ASSERT_TRUE(host::gate_called("PCCPIG", 5, 1));
  // Both runs above were made with the gate open, so a count of one also shows that a direct
  // request for method 1 raises no message.
  ASSERT_EQ(host::message_log().size(), 1u);
  const auto& m = host::message_log()[0];
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], "      K WATSON OF  10.97 OUT OF RANGE OF STARLING, BRULE CORRELATION");
  EXPECT_EQ(m[1], "      FOR IDEAL GAS HEAT CAPACITY FOR COMPONENTPCX");
  EXPECT_EQ(m[2], "      LEE, KESLER CORRELATION SUBSTITUTED");
}

TEST_F(CpigTest, CodesOutsideTheTableTakeMethodOne) {
  const Fraction& f = kFractions[1];
  const Cpig lk = run(f.tb, f.sg, f.mw, 1, f.tc, f.pc);
  for (Word code : {Word{0}, Word{10}, Word{-3}, (Word{1} << 32) + 1}) {
    const Cpig c = run(f.tb, f.sg, f.mw, code, f.tc, f.pc);
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(c(k), lk(k)) << "code " << code << " word " << k;
  }
}

TEST_F(CpigTest, MethodFiveCubicMeetsTheKeslerLeeFormAtWatsonTen) {
  const double tb = 400.0, mw = 1.0;  // per kilogram, where the cubic's C4 is consistent
  const double sg10 = std::pow(1.8 * tb, 0.33333333) / 10.0;
  // A slightly larger gravity gives a slightly smaller K, so "below" lies just under K = 10 and
  // takes the cubic with its C4, while "above" takes the quadratic with C4 zero.
  const Cpig below = run(tb, sg10 * (1 + 1e-7), mw, 5), above = run(tb, sg10 * (1 - 1e-7), mw, 5);
  EXPECT_NE(below(4), 0.0);
  EXPECT_EQ(above(4), 0.0);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(below(k), above(k), 1e-4 * std::abs(above(k))) << k;
}

TEST_F(CpigTest, MethodFiveBelowWatsonTenEndsItsRangeAtTheCubicMaximum) {
  for (double watson : {8.5, 9.0, 9.8}) {
    const double tb = 420.0, sg = std::pow(1.8 * tb, 0.33333333) / watson;
    const Cpig c = run(tb, sg, 1.0, 5);
    EXPECT_EQ(c(7), 298.0);
    const double t = c(8);
    // First and second derivatives of the cubic at C8. Zero slope with negative curvature
    // identifies a maximum and rules out the minimum.
    const double slope = c(2) + t * (2 * c(3) + 3 * t * c(4)), curve = 2 * c(3) + 6 * c(4) * t;
    // Discriminant of the slope, (2 C3)^2 - 4 * (3 C4) * C2. When it is negative the cubic has no
    // stationary point and the range ends at the inflection, -C3 / (3 C4).
    const double d = 4 * c(3) * c(3) - 12 * c(2) * c(4);
    if (d >= 0) {
      EXPECT_NEAR(slope, 0.0, 1e-9 * std::abs(c(2))) << watson;
      EXPECT_LT(curve, 0.0) << watson;
    } else {
      EXPECT_NEAR(t, -c(3) / (3 * c(4)), 1e-9 * std::abs(t)) << watson;  // the inflection point
    }
    // The extension meets the cubic at C7.
    const double cp7 = c(1) + 298 * (c(2) + 298 * (c(3) + 298 * c(4)));
    EXPECT_NEAR(c(9) + c(10) * std::pow(298.0, c(11)), cp7, 1e-9 * std::abs(cp7));
  }
}

// Method 6 through a user routine that sets C1 = 100 TB, C2 = API, C3 = SG and 99 elsewhere: the range and the
// extension are the library's, from hand-worked values.
TEST_F(CpigTest, UserRoutineSetsOnlyTheQuadraticRangeAndExtensionFollow) {
  host::set_routine_directory(VOK_USER_ROUTINES);
  // The vertex of the quadratic is at -C2 / (2 C3). Row one gives 300 / 0.2 = 1500 K, a maximum
  // that becomes C8. Row three gives 1 / 0.002 = 500 K, a minimum that becomes C7. Row four gives
  // 1500 K, beyond the range, so 300 to 1000 K stands.
  struct Case {
    const char* what;
    double c1, c2, c3, c7, c8;
  } cases[] = {
      {"curving down: up to the maximum", 20000, 300, -0.1, 298, 1500},
      {"flat: 300 to 1000 K", 20000, 300, 0.0, 300, 1000},
      {"curving up, minimum at 500 K", 20000, -1, 0.001, 500, 1000},
      {"curving up, minimum beyond 1000 K", 20000, -3, 0.001, 300, 1000},
  };
  for (const Case& k : cases) {
    // TB, API and SG only carry the wanted coefficients into the routine; they aren't meant as a
    // real fraction.
    const Cpig c = run(k.c1 / 100.0, k.c3, 100.0, 6, 600.0, 2e6, k.c2);
    EXPECT_EQ(c(1), k.c1) << k.what;
    EXPECT_EQ(c(2), k.c2) << k.what;
    EXPECT_EQ(c(3), k.c3) << k.what;
    // The routine wrote 99 here, so zero shows that the library overwrites what lies beyond the
    // quadratic. The check on C10 serves the same end.
    EXPECT_EQ(c(4), 0.0) << k.what;
    EXPECT_NEAR(c(7), k.c7, 1e-9) << k.what;
    EXPECT_NEAR(c(8), k.c8, 1e-9) << k.what;
    EXPECT_NE(c(10), 99.0);
  }
  EXPECT_EQ(dummy_word(), 73);  // the 73 slots after the seven arguments were the dummy word

  // Curving down: Cp(298) = 100519.6, slope 240.4, n = 1.1108 held at 1.5; C10 = 64490.4 / 298^1.5.
  const Cpig c = run(200.0, -0.1, 100.0, 6, 600.0, 2e6, 300.0);
  // With the exponent held at 1.5, C10 can match only the value at C7; the slopes no longer agree
  // there.
  EXPECT_EQ(c(11), 1.5);
  EXPECT_NEAR(c(10), 64490.4 / std::pow(298.0, 1.5), 1e-9);
}

TEST_F(CpigTest, ExtensionMeetsThePolynomialInValueAndSlopeWhenItsExponentIsFree) {
  host::set_routine_directory(VOK_USER_ROUTINES);
  // C1 = -50000, C2 = 300, C3 = 0.5: C7 = 300, Cp = 85000, slope 600, n = 180000/48970.8 = 3.6757.
  const Cpig c = run(-500.0, 0.5, 100.0, 6, 600.0, 2e6, 300.0);
  EXPECT_EQ(c(7), 300.0);
  // The exponent is C7 * slope / (Cp - C9), here 300 * 600 / (85000 - 36029.2). It exceeds 1.5, so
  // it isn't held, and both value and slope can meet.
  EXPECT_NEAR(c(11), 180000.0 / 48970.8, 1e-9);
  EXPECT_NEAR(c(9) + c(10) * std::pow(300.0, c(11)), 85000.0, 1e-6);
  EXPECT_NEAR(c(10) * c(11) * std::pow(300.0, c(11) - 1), 600.0, 1e-8);
}

TEST_F(CpigTest, WithoutItsUserRoutineMethodSixLeavesCpigMissing) {
  const Cpig c = run(400.0, 0.75, 120.0, 6);
  // The marker must replace the -7 filling in all eleven words, so the range and extension aren't
  // computed from missing coefficients.
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(c(k), rmiss()) << k;
}

TEST_F(CpigTest, MethodNineForAnOrdinaryFractionIsTheCorrectedGravityPolynomial) {
  // Form 1: method 4 at SG' = 0.998948 SG; for ordinary fractions within a fraction of a percent of method 4.
  for (const Fraction& f : kFractions) {
    const Cpig m9 = run(f.tb, f.sg, f.mw, 9), m4 = run(f.tb, f.sg, f.mw, 4);
    const double a = m9(1) + 500 * (m9(2) + 500 * m9(3)), b = m4(1) + 500 * (m4(2) + 500 * m4(3));
    // Compared at 500 K as a value, not coefficient by coefficient, with half a percent allowed
    // for the corrected gravity.
    EXPECT_NEAR(a, b, 5e-3 * b) << f.name;
  }
}

// ---- BWR ----

class BwrTest : public test::EngineTest {
 protected:
  void TearDown() override {
    host::set_routine_directory("");
    EngineTest::TearDown();
  }
  struct Out {
    // Starting at -1 separates an output that was never written from one set to the missing
    // marker.
    double gma = -1, tc = -1, vc = -1;
  };
  // The three codes come in the order gamma, Tc, Vc, ahead of the defaulted properties. The
  // default API and SG agree: 141.5 / (50 + 131.5) = 0.7796.
  Out run(Word a, Word b, Word c, double tb = 400.0, double api = 50.0, double sg = 0.7796, double mw = 120.0) {
    Out o;
    PCBWRE({.tb = tb,
            .api = api,
            .sg = sg,
            .mw = mw,
            .bwrgma = o.gma,
            .tcbwr = o.tc,
            .vcbwr = o.vc,
            .code_bwrgma = a,
            .code_tcbwr = b,
            .code_vcbwr = c});
    return o;
  }
};

TEST_F(BwrTest, TheLargestOfTheThreeCodesDecides) {
  host::set_routine_directory(VOK_USER_ROUTINES);
  const Out none = run(0, 0, 0);
  EXPECT_EQ(none.gma, rmiss());
  EXPECT_EQ(none.tc, rmiss());
  EXPECT_EQ(none.vc, rmiss());
  // The 2 stands in a different place in each triple, and one triple holds it twice. All three
  // outputs come from the user routine each time, even those whose own code is 0 or 1.
  for (auto codes : {std::array<Word, 3>{0, 0, 2}, {2, 1, 0}, {0, 2, 2}}) {
    const Out user = run(codes[0], codes[1], codes[2]);
    EXPECT_EQ(user.gma, 401.0);
    EXPECT_EQ(user.tc, 402.0);
    EXPECT_EQ(user.vc, 0.12);
  }
  EXPECT_EQ(dummy_word(), 73);
  // In {2, 0, 5} the code 2 is outranked by 5, so the built-in forms answer although the user
  // routine is available. The temperature used is 1.8 * 400 - 459.67 = 260.33 F.
  for (auto codes : {std::array<Word, 3>{1, 0, 0}, {0, 0, 3}, {2, 0, 5}}) {
    const Out built = run(codes[0], codes[1], codes[2]);
    // t = 260.33 F: the Tc polynomial, the Vc power law and the gamma function of Tb/TCBWR, worked by hand.
    EXPECT_NEAR(built.tc, 594.78647302, 1e-6);
    EXPECT_NEAR(built.vc, 0.40841183729, 1e-9);
    EXPECT_NEAR(built.gma, 0.3449322198, 1e-7);
  }
}

TEST_F(BwrTest, UserCodeWithoutTheRoutineLeavesTheMissingMarkers) {
  // No routine directory is set in this test, so code 2 finds no routine; the built-in forms don't
  // step in.
  const Out o = run(0, 0, 2);
  EXPECT_EQ(o.gma, rmiss());
  EXPECT_EQ(o.tc, rmiss());
  EXPECT_EQ(o.vc, rmiss());
}

}  // namespace
}  // namespace vok

// UNIFAC groups, UNIQUAC r and q, and the hydrocarbon/water solubilities.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "pcprops/hc_solubility.h"
#include "pcprops/unifac_groups.h"
#include "support/engine_fixture.h"

namespace vok {
namespace {

// Checks how a petroleum fraction is split into UNIFAC groups, how UNIQUAC r and q follow from
// them, and how its mutual solubilities with water are estimated. Group counts are tested three
// ways: through PCUFGE, through the two splitting functions directly, and through PCUFGD, which
// finds its parameter by name in a hand-built interface list and writes into the pool. The
// solubility tests go from the class constants and temperature records up to PCHWSL and PCHSLE,
// whose expected results are built from those same constants.
class UnifacTest : public test::EngineTest {
 protected:
  struct Out {
    std::array<double, 6> g{}, c{};
    double r, q;
  };
  // A negative r or q stands for missing, which asks PCUFGE to compute it; other values are passed
  // in as given. The type fractions are all zero, so the groups expected from this helper rest on
  // molecular weight.
  Out groups(double mw, double r = -1, double q = -1) {
    Out o;
    o.r = r < 0 ? rmiss() : r;
    o.q = q < 0 ? rmiss() : q;
    double k = 0, fr[4] = {0, 0, 0, 0};
    PCUFGE({.pc = 1,
            .print_level = 0,
            .tb = 300,
            .mw = mw,
            .sg = 0.66,
            .api = 80,
            .watson_k = k,
            .fractions = Span1<double>(fr, 4),
            .groups = Span1<double>(o.g.data(), 6),
            .counts = Span1<double>(o.c.data(), 6),
            .r = o.r,
            .q = o.q});
    return o;
  }
};

TEST_F(UnifacTest, NormalHexaneGetsItsPublishedGroupsAndSizeParameters) {
  // Two CH3 take 30.07 of the weight, and 56.11 / 14.02688 is just over 4. The margin is small:
  // 86.00 in the next test gives only 3 CH2.
  const Out o = groups(86.18);
  EXPECT_EQ(o.g, (std::array<double, 6>{1015, 1010, 0, 0, 0, 0}));
  EXPECT_EQ(o.c, (std::array<double, 6>{2, 4, 0, 0, 0, 0}));
  // Fredenslund et al.: r = 2 * 0.9011 + 4 * 0.6744, q = 2 * 0.848 + 4 * 0.540.
  EXPECT_NEAR(o.r, 4.4998, 2e-4);
  EXPECT_NEAR(o.q, 3.856, 1e-4);
}

TEST_F(UnifacTest, CountsByMolecularWeightTruncate) {
  // Even 14.0, lighter than a CH3, yields one group, and 30.0 yields two with no CH2. At 60, 29.93
  // / 14.02688 = 2.13 leaves two CH2.
  struct {
    double mw;
    std::array<double, 6> g, c;
  } cases[] = {
      {14.0, {1015, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},     {16.0, {1015, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
      {30.0, {1015, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}},     {60.0, {1015, 1010, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0}},
      {86.00, {1015, 1010, 0, 0, 0, 0}, {2, 3, 0, 0, 0, 0}},  // 3.987 CH2 truncated
      {90.0, {1015, 1010, 0, 0, 0, 0}, {2, 4, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const Out o = groups(c.mw);
    EXPECT_EQ(o.g, c.g) << c.mw;
    EXPECT_EQ(o.c, c.c) << c.mw;
  }
}

TEST_F(UnifacTest, GivenSizeParametersStay) {
  // Values that are not missing on entry must come back unchanged, although the groups of this
  // weight would give about 4.5 and 3.86.
  const Out o = groups(86.18, 4.0, 3.0);
  EXPECT_EQ(o.r, 4.0);
  EXPECT_EQ(o.q, 3.0);
}

TEST_F(UnifacTest, HeavyFractionsSplitTheirSaturatedAndAromaticParts) {
  // The saturated weight is f = mw * (xp + xn), here 200 * 0.8 = 160. What truncation leaves over
  // goes to the aromatic part: 200 - 30.07 - 126.24 = 43.69, not the nominal 40. Groups that come
  // out empty take no position, so ACH moves forward.
  struct {
    const char* what;
    double mw, xp, xn, xa;
    std::array<double, 3> g, c;
  } cases[] = {
      // f = 160: two ends, trunc(129.93/14.02688) = 9 CH2, then trunc(43.688/13.01894) = 3 ACH
      {"mostly saturated", 200, 0.6, 0.2, 0.2, {1015, 1010, 1105}, {2, 9, 3}},
      // f = 20: one end and no whole CH2, so trunc(84.965/13.01894) = 6 ACH in the second position
      {"one end", 100, 0.2, 0.0, 0.8, {1015, 1105, 0}, {1, 6, 0}},
      // nothing saturated: trunc(120/13.01894) = 9 ACH in the first position
      {"aromatic", 120, 0.0, 0.0, 1.0, {1105, 0, 0}, {9, 0, 0}},
      // f = 10: not one whole CH3 either
      {"nearly aromatic", 100, 0.1, 0.0, 0.9, {1105, 0, 0}, {7, 0, 0}},
  };
  for (const auto& k : cases) {
    const double fr[3] = {k.xp, k.xn, k.xa};
    std::array<double, 6> g{}, c{};
    unifac_groups(k.mw, Span1<const double>(fr, 3), Span1<double>(g.data(), 6), Span1<double>(c.data(), 6));
    EXPECT_EQ((std::array<double, 3>{g[0], g[1], g[2]}), k.g) << k.what;
    EXPECT_EQ((std::array<double, 3>{c[0], c[1], c[2]}), k.c) << k.what;
    EXPECT_EQ((std::array<double, 3>{g[3], g[4], g[5]}), (std::array<double, 3>{0, 0, 0}));
  }
}

TEST_F(UnifacTest, GroupPairsOfTheParameterBlockSlot) {
  // The rules differ from unifac_groups for small saturated parts: 200 * 0.05 = 10 still gives one
  // CH3 here, and the remaining 184.965 / 13.01894 truncates to 14 ACH.
  struct {
    const char* what;
    double mw, xp, xn, xa;
    std::vector<double> pairs;
  } cases[] = {
      {"mostly aromatic", 200, 0.05, 0.0, 0.95, {1015, 1, 1105, 14}},
      {"light", 60, 0, 0, 0, {1015, 2, 1010, 2}},
      {"methane", 16, 0, 0, 0, {1015, 1}},
      // v = 100: two ends, b = trunc(69.93/14.02688) = 4 CH2, v := 86.18; A = trunc(40/14.02688) = 2 rings;
      // w = 200 - 86.18 - 28.05 = 85.77: 6 ACH
      {"mixed", 200, 0.5, 0.2, 0.3, {1015, 2, 1010, 4, 1035, 2, 1105, 6}},
  };
  for (const auto& k : cases) {
    const double fr[3] = {k.xp, k.xn, k.xa};
    double pairs[8] = {};
    const int n = unifac_group_pairs(k.mw, Span1<const double>(fr, 3), Span1<double>(pairs, 8));
    // The return value counts pairs, each a group number followed by its count, so 2n doubles are
    // compared.
    EXPECT_EQ(std::vector<double>(pairs, pairs + 2 * n), k.pairs) << k.what;
  }
}

// The property-interface list: entry i holds its name in words 11i - 7, 11i - 6 and its offset in word 11i.
class UfgrpdStoreTest : public test::EngineTest {
 protected:
  void make(const char* second_name) {
    // One leading word plus two entries of 11 words each. By the layout above, the second entry
    // has its name in words 15 and 16 and its offset in word 22.
    const Word list_loc = alloc_int(1 + 22, list_);
    (void)list_loc;
    alloc_real(200, params_);
    status_loc_ = alloc_int(200, status_);
    const IntBlock l(list_);
    l(1) = 2;
    l(3) = params_;
    Word name[2];
    pack_name("TB", name);
    l(4) = name[0];
    l(5) = name[1];
    l(11) = 0;
    pack_name(second_name, name);
    l(15) = name[0];
    l(16) = name[1];
    l(22) = 10;
    const RealBlock p(params_);
    // A filler that no group number or count can equal, so untouched words can be recognised
    // afterwards.
    for (Word k = 1; k <= 200; ++k) p(k) = -9.0;
  }
  Word list_ = 0, params_ = 0, status_ = 0, status_loc_ = 0;
};

TEST_F(UfgrpdStoreTest, PairsGoIntoThePseudocomponentsSlotWithItsStatus) {
  make("UFGRPD");
  double k = 0;
  PCUFGD({.interfaces = list_,
          .pc = 3,
          .print_level = 0,
          .tb = 330,
          .mw = 60,
          .sg = 0.7,
          .api = 70,
          .watson_k = k,
          .status_location = status_loc_});
  const RealBlock p(params_);
  // Each pseudocomponent owns 24 words after the offset of 10, so the third starts at 10 + 48 + 1
  // = 59. Its two pairs fill words 59 to 62, and the neighbours 58 and 63 must keep the filler.
  const Word first = 10 + 24 * 2 + 1;
  EXPECT_EQ(p(first), 1015);
  EXPECT_EQ(p(first + 1), 2);
  EXPECT_EQ(p(first + 2), 1010);
  EXPECT_EQ(p(first + 3), 2);
  EXPECT_EQ(p(first + 4), -9.0);  // the rest of the slot as it was
  EXPECT_EQ(p(first - 1), -9.0);
  EXPECT_EQ(IntBlock(status_)(first), -5);
}

TEST_F(UfgrpdStoreTest, WithoutTheParameterNothingIsWritten) {
  // One letter short of the name looked for, so the lookup must find nothing and leave both blocks
  // alone.
  make("UFGRP");
  double k = 0;
  PCUFGD({.interfaces = list_,
          .pc = 3,
          .print_level = 0,
          .tb = 330,
          .mw = 60,
          .sg = 0.7,
          .api = 70,
          .watson_k = k,
          .status_location = status_loc_});
  const RealBlock p(params_);
  for (Word w = 1; w <= 200; ++w) ASSERT_EQ(p(w), -9.0) << w;
  for (Word w = 1; w <= 200; ++w) ASSERT_EQ(IntBlock(status_)(w), 0) << w;
}

// ---- solubilities ----

class SolubilityTest : public test::EngineTest {};

TEST_F(SolubilityTest, ClassConstantsByCarbonNumber) {
  // The exponent grows with the square of the carbon number, so n = 0 leaves the bare constant.
  // For class 1 and n = 25 it reaches 3.81 + 31.94 = 35.75, far below the floor.
  struct {
    Word k;
    double n, expected;
  } cases[] = {
      {1, 6, 2.2407840267860594e-06},   // 10^-(3.81 + 0.0511 * 36); n-hexane in water about 2e-6
      {13, 6, 3.8476893389378876e-04},  // benzene about 4.1e-4
      {5, 0, std::pow(10.0, -3.45)},
      {14, 10, std::pow(10.0, -(2.99 + 2.64))},
      {1, 25, 1e-20},  // 10^-35.7 held at 1e-20
  };
  for (const auto& c : cases) {
    double x = 0;
    PCSLKT(c.k, c.n, x);
    EXPECT_NEAR(x, c.expected, 1e-10 * c.expected) << c.k << " " << c.n;
  }
  // Classes run from 1 to 14. Just outside either end the result is the missing value, not an
  // error or an unchanged x.
  for (Word k : {0, 15, -1}) {
    double x = 0;
    PCSLKT(k, 6.0, x);
    EXPECT_EQ(x, rmiss()) << k;
  }
}

TEST_F(SolubilityTest, RecordsExtrapolateAlongTheTangentInInverseTemperature) {
  // The record is A, B, C and the temperature limits, with ln x = A + B / T + C * T between them.
  // Beyond a limit T0 the line is A + 2 * C * T0 + (B - C * T0^2) / T; at T0 = 280 this adds 0.56
  // and subtracts 78.4.
  const double rec[5] = {1.0, -2000.0, 0.001, 280.0, 350.0};
  struct {
    double t, expected;
  } cases[] = {
      {300.0, std::exp(1.0 - 2000.0 / 300.0 + 0.3)},
      {350.0, std::exp(1.0 - 2000.0 / 350.0 + 0.35)},
      {400.0, 0.02715348173838094},  // ln x = 1 + 0.7 + (-2000 - 122.5)/400
      {250.0, std::exp(1.0 + 0.56 + (-2000.0 - 78.4) / 250.0)},
  };
  for (const auto& c : cases) {
    double x = 0;
    PCSLEV(c.t, Span1<const double>(rec, 5), x);
    EXPECT_NEAR(x, c.expected, 1e-12 * c.expected) << c.t;
  }
}

TEST_F(SolubilityTest, OnlyExtrapolatedValuesAreCapped) {
  // With B and C zero the tangent is flat, so both temperatures give 1.65 before any cap. The
  // different results therefore come from the cap alone.
  const double rec[5] = {0.5, 0.0, 0.0, 280.0, 350.0};  // x = e^0.5 = 1.65 everywhere
  double inside = 0, outside = 0;
  PCSLEV(300.0, Span1<const double>(rec, 5), inside);
  PCSLEV(400.0, Span1<const double>(rec, 5), outside);
  EXPECT_NEAR(inside, std::exp(0.5), 1e-15);
  EXPECT_EQ(outside, 0.95);
}

TEST_F(SolubilityTest, MutualSolubilitiesAndHcsol) {
  // A constant record makes x1 equal exp(-10) whatever the temperature.
  const double rec[5] = {-10.0, 0.0, 0.0, 273.0, 373.0};
  struct {
    double xp, xn, xa, x2;
  } cases[] = {
      {1, 0, 0, 2.2407840267860594e-06},  // a pure paraffin part gives its class constant
      {0, 0, 1, 3.8476893389378876e-04},
      {0.5, 0, 0.5, 0.0},  // worked below
  };
  const double s1 = 2.2407840267860594e-06, s3 = 3.8476893389378876e-04;
  // Parts are mixed as mole ratios x / (1 - x), weighted by type fraction, and the sum is turned
  // back into a mole fraction. Here r is about 1.9358e-4 and x2 about 1.9354e-4.
  const double r = 0.5 * s1 / (1 - s1) + 0.5 * s3 / (1 - s3);
  cases[2].x2 = r / (1 + r);
  for (const auto& c : cases) {
    const double fr[3] = {c.xp, c.xn, c.xa};
    double x1 = 0, x2 = 0;
    PCHWSL(6, Span1<const double>(fr, 3), Span1<const double>(rec, 5), x1, x2);
    EXPECT_NEAR(x1, std::exp(-10.0), 1e-18);
    EXPECT_NEAR(x2, c.x2, 1e-9 * c.x2);
    // Nonzero starting values show that all three constants are written, including the two zeros.
    double h[3] = {7, 7, 7};
    PCHSLE(6, Span1<const double>(fr, 3), 400, 50, 0.78, 120, 1, Span1<double>(h, 3));
    // HCSOL holds the logarithm of the solubility as its constant term, so the tolerance is
    // relative to x2 itself.
    EXPECT_NEAR(h[0], std::log(c.x2), 1e-9);
    EXPECT_EQ(h[1], 0.0);
    EXPECT_EQ(h[2], 0.0);
  }
}

TEST_F(SolubilityTest, AFailedSplitLeavesHcsolAndGivesNoHydrocarbonSolubility) {
  // Fractions that sum to zero leave nothing to split. The two routines react differently: PCHSLE
  // keeps the caller's values, while PCHWSL overwrites x2 with zero, hence its start at 1.
  const double fr[3] = {0, 0, 0};
  double h[3] = {7, 7, 7};
  PCHSLE(6, Span1<const double>(fr, 3), 400, 50, 0.78, 120, 1, Span1<double>(h, 3));
  EXPECT_EQ(h[0], 7.0);
  const double rec[5] = {-10.0, 0.0, 0.0, 273.0, 373.0};
  double x1 = 0, x2 = 1;
  PCHWSL(6, Span1<const double>(fr, 3), Span1<const double>(rec, 5), x1, x2);
  EXPECT_EQ(x2, 0.0);
}

TEST_F(SolubilityTest, HcsolCodeTwoCallsItsUserRoutine) {
  host::set_routine_directory(VOK_USER_ROUTINES);
  const double fr[3] = {1, 0, 0};
  double h[3] = {7, 7, 7};
  PCHSLE(6, Span1<const double>(fr, 3), 400, 50, 0.78, 120, 2, Span1<double>(h, 3));
  // PCHSLU returns -TB / 100, API and SG, so 400, 50 and 0.78 show that the arguments arrive in
  // the right order.
  EXPECT_EQ(h[0], -4.0);
  EXPECT_EQ(h[1], 50.0);
  EXPECT_EQ(h[2], 0.78);
  // Five arguments are in use, leaving slots 6 to 80, which is 75 words.
  EXPECT_EQ(dummy_word(), 75);
  // This fixture has no teardown of its own for the directory. The checks above are EXPECTs, which
  // carry on after a failure, so the reset is still reached.
  host::set_routine_directory("");
}

}  // namespace
}  // namespace vok

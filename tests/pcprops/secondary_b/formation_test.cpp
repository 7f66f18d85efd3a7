// Heats and Gibbs energies of formation.
#include "pcprops/formation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/globals.h"
#include "common/names.h"
#include "exports/commons.h"
#include "support/engine_fixture.h"

namespace vok {
namespace {

constexpr double kMix = 0.00198717 * 298.15;  // RT at 298.15 K, kcal/mol

class FormationTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pack_name("PC1", id_);
  }
  void TearDown() override {
    host::set_routine_directory("");
    EngineTest::TearDown();
  }
  double dhf(Word code, double mw = 150.0, double tb = 450.0, double sg = 0.8) {
    double out = 123.0;
    PCDHFE(tb, 141.5 / sg - 131.5, sg, mw, code, id_, out, n_);
    return out;
  }
  double dgf(Word code, double mw = 150.0, double tb = 450.0, double sg = 0.8) {
    double out = 123.0;
    PCDGFE(tb, 141.5 / sg - 131.5, sg, mw, code, id_, out, n_);
    return out;
  }
  Word id_[2];
  Word n_ = 0;
};

TEST_F(FormationTest, CodesWithoutAMethodGiveZero) {
  for (Word code : {0, 1, 7, 9, -2}) EXPECT_EQ(dhf(code), 0.0) << code;
  for (Word code : {0, 1, 5, 6}) EXPECT_EQ(dgf(code), 0.0) << code;
}

TEST_F(FormationTest, ScalingByMolecularWeightFromNormalOctaneIsCappedAtTenMillionKjPerKmol) {
  struct {
    double mw, expected;
  } cases[] = {
      {114.232, -2.086e8},          // n-octane itself
      {200.0, -3.6522165418e8},     // -208600 * 200 / 114.232 kJ/kmol
      {5476.0, -9.999768891379e9},  // just below the cap
      {5477.0, -1e10},              // at the cap from here on
      {20000.0, -1e10},
  };
  for (const auto& c : cases) EXPECT_NEAR(dhf(6, c.mw), c.expected, 1e-9 * std::abs(c.expected)) << c.mw;
}

TEST_F(FormationTest, UserRoutinesAnswerByName) {
  host::set_routine_directory(VOK_USER_ROUTINES);
  EXPECT_EQ(dhf(4, 150.0, 450.0), -1000.0 * 450.0 - 150.0);
  EXPECT_EQ(dummy_word(), 75);
  EXPECT_NEAR(dgf(2, 150.0, 450.0, 0.8), 1000.0 * 0.8 + (141.5 / 0.8 - 131.5), 1e-9);
}

TEST_F(FormationTest, WithoutTheirUserRoutinesTheUserCodesGiveTheMissingMarker) {
  EXPECT_EQ(dhf(4), rmiss());
  EXPECT_EQ(dgf(2), rmiss());
}

// PFFORM group contributions against hand-worked values (Btu/lbmol = 1798.8 kcal/mol).
struct GroupCase {
  const char* name;
  double api, mw, xp, xn, xa;
  double dgf, dhf;
};

// Molecular weights chosen for whole or given carbon numbers n = (MW - 1.0079 z)/14.0268.
const GroupCase kGroupCases[] = {
    // pure paraffin, n = 8 (z = 2): no mixing term
    {"paraffin C8", 60.0, 8 * 14.0268 + 2 * 1.0079, 1, 0, 0, 1798.8 * (1.674 * 8 - 12.55),
     1798.8 * (-5.227 * 8 - 12.04)},
    // split (0.5, 0.3, 0.2), API above 50 (G = H = 1), n = 10 (z = -0.2): mixing over the three classes only
    {"mixed C10", 60.0, 10 * 14.0268 - 0.2 * 1.0079, 0.5, 0.3, 0.2,
     1798.8 * (0.5 * (16.74 - 12.55) + 0.3 * (-3.905 + 9.49) + 0.2 * (-1.246 + 28.79) +
               kMix * (0.5 * std::log(0.5) + 0.3 * std::log(0.3) + 0.2 * std::log(0.2))),
     1798.8 * (0.5 * (-52.27 - 12.04) + 0.3 * (-83.31 + 21.33) + 0.2 * (-72.57 + 61.76))},
    // pure aromatic at n = 5.5 (z = -6): the 6-7 segment extrapolated, g = 31.87; mixing of C5 and C6 halves
    {"aromatic C5.5", 60.0, 5.5 * 14.0268 - 6 * 1.0079, 0, 0, 1, 1798.8 * (31.87 + kMix * std::log(0.5)),
     1798.8 * (19.82 + (11.95 - 19.82) * -0.5)},
    // n = 6.99999: n + 0.00001 reaches 7, so the 7-8 segment with a weight just below 0
    {"aromatic C6.99999", 60.0, 6.99999 * 14.0268 - 6 * 1.0079, 0, 0, 1,
     1798.8 * (29.23 + (28.1 - 29.23) * -0.00001 + kMix * (0.99999 * std::log(0.99999) + 1e-5 * std::log(1e-5))),
     1798.8 * (11.95 + (4.24 - 11.95) * -0.00001)},
    // n = 8: the straight lines take over
    {"aromatic C8", 60.0, 8 * 14.0268 - 6 * 1.0079, 0, 0, 1, 1798.8 * (-0.1246 * 8 + 28.79),
     1798.8 * (-7.257 * 8 + 61.76)},
    // no split at all: nothing
    {"no split", 30.0, 150.0, 0, 0, 0, 0.0, 0.0},
};

class GroupContributionTest : public test::EngineTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupContributionTest, MatchesTheHandWorkedGroupValues) {
  const GroupCase& c = GetParam();
  const double x[3] = {c.xp, c.xn, c.xa};
  double g = -1, h = -1;
  PFFORM(c.api, c.mw, Span1<const double>(x, 3), g, h);
  EXPECT_NEAR(g, c.dgf, 1e-6 * std::abs(c.dgf) + 1e-9);
  EXPECT_NEAR(h, c.dhf, 1e-6 * std::abs(c.dhf) + 1e-9);
  // Through PCFRMC in J/kmol.
  Word id[2] = {0, 0};
  double dh = -1, dg = -1;
  PCFRMC(300.0, c.api, c.mw, id, Span1<const double>(x, 3), dh, dg);
  EXPECT_NEAR(dh, 2326.0 * c.dhf, 2326e-6 * std::abs(c.dhf) + 1e-6);
  EXPECT_NEAR(dg, 2326.0 * c.dgf, 2326e-6 * std::abs(c.dgf) + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Splits, GroupContributionTest, ::testing::ValuesIn(kGroupCases), [](const auto& info) {
  std::string s = info.param.name;
  for (char& ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
});

TEST_F(FormationTest, RingCountsFollowTheGravityAndLandInTheSharedWords) {
  // API 30: G = 1 + 0.1167 * 20 = 3.334, H = 1 + 0.085 * 10 = 1.85; split (0.4, 0.4, 0.2):
  // z = 0.02 (40 - 40 * 2.334) - 0.06 * 20 * 1.85 = -1.0672 - 2.22 = -3.2872.
  const double x[3] = {0.4, 0.4, 0.2};
  double g = 0, h = 0;
  PFFORM(30.0, 200.0, Span1<const double>(x, 3), g, h);
  EXPECT_NEAR(VOK_RECHAR[5].r, 3.334, 1e-12);
  EXPECT_NEAR(VOK_RECHAR[6].r, 1.85, 1e-12);
  EXPECT_NEAR(VOK_RECHAR[4].r, (200.0 + 1.0079 * 3.2872) / 14.0268, 1e-12);
  // The naphthene and aromatic terms carry their extra rings: hN and hA grow by 11.12 (G - 1), 40.76 (H - 1).
  const double n = VOK_RECHAR[4].r;
  const double expected_h = 1798.8 * (0.4 * (-5.227 * n - 12.04) + 0.4 * (-8.331 * n + 21.33 + 11.12 * 2.334) +
                                      0.2 * (-7.257 * n + 61.76 + 40.76 * 0.85));
  EXPECT_NEAR(h, expected_h, 1e-6 * std::abs(expected_h));
}

// PCHCMB at TB 500 K, MW 250 and SG from the API gravity: hand-worked through the sulfur content at the table
// edges (2.65 % at API 2.5 between 2.95 and 2.35; 3 % below API 0; none from API 70; 0.35 % at API 32.5).
TEST_F(FormationTest, HeatOfCombustionRouteThroughTheSulfurTable) {
  struct {
    double api, expected;
  } cases[] = {
      {2.5, 19278337.38485633}, {-1.0, 24563758.91255668}, {70.0, -1450447474.894206}, {32.5, -214285783.75229013}};
  for (const auto& c : cases) {
    const double sg = 141.5 / (c.api + 131.5);
    double out = 0;
    PCHCMB(500.0, sg, c.api, 250.0, out);
    EXPECT_NEAR(out, c.expected, 1e-9 * std::abs(c.expected)) << "API " << c.api;
    EXPECT_NEAR(dhf(3, 250.0, 500.0, sg), out, 1e-9 * std::abs(out));
  }
}

}  // namespace
}  // namespace vok

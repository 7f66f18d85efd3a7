// Blending of one petroleum property by its rule (the property library's stand-in): volume, mass and mole
// averages over the members that have a value, the incomplete-curve flag, and the missing result.
#include <vector>

#include "platform/wexlo.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

// Two members: volume fractions 0.5/0.5, SG 0.7/0.9, MW 100/300. Mass fractions 0.35/0.8 = 0.4375 and
// 0.45/0.8 = 0.5625; mole fractions (0.4375/100)/0.00625 = 0.7 and (0.5625/300)/0.00625 = 0.3.
struct Members {
  std::vector<double> x{10.0, 20.0}, vf{0.5, 0.5}, mf{0.4375, 0.5625}, nf{0.7, 0.3}, sg{0.7, 0.9}, mw{100, 300},
      w{1.0, 1.0};
};

class PropertyBlendingTest : public EngineTest {
 protected:
  double blend(const Members& m, Word method) {
    Word n = static_cast<Word>(m.x.size()), range = 1, index = 1, o1 = 0, o2 = 0;
    Word iwork[150] = {};
    double result = 0.0;
    WXLO_BLDPP(&n, iwork, &range, &index, &method, &o1, &o2, m.x.data(), m.vf.data(), m.mf.data(), m.nf.data(),
               m.sg.data(), m.mw.data(), &result, m.w.data());
    return result;
  }
  void SetUp() override {
    EngineTest::SetUp();
    WXLO_IBLDER = 0;
  }
};

TEST_F(PropertyBlendingTest, EachRuleAveragesOnItsBasis) {
  const Members m;
  struct {
    Word method;
    double expected;
  } rules[] = {
      {1, 15.0},                       // volume
      {2, 0.4375 * 10 + 0.5625 * 20},  // mass: 15.625
      {3, 0.7 * 10 + 0.3 * 20},        // mole: 13.0
      {4, 15.0},                       // a user rule blends by volume here
      {0, 15.0},
      {99, 15.0},
  };
  for (const auto& r : rules) EXPECT_NEAR(blend(m, r.method), r.expected, 1e-12) << r.method;
  EXPECT_EQ(WXLO_IBLDER, 0);
}

TEST_F(PropertyBlendingTest, EqualValuesAndSingleMembersGiveThatValue) {
  Members same;
  same.x = {7.5, 7.5};
  for (Word method : {1, 2, 3}) EXPECT_NEAR(blend(same, method), 7.5, 1e-12) << method;
  Members one;
  one.x = {42.0};
  one.vf = {0.3};
  one.mf = {0.2};
  one.nf = {0.1};
  one.sg = {0.8};
  one.mw = {200};
  one.w = {1.0};
  for (Word method : {1, 2, 3}) EXPECT_NEAR(blend(one, method), 42.0, 1e-12) << method;
}

TEST_F(PropertyBlendingTest, WeightsScaleEachMembersShare) {
  Members m;
  m.w = {1.0, 3.0};
  EXPECT_NEAR(blend(m, 1), (0.5 * 10 + 1.5 * 20) / 2.0, 1e-12);  // 17.5
}

TEST_F(PropertyBlendingTest, MissingMembersAreLeftOutAndFlagTheCurve) {
  Members m;
  m.x = {10.0, rmiss(), 30.0};
  m.vf = {0.2, 0.5, 0.3};
  m.mf = m.nf = m.vf;
  m.sg = {0.8, 0.8, 0.8};
  m.mw = {200, 200, 200};
  m.w = {1, 1, 1};
  EXPECT_NEAR(blend(m, 1), (0.2 * 10 + 0.3 * 30) / 0.5, 1e-12);  // renormalised: 22
  EXPECT_EQ(WXLO_IBLDER, 1);

  // a member without a share does not make the curve incomplete
  WXLO_IBLDER = 0;
  m.vf = {0.4, 0.0, 0.6};
  EXPECT_NEAR(blend(m, 1), 0.4 * 10 + 0.6 * 30, 1e-12);
  EXPECT_EQ(WXLO_IBLDER, 0);

  // a value above the marker is missing too; a complete blend leaves a set flag alone
  m.x = {10.0, 2 * rmiss(), 30.0};
  m.vf = {0.2, 0.5, 0.3};
  blend(m, 1);
  EXPECT_EQ(WXLO_IBLDER, 1);
  m.x = {10.0, 20.0, 30.0};
  blend(m, 1);
  EXPECT_EQ(WXLO_IBLDER, 1);
}

TEST_F(PropertyBlendingTest, NothingToBlendGivesTheMarker) {
  Members none;
  none.x = {rmiss(), rmiss()};
  EXPECT_EQ(blend(none, 1), rmiss());
  EXPECT_EQ(WXLO_IBLDER, 1);

  Members no_share;
  no_share.vf = {0.0, 0.0};
  EXPECT_EQ(blend(no_share, 1), rmiss());  // present values but no volume
  no_share.nf = {0.0, 0.0};
  EXPECT_EQ(blend(no_share, 3), rmiss());
  EXPECT_NEAR(blend(no_share, 2), 15.625, 1e-12);  // the mass fractions are there

  Members empty;
  empty.x.clear();
  EXPECT_EQ(blend(empty, 1), rmiss());
}

}  // namespace
}  // namespace vok::test

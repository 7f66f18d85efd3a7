// Cut amounts and cut properties of a hand-made member: volumes, boiling points, gravities and molecular weights
// per cut, the choice of the member's cuts among the set's, light ends ahead of the first cut, the weight-basis
// path, property values and the refusals.
#include "analysis/cut_amounts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/records/options.h"
#include "cuts_fixture.h"
#include "pcprops/molecular_weight.h"
#include "platform/args80.h"
#include "platform/mekora.h"

namespace vok::test {
namespace {

using cut_table::kBoiling;
using cut_table::kGravity;
using cut_table::kMid;
using cut_table::kMw;
using cut_table::kVolume;

constexpr double kTight = 1e-9;

const std::vector<double> kFiveCuts = {350, 400, 500, 600, 800};

// The straight line cut at 400, 500 and 600 K: four cuts of 25 percent, mid percents 12.5 to 87.5.
TEST_P(TwinCutTest, StraightLineWithGravityCurve) {
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);  // SG = 0.7 + 0.003 P
  set_mw_code(-1);
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  ASSERT_EQ(e, 4);
  EXPECT_EQ(first_cut, 1);
  // the curve's gravities 0.7375 .. 0.9625 scaled by 100 SG_A / (25 * 3.4) = 0.94117647
  const double sg[4] = {0.6941176470588236, 0.7647058823529411, 0.8352941176470587, 0.9058823529411765};
  for (Word j = 1; j <= 4; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(at(kVolume, j), 25.0, kTight);
    EXPECT_NEAR(at(kMid, j), 25.0 * j - 12.5, kTight);
    EXPECT_NEAR(at(kBoiling, j), 250.0 + 100.0 * j, kTight);
    EXPECT_NEAR(at(kGravity, j), sg[j - 1], kTight);
    // no bulk molecular weight: the correlation's value unscaled
    EXPECT_NEAR(at(kMw, j), mw_method1(250.0 + 100.0 * j, sg[j - 1]), 1e-9 * at(kMw, j));
  }
  EXPECT_NEAR(weight_sum(), 100.0, kTight);
  if (GetParam() == Twin::k101) {
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 0);
  } else {
    EXPECT_EQ(below, -1);  // PCCUTP has no such outputs
  }
}

// A bulk molecular weight scales every cut alike so that the moles give it back.
TEST_P(TwinCutTest, MolecularWeightsScaledToTheBulk) {
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  set_light_ends(6.0, 10.0, 58.12, 0.584);
  mw_bulk = 200.0;
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  ASSERT_EQ(e, 4);
  EXPECT_NEAR(mole_sum(), 100.0 / 200.0, 1e-12);
  const double ratio = at(kMw, 1) / mw_method1(at(kBoiling, 1), at(kGravity, 1));
  for (Word j = 2; j <= 4; ++j) EXPECT_NEAR(at(kMw, j) / mw_method1(at(kBoiling, j), at(kGravity, j)), ratio, 1e-12);
}

// Light ends of 10 volume percent end at 340 K on the line: the first cut runs from 10 to 25 percent.
TEST_P(TwinCutTest, LightEndsAheadOfTheFirstCut) {
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  set_light_ends(6.0, 10.0, 58.12, 0.584);
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  ASSERT_EQ(e, 4);
  EXPECT_EQ(first_cut, 1);
  const double vol[4] = {15, 25, 25, 25}, tb[4] = {370, 450, 550, 650};
  for (Word j = 1; j <= 4; ++j) {
    EXPECT_NEAR(at(kVolume, j), vol[j - 1], kTight);
    EXPECT_NEAR(at(kBoiling, j), tb[j - 1], kTight);
  }
  EXPECT_NEAR(sum(kVolume), 100.0 - 10.0, kTight);
  EXPECT_NEAR(weight_sum(), 100.0 - 6.0, kTight);
}

// Light ends of 30 percent end at 420 K, above the cut temperature 400 K: that boundary is passed over and the
// member starts in set cut 2.
TEST_P(TwinCutTest, LightEndsBeyondACutTemperature) {
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  set_light_ends(20.0, 30.0, 60.0, 0.6);
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  ASSERT_EQ(e, 3);
  EXPECT_EQ(first_cut, 2);
  const double vol[3] = {20, 25, 25}, tb[3] = {460, 550, 650};
  for (Word j = 1; j <= 3; ++j) {
    EXPECT_NEAR(at(kVolume, j), vol[j - 1], kTight);
    EXPECT_NEAR(at(kBoiling, j), tb[j - 1], kTight);
  }
  EXPECT_NEAR(weight_sum(), 80.0, kTight);
  if (GetParam() == Twin::k101) {
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
  }
}

// Which of the set's cuts the line (300 to 700 K, no light ends) reaches.
struct Selection {
  const char* what;
  std::vector<double> ct;
  Word e, first, below, above;
  std::vector<double> vol;
};

const Selection kSelections[] = {
    {"FBP above CT(t - 1): m = 1", {350, 400, 500, 600, 800}, 4, 1, 0, 0, {25, 25, 25, 25}},
    {"CT(t - 2) < FBP < CT(t - 1): m = 2", {350, 400, 500, 650, 750, 800}, 4, 1, 0, 1, {25, 25, 37.5, 12.5}},
    {"FBP equal to CT(t - 1): m = 2", {350, 400, 500, 600, 700, 800}, 4, 1, 0, 1, {25, 25, 25, 25}},
    {"boils wholly above CT(t): one cut, set cut t - 1", {200, 220, 250, 280}, 1, 3, 2, 0, {100}},
    {"boils wholly below CT(2): one cut, set cut 1", {250, 800, 900, 1000}, 1, 1, 0, 2, {100}},
    {"IBP on a cut temperature", {250, 300, 400, 800}, 2, 2, 1, 0, {25, 75}},
    {"two set cuts below the IBP stay empty", {250, 280, 290, 400, 800}, 2, 3, 2, 0, {25, 75}},
    {"a set of one cut", {250, 800}, 1, 1, 0, 0, {100}},
};

TEST_P(TwinCutTest, CutSelection) {
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  for (const Selection& s : kSelections) {
    SCOPED_TRACE(s.what);
    set_cuts(s.ct);
    ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
    ASSERT_EQ(e, s.e);
    EXPECT_EQ(first_cut, s.first);
    // the member's cuts are set cuts first .. first + e - 1, all below t
    EXPECT_LE(first_cut + e - 1, static_cast<Word>(s.ct.size()) - 1);
    if (GetParam() == Twin::k101) {
      EXPECT_EQ(below, s.below);
      EXPECT_EQ(above, s.above);
      EXPECT_EQ(e + below + above, static_cast<Word>(s.ct.size()) - 1);
    }
    double lo = 0;
    for (Word j = 1; j <= e; ++j) {
      EXPECT_NEAR(at(kVolume, j), s.vol[j - 1], kTight);
      EXPECT_NEAR(at(kBoiling, j), tbp_line(lo + 0.5 * s.vol[j - 1]), kTight);
      lo += s.vol[j - 1];
    }
    EXPECT_NEAR(sum(kVolume), 100.0, kTight);
  }
}

// Without a gravity curve the gravities follow one Watson factor, cbrt(1.8 Tb) / K, scaled to the bulk gravity.
TEST_P(TwinCutTest, GravitiesFromAWatsonFactor) {
  set_cuts(kFiveCuts);
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  ASSERT_EQ(e, 4);
  // (1.8 Tb)^0.33333333 at Tb = 350 .. 650, times 100 SG_A / (25 * their sum)
  const double sg[4] = {0.7144192562855853, 0.7768454767294937, 0.8305861780150271, 0.8781490889698942};
  for (Word j = 1; j <= 4; ++j) EXPECT_NEAR(at(kGravity, j), sg[j - 1], kTight);

  // with light ends the heavy part carries 100 - W_LE weight percent
  set_light_ends(6.0, 10.0, 58.12, 0.584);
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  EXPECT_NEAR(weight_sum(), 94.0, kTight);
  EXPECT_NEAR(at(kGravity, 2) / at(kGravity, 4), std::pow(450.0 / 650.0, 0.33333333), kTight);
}

// D86 method 5: the conversion of the heavy part goes to DMO_D86 by name, looked up afresh in every call. Whatever
// the Watson factor it gives, the gravities come out the same, the factor cancelling in the scaling.
int g_d86_calls = 0;
extern "C" void cut_test_dmo_d86(void*, void*, void*, void* d86, void*, void*, void* status, void*, void*, void*,
                                 VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*),
                                 VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*)) {
  ++g_d86_calls;
  const double r[9] = {648, 680, 700, 750, 800, 850, 920, 950, 1000};
  for (int k = 0; k < 9; ++k) static_cast<double*>(d86)[k] = r[k];
  *static_cast<Word*>(status) = 0;
}

TEST_F(CutTest, WatsonFactorThroughTheMethodsLibrary) {
  Word index = 0, block = 0, il = setup::kIntSlots, rl = setup::kRealSlots, iloc = 0, rloc = 0, third = 0;
  alloc_int(setup::kIndexWords, index);
  MKR_ALLOCM(&il, &rl, &block, &iloc, &rloc, &third);
  plex_i(iloc + setup::kD86 - 1) = 5;
  IntBlock holder(index);
  holder(setup::kIndexSetup) = block;
  IntBlock opt(runblk(runblk::kOptblk));
  opt(optblk::kSetupHolder) = index;
  host::register_routine("TIRGO", "DMO_D86", &cut_test_dmo_d86);
  g_d86_calls = 0;

  set_cuts(kFiveCuts);
  const double sg[4] = {0.7144192562855853, 0.7768454767294937, 0.8305861780150271, 0.8781490889698942};
  ASSERT_EQ(cut(Twin::k9), CutStatus::kCut);
  EXPECT_EQ(g_d86_calls, 1);
  for (Word j = 1; j <= 4; ++j) EXPECT_NEAR(at(kGravity, j), sg[j - 1], kTight);
  // without the routine the next call finds none (no handle kept from the last call) and still cuts alike
  host::register_routine("TIRGO", "DMO_D86", nullptr);
  ASSERT_EQ(cut(Twin::k101), CutStatus::kCut);
  EXPECT_EQ(g_d86_calls, 1);
  for (Word j = 1; j <= 4; ++j) EXPECT_NEAR(at(kGravity, j), sg[j - 1], kTight);
}

// Given molecular-weight points and no gravity curve: both curves are completed over the cuts and the cuts take
// the completed curve's values, not the correlation's.
TEST_P(TwinCutTest, MolecularWeightsFromCompletedCurves) {
  set_cuts(kFiveCuts);
  mw_pct = {62.5, 12.5, 87.5, 37.5};
  mw_val = {300, 120, 420, 200};
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  ASSERT_EQ(e, 4);
  const double mw[4] = {120, 200, 300, 420};
  for (Word j = 1; j <= 4; ++j) EXPECT_NEAR(at(kMw, j), mw[j - 1], 1e-6);
  EXPECT_GT(std::abs(at(kMw, 1) - mw_method1(at(kBoiling, 1), at(kGravity, 1))), 1.0);
  EXPECT_TRUE(std::is_sorted(mw_pct.begin(), mw_pct.end()));
  // the fit store is not touched: a second set cuts the member the same way
  const std::vector<double> first = table;
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  for (Word k = 1; k <= 4 * e; ++k) EXPECT_DOUBLE_EQ(table[k - 1], first[k - 1]) << k;
}

// The molecular-weight curve of the fit store, behind the gravity curve or, without one, behind fit B.
TEST_P(TwinCutTest, MolecularWeightsFromTheFitStore) {
  set_cuts(kFiveCuts);
  mw_curve = line_curve(0, 100, 100, 500);  // MW = 100 + 4 P
  for (bool with_gravity : {true, false}) {
    SCOPED_TRACE(with_gravity ? "behind the gravity curve" : "behind fit B");
    grav_curve = with_gravity ? line_curve(0, 0.7, 100, 1.0) : std::vector<double>{};
    ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
    ASSERT_EQ(e, 4);
    for (Word j = 1; j <= 4; ++j) EXPECT_NEAR(at(kMw, j), 100.0 + 4.0 * (25.0 * j - 12.5), kTight);
  }
}

// The correlation is the absolute value of the set's molecular-weight method code.
TEST_P(TwinCutTest, MethodCodeOfTheSet) {
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  set_mw_code(-2);
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  for (Word j = 1; j <= e; ++j) {
    const double sg = at(kGravity, j), tb = at(kBoiling, j);
    double expected = rmiss();
    PCMWE(tb, 141.5 / sg - 131.5, sg, expected, 2, id.w);
    EXPECT_DOUBLE_EQ(at(kMw, j), expected);
    EXPECT_GT(std::abs(expected - mw_method1(tb, sg)), 1e-3);
  }
}

// A weight-basis member cut by the weight-to-volume conversion for this set: its gravities and volumes stand
// unscaled, its boiling points are the conversion's without given gravity points, else slice averages.
TEST_P(TwinCutTest, WeightBasisCutData) {
  set_cuts(kFiveCuts);
  asyrec[asyrec::kCurveType - 1] = asyrec::kTbpWt;
  wb = {0.75, 0.8, 0.9, 380, 450, 560, 20, 30, 50};
  wb_length = 9;
  sg_bulk = 0.84;
  for (Word grav : {0, 2}) {
    SCOPED_TRACE(grav);
    given_grav = grav;
    e = 3;
    first_cut = 2;
    ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
    EXPECT_EQ(e, 3);
    EXPECT_EQ(first_cut, 2);
    const double tb_given[3] = {380, 450, 560}, tb_slices[3] = {340, 440, 600};
    for (Word j = 1; j <= 3; ++j) {
      EXPECT_DOUBLE_EQ(at(kGravity, j), wb[j - 1]);
      EXPECT_DOUBLE_EQ(at(kVolume, j), wb[6 + j - 1]);
      EXPECT_NEAR(at(kBoiling, j), grav < 1 ? tb_given[j - 1] : tb_slices[j - 1], kTight);
      EXPECT_NEAR(at(kMw, j), mw_method1(at(kBoiling, j), at(kGravity, j)), 1e-9 * at(kMw, j));
    }
    if (GetParam() == Twin::k101) {
      EXPECT_EQ(below + above, 0);
    }
  }
}

// Cuts of no volume on the weight-basis path: PCCTN9 averages only from the first to the last cut with volume
// and gives the others their nearest neighbour's boiling point; PCCUTP takes the curve's value at the point.
TEST_P(TwinCutTest, WeightBasisCutsWithoutVolume) {
  set_cuts(kFiveCuts);
  asyrec[asyrec::kCurveType - 1] = asyrec::kVacWt;
  wb = {0.7, 0.8, 0.9, 0.95, 1, 2, 3, 4, 0, 40, 60, 0};
  wb_length = 12;
  given_grav = 3;
  e = 4;
  first_cut = 1;
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  const std::vector<double> tb =
      GetParam() == Twin::k101 ? std::vector<double>{380, 380, 580, 580} : std::vector<double>{300, 380, 580, 700};
  for (Word j = 1; j <= 4; ++j) {
    EXPECT_NEAR(at(kBoiling, j), tb[j - 1], kTight) << j;
    EXPECT_TRUE(std::isfinite(at(kMw, j)));
  }
}

// A weight-basis member whose cut data were made for another set is cut on its volume-basis curve.
TEST_P(TwinCutTest, WeightBasisMemberOfAnotherSet) {
  set_cuts({250, 280, 290, 400, 800});
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  asyrec[asyrec::kCurveType - 1] = asyrec::kTbpWt;
  wb_length = 1;
  e = 3;
  first_cut = 1;
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(first_cut, 3);
  EXPECT_NEAR(at(kVolume, 1), 25.0, kTight);
}

// Weight-basis cut data that do not fit the set are refused; nothing is written.
TEST_P(TwinCutTest, WeightBasisDataOutsideTheSet) {
  struct Case {
    const char* what;
    Word e, first, length;
  };
  const Case cases[] = {
      {"no cuts", 0, 1, 9},
      {"more cuts than the set", 5, 1, 15},
      {"first cut 0", 3, 0, 9},
      {"last cut beyond the set", 3, 3, 9},
      {"data shorter than 3e", 3, 1, 8},
  };
  set_cuts(kFiveCuts);
  asyrec[asyrec::kCurveType - 1] = asyrec::kTbpWt;
  wb.assign(15, 0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e = c.e;
    first_cut = c.first;
    wb_length = c.length;
    EXPECT_EQ(cut(GetParam()), CutStatus::kWeightCutsOutsideSet);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](double v) { return v == kSentinel; }));
  }
}

// Property curves evaluated at the cuts' mid volume percents into B6, per record from the running offset.
class PropertyCuts : public TwinCutTest {
 protected:
  void properties(Word range2, double low2, double high2) {
    nr = 2;
    pprown = {2, 1, 0};
    ppc.assign(2 * asyppc::kRecordWords, 0);
    auto rec = [&](Word r, int w) -> Word& { return ppc[asyppc::kRecordWords * (r - 1) + w - 1]; };
    rec(1, asyppc::kPtpValue) = 0;
    rec(1, asyppc::kPointCount) = 2;
    rec(1, asyppc::kOffset) = 0;
    rec(2, asyppc::kPtpValue) = range2;
    rec(2, asyppc::kPointCount) = 2;
    rec(2, asyppc::kOffset) = 6;
    store = line_curve(0, 10, 100, 110);  // record 1: 10 + P over the whole range
    const std::vector<double> two_p = line_curve(low2, 2 * low2, high2, 2 * high2);  // record 2: 2 P
    store.insert(store.end(), two_p.begin(), two_p.end());
    ranges = {0, 100, 0, 0, low2, high2, 0, 0};
    b6_next = 3;
  }
  double b6_at(Word k) const { return b6[k - 1]; }
};

TEST_P(PropertyCuts, ValuesAtTheMidPercents) {
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  properties(2, 25, 80);
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  ASSERT_EQ(e, 4);
  EXPECT_EQ(offsets[0], 3);
  EXPECT_EQ(offsets[1], 7);
  EXPECT_EQ(b6_next, 11);
  EXPECT_EQ(pprown[2], 4);
  const double x = rmiss();
  const double rec1[4] = {22.5, 47.5, 72.5, 97.5};
  // record 2 covers 25 to 80 percent: cut 1 (0 to 25) lies outside, its lowest percent equal to the cut's top
  const double rec2[4] = {x, 75, 125, 175};
  for (Word j = 1; j <= 4; ++j) {
    EXPECT_NEAR(b6_at(3 + j), rec1[j - 1], kTight) << j;
    if (rec2[j - 1] == x) {
      EXPECT_EQ(b6_at(7 + j), x) << j;
    } else {
      EXPECT_NEAR(b6_at(7 + j), rec2[j - 1], kTight) << j;
    }
  }
  EXPECT_EQ(b6_at(3), kSentinel);
  EXPECT_EQ(b6_at(12), kSentinel);
}

TEST_P(PropertyCuts, RangeWordsAndLimits) {
  struct Case {
    const char* what;
    Word range;
    double low, high;
    std::vector<bool> missing;
  };
  const Case cases[] = {
      {"range word 1: every cut evaluated", 1, 25, 80, {false, false, false, false}},
      {"range word 0: every cut evaluated", 0, 30, 40, {false, false, false, false}},
      {"highest percent at a cut's bottom", 2, 10, 50, {false, false, true, true}},
      {"range inside one cut", 2, 30, 40, {true, false, true, true}},
  };
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    properties(c.range, c.low, c.high);
    ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
    for (Word j = 1; j <= 4; ++j) {
      if (c.missing[j - 1]) {
        EXPECT_EQ(b6_at(7 + j), rmiss()) << j;
      } else {
        EXPECT_NEAR(b6_at(7 + j), 2.0 * (25.0 * j - 12.5), kTight) << j;
      }
    }
  }
}

TEST_P(PropertyCuts, LightEndsShiftTheMidPercents) {
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  set_light_ends(6.0, 10.0, 58.12, 0.584);
  properties(0, 0, 100);
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  EXPECT_NEAR(b6_at(4), 10 + 17.5, kTight);
  EXPECT_NEAR(b6_at(5), 10 + 37.5, kTight);
}

// Weight-basis cuts get the property values at their mid volume percents too.
TEST_P(PropertyCuts, WeightBasisMember) {
  set_cuts(kFiveCuts);
  asyrec[asyrec::kCurveType - 1] = asyrec::kTbpWt;
  wb = {0.75, 0.8, 0.9, 380, 450, 560, 20, 30, 50};
  wb_length = 9;
  sg_bulk = 0.84;
  e = 3;
  first_cut = 2;
  properties(0, 0, 100);
  ASSERT_EQ(cut(GetParam()), CutStatus::kCut);
  EXPECT_NEAR(b6_at(4), 10 + 10, kTight);
  EXPECT_NEAR(b6_at(5), 10 + 35, kTight);
  EXPECT_NEAR(b6_at(6), 10 + 75, kTight);
  EXPECT_NEAR(at(kMid, 2), 35.0, kTight);
}

// B6 too short for the second record: the cuts stand, that record's values are not written.
TEST_P(PropertyCuts, NoRoomInB6) {
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  properties(0, 0, 100);
  b6.assign(8, kSentinel);
  EXPECT_EQ(cut(GetParam()), CutStatus::kPropertiesSkipped);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(b6_next, 7);
  EXPECT_EQ(b6[7], kSentinel);
  EXPECT_NEAR(at(kVolume, 4), 25.0, kTight);
}

// Inputs the member cannot be cut with: refused with a reason, e = 0 and nothing written.
TEST_P(TwinCutTest, Refusals) {
  struct Case {
    const char* what;
    std::vector<double> ct;
    CutStatus status;
  };
  const Case cases[] = {
      {"one cut temperature", {400}, CutStatus::kTooFewCutTemps},
      {"duplicate cut temperatures", {350, 400, 400, 600}, CutStatus::kCutTempsNotAscending},
      {"descending cut temperatures", {350, 500, 400, 600}, CutStatus::kCutTempsNotAscending},
  };
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_cuts(c.ct);
    EXPECT_EQ(cut(GetParam()), c.status);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](double v) { return v == kSentinel; }));
  }
  set_cuts(kFiveCuts);
  pcsrec[1] = 6;  // the set record counts more cut temperatures than were handed over
  EXPECT_EQ(cut(GetParam()), CutStatus::kTooFewCutTemps);
}

TEST_P(TwinCutTest, RefusedMembers) {
  set_cuts(kFiveCuts);
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  auto refused = [&](CutStatus expected) {
    EXPECT_EQ(cut(GetParam()), expected);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](double v) { return v == kSentinel; }));
  };
  {
    SCOPED_TRACE("bulk gravity missing");
    sg_bulk = rmiss();
    refused(CutStatus::kNoBulkGravity);
    sg_bulk = 0.0;
    refused(CutStatus::kNoBulkGravity);
    sg_bulk = 0.8;
  }
  {
    SCOPED_TRACE("light ends the whole member");
    set_light_ends(100.0, 100.0, 58.12, 0.584);
    refused(CutStatus::kNoCuts);
    nle = 0;
    le.clear();
  }
  {
    SCOPED_TRACE("light-end results shorter than 3n + 4");
    nle = 2;
    le = {1, 0, 0, 0, 0, 0, 0};
    refused(CutStatus::kShortInput);
    nle = 0;
    le.clear();
  }
  {
    SCOPED_TRACE("fit store shorter than its gravity curve");
    grav_curve = {0, 100, 0.7};
    refused(CutStatus::kShortInput);
    grav_curve = line_curve(0, 0.7, 100, 1.0);
  }
  {
    SCOPED_TRACE("cut table shorter than five columns");
    table_words = 19;
    refused(CutStatus::kShortInput);
  }
}

// The set's empty-cut option does not change the member's table: it holds the member's own cuts only, with the
// set cuts below and above it counted apart.
TEST_F(CutTest, KeptEmptyCutsLeaveTheTableToTheMember) {
  set_cuts({250, 280, 290, 400, 800});
  grav_curve = line_curve(0, 0.7, 100, 1.0);
  Word opt = 0;
  alloc_int(5, opt);
  IntBlock options(opt);
  options(5) = 1;
  pcsrec[3] = opt;
  ASSERT_EQ(cut(Twin::k101), CutStatus::kCut);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(below, 2);
  EXPECT_EQ(above, 0);
  EXPECT_NEAR(table[cut_table::word(kBoiling, 2, 1) - 1], 350.0, kTight);  // column 2 starts at word e + 1
  EXPECT_NEAR(table[cut_table::word(kVolume, 2, 2) - 1], 75.0, kTight);
  free_block(opt);
}

// Both twins cut the same member alike.
TEST_F(CutTest, TwinsAgree) {
  set_cuts({350, 400, 500, 650, 750, 800});
  set_light_ends(6.0, 10.0, 58.12, 0.584);
  mw_bulk = 220.0;
  ASSERT_EQ(cut(Twin::k9), CutStatus::kCut);
  const std::vector<double> nine(table.begin(), table.begin() + 4 * e);
  const Word e9 = e, f9 = first_cut;
  ASSERT_EQ(cut(Twin::k101), CutStatus::kCut);
  ASSERT_EQ(e, e9);
  EXPECT_EQ(first_cut, f9);
  for (Word k = 1; k <= 4 * e; ++k) EXPECT_NEAR(table[k - 1], nine[k - 1], 1e-8 * std::abs(nine[k - 1])) << k;
}

TEST(CutTemperatures, Ascending) {
  const std::vector<double> up = {300, 400, 500}, flat = {300, 400, 400}, down = {300, 500, 400};
  EXPECT_TRUE(cut_temperatures_ascending(Span1<const double>(up.data(), 3), 3));
  EXPECT_FALSE(cut_temperatures_ascending(Span1<const double>(flat.data(), 3), 3));
  EXPECT_FALSE(cut_temperatures_ascending(Span1<const double>(down.data(), 3), 3));
  EXPECT_TRUE(cut_temperatures_ascending(Span1<const double>(flat.data(), 3), 2));
  EXPECT_FALSE(cut_temperatures_ascending(Span1<const double>(up.data(), 3), 4));
  EXPECT_FALSE(cut_temperatures_ascending(Span1<const double>(up.data(), 3), 1));
}

INSTANTIATE_TEST_SUITE_P(Twins, TwinCutTest, ::testing::Values(Twin::k9, Twin::k101),
                         [](const auto& info) { return std::string(twin_name(info.param)); });
INSTANTIATE_TEST_SUITE_P(Twins, PropertyCuts, ::testing::Values(Twin::k9, Twin::k101),
                         [](const auto& info) { return std::string(twin_name(info.param)); });

}  // namespace
}  // namespace vok::test

// Weight-basis TBP to volume basis: the slices at the set's cut temperatures, their gravities from a gravity curve
// or one Watson factor, the volumes, the cut source, light ends, empty cuts kept and the Watson iteration.
#include "curves/weight_basis_tbp.h"

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "builders_fixture.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/pool.h"
#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "platform/mekora.h"
#include "text_units/text_units.h"

namespace vok::test {
namespace {

// The weight curve: 350 + 3 P K by weight percent (IBP 350, FBP 650).
const std::vector<double> kCuts = {300, 400, 450, 500, 550, 600, 700};

struct Sets {
  std::vector<Word> pcsrec, members;
  std::vector<double> cuts;
  Word count = 0;
  void add(const std::vector<Word>& who, const std::vector<double>& temps, Word options = 0) {
    pcsrec.insert(pcsrec.end(), {static_cast<Word>(who.size()), static_cast<Word>(temps.size()), 0, options});
    members.insert(members.end(), who.begin(), who.end());
    cuts.insert(cuts.end(), temps.begin(), temps.end());
    ++count;
  }
};

struct Result {
  Word m = -1, first = -1, ng_out = -1, store = 10;
  std::vector<double> tbp_v9 = std::vector<double>(9, 0.0), t_v, work, vol;
  std::vector<double> sg() const { return std::vector<double>(work.begin(), work.begin() + m); }
  std::vector<double> tm() const { return std::vector<double>(work.begin() + m, work.begin() + 2 * m); }
  std::vector<double> v() const { return std::vector<double>(work.begin() + 2 * m, work.begin() + 3 * m); }
};

class WeightBasisTest : public BuilderTest {
 protected:
  WeightBasisTest() : w9(350, 3, kStd9), wn(350, 3, percents_every(5.0)) {}

  Result run(bool fine, const Sets& s, Word ng = 0, Word nle = 0, double sg_bulk = 0.8, Word stream = 0) {
    Result r;
    // room for the set's cuts or the 41 of the default cut table
    const Word t = std::max<Word>(static_cast<Word>(s.cuts.size()), 41);
    const Word nw = fine ? wn.n() : 9;
    r.work.assign(tbpw::work_words(t, ng, nw), 0.0);
    r.vol.assign(8 * (nw - 1) + 5 * (std::max(ng, t) + nw), 0.0);
    r.t_v.assign(nw, 0.0);
    std::vector<Word> iwork(tbpw::int_words(t, ng), 0);
    const std::vector<double>& le_in = nle > 0 ? le : no_le;
    const WeightBasisArgs args{.tbp_w9 = cin(w9.t),
                               .tbp_v9 = io(r.tbp_v9),
                               .record = 1,
                               .ng = ng,
                               .sg_pct = io(sg_pct),
                               .sg_val = io(sg_val),
                               .le = cin(le_in),
                               .nle = nle,
                               .pcsrec = Span1<const Word>(s.pcsrec.data(), static_cast<Word>(s.pcsrec.size())),
                               .members = Span1<const Word>(s.members.data(), static_cast<Word>(s.members.size())),
                               .cuts = cin(s.cuts),
                               .nsets = s.count,
                               .std9 = cin(kStd9),
                               .grid7 = cin(kGrid7),
                               .iwork = io(iwork),
                               .work = io(r.work),
                               .store_words = r.store,
                               .sg_bulk = sg_bulk,
                               .m = r.m,
                               .first_cut = r.first,
                               .vol = io(r.vol),
                               .ng_out = r.ng_out,
                               .id = id(),
                               .splopt = 1};
    if (fine) {
      TBPWN9(args, {.n = wn.n(), .pct_w = cin(wn.pct), .t_w = cin(wn.t), .t_v = io(r.t_v), .stream = stream});
    } else {
      TBPWTV(args);
    }
    return r;
  }
  static Sets one_set(const std::vector<double>& cuts = kCuts, Word options = 0) {
    Sets s;
    s.add({1}, cuts, options);
    return s;
  }
  // Weight percent at a temperature of the weight curve.
  static double wpct(double t) { return (t - 350.0) / 3.0; }

  LinearTbp w9, wn;
  std::vector<double> sg_pct, sg_val;
  // two light ends: 5 weight percent, 8 volume percent, SG 0.55 (words 2k + 1, 3k + 2, 3k + 4)
  std::vector<double> le = {0.6, 0.4, 2, 3, 5, 3, 5, 8, 44, 0.55};
  std::vector<double> no_le;
};

double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }
double dot(const std::vector<double>& a, const std::vector<double>& b) {
  return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

TEST_F(WeightBasisTest, GravityCurveGivesTheSliceGravitiesWithoutIteration) {
  for (bool fine : {false, true}) {
    SCOPED_TRACE(fine ? "TBPWN9" : "TBPWTV");
    sg_pct = {100, 0};  // 0.7 + 0.002 P by weight, given from the top
    sg_val = {0.9, 0.7};
    const Result r = run(fine, one_set(), 2);
    // cuts 400 .. 600 bound six slices of 50/3 weight percent from the IBP to the FBP
    ASSERT_EQ(r.m, 6);
    EXPECT_EQ(r.first, 1);
    EXPECT_EQ(r.store, 10 + 18);
    EXPECT_EQ(r.ng_out, 2);
    EXPECT_EQ(sg_pct, (std::vector<double>{0, 100}));
    // by hand: SG_i on the curve at the mid weight percent, V_i = 100 (W_i/SG_i) / sum, SG_i := SGbulk W_i / V_i
    const double w = 50.0 / 3.0;
    double s = 0;
    std::vector<double> sg_mid;
    for (int i = 0; i < 6; ++i) {
      sg_mid.push_back(0.7 + 0.002 * (i + 0.5) * w);
      s += w / sg_mid.back();
    }
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(r.v()[i], 100.0 * (w / sg_mid[i]) / s, 1e-6) << i;
      EXPECT_NEAR(r.sg()[i], 0.8 * sg_mid[i] * s / 100.0, 1e-9) << i;
    }
    // physical: the volumes fill the crude, the volume average of the gravities is the bulk gravity
    EXPECT_NEAR(sum(r.v()), 100.0, 1e-10);
    EXPECT_NEAR(dot(r.sg(), r.v()) / 100.0, 0.8, 1e-12);
    EXPECT_EQ(r.tbp_v9[0], 350.0);
    EXPECT_EQ(r.tbp_v9[8], 650.0);
    for (int k = 1; k < 9; ++k) EXPECT_GT(r.tbp_v9[k], r.tbp_v9[k - 1]);
    // the gravity curve by volume: the weight nodes 0 and 100 are the IBP and the FBP, 0 and 100 by volume
    const std::size_t g = 8 * ((fine ? wn.n() : 9) - 1);
    EXPECT_NEAR(r.vol[g], 0.0, 1e-9);
    EXPECT_NEAR(r.vol[g + 1], 100.0, 1e-9);
    EXPECT_NEAR(r.vol[g + 2], 0.7, 1e-12);
    EXPECT_TRUE(host::unit_lines(global_word(glob::kDebugUnit)).empty());
  }
}

TEST_F(WeightBasisTest, WithoutGravityCurveTheSlicesFollowOneWatsonFactor) {
  for (bool fine : {false, true}) {
    SCOPED_TRACE(fine ? "TBPWN9" : "TBPWTV");
    const Result r = run(fine, one_set(), 0);
    ASSERT_EQ(r.m, 6);
    const std::vector<double> sg = r.sg(), tm = r.tm(), v = r.v();
    // the gravities come from the boiling points at the start of the last pass, which that pass moves by less
    // than 0.1 K (a relative 1e-6 in the factor)
    const double k0 = std::pow(1.8 * tm[0], 0.3333333432674408) / sg[0];
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(std::pow(1.8 * tm[i], 0.3333333432674408) / sg[i] / k0, 1.0, 1e-6) << i;
      // each slice's boiling point lies inside its bounds 350 + 50 i .. 400 + 50 i
      EXPECT_GT(tm[i], 350.0 + 50 * i);
      EXPECT_LT(tm[i], 400.0 + 50 * i);
    }
    EXPECT_NEAR(sum(v), 100.0, 1e-10);
    EXPECT_NEAR(dot(sg, v) / 100.0, 0.8, 1e-12);
    // heavier slices have larger gravities and so less volume than weight
    EXPECT_GT(v[0], 50.0 / 3.0);
    EXPECT_LT(v[5], 50.0 / 3.0);
    EXPECT_EQ(r.tbp_v9[0], 350.0);
    EXPECT_EQ(r.tbp_v9[8], 650.0);
    // the volume-basis gravity curve spans 0 to 100 percent
    EXPECT_GE(r.ng_out, 6);
    const Word g = 8 * ((fine ? wn.n() : 9) - 1);
    EXPECT_EQ(r.vol[g], 0.0);
    EXPECT_EQ(r.vol[g + r.ng_out - 1], 100.0);
    if (fine) {  // the N-point curve is the same smoothed curve at the weight curve's percents
      for (int k = 0; k < 9; ++k) {
        const std::size_t at = static_cast<std::size_t>(kStd9[k] / 5.0 + 0.5);
        EXPECT_NEAR(r.t_v[at], r.tbp_v9[k], 1e-9) << k;
      }
    }
    EXPECT_TRUE(host::unit_lines(global_word(glob::kDebugUnit)).empty());
  }
}

// The first and the last cut temperature never bound a slice, even inside the curve: the first slice runs from
// the IBP to the first cut from CUT(2) on above it, the last from CUT(t - 1), or from the last cut below the FBP
// when that is lower, to the FBP.
TEST_F(WeightBasisTest, OuterCutTemperaturesNeverBoundASlice) {
  const struct {
    const char* what;
    std::vector<double> cuts;
    std::vector<double> bounds;  // the slice bounds expected, IBP to FBP
    Word first;
  } cases[] = {
      {"first and last cut inside the curve", {380, 450, 550, 620}, {350, 450, 550, 650}, 1},
      {"the last cuts beyond the FBP", {300, 400, 500, 660, 700}, {350, 400, 500, 650}, 1},
      {"cuts below the IBP", {200, 300, 340, 500, 600, 700}, {350, 500, 600, 650}, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    sg_pct = {0, 100};
    sg_val = {0.7, 0.9};
    const Result r = run(false, one_set(k.cuts), 2);
    const Word n = static_cast<Word>(k.bounds.size()) - 1;
    ASSERT_EQ(r.m, n);
    EXPECT_EQ(r.first, k.first);
    // by hand as in the gravity-curve case: weights between the bounds' weight percents
    std::vector<double> w, sg_mid;
    double s = 0;
    for (Word i = 0; i < n; ++i) {
      w.push_back(wpct(k.bounds[i + 1]) - wpct(k.bounds[i]));
      sg_mid.push_back(0.7 + 0.002 * (wpct(k.bounds[i]) + wpct(k.bounds[i + 1])) / 2);
      s += w.back() / sg_mid.back();
    }
    for (Word i = 0; i < n; ++i) EXPECT_NEAR(r.v()[i], 100.0 * (w[i] / sg_mid[i]) / s, 1e-4) << i;
  }
}

TEST_F(WeightBasisTest, LightEndsTakeTheFrontOfTheCurve) {
  const Result r = run(false, one_set(), 0, 2);
  // T1 = 365 K at 5 weight percent; the first slice runs to 400 K
  ASSERT_EQ(r.m, 6);
  EXPECT_EQ(r.first, 1);
  const std::vector<double> sg = r.sg(), v = r.v();
  EXPECT_NEAR(sum(v), 100.0 - 8.0, 1e-10);
  EXPECT_NEAR(dot(sg, v), 0.8 * 95.0, 1e-10);  // SGbulk times the heavy part's weight
  EXPECT_LT(v[0], v[1]);                       // 11.7 weight percent against 16.7
  EXPECT_EQ(r.tbp_v9[0], 350.0);
  EXPECT_EQ(r.tbp_v9[8], 650.0);
  EXPECT_GT(r.tbp_v9[1], 350.0);  // 5 volume percent lies inside the light ends (0 .. 8)
  EXPECT_LT(r.tbp_v9[1], 365.0);
}

// Light ends large by volume against their weight (25 weight percent of gravity 0.36 in a crude of 0.8: 55.6 volume
// percent, so their volume per weight is above the crude's): the heavy part is still positive in gravity, by hand
// 0.8 (100 - 25) / (100 - 55.56) = 1.35, and still gets its slices.
TEST_F(WeightBasisTest, LightEndsLargeByVolumeLeaveAPositiveHeavyPart) {
  const double y = 25.0, sg_le = 0.36, x = y * 0.8 / sg_le;
  le = {0.6, 0.4, 10, 15, y, 20, 35, x, 44, sg_le};
  for (bool fine : {false, true}) {
    SCOPED_TRACE(fine ? "TBPWN9" : "TBPWTV");
    const Result r = run(fine, one_set(), 0, 2);
    // T1 = 350 + 3 y = 425 K: the slices 425-450-500-550-600-650
    ASSERT_EQ(r.m, 5);
    EXPECT_EQ(r.first, 2);
    const std::vector<double> sg = r.sg(), v = r.v();
    for (Word i = 0; i < r.m; ++i) {
      EXPECT_GT(sg[i], 0.0) << i;
      EXPECT_GT(v[i], 0.0) << i;
    }
    EXPECT_NEAR(sum(v), 100.0 - x, 1e-9);
    EXPECT_NEAR(dot(sg, v) / sum(v), 1.35, 1e-9);
  }
}

TEST_F(WeightBasisTest, CutsComeFromTheFirstSetHoldingTheAssayOrTheDefaultTable) {
  {
    SCOPED_TRACE("no set holds the assay: the default cut table, its copies freed");
    Sets s;
    s.add({2, 3}, kCuts);
    const Word before = host::live_blocks();
    const Result r = run(false, Sets(), 0);  // 100 F .. 1600 F
    EXPECT_EQ(host::live_blocks(), before);
    // 350 K is 170.3 F: the first cut above is 175 F (number 4); 650 K is 710.3 F: the last below is 700 F
    // (number 25), so 16 are dropped from the top: n = 41 - 4 - 16 + 2
    EXPECT_EQ(r.m, 23);
    EXPECT_EQ(r.first, 3);
    const Result r2 = run(false, s, 0);  // a set without the assay gives the same
    EXPECT_EQ(r2.m, 23);
    EXPECT_EQ(host::live_blocks(), before);
  }
  {
    SCOPED_TRACE("the second and third sets hold it: the second's cuts");
    Sets s;
    s.add({2, 3}, {300, 500, 700});
    s.add({4, 1}, {300, 320, 400, 500, 600, 700});  // 400, 500, 600 bound four slices
    s.add({1}, kCuts);
    const Result r = run(false, s, 0);
    EXPECT_EQ(r.m, 4);
    EXPECT_EQ(r.first, 2);
  }
}

TEST_F(WeightBasisTest, EmptyCutsAreKeptForTheNPointMember) {
  Word opt = 0;
  alloc_int(pcsopt::kWords, opt);
  IntBlock{opt}(pcsopt::kKeepEmpty) = 1;
  // 320 and 340 lie below the IBP, 700 and 750 above the FBP: slices 350-400-500-600-650 are cuts 3 to 6
  const std::vector<double> cuts = {300, 320, 340, 400, 500, 600, 700, 750};
  const Result r = run(true, one_set(cuts, opt), 0);
  ASSERT_EQ(r.m, 7);
  EXPECT_EQ(r.first, 1);
  EXPECT_EQ(r.store, 10 + 21);
  const std::vector<double> sg = r.sg(), tm = r.tm(), v = r.v();
  for (int j : {0, 1, 6}) EXPECT_EQ(v[j], 0.0) << j;
  for (int j = 2; j <= 5; ++j) EXPECT_GT(v[j], 0.0) << j;
  EXPECT_EQ(sg[0], sg[2]);
  EXPECT_EQ(sg[1], sg[2]);
  EXPECT_EQ(tm[0], tm[2]);
  EXPECT_EQ(sg[6], sg[5]);
  EXPECT_EQ(tm[6], tm[5]);
  EXPECT_NEAR(sum(v), 100.0, 1e-10);

  // the 9-point member returns the computed cuts only
  const Result r9 = run(false, one_set(cuts, opt), 0);
  EXPECT_EQ(r9.m, 4);
  EXPECT_EQ(r9.first, 3);
  EXPECT_EQ(r9.store, 10 + 12);
  free_block(opt);
}

TEST_F(WeightBasisTest, NPointCurveOutsideItsRoomIsRefused) {
  host::force_gate(1);
  Result r;
  Sets s = one_set();
  std::vector<double> big = percents_every(0.5);  // 201 points
  std::vector<double> bt(big.size(), 400.0), tv(big.size(), 0.0);
  std::vector<Word> iwork(100);
  r.work.assign(10, 0.0);
  TBPWN9({.tbp_w9 = cin(w9.t),
          .tbp_v9 = io(r.tbp_v9),
          .record = 1,
          .ng = 0,
          .sg_pct = io(sg_pct),
          .sg_val = io(sg_val),
          .le = cin(no_le),
          .nle = 0,
          .pcsrec = Span1<const Word>(s.pcsrec.data(), 4),
          .members = Span1<const Word>(s.members.data(), 1),
          .cuts = cin(s.cuts),
          .nsets = 1,
          .std9 = cin(kStd9),
          .grid7 = cin(kGrid7),
          .iwork = io(iwork),
          .work = io(r.work),
          .store_words = r.store,
          .sg_bulk = 0.8,
          .m = r.m,
          .first_cut = r.first,
          .vol = io(r.vol),
          .ng_out = r.ng_out,
          .id = id(),
          .splopt = 1},
         {.n = static_cast<Word>(big.size()), .pct_w = cin(big), .t_w = cin(bt), .t_v = io(tv), .stream = 1});
  EXPECT_EQ(r.m, 0);
  EXPECT_EQ(r.store, 10);
  const std::vector<std::string> want = {"      WEIGHT-BASIS TBP CURVE OF 201 POINTS NOT CONVERTED (2 TO 101 POINTS)",
                                         "      FOR STREAM CRUDE-1"};
  EXPECT_EQ(lines(), want);
}

// ---- the Watson iteration, with the D86 conversion of method 5 answered by a routine of the test ----

int g_d86_calls = 0;
double g_d86_step = 0.0;  // R added at every call
// D86 in R: a fixed curve moved by the step at each call, whatever the TBP.
const double kD86R[9] = {648, 680, 700, 750, 800, 850, 920, 950, 1000};

extern "C" void test_dmo_d86(void*, void*, void*, void* d86, void*, void*, void* status, void*, void*, void*,
                             VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*),
                             VOK_REP10(void*), VOK_REP10(void*)) {
  ++g_d86_calls;
  for (int k = 0; k < 9; ++k) static_cast<double*>(d86)[k] = kD86R[k] + g_d86_step * g_d86_calls;
  *static_cast<Word*>(status) = 0;
}

class IterationTest : public WeightBasisTest {
 protected:
  void SetUp() override {
    WeightBasisTest::SetUp();
    host::register_routine("TIRGO", "DMO_D86", &test_dmo_d86);
    // VOK-SETUP with D86 method 5
    Word index = 0, setup = 0, il = setup::kIntSlots, rl = setup::kRealSlots, iloc = 0, rloc = 0, third = 0;
    alloc_int(setup::kIndexWords, index);
    MKR_ALLOCM(&il, &rl, &setup, &iloc, &rloc, &third);
    plex_i(iloc + setup::kD86 - 1) = 5;
    IntBlock{index}(setup::kIndexSetup) = setup;
    IntBlock(runblk(runblk::kOptblk))(optblk::kSetupHolder) = index;
    g_d86_calls = 0;
  }
  void TearDown() override {
    host::register_routine("TIRGO", "DMO_D86", nullptr);
    WeightBasisTest::TearDown();
  }
  static double meabp_after(int calls) {
    double d86[9], m = 0;
    for (int k = 0; k < 9; ++k) d86[k] = (kD86R[k] + g_d86_step * calls) / 1.8;
    OSTRAN_MEABP(d86, &m);
    return m;
  }
};

TEST_F(IterationTest, StopsAtTheSecondPassWhenTheMeanAverageBoilingPointHolds) {
  g_d86_step = 0.0;
  run(false, one_set(), 0);
  EXPECT_EQ(g_d86_calls, 2);
  EXPECT_TRUE(host::unit_lines(global_word(glob::kDebugUnit)).empty());
  g_d86_calls = 0;
  g_d86_step = 8.0;  // 4.4 K a pass: still within 5 K
  run(true, one_set(), 0);
  EXPECT_EQ(g_d86_calls, 2);
}

TEST_F(IterationTest, GravityCurveNeedsNoIterationAndNoConversion) {
  for (bool fine : {false, true}) {
    SCOPED_TRACE(fine ? "TBPWN9" : "TBPWTV");
    g_d86_calls = 0;
    g_d86_step = 18.0;  // a pass would never converge
    sg_pct = {0, 100};
    sg_val = {0.7, 0.9};
    const Result r = run(fine, one_set(), 2);
    EXPECT_EQ(g_d86_calls, 0);
    EXPECT_EQ(r.m, 6);
    EXPECT_TRUE(host::unit_lines(global_word(glob::kDebugUnit)).empty());
  }
}

TEST_F(IterationTest, TenPassesWithoutConvergenceWriteTheDebugLine) {
  g_d86_step = 18.0;  // 10 K a pass
  const Result r = run(false, one_set(), 0);
  EXPECT_EQ(g_d86_calls, 10);
  std::string want = " MEABP NOT CONVERGED, ABP2 = ";
  fmt::E(want, 12, 5, meabp_after(9));
  want += " ABP1 = ";
  fmt::E(want, 12, 5, meabp_after(10));
  const auto& debug = host::unit_lines(global_word(glob::kDebugUnit));
  ASSERT_EQ(debug.size(), 1u);
  EXPECT_EQ(debug[0], want);
  // the results of pass 10 stand
  EXPECT_EQ(r.m, 6);
  EXPECT_NEAR(sum(r.v()), 100.0, 1e-10);
}

}  // namespace
}  // namespace vok::test

// The blend stage through whole runs of both procedures: blends of two assays on each basis, a one-member blend,
// a blend of a blend, the stores and positions a blend takes, failed members and the molar check, a member of no
// flow, the blends' light ends, and the records that follow a blend.
#include "blend_stage_fixture.h"

namespace vok::test {
namespace {

// Percent points between the blend's TBP and the volume mixture of its members' distillation: the blend's 100
// grid points are smoothed again, so a point of its curve may sit this far off the mixture.
constexpr double kMixturePoints = 0.3;
// Kelvin between a member's TBP and that of a blend of it alone: its curve inverted on the blend's temperature
// grid and smoothed once more, well within what a measured TBP tells.
constexpr double kResmoothK = 0.5;

struct BasisCase {
  const char* name;
  Word sentence, basis;
  std::vector<double> given;  // fractions as given (LIGHT, HEAVY)
};

TEST_F(BlendStageTest, TwoAssaysOnEachBasis) {
  const BasisCase cases[] = {{"mole", blend::kMembersMole, 1, {1, 3}},
                             {"mass", blend::kMembersMass, 2, {3, 7}},
                             {"standard volume", blend::kMembersVolume, 3, {6, 4}}};
  for (Word proc : kProcs) {
    for (const BasisCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << " " << c.name);
      procedure(proc);
      ASSERT_EQ(add(light()), 0);
      ASSERT_EQ(add(heavy()), 0);
      end_assays();
      ASSERT_EQ(add_blend("MIX", {1, 2}, c.given, c.sentence), 0);
      ASSERT_TRUE(start());
      const Word r = 3;
      const auto w = rec(r);
      ASSERT_GE(w[asyrec::kLeBasis - 1], 0);
      EXPECT_EQ(w[asyrec::kCurveType - 1], asyrec::kTbpLv);
      EXPECT_EQ(w[asyrec::kLeBasis - 1], 3) << "the light-ends analysis reads a blend on standard volume";

      // fractions normalised to percent in place
      const double sum = c.given[0] + c.given[1];
      EXPECT_NEAR(args().blend_fractions(1), 100 * c.given[0] / sum, 1e-12);
      EXPECT_NEAR(args().blend_fractions(2), 100 * c.given[1] / sum, 1e-12);

      // bulk values by hand
      const std::vector<Share> parts = {with(kLight, c.given[0]), with(kHeavy, c.given[1])};
      const double sg = blend_sg(c.basis, parts), mw = blend_mw(c.basis, parts);
      EXPECT_NEAR(bul(r, bulrec::kSg), sg, 1e-12);
      EXPECT_NEAR(bul(r, bulrec::kApi), 141.5 / sg - 131.5, 1e-10);
      EXPECT_NEAR(bul(r, bulrec::kMw), mw, 1e-9);
      EXPECT_DOUBLE_EQ(bul(r, bulrec::kLightEnds), 0.0) << "members without light ends";
      EXPECT_EQ(w[asyrec::kLightEnds - 1], 0);

      // the TBP in curves 1 and 2, from the lightest member's initial to the heaviest member's final point
      const auto c1 = curve(r, curve_grid::kInput), c2 = curve(r, curve_grid::kTbp);
      EXPECT_EQ(c1, c2);
      EXPECT_EQ(c1[0], 300.0);
      EXPECT_EQ(c1[8], 760.0);
      // every point of it is the volume mixture of the members' percents distilled
      const auto vf = volume_fractions(c.basis, parts);
      for (int k = 1; k < 8; ++k) {
        const double mix = vf[0] * percent_at(1, c1[k]) + vf[1] * percent_at(2, c1[k]);
        EXPECT_NEAR(mix, kStdPercents[k], kMixturePoints) << "at " << kStdPercents[k] << " %";
      }
      if (current()) {
        const auto f1 = fine_curve(r, 1), f2 = fine_curve(r, 2);
        EXPECT_EQ(f1, f2);
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(f1[static_cast<std::size_t>(kStdPercents[k])], c1[k], 1e-6) << k;
        for (int k = 1; k < 100; k += 7) {
          const double mix = vf[0] * percent_at(1, f1[k]) + vf[1] * percent_at(2, f1[k]);
          EXPECT_NEAR(mix, k, kMixturePoints) << "at " << k << " %";
        }
      }

      // gravity and molecular-weight curves from the 99 slices: their averages are the members' mixed by volume
      ASSERT_GT(table(postab::kGravCount, r), 1);
      ASSERT_GT(table(postab::kMwCount, r), 1);
      EXPECT_EQ(w[asyrec::kGravityKind - 1], 1);
      EXPECT_EQ(w[asyrec::kGravityPoints - 1], 99);
      EXPECT_EQ(w[asyrec::kMwPoints - 1], 99);
      const double g_mix = vf[0] * gravity_average(1) + vf[1] * gravity_average(2);
      EXPECT_NEAR(gravity_average(r), g_mix, 0.002 * g_mix);
      const double n_mix = vf[0] * moles_per_volume(1) + vf[1] * moles_per_volume(2);
      EXPECT_NEAR(moles_per_volume(r), n_mix, 0.01 * n_mix);

      // stores: the entry after the two assays' (two curves each), the fit store after theirs
      EXPECT_EQ(table(postab::kCurve, r), 1 + 2 * 18);
      if (current()) {
        EXPECT_EQ(table(postab::kFine, r), 1 + 2 * 202);
      }
      const Word fit2 = table(postab::kFit, 2);
      const Word used2 = 2 * fit_words() + fit_store::curve_words(table(postab::kGravCount, 2)) +
                         fit_store::curve_words(table(postab::kMwCount, 2));
      EXPECT_EQ(table(postab::kFit, r), fit2 + used2);
      EXPECT_EQ(table(postab::kMember, 1), 1);
      finish();
      EXPECT_EQ(posted_status(r), 0);
      fresh();
    }
  }
}

TEST_F(BlendStageTest, OneMemberBlendReproducesItsMember) {
  for (Word proc : kProcs) {
    for (Word sentence : {blend::kMembersMole, blend::kMembersMass, blend::kMembersVolume}) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << " basis " << sentence);
      procedure(proc);
      AssayCase a = mid();
      a.le_sentence = 7;  // standard volume
      a.le_ids = {"C3", "NC4"};
      a.le_frac = {0.01, 0.02};
      a.le_fraction = 0.03;
      ASSERT_EQ(add(a), 0);
      end_assays();
      ASSERT_EQ(add_blend("ALONE", {1}, {2.5}, sentence), 0);
      ASSERT_TRUE(start());
      const Word r = 2;
      ASSERT_GE(rec(r)[asyrec::kLeBasis - 1], 0);
      EXPECT_DOUBLE_EQ(args().blend_fractions(1), 100.0);
      EXPECT_NEAR(bul(r, bulrec::kSg), bul(1, bulrec::kSg), 1e-14);
      EXPECT_NEAR(bul(r, bulrec::kApi), bul(1, bulrec::kApi), 1e-10);
      EXPECT_NEAR(bul(r, bulrec::kMw), bul(1, bulrec::kMw), 1e-10);
      // the TBP again
      const auto member = curve(1, curve_grid::kTbp), own = curve(r, curve_grid::kTbp);
      for (int k = 0; k < 9; ++k) EXPECT_NEAR(own[k], member[k], kResmoothK) << kStdPercents[k] << " %";
      EXPECT_EQ(own[0], member[0]);
      EXPECT_EQ(own[8], member[8]);
      // its gravity and molecular-weight curves
      for (double p : {5.0, 20.0, 50.0, 80.0, 95.0}) {
        EXPECT_NEAR(at(grav_curve(r), table(postab::kGravCount, r), p),
                    at(grav_curve(1), table(postab::kGravCount, 1), p), 0.003)
            << p << " %";
        const double m1 = at(mw_curve(1), table(postab::kMwCount, 1), p);
        EXPECT_NEAR(at(mw_curve(r), table(postab::kMwCount, r), p), m1, 0.01 * m1) << p << " %";
      }
      // its light ends: the same components with the same volume percents, and so the same composition
      ASSERT_EQ(rec(r)[asyrec::kLightEnds - 1], 2);
      EXPECT_EQ(args().le_comp(table(postab::kLeEntry, r)), args().le_comp(table(postab::kLeEntry, 1)));
      EXPECT_EQ(args().le_comp(table(postab::kLeEntry, r) + 1), args().le_comp(table(postab::kLeEntry, 1) + 1));
      const auto mine = light_end_results(r), its = light_end_results(1);
      ASSERT_EQ(mine.size(), its.size());
      for (std::size_t k = 0; k < its.size(); ++k) EXPECT_NEAR(mine[k], its[k], 1e-9 * std::abs(its[k]) + 1e-12) << k;
      EXPECT_NEAR(bul(r, bulrec::kLightEnds), its[le_results::total_volume(2) - 1] / 100.0, 1e-12);
      finish();
      fresh();
    }
  }
}

// REBLEND = (MIX 50, MID 50) with MIX = (LIGHT 50, HEAVY 50), all by volume, is FLAT = (LIGHT 25, HEAVY 25,
// MID 50): the same bulk values exactly, the same TBP up to the second smoothing.
TEST_F(BlendStageTest, BlendOfABlend) {
  for (Word proc : kProcs) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    ASSERT_EQ(add(light()), 0);
    ASSERT_EQ(add(heavy()), 0);
    ASSERT_EQ(add(mid()), 0);
    end_assays();
    const Word v = blend::kMembersVolume;
    ASSERT_EQ(add_blend("MIX", {1, 2}, {50, 50}, v), 0);
    ASSERT_EQ(add_blend("REBLEND", {4, 3}, {50, 50}, v), 0);
    ASSERT_EQ(add_blend("FLAT", {1, 2, 3}, {25, 25, 50}, v), 0);
    ASSERT_TRUE(start());
    const Word mix = 4, re = 5, flat = 6;
    for (Word r : {mix, re, flat}) ASSERT_GE(rec(r)[asyrec::kLeBasis - 1], 0) << r;
    const double sg = blend_sg(3, {with(kLight, 25), with(kHeavy, 25), with(kMid, 50)});
    const double mw = blend_mw(3, {with(kLight, 25), with(kHeavy, 25), with(kMid, 50)});
    EXPECT_NEAR(bul(re, bulrec::kSg), sg, 1e-12);
    EXPECT_NEAR(bul(flat, bulrec::kSg), sg, 1e-12);
    EXPECT_NEAR(bul(re, bulrec::kMw), mw, 1e-9);
    EXPECT_NEAR(bul(flat, bulrec::kMw), mw, 1e-9);
    // the end points are the members' extremes: MIX read from its curve 1
    const auto c_re = curve(re, curve_grid::kInput), c_flat = curve(flat, curve_grid::kInput);
    EXPECT_EQ(c_re[0], 300.0);
    EXPECT_EQ(c_re[8], 760.0);
    for (int k = 1; k < 8; ++k) EXPECT_NEAR(c_re[k], c_flat[k], 1.0) << kStdPercents[k] << " %";
    // and the gravity curve of the nested blend carries MIX's slices
    EXPECT_NEAR(gravity_average(re), gravity_average(flat), 0.002 * gravity_average(flat));
    // entries in order of analysis: MIX after the assays, REBLEND after MIX
    EXPECT_EQ(table(postab::kCurve, mix), 1 + 3 * 18);
    EXPECT_EQ(table(postab::kCurve, re), table(postab::kCurve, mix) + 18);
    EXPECT_EQ(table(postab::kMember, 2), 3);
    EXPECT_EQ(table(postab::kMember, 3), 5);
    finish();
    fresh();
  }
}

// A failed member fails its blend (BLEND message 2); the next blend starts at its own members and takes the
// RPTCRV entry after the last analysed record.
TEST_F(BlendStageTest, FailedMemberFailsOnlyItsBlend) {
  for (Word proc : kProcs) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase bad = light();
    bad.id = "BAD";
    bad.temp = {300, 330, 345, 380, 360, 470, 530, 560, 590};  // not monotonic
    ASSERT_EQ(add(bad), 0);
    ASSERT_EQ(add(heavy()), 0);
    ASSERT_EQ(add(mid()), 0);
    end_assays();
    ASSERT_EQ(add_blend("FIRST", {2, 1}, {1, 1}), 0);
    ASSERT_EQ(add_blend("SECOND", {2, 3}, {1, 1}), 0);
    ASSERT_TRUE(start());
    EXPECT_EQ(rec(1)[asyrec::kLeBasis - 1], -1);
    EXPECT_EQ(rec(4)[asyrec::kLeBasis - 1], -1);
    ASSERT_TRUE(gate("BLEND", 2, 2));
    const auto& log = host::message_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(),
              (std::vector<std::string>{"      BLEND FIRST   CANNOT BE CALCULATED DUE TO ERROR INASSAY DATA,",
                                        "      FOR ASSAY BAD"}));
    // the first blend kept its fractions and wrote nothing
    EXPECT_DOUBLE_EQ(args().blend_fractions(1), 1.0);
    // the second from its own members
    ASSERT_GE(rec(5)[asyrec::kLeBasis - 1], 0);
    EXPECT_EQ(table(postab::kMember, 2), 3);
    EXPECT_NEAR(bul(5, bulrec::kSg), blend_sg(1, {with(kHeavy, 1), with(kMid, 1)}), 1e-12);
    EXPECT_EQ(table(postab::kCurve, 5), table(postab::kCurve, 3) + 18);
    EXPECT_EQ(curve(5, curve_grid::kInput)[0], 330.0);
    EXPECT_EQ(curve(5, curve_grid::kInput)[8], 760.0);
    finish();
    EXPECT_EQ(posted_status(4), 1);
    EXPECT_EQ(posted_status(5), 0);
    EXPECT_EQ(posts(5), 1);
    fresh();
  }
}

// On the mole basis every member needs its molecular weight (BLEND message 1); on mass or volume only the blend's
// bulk molecular weight goes missing.
TEST_F(BlendStageTest, MolarBlendNeedsTheMembersMolecularWeights) {
  for (Word proc : kProcs) {
    for (Word sentence : {blend::kMembersMole, blend::kMembersMass}) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << " basis " << sentence);
      procedure(proc);
      AssayCase no_mw = mid();
      no_mw.id = "NOMW";
      no_mw.mw = kNone;
      no_mw.mw_pct.clear();
      no_mw.mw_val.clear();
      ASSERT_EQ(add(light()), 0);
      ASSERT_EQ(add(no_mw), 0);
      end_assays();
      ASSERT_EQ(add_blend("MOLAR", {1, 2}, {1, 1}, sentence), 0);
      ASSERT_TRUE(start());
      if (sentence == blend::kMembersMole) {
        EXPECT_EQ(rec(3)[asyrec::kLeBasis - 1], -1);
        ASSERT_TRUE(gate("BLEND", 1, 1));
        EXPECT_EQ(host::message_log().back(),
                  (std::vector<std::string>{"      MOLECULAR WEIGHT MISSING FOR ASSAY NOMW",
                                            "      ASSAYS CANNOT BE BLENDED ON MOLAR BASIS FOR BLEND MOLAR"}));
      } else {
        ASSERT_GE(rec(3)[asyrec::kLeBasis - 1], 0);
        EXPECT_FALSE(gate("BLEND", 1, 1));
        EXPECT_NEAR(bul(3, bulrec::kSg), blend_sg(2, {with(kLight, 1), with(kMid, 1)}), 1e-12);
        EXPECT_TRUE(is_rmiss(bul(3, bulrec::kMw)));
        EXPECT_EQ(table(postab::kMwCount, 3), 0) << "a member without a molecular-weight curve";
        EXPECT_GT(table(postab::kGravCount, 3), 1);
      }
      finish();
      EXPECT_EQ(posted_status(3), sentence == blend::kMembersMole ? 1 : 0);
      fresh();
    }
  }
}

// A member of no flow: the current procedure leaves it out of the boiling range, PRE-REL9 spans it.
TEST_F(BlendStageTest, MemberOfNoFlowAndTheBoilingRange) {
  for (Word proc : kProcs) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    ASSERT_EQ(add(light()), 0);
    ASSERT_EQ(add(heavy()), 0);
    end_assays();
    ASSERT_EQ(add_blend("ONLY", {1, 2}, {1, 0}, blend::kMembersVolume), 0);
    ASSERT_TRUE(start());
    ASSERT_GE(rec(3)[asyrec::kLeBasis - 1], 0);
    EXPECT_NEAR(bul(3, bulrec::kSg), 0.80, 1e-14);
    const auto c1 = curve(3, curve_grid::kInput);
    EXPECT_EQ(c1[0], 300.0);
    EXPECT_EQ(c1[8], proc == setup::kCurrent ? 590.0 : 760.0);
    if (proc == setup::kCurrent) {
      const auto member = curve(1, curve_grid::kTbp);
      for (int k = 1; k < 8; ++k) EXPECT_NEAR(c1[k], member[k], kResmoothK) << kStdPercents[k] << " %";
    }
    finish();
    fresh();
  }
}

// The blend's light ends: every component of its members, its standard-volume percent the volume mixture of
// theirs, analysed by the light-ends analysis in the blend's own W1 slot; a blend's entries take the places after
// the assays' and earlier blends'.
TEST_F(BlendStageTest, LightEndsOfTheBlend) {
  for (Word proc : kProcs) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase a = light();
    a.le_sentence = 7;
    a.le_ids = {"C3", "NC4"};
    a.le_frac = {0.01, 0.02};
    a.le_fraction = 0.03;
    AssayCase b = heavy();
    b.le_sentence = 6;  // mass
    b.le_ids = {"NC4", "NC5"};
    b.le_frac = {0.004, 0.006};
    b.le_fraction = 0.01;
    ASSERT_EQ(add(a), 0);
    ASSERT_EQ(add(b), 0);
    end_assays();
    ASSERT_EQ(add_blend("MIX", {1, 2}, {60, 40}, blend::kMembersVolume), 0);
    ASSERT_EQ(add_blend("NONE", {1}, {1}, blend::kMembersVolume), 0);
    ASSERT_TRUE(start());
    const Word r = 3;
    ASSERT_GE(rec(r)[asyrec::kLeBasis - 1], 0);
    // LELIST in order of first appearance: C3, NC4, NC5
    ASSERT_EQ(rec(r)[asyrec::kLightEnds - 1], 3);
    EXPECT_EQ(table(postab::kLeEntry, r), 5) << "after the assays' 2 + 2 entries";
    EXPECT_EQ(table(postab::kLeResult, r), 2 * (3 * 2 + 4) + 1);
    const Word e = table(postab::kLeEntry, r);
    EXPECT_EQ((std::vector<Word>{args().le_comp(e), args().le_comp(e + 1), args().le_comp(e + 2)}),
              (std::vector<Word>{1, 2, 3}));
    const auto la = light_end_results(1), lb = light_end_results(2);
    const double vol_a[3] = {la[le_results::volume(2, 1) - 1], la[le_results::volume(2, 2) - 1], 0.0};
    const double vol_b[3] = {0.0, lb[le_results::volume(2, 1) - 1], lb[le_results::volume(2, 2) - 1]};
    const auto lr = light_end_results(r);
    double total = 0;
    for (int c = 0; c < 3; ++c) {
      const double want = 0.6 * vol_a[c] + 0.4 * vol_b[c];
      total += want;
      EXPECT_NEAR(args().le_frac(e + c), want, 1e-12) << c;
      EXPECT_NEAR(lr[le_results::volume(3, c + 1) - 1], want, 1e-9) << "analysed back to its percent " << c;
    }
    EXPECT_NEAR(bul(r, bulrec::kLightEnds), total / 100.0, 1e-14);
    double moles = 0;
    for (int c = 0; c < 3; ++c) moles += lr[static_cast<std::size_t>(c)];
    EXPECT_NEAR(moles, 1.0, 1e-12);
    // the one-member blend of LIGHT: its two entries and slot right after the first blend's
    EXPECT_EQ(rec(4)[asyrec::kLightEnds - 1], 2);
    EXPECT_EQ(table(postab::kLeEntry, 4), 8);
    EXPECT_EQ(table(postab::kLeResult, 4), table(postab::kLeResult, r) + 3 * 3 + 4);
    finish();
    fresh();
  }
}

}  // namespace
}  // namespace vok::test

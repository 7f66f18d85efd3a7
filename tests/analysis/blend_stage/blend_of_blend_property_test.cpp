// A blend whose member is an earlier blend: the inner blend's petroleum properties enter the outer blend as any
// member assay's do, by its own property record, bulk value and fitted curve; and its request for a gravity curve
// passes on to the outer blend.
#include <algorithm>

#include "blend_stage_fixture.h"
#include "curves/property_curves.h"
#include "input/options.h"

namespace vok::test {
namespace {

class BlendOfBlendPropertyTest : public BlendStageTest {
 protected:
  static void mass_blended_sulfur() {
    const Word entry = ptpblk_find(ptpblk_handle(), Name::of("SULFUR").w);
    ASSERT_GT(entry, 0);
    IntBlock{ptpblk_handle()}(ptpblk::word(static_cast<int>(entry), ptpblk::kBlending)) = 2;
  }
  static AssayCase without_gravity_curve(AssayCase a) {
    a.grav_type.clear();
    a.grav_pct.clear();
    a.grav_val.clear();
    return a;
  }
};

// MIX = LIGHT/HEAVY 50/50 by mass, RE = MIX/HEAVY 50/50 by standard volume, sulfur blended by mass. By hand:
//   s_MIX = (s_LIGHT + s_HEAVY) / 2 (equal masses);
//   SG_MIX = 1 / (0.5/0.80 + 0.5/0.92) (the volume average of equal masses);
//   RE's members by mass: 0.5 SG_MIX and 0.5 SG_HEAVY, so s_RE = (SG_MIX s_MIX + 0.92 s_HEAVY) / (SG_MIX + 0.92),
// from the assays' bulk values that the assay stage made. The blended values are exact linear averages: 1e-9.
TEST_F(BlendOfBlendPropertyTest, InnerBlendsSulfurEntersByMass) {
  for (Word proc : kProcs) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    mass_blended_sulfur();
    ASSERT_EQ(add(light_s()), 0);
    ASSERT_EQ(add(heavy_s()), 0);
    end_assays();
    ASSERT_EQ(add_blend("MIX", {1, 2}, {50, 50}, blend::kMembersMass), 0);
    ASSERT_EQ(add_blend("RE", {3, 2}, {50, 50}, blend::kMembersVolume), 0);
    ASSERT_TRUE(start());
    const Word mix = 3, re = 4;
    ASSERT_GE(rec(mix)[asyrec::kLeBasis - 1], 0);
    ASSERT_GE(rec(re)[asyrec::kLeBasis - 1], 0);
    // records: LIGHT 1, HEAVY 2, MIX's 3, RE's 4; RE's nodes are MIX's record, HEAVY's record, its own
    ASSERT_EQ(args().nr, 4);
    EXPECT_EQ(word(3, asyppc::kOwner), mix);
    EXPECT_EQ(word(4, asyppc::kOwner), re);
    const Word prp = work().ppblnd(ppblnd::word(2, ppblnd::kOffset));
    ASSERT_EQ(work().ppbprp(prp + ppbprp::kNodes), 3);
    const Word nod = work().ppbprp(prp + ppbprp::kOffset);
    EXPECT_EQ(work().ppbnod(nod + ppbnod::kRecord), 3);
    EXPECT_EQ(work().ppbnod(nod + ppbnod::kOwner), mix);
    EXPECT_EQ(work().ppbnod(nod + ppbnod::kWords + ppbnod::kRecord), 2);
    EXPECT_EQ(work().ppbnod(nod + 2 * ppbnod::kWords + ppbnod::kOwner), re);

    const double s_light = args().ppc_values(1), s_heavy = args().ppc_values(2);
    ASSERT_TRUE(rpresent(s_light) && rpresent(s_heavy));
    const double s_mix = (s_light + s_heavy) / 2.0;
    const double sg_mix = 1.0 / (0.5 / 0.80 + 0.5 / 0.92);
    EXPECT_NEAR(bul(mix, bulrec::kSg), sg_mix, 1e-9);
    EXPECT_NEAR(args().ppc_values(3), s_mix, 1e-9);
    const double s_re = (sg_mix * s_mix + 0.92 * s_heavy) / (sg_mix + 0.92);
    EXPECT_NEAR(args().ppc_values(4), s_re, 1e-9) << "HEAVY's alone: " << s_heavy;

    // RE's curve is made from both members' curves, MIX's read from the store behind the assays' curves: at each
    // of RE's TBP temperatures it lies between its members' values there
    ASSERT_GT(word(4, asyppc::kPointCount), 1);
    EXPECT_EQ(word(4, asyppc::kOffset),
              word(3, asyppc::kOffset) + fit_store::curve_words(word(3, asyppc::kPointCount)));
    const auto tbp = curve(re, 1);
    for (int k : {3, 4, 5}) {
      const double s1 = on_property(3, percent_at(mix, tbp[k])), s2 = on_property(2, percent_at(2, tbp[k]));
      const double b = on_property(4, kStdPercents[k]);
      EXPECT_GT(b, std::min(s1, s2) - 0.05) << kStdPercents[k] << " %";
      EXPECT_LT(b, std::max(s1, s2) + 0.05) << kStdPercents[k] << " %";
    }
    finish();
    fresh();
  }
}

// The mass blending of MIX's sulfur needs gravity curves that LIGHT and HEAVY do not give; RE = MIX/MID, whose
// only property comes from MIX, inherits that need: the property routine makes RE's gravity curve from its slices
// (the distillation blend makes none, MIX having no gravity points), and its average is RE's gravity (within 1%,
// as the members' curves are scaled to their bulk gravities).
TEST_F(BlendOfBlendPropertyTest, InnerBlendsGravityNeedPassesOn) {
  for (Word proc : kProcs) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    mass_blended_sulfur();
    ASSERT_EQ(add(without_gravity_curve(light_s())), 0);
    ASSERT_EQ(add(without_gravity_curve(heavy_s())), 0);
    ASSERT_EQ(add(mid()), 0);
    end_assays();
    ASSERT_EQ(add_blend("MIX", {1, 2}, {1, 1}, blend::kMembersMass), 0);
    ASSERT_EQ(add_blend("RE", {4, 3}, {1, 1}, blend::kMembersMass), 0);
    ASSERT_TRUE(start());
    const Word mix = 4, re = 5;
    ASSERT_GE(rec(re)[asyrec::kLeBasis - 1], 0);
    ASSERT_GT(table(postab::kGravCount, mix), 1);
    EXPECT_EQ(rec(re)[asyrec::kGravityPoints - 1], 0) << "the distillation blend had no gravity curve of MIX";
    const Word ng = table(postab::kGravCount, re);
    ASSERT_GT(ng, 1) << "made for the property blending";
    EXPECT_NEAR(gravity_average(re), bul(re, bulrec::kSg), 0.01 * bul(re, bulrec::kSg));
    // RE's sulfur is MIX's, MID having none
    EXPECT_NEAR(args().ppc_values(4), args().ppc_values(3), 1e-9);
    finish();
    fresh();
  }
}

}  // namespace
}  // namespace vok::test

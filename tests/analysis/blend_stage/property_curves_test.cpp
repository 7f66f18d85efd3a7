// The blends' petroleum properties through whole runs: the blended bulk value by the property's blending rule,
// the blend's own curve after the assays' in the property-curve store, a gravity curve made for the property
// blending when the members give none, and a blend whose members carry no property.
#include "curves/property_curves.h"

#include "blend_stage_fixture.h"
#include "input/options.h"

namespace vok::test {
namespace {

class BlendPropertyTest : public BlendStageTest {
 protected:
  static void blending(Word method) {
    const Word entry = ptpblk_find(ptpblk_handle(), Name::of("SULFUR").w);
    ASSERT_GT(entry, 0);
    IntBlock{ptpblk_handle()}(ptpblk::word(static_cast<int>(entry), ptpblk::kBlending)) = method;
  }
};

// Volume 60/40: the blend's value is the members' bulk values averaged on volume (method 1) or on mass (2).
TEST_F(BlendPropertyTest, BulkValueByTheBlendingRuleAndTheBlendsCurve) {
  for (Word proc : kProcs) {
    for (Word method : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << " blending " << method);
      procedure(proc);
      blending(method);
      ASSERT_EQ(add(light_s()), 0);
      ASSERT_EQ(add(heavy_s()), 0);
      end_assays();
      ASSERT_EQ(add_blend("MIX", {1, 2}, {60, 40}, blend::kMembersVolume), 0);
      ASSERT_TRUE(start());
      ASSERT_EQ(args().nr0, 2);
      ASSERT_EQ(args().nr, 3);
      ASSERT_GE(rec(3)[asyrec::kLeBasis - 1], 0);
      const double v1 = args().ppc_values(1), v2 = args().ppc_values(2);
      ASSERT_TRUE(rpresent(v1) && rpresent(v2));
      const double w1 = method == 2 ? 0.6 * 0.80 : 0.6, w2 = method == 2 ? 0.4 * 0.92 : 0.4;
      EXPECT_NEAR(args().ppc_values(3), (w1 * v1 + w2 * v2) / (w1 + w2), 1e-12);
      // the blend's curve follows the assays' curves in the store, its range spans the blend
      const Word n1 = word(1, asyppc::kPointCount), n2 = word(2, asyppc::kPointCount);
      const Word n3 = word(3, asyppc::kPointCount);
      ASSERT_GT(n3, 1);
      EXPECT_EQ(word(3, asyppc::kOffset), fit_store::curve_words(n1) + fit_store::curve_words(n2));
      EXPECT_EQ(word(3, asyppc::kOwner), 3);
      // a whole-range property: the curve completed to 0 and 100 percent, at the blend's initial and final points
      const Span1<double> range(&work().ranges(4 * 2 + 1), 4);
      EXPECT_EQ(range(1), 0.0);
      EXPECT_EQ(range(2), 100.0);
      EXPECT_EQ(range(3), 300.0);
      EXPECT_EQ(range(4), 760.0);
      // at each temperature the blend's value lies between its members' values there
      const auto tbp = curve(3, curve_grid::kTbp);
      for (int k : {3, 4, 5}) {
        const double s1 = on_property(1, percent_at(1, tbp[k])), s2 = on_property(2, percent_at(2, tbp[k]));
        const double b = on_property(3, kStdPercents[k]);
        EXPECT_GT(b, std::min(s1, s2) - 0.05) << kStdPercents[k] << " %";
        EXPECT_LT(b, std::max(s1, s2) + 0.05) << kStdPercents[k] << " %";
      }
      finish();
      fresh();
    }
  }
}

// Members without gravity curves: BLEND makes no gravity curve, the mass blending of the property asks for one,
// and the property routine builds it from its slices behind the blend's fits; the next blend's fits follow it.
TEST_F(BlendPropertyTest, GravityCurveMadeForThePropertyBlending) {
  for (Word proc : kProcs) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    blending(2);
    AssayCase a = light_s(), b = heavy_s();
    for (AssayCase* s : {&a, &b}) {
      s->grav_type.clear();
      s->grav_pct.clear();
      s->grav_val.clear();
    }
    ASSERT_EQ(add(a), 0);
    ASSERT_EQ(add(b), 0);
    ASSERT_EQ(add(mid()), 0);
    end_assays();
    ASSERT_EQ(add_blend("MIX", {1, 2}, {1, 1}, blend::kMembersMass), 0);
    ASSERT_EQ(add_blend("PLAIN", {3}, {1}, blend::kMembersMass), 0);
    ASSERT_TRUE(start());
    const Word mix = 4, plain = 5;
    ASSERT_GE(rec(mix)[asyrec::kLeBasis - 1], 0);
    EXPECT_EQ(rec(mix)[asyrec::kGravityPoints - 1], 0) << "BLEND had no member gravity curves";
    const Word ng = table(postab::kGravCount, mix);
    ASSERT_GT(ng, 1) << "made for the property";
    EXPECT_EQ(table(postab::kMwCount, mix), 0) << "mass blending needs no molecular weights";
    EXPECT_EQ(table(postab::kFit, plain), table(postab::kFit, mix) + 2 * fit_words() + fit_store::curve_words(ng));
    // its average is the blend's gravity (the members' gravity curves are scaled to their bulk gravities)
    EXPECT_NEAR(gravity_average(mix), bul(mix, bulrec::kSg), 0.01 * bul(mix, bulrec::kSg));
    // a blend whose member carries no property: no property record, its own curves and report all the same
    ASSERT_GE(rec(plain)[asyrec::kLeBasis - 1], 0);
    EXPECT_EQ(work().ppblnd(ppblnd::word(2, ppblnd::kMerged)), 0);
    EXPECT_EQ(args().nr, 3);
    EXPECT_EQ(table(postab::kCurve, plain), table(postab::kCurve, mix) + 18);
    EXPECT_NEAR(bul(plain, bulrec::kSg), 0.86, 1e-14);
    finish();
    fresh();
  }
}

}  // namespace
}  // namespace vok::test

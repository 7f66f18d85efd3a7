// The blend's petroleum properties, for both twins: the bulk value blended by the property's rule on each basis,
// the blend's property curve from its slices, the range of a range-limited curve, the store bookkeeping, the
// gravity and molecular-weight curves made from the slices, and the guards.
#include <cmath>
#include <vector>

#include "blend_fixture.h"

namespace vok::test {
namespace {

// A (300-600 K, SG 0.8, MW 200) and B (400-800 K, SG 0.9, MW 300), as in the distillation tests.
MemberData member_a(bool curves = true) {
  MemberData m;
  m.id = "ASSAY-A";
  m.tbp = straight_tbp(300.0, 600.0);
  m.sg = 0.8;
  m.mw = 200.0;
  m.curve_sg = curves ? 0.8 : 0.0;
  m.curve_mw = curves ? 200.0 : 0.0;
  return m;
}
MemberData member_b(bool curves = true) {
  MemberData m;
  m.id = "ASSAY-B";
  m.tbp = straight_tbp(400.0, 800.0);
  m.sg = 0.9;
  m.mw = 300.0;
  m.curve_sg = curves ? 0.9 : 0.0;
  m.curve_mw = curves ? 300.0 : 0.0;
  return m;
}

using BlendProperties = BlendTest;

// Sulfur 1 in A and 3 in B (curves and bulk values): the blend's bulk value is the average of 1 and 3 on the
// fractions that the blending method names, taken on the blend's basis.
struct BulkCase {
  const char* name;
  Word basis;
  double fa, fb;
  Word method;
  double expected;
};
// volume 50/50: mass shares 0.4 : 0.45, mole shares 0.4/200 : 0.45/300 = 4 : 3
// mole 50/50: volume shares 50*200/0.8 : 50*300/0.9 = 3 : 4
// mass 30/70: volume shares 37.5 : 77.78
const BulkCase kBulk[] = {
    {"volume basis, volume rule", bldrec::kVolume, 50, 50, 1, 2.0},
    {"volume basis, mass rule", bldrec::kVolume, 50, 50, 2, (0.4 * 1 + 0.45 * 3) / 0.85},
    {"volume basis, mole rule", bldrec::kVolume, 50, 50, 3, (4.0 * 1 + 3.0 * 3) / 7},
    {"mole basis, volume rule", bldrec::kMole, 50, 50, 1, (3.0 * 1 + 4.0 * 3) / 7},
    {"mole basis, mole rule", bldrec::kMole, 50, 50, 3, 2.0},
    {"basis word 0, volume rule", 0, 50, 50, 1, (3.0 * 1 + 4.0 * 3) / 7},
    {"mass basis, mass rule", bldrec::kMass, 30, 70, 2, 0.3 * 1 + 0.7 * 3},
    {"mass basis, volume rule", bldrec::kMass, 30, 70, 1, (37.5 * 1 + 70.0 / 0.9 * 3) / (37.5 + 70.0 / 0.9)},
};

TEST_P(BlendProperties, BulkValueByTheBlendingRule) {
  for (const BulkCase& c : kBulk) {
    SCOPED_TRACE(c.name);
    host::reset();
    BlendRun r(GetParam());
    const Word a = r.add_assay(member_a()), b = r.add_assay(member_b());
    r.add_property({a, 1, 1.0, 1.0, 1, 0, 100, c.method});
    r.add_property({b, 1, 3.0, 3.0, 1, 0, 100, c.method});
    ASSERT_TRUE(r.blend(c.basis, {a, b}, {c.fa, c.fb}));
    r.merge_properties();
    ASSERT_TRUE(r.blend_properties());
    EXPECT_NEAR(r.value(r.own(0)), c.expected, 1e-9);
    EXPECT_EQ(r.ppblnd()[1], 3);  // K + M: one property, two member records
  }
}

// The slices take A alone below 400 K, both in the ratio 4 : 3 between 400 and 600 K, B alone above: the blend's
// curve is 1, (4 + 9) / 7 and 3 there, and its bulk value (blended from the members') is kept.
TEST_P(BlendProperties, PropertyCurveFromTheSlices) {
  const Word a = run.add_assay(member_a()), b = run.add_assay(member_b());
  run.add_property({a, 1, 1.0, 1.0, 1, 0, 100, 1});
  run.add_property({b, 1, 3.0, 3.0, 1, 0, 100, 1});
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
  run.merge_properties();
  const Word packed = run.packed();  // the two member curves, 41 words each
  ASSERT_EQ(packed, 82);
  ASSERT_TRUE(run.blend_properties());
  const Word own = run.own(0);
  EXPECT_NEAR(run.value(own), 2.0, 1e-12);
  EXPECT_NEAR(run.property_at(own, 5.0), 1.0, 0.01);
  EXPECT_NEAR(run.property_at(own, 45.0), 13.0 / 7, 0.01);
  EXPECT_NEAR(run.property_at(own, 95.0), 3.0, 0.01);
  // the curve follows the packed ones; the whole-range curve's range is completed to 0-100 % and the TBP's ends
  const Word n = run.ppc(own)(asyppc::kPointCount);
  EXPECT_GE(n, 99);
  EXPECT_EQ(run.ppc(own)(asyppc::kOffset), packed);
  EXPECT_EQ(run.packed(), packed + 5 * n - 4);
  EXPECT_EQ(run.position(), run.packed());
  const double* rg = run.range(own);
  EXPECT_EQ(rg[0], 0.0);
  EXPECT_EQ(rg[1], 100.0);
  EXPECT_EQ(rg[2], 300.0);
  EXPECT_EQ(rg[3], 800.0);
}

// A's curve covers 20-80 % (360-540 K); B has none. With range attribute 2 it is read from its lower temperature on
// and until the first slice past its upper one: slices 12 to 48 of the step (800 - 300) / 99. With attribute 1 it
// is read from A's initial boiling point on.
TEST_P(BlendProperties, RangeOfARangeLimitedCurve) {
  const double dt = 500.0 / 99;
  for (Word attr : {Word{2}, Word{1}}) {
    SCOPED_TRACE(attr);
    host::reset();
    BlendRun r(GetParam());
    const Word a = r.add_assay(member_a()), b = r.add_assay(member_b());
    r.add_property({a, 1, 1.0, 1.0, attr, 20, 80, 1});
    ASSERT_TRUE(r.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
    r.merge_properties();
    ASSERT_TRUE(r.blend_properties());
    const Word own = r.own(0);
    // B has no value: the blend of A's alone
    EXPECT_NEAR(r.value(own), 1.0, 1e-12);
    EXPECT_NEAR(r.property_at(own, 30.0), 1.0, 1e-6);
    const double* rg = r.range(own);
    if (attr == 2) {
      EXPECT_NEAR(rg[2], 300.0 + 11 * dt, 1e-9);  // lower edge of slice 12
      EXPECT_NEAR(rg[3], 300.0 + 47 * dt, 1e-9);  // lower edge of slice 48, one step below its upper edge
      // percents at the blend's grid points: A's (T - 300) / 6 alone at 355.6 K, A's and B's at 542.4 K
      EXPECT_NEAR(rg[0], (11 * dt) / 6, 0.01);
      EXPECT_NEAR(rg[1], (48 * dt) / 6 + (48 * dt - 100.0) / 8, 0.01);
    } else {
      EXPECT_EQ(rg[0], 0.0);  // from the first slice, completed to the whole range
      EXPECT_EQ(rg[2], 300.0);
    }
  }
}

// Without member bulk values the property is not blended; the fitted curve gives the bulk value instead.
TEST_P(BlendProperties, MissingMemberBulkTakesTheCurvesValue) {
  const Word a = run.add_assay(member_a()), b = run.add_assay(member_b());
  run.add_property({a, 1, 1.0, rmiss(), 1, 0, 100, 1});
  run.add_property({b, 1, 3.0, 3.0, 1, 0, 100, 1});
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
  run.merge_properties();
  ASSERT_TRUE(run.blend_properties());
  // 16.7 % at 1, 58.3 % at 13/7 and 25 % at 3
  EXPECT_NEAR(run.value(run.own(0)), 2.0, 0.02);
}

// Three properties, the second without any curve value: the first and third curves lie next to each other, the
// second shows 0 nodes at the place where the third begins, and no bulk value.
TEST_P(BlendProperties, PropertyWithoutValuesTakesNoRoom) {
  const Word a = run.add_assay(member_a()), b = run.add_assay(member_b());
  for (Word index = 1; index <= 3; ++index) {
    const bool empty = index == 2;
    run.add_property({a, index, 1.0, 1.0, 1, 0, 100, 1, empty});
    run.add_property({b, index, 3.0, 3.0, 1, 0, 100, 1, empty});
  }
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
  run.merge_properties();
  ASSERT_TRUE(run.blend_properties());
  const Word p1 = run.own(0), p2 = run.own(1), p3 = run.own(2);
  EXPECT_EQ(run.ppc(p2)(asyppc::kPointCount), 0);
  EXPECT_EQ(run.value(p2), rmiss());
  const Word n1 = run.ppc(p1)(asyppc::kPointCount);
  EXPECT_EQ(run.ppc(p3)(asyppc::kOffset), run.ppc(p1)(asyppc::kOffset) + 5 * n1 - 4);
  EXPECT_EQ(run.ppc(p2)(asyppc::kOffset), run.ppc(p3)(asyppc::kOffset));
  EXPECT_NEAR(run.value(p3), 2.0, 1e-12);
  EXPECT_NEAR(run.property_at(p3, 95.0), 3.0, 0.01);
  EXPECT_EQ(run.ppblnd()[1], 3 + 6);
}

// Members without gravity and molecular-weight curves whose blending computed them from the TBP: the blend gets
// its curves from the slices (volume-weighted gravity, mass over moles), unless the distillation blend made them.
TEST_P(BlendProperties, GravityAndMwCurvesFromTheSlices) {
  for (bool own_curves : {false, true}) {
    SCOPED_TRACE(own_curves ? "made by the distillation blend" : "made from the slices");
    host::reset();
    BlendRun r(GetParam());
    const Word a = r.add_assay(member_a(own_curves)), b = r.add_assay(member_b(own_curves));
    if (!own_curves) {
      r.computed_curve(a, true, 0.8);
      r.computed_curve(a, false, 200.0);
      r.computed_curve(b, true, 0.9);
      r.computed_curve(b, false, 300.0);
    }
    r.add_property({a, 1, 1.0, 1.0, 1, 0, 100, 3});
    r.add_property({b, 1, 3.0, 3.0, 1, 0, 100, 3});
    ASSERT_TRUE(r.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
    const Word z = r.last_blend().record;
    r.flag(flagtab::kGravNeed, z) = 1;
    r.flag(flagtab::kMwNeed, z) = 1;
    const Word ng0 = r.table(postab::kGravCount, z);
    const std::vector<double> before = own_curves ? r.curve_words(z, true) : std::vector<double>{};
    EXPECT_EQ(ng0 >= 2, own_curves);
    r.merge_properties();
    ASSERT_TRUE(r.blend_properties());
    ASSERT_GE(r.table(postab::kGravCount, z), 2);
    ASSERT_GE(r.table(postab::kMwCount, z), 2);
    if (own_curves) {
      EXPECT_EQ(r.table(postab::kGravCount, z), ng0);
      EXPECT_EQ(r.curve_words(z, true), before);
    }
    EXPECT_NEAR(r.curve_at(z, true, 5.0), 0.8, 1e-3);
    EXPECT_NEAR(r.curve_at(z, true, 50.0), (4 * 0.8 + 3 * 0.9) / 7, 1e-3);
    EXPECT_NEAR(r.curve_at(z, true, 95.0), 0.9, 1e-3);
    EXPECT_NEAR(r.curve_at(z, false, 50.0), 5.9 / (3.2 / 200 + 2.7 / 300), 0.5);
    // the mole rule in the overlap: moles of A and B as 3.2 / 200 : 2.7 / 300 = 16 : 9
    EXPECT_NEAR(r.property_at(r.own(0), 45.0), (16.0 * 1 + 9.0 * 3) / 25, 0.02);
  }
}

// A member whose molecular weight is 1 or less gives a slice no moles: on the mole rule the overlap is A's value.
TEST_P(BlendProperties, MemberWithoutMolesInTheSlices) {
  MemberData bm = member_b();
  bm.mw = 0.5;
  bm.curve_mw = 0.0;
  const Word a = run.add_assay(member_a()), b = run.add_assay(bm);
  // without A's bulk value the curve is not scaled to a blended one
  run.add_property({a, 1, 1.0, rmiss(), 1, 0, 100, 3});
  run.add_property({b, 1, 3.0, 3.0, 1, 0, 100, 3});
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
  run.merge_properties();
  ASSERT_TRUE(run.blend_properties());
  EXPECT_NEAR(run.property_at(run.own(0), 45.0), 1.0, 0.01);
}

// A gap between the members' ranges: its slices hold nothing, have no value and leave no undefined number in the
// blend's curve or bulk value.
TEST_P(BlendProperties, EmptySlicesHaveNoValue) {
  MemberData am = member_a(), bm = member_b();
  am.tbp = straight_tbp(300.0, 400.0);
  bm.tbp = straight_tbp(500.0, 600.0);
  const Word a = run.add_assay(am), b = run.add_assay(bm);
  run.add_property({a, 1, 1.0, rmiss(), 1, 0, 100, 3});
  run.add_property({b, 1, 3.0, 3.0, 1, 0, 100, 3});
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
  run.merge_properties();
  ASSERT_TRUE(run.blend_properties());
  const Word own = run.own(0);
  const Word n = run.ppc(own)(asyppc::kPointCount), pos = run.ppc(own)(asyppc::kOffset);
  ASSERT_GE(n, 2);
  for (Word k = 1; k <= 5 * n - 4; ++k) EXPECT_TRUE(std::isfinite(run.store()[static_cast<std::size_t>(pos + k - 1)]));
  EXPECT_TRUE(std::isfinite(run.value(own)));
  EXPECT_NEAR(run.property_at(own, 25.0), 1.0, 0.01);
  EXPECT_NEAR(run.property_at(own, 75.0), 3.0, 0.01);
}

// A property-curve store short of what blend_prop_size asks is refused: nothing of the blend is written.
TEST_P(BlendProperties, ShortStoreIsRefused) {
  const Word a = run.add_assay(member_a()), b = run.add_assay(member_b());
  run.add_property({a, 1, 1.0, 1.0, 1, 0, 100, 1});
  run.add_property({b, 1, 3.0, 3.0, 1, 0, 100, 1});
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
  run.merge_properties();
  const Word packed = run.packed();
  EXPECT_FALSE(run.blend_properties(-1));
  EXPECT_EQ(run.value(run.own(0)), rmiss());
  EXPECT_EQ(run.ppc(run.own(0))(asyppc::kPointCount), -1);
  EXPECT_EQ(run.packed(), packed);
  EXPECT_EQ(run.ppblnd()[1], 2);
}

INSTANTIATE_TEST_SUITE_P(Twins, BlendProperties, ::testing::Values(Twin::PreRel9, Twin::Current), twin_name);

}  // namespace
}  // namespace vok::test

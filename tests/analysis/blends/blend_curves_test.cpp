// The blend's TBP, gravity and molecular-weight curves, light ends and bulk values, for both twins: a one-member
// blend reproduces its member; two members with straight TBP curves and constant gravity and molecular-weight
// curves mix as worked by hand on every basis; the failures with their messages; the guards.
#include <cmath>
#include <string>
#include <vector>

#include "blend_fixture.h"

namespace vok::test {
namespace {

// Two members with straight TBP curves that overlap between 400 and 600 K.
MemberData light_member() {
  MemberData m;
  m.id = "ASSAY-A";
  m.tbp = straight_tbp(300.0, 600.0);
  m.sg = 0.8;
  m.mw = 200.0;
  m.curve_sg = 0.8;
  m.curve_mw = 200.0;
  return m;
}
MemberData heavy_member() {
  MemberData m;
  m.id = "ASSAY-B";
  m.tbp = straight_tbp(400.0, 800.0);
  m.sg = 0.9;
  m.mw = 300.0;
  m.curve_sg = 0.9;
  m.curve_mw = 300.0;
  return m;
}

bool finite_all(const std::vector<double>& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

using BlendCurves = BlendTest;

TEST_P(BlendCurves, OneMemberBlendReproducesItsMember) {
  MemberData m = light_member();
  m.tbp = {300, 330, 350, 400, 450, 500, 560, 590, 650};
  m.light_ends = {{1, 2.0}, {3, 1.0}};
  m.flags = 11;
  const Word a = run.add_assay(m);
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a}, {1.0}, "BLEND-1", 1));
  const Word z = run.last_blend().record;

  EXPECT_DOUBLE_EQ(run.last_blend().fractions[0], 100.0);
  const double* e = run.entry();
  EXPECT_EQ(e[0], 300.0);  // the ends are the member's, exactly
  EXPECT_EQ(e[8], 650.0);
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(e[k], m.tbp[static_cast<std::size_t>(k)], 0.2) << "standard point " << k;  // K
    EXPECT_EQ(e[9 + k], e[k]) << "curve 2 is a copy of curve 1";
  }
  if (run.fine()) {
    const double* f = run.fine_entry();
    const double* own = run.member_fine(a);
    for (int k = 0; k <= 100; ++k) {
      EXPECT_NEAR(f[k], own[k], 0.2) << "grid point " << k;  // the ends too are read off the blend's fit
      EXPECT_EQ(f[101 + k], f[k]);
    }
  }
  // bulk values and curves are the member's
  EXPECT_NEAR(run.bul(z)(bulrec::kSg), 0.8, 1e-12);
  EXPECT_NEAR(run.bul(z)(bulrec::kApi), 141.5 / 0.8 - 131.5, 1e-9);
  EXPECT_NEAR(run.bul(z)(bulrec::kMw), 200.0, 1e-9);
  for (double p : {2.0, 50.0, 97.0}) {
    EXPECT_NEAR(run.curve_at(z, true, p), 0.8, 1e-6) << p;
    EXPECT_NEAR(run.curve_at(z, false, p), 200.0, 1e-4) << p;
  }
  // records: a specific-gravity curve of 99 slices, the member's flags, the report flags of the blend
  const Span1<Word> r = run.rec(z);
  EXPECT_EQ(r(asyrec::kGravityKind), 1);
  EXPECT_EQ(r(asyrec::kGravityPoints), 99);
  EXPECT_EQ(r(asyrec::kMwPoints), 99);
  EXPECT_EQ(r(asyrec::kFlags), 11);
  EXPECT_EQ(r(asyrec::kReport1), 1);
  EXPECT_EQ(r(asyrec::kReport2), 0);
  EXPECT_EQ(r(asyrec::kReport3), 0);
  EXPECT_EQ(r(asyrec::kReport4), 0);
  EXPECT_EQ(r(asyrec::kReport5), 1);
  // the light ends, on the standard-volume basis, reproduced by the light-ends analysis
  ASSERT_EQ(r(asyrec::kLightEnds), 2);
  EXPECT_EQ(r(asyrec::kLeBasis), 3);
  EXPECT_NEAR(run.bul(z)(bulrec::kLightEnds), 0.03, 1e-15);
  const Word w1 = run.table(postab::kLeResult, z);
  EXPECT_NEAR(run.w1(w1 + le_results::volume(2, 1) - 1), 2.0, 1e-12);
  EXPECT_NEAR(run.w1(w1 + le_results::volume(2, 2) - 1), 1.0, 1e-12);
  // fits and curves in the fit store, the position past them
  EXPECT_EQ(run.table(postab::kFit, z), run.fit_before());
  const Word ng = run.table(postab::kGravCount, z), nm = run.table(postab::kMwCount, z);
  EXPECT_GE(ng, 2);
  EXPECT_GE(nm, 2);
  EXPECT_EQ(run.fit_next(), run.fit_before() + run.grav_offset() + 5 * ng - 4 + 5 * nm - 4);
  EXPECT_TRUE(blend_gate_calls().empty());
}

// A (300-600 K) and B (400-800 K) half and half by volume: below 400 K only A distils (P = (T - 300)/6), between
// 400 and 600 both ((T - 300)/6 + (T - 400)/8), above 600 only B (50 + (T - 400)/8).
TEST_P(BlendCurves, StraightCurvesMixByVolume) {
  const Word a = run.add_assay(light_member()), b = run.add_assay(heavy_member());
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
  const Word z = run.last_blend().record;
  const double expected[9] = {300, 330, 360, 3120.0 / 7, 3600.0 / 7, 4080.0 / 7, 720, 760, 800};
  const double* e = run.entry();
  EXPECT_EQ(e[0], 300.0);
  EXPECT_EQ(e[8], 800.0);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(e[k], expected[k], 0.05) << "standard point " << k;
  if (run.fine()) {
    const double* f = run.fine_entry();
    EXPECT_NEAR(f[10], 360.0, 0.05);
    EXPECT_NEAR(f[50], 3600.0 / 7, 0.05);
    EXPECT_NEAR(f[90], 720.0, 0.05);
    EXPECT_NEAR(f[0], 300.0, 0.05);  // the fine ends are read off the fit
    EXPECT_NEAR(f[100], 800.0, 0.05);
  }
  // in the overlap the slices take A and B in the ratio of their rates 1/6 : 1/8 = 4 : 3
  EXPECT_NEAR(run.curve_at(z, true, 5.0), 0.8, 1e-3);
  EXPECT_NEAR(run.curve_at(z, true, 50.0), (4 * 0.8 + 3 * 0.9) / 7, 1e-3);
  EXPECT_NEAR(run.curve_at(z, true, 95.0), 0.9, 1e-3);
  EXPECT_NEAR(run.curve_at(z, false, 5.0), 200.0, 0.5);
  EXPECT_NEAR(run.curve_at(z, false, 50.0), 5.9 / (3.2 / 200 + 2.7 / 300), 0.5);  // 236
  EXPECT_NEAR(run.curve_at(z, false, 95.0), 300.0, 0.5);
  // bulk gravity by volume, molecular weight as mass over moles
  EXPECT_NEAR(run.bul(z)(bulrec::kSg), 0.85, 1e-12);
  EXPECT_NEAR(run.bul(z)(bulrec::kApi), 141.5 / 0.85 - 131.5, 1e-9);
  EXPECT_NEAR(run.bul(z)(bulrec::kMw), 0.85 / (0.5 * 0.8 / 200 + 0.5 * 0.9 / 300), 1e-9);
  EXPECT_EQ(run.rec(z)(asyrec::kLightEnds), 0);
  EXPECT_EQ(run.bul(z)(bulrec::kLightEnds), 0.0);
  EXPECT_EQ(run.rec(z)(asyrec::kLeBasis), 3);
}

// The volume fraction VF(A) of each basis, seen in the blend's 10 % point: only A distils there, so
// T(10 %) = 300 + 30 / VF(A); and the bulk gravity and molecular weight as mass over volume and mass over moles.
struct BasisCase {
  const char* name;
  Word basis;
  double fa, fb;  // fractions as given
  double pa, pb;  // normalised to percent
  double vf_a;    // volume fraction of A
  double sg, mw;
};
// A: SG 0.8, MW 200; B: SG 0.9, MW 300.
const BasisCase kBases[] = {
    // mole: volumes 50 * 200 / 0.8 = 12500 and 50 * 300 / 0.9; mass 10000 + 15000; moles 100
    {"mole", 1, 1.0, 1.0, 50.0, 50.0, 12500.0 / (12500.0 + 15000.0 / 0.9), 25000.0 / (12500.0 + 15000.0 / 0.9), 250.0},
    {"word0_is_mole", 0, 1.0, 1.0, 50.0, 50.0, 12500.0 / (12500.0 + 15000.0 / 0.9), 25000.0 / (12500.0 + 15000.0 / 0.9),
     250.0},
    {"word4_is_mole", 4, 1.0, 1.0, 50.0, 50.0, 12500.0 / (12500.0 + 15000.0 / 0.9), 25000.0 / (12500.0 + 15000.0 / 0.9),
     250.0},
    {"word7_is_mole", 7, 1.0, 1.0, 50.0, 50.0, 12500.0 / (12500.0 + 15000.0 / 0.9), 25000.0 / (12500.0 + 15000.0 / 0.9),
     250.0},
    // mass: volumes 30 / 0.8 = 37.5 and 70 / 0.9; moles 30 / 200 + 70 / 300
    {"mass", 2, 3.0, 7.0, 30.0, 70.0, 37.5 / (37.5 + 70.0 / 0.9), 100.0 / (37.5 + 70.0 / 0.9),
     100.0 / (0.15 + 70.0 / 300.0)},
    // the basis word is read as a 32-bit integer
    {"mass_high_bits", (Word{1} << 32) + 2, 3.0, 7.0, 30.0, 70.0, 37.5 / (37.5 + 70.0 / 0.9),
     100.0 / (37.5 + 70.0 / 0.9), 100.0 / (0.15 + 70.0 / 300.0)},
    // standard liquid volume: SG 0.4 * 0.8 + 0.6 * 0.9; moles 0.4 * 0.8 / 200 + 0.6 * 0.9 / 300
    {"volume", 3, 40.0, 60.0, 40.0, 60.0, 0.4, 0.86, 0.86 / 0.0034},
};

TEST_P(BlendCurves, EachBasisWorkedByHand) {
  for (const BasisCase& c : kBases) {
    SCOPED_TRACE(c.name);
    host::reset();
    BlendRun r(GetParam());
    const Word a = r.add_assay(light_member()), b = r.add_assay(heavy_member());
    ASSERT_TRUE(r.blend(c.basis, {a, b}, {c.fa, c.fb}));
    const Word z = r.last_blend().record;
    EXPECT_NEAR(r.last_blend().fractions[0], c.pa, 1e-12);
    EXPECT_NEAR(r.last_blend().fractions[1], c.pb, 1e-12);
    EXPECT_NEAR(r.entry()[2], 300.0 + 30.0 / c.vf_a, 0.3);  // K, the 100-point grid's resolution
    EXPECT_NEAR(r.bul(z)(bulrec::kSg), c.sg, 1e-12);
    EXPECT_NEAR(r.bul(z)(bulrec::kMw), c.mw, 1e-9);
  }
}

// The boiling range spans every member in PRE-REL9, only the members with volume in the current procedure.
TEST_P(BlendCurves, EndPointsAreTheMembersExtremes) {
  MemberData wide = light_member();
  wide.id = "ASSAY-C";
  wide.tbp = straight_tbp(250.0, 900.0);
  const Word a = run.add_assay(light_member()), b = run.add_assay(heavy_member()), c = run.add_assay(wide);
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b, c}, {50.0, 50.0, 0.0}));
  const bool fine = run.fine();
  EXPECT_EQ(run.entry()[0], fine ? 300.0 : 250.0);
  EXPECT_EQ(run.entry()[8], fine ? 800.0 : 900.0);
  EXPECT_EQ(run.entry()[9], run.entry()[0]);
  EXPECT_EQ(run.entry()[17], run.entry()[8]);
  // the member without volume adds nothing: the 50 % point is A's and B's alone
  EXPECT_NEAR(run.entry()[4], 3600.0 / 7, 0.1);
}

// A member without a gravity curve (fewer than 2 points, not a weight-basis curve) stops the gravity and molecular-
// weight slices; a weight-basis member's gravity curve comes from its conversion and counts without points.
TEST_P(BlendCurves, GravitySlicesNeedEveryMembersGravityCurve) {
  struct Case {
    const char* name;
    Word type;
    bool has_curve;
    bool made;
  };
  for (const Case& c : {Case{"no curve", asyrec::kTbpLv, false, false}, Case{"TBPWT curve", asyrec::kTbpWt, true, true},
                        Case{"TBPLV without points", asyrec::kTbpLv, true, false}}) {
    SCOPED_TRACE(c.name);
    host::reset();
    BlendRun r(GetParam());
    MemberData am = light_member();
    am.type = c.type;
    if (!c.has_curve) am.curve_sg = am.curve_mw = 0.0;
    const Word a = r.add_assay(am), b = r.add_assay(heavy_member());
    r.rec(a)(asyrec::kGravityPoints) = 0;  // points as the input gave them
    ASSERT_TRUE(r.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
    const Word z = r.last_blend().record;
    if (c.made) {
      EXPECT_EQ(r.rec(z)(asyrec::kGravityPoints), 99);
      EXPECT_GE(r.table(postab::kGravCount, z), 2);
      EXPECT_NEAR(r.curve_at(z, true, 50.0), (4 * 0.8 + 3 * 0.9) / 7, 1e-3);
    } else {
      EXPECT_EQ(r.rec(z)(asyrec::kGravityPoints), 0);
      EXPECT_EQ(r.rec(z)(asyrec::kMwPoints), 0);
      EXPECT_EQ(r.table(postab::kGravCount, z), 0);
      EXPECT_EQ(r.table(postab::kMwCount, z), 0);
      EXPECT_EQ(r.fit_next(), r.fit_before() + r.grav_offset());  // the fits only: 64 or 800 words
    }
    EXPECT_NEAR(r.bul(z)(bulrec::kSg), 0.85, 1e-12);
  }
}

// The failures: nothing of the blend is written but its status.
struct Failure {
  const char* name;
  Word basis;
  double fa, fb;
  Word status_b;  // ASYREC word 10 of B
  double mw_b;    // B's bulk molecular weight (kMissingMw: the engine's missing marker)
  double sg_b;
  Word cls, number;  // the message
  std::vector<std::string> lines;
  bool normalised;  // the fractions reach percent before the failure
};
constexpr double kMissingMw = -1.0;
const Failure kFailures[] = {
    {"member failed",
     bldrec::kVolume,
     50.0,
     50.0,
     -1,
     300.0,
     0.9,
     2,
     2,
     {"      BLEND BLEND-1 CANNOT BE CALCULATED DUE TO ERROR INASSAY DATA,", "      FOR ASSAY ASSAY-B"},
     false},
    {"member without gravity",
     bldrec::kMass,
     50.0,
     50.0,
     0,
     300.0,
     0.0,
     2,
     2,
     {"      BLEND BLEND-1 CANNOT BE CALCULATED DUE TO ERROR INASSAY DATA,", "      FOR ASSAY ASSAY-B"},
     false},
    {"molar basis, MW missing",
     7,
     1.0,
     3.0,
     0,
     kMissingMw,
     0.9,
     1,
     1,
     {"      MOLECULAR WEIGHT MISSING FOR ASSAY ASSAY-B",
      "      ASSAYS CANNOT BE BLENDED ON MOLAR BASIS FOR BLEND BLEND-1"},
     true},
    {"fractions sum to zero",
     bldrec::kVolume,
     0.0,
     0.0,
     0,
     300.0,
     0.9,
     1,
     3,
     {"      THIS BLEND IS INVALID BECAUSE IT DOES NOT INCLUDE AT LEAST ONE ASSAY", "      WITH NON-ZERO FLOW."},
     false},
    // 90 / 0.9 - 80 / 0.8 = 0: the volumes cancel
    {"volumes cancel",
     bldrec::kMass,
     90.0,
     -80.0,
     0,
     300.0,
     0.8,
     1,
     3,
     {"      THIS BLEND IS INVALID BECAUSE IT DOES NOT INCLUDE AT LEAST ONE ASSAY", "      WITH NON-ZERO FLOW."},
     true},
};

TEST_P(BlendCurves, FailuresLeaveOnlyTheStatus) {
  for (const Failure& c : kFailures) {
    SCOPED_TRACE(c.name);
    host::reset();
    BlendRun r(GetParam());
    MemberData bm = heavy_member();
    bm.status = c.status_b;
    bm.mw = c.mw_b == kMissingMw ? rmiss() : c.mw_b;
    bm.sg = c.sg_b;
    MemberData am = light_member();
    if (c.sg_b == 0.8) am.sg = 0.9;  // the cancelling volumes: 90 / 0.9 and -80 / 0.8
    const Word a = r.add_assay(am), b = r.add_assay(bm);
    EXPECT_FALSE(r.blend(c.basis, {a, b}, {c.fa, c.fb}));
    const Word z = r.last_blend().record;
    EXPECT_EQ(r.rec(z)(asyrec::kLeBasis), -1);
    // nothing else: no curve, no fit, no bulk value, no light ends
    for (int k = 0; k < 18; ++k) EXPECT_EQ(r.entry()[k], 0.0);
    EXPECT_EQ(r.table(postab::kFit, z), 0);
    EXPECT_EQ(r.rec(z)(asyrec::kGravityKind), 0);
    EXPECT_EQ(r.bul(z)(bulrec::kSg), 0.0);
    EXPECT_EQ(r.bul(z)(bulrec::kMw), 0.0);
    const double sum = c.fa + c.fb;
    EXPECT_DOUBLE_EQ(r.last_blend().fractions[0], c.normalised ? c.fa / sum * 100.0 : c.fa);
    ASSERT_EQ(blend_gate_calls().size(), 1u);
    EXPECT_EQ(blend_gate_calls()[0], std::make_pair(c.cls, c.number));
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_EQ(printed()[0], c.lines);
  }
}

// On the mass and volume bases a member's missing molecular weight only leaves the blend's own missing.
TEST_P(BlendCurves, MissingMemberMwOffTheMolarBasis) {
  MemberData bm = heavy_member();
  bm.mw = rmiss();
  bm.curve_mw = 0.0;
  const Word a = run.add_assay(light_member()), b = run.add_assay(bm);
  ASSERT_TRUE(run.blend(bldrec::kMass, {a, b}, {30.0, 70.0}));
  const Word z = run.last_blend().record;
  EXPECT_EQ(run.bul(z)(bulrec::kMw), rmiss());
  EXPECT_NEAR(run.bul(z)(bulrec::kSg), 100.0 / (37.5 + 70.0 / 0.9), 1e-12);
  EXPECT_EQ(run.rec(z)(asyrec::kMwPoints), 0);  // no molecular-weight slices without B's curve
  EXPECT_TRUE(printed().empty());
}

// Light ends: each member's standard-volume percents weighted by its volume fraction (here on the mass basis 30/70,
// VF(A) = 37.5 / (37.5 + 70 / 0.9)); components at or below the small threshold are left out; the light-ends
// analysis of the blend (basis 3) gives the same percents back.
TEST_P(BlendCurves, BlendedLightEnds) {
  MemberData am = light_member(), bm = heavy_member();
  am.light_ends = {{1, 2.0}, {3, 1.0}};
  bm.light_ends = {{3, 4.0}, {2, 1.0e-13}};
  am.flags = 10;
  bm.flags = 1;
  const Word a = run.add_assay(am), b = run.add_assay(bm);
  const Word le_at = 1 + 4;  // after the members' four entries
  ASSERT_TRUE(run.blend(bldrec::kMass, {a, b}, {30.0, 70.0}));
  const Word z = run.last_blend().record;
  const double vf_a = 37.5 / (37.5 + 70.0 / 0.9), vf_b = 1.0 - vf_a;
  const double c1 = 2.0 * vf_a, c3 = 1.0 * vf_a + 4.0 * vf_b;
  const Span1<Word> r = run.rec(z);
  ASSERT_EQ(r(asyrec::kLightEnds), 2);
  EXPECT_EQ(run.le_entry(le_at), 1);
  EXPECT_NEAR(run.le_fraction(le_at), c1, 1e-14);
  EXPECT_EQ(run.le_entry(le_at + 1), 3);
  EXPECT_NEAR(run.le_fraction(le_at + 1), c3, 1e-14);
  EXPECT_NEAR(run.bul(z)(bulrec::kLightEnds), (c1 + c3) / 100.0, 1e-15);
  EXPECT_EQ(r(asyrec::kLeBasis), 3);
  EXPECT_EQ(r(asyrec::kFlags), 10);  // the larger of the members' words
  const Word w1 = run.table(postab::kLeResult, z);
  EXPECT_NEAR(run.w1(w1 + le_results::volume(2, 1) - 1), c1, 1e-12);
  EXPECT_NEAR(run.w1(w1 + le_results::volume(2, 2) - 1), c3, 1e-12);
  EXPECT_NEAR(run.w1(w1 + le_results::total_volume(2) - 1), c1 + c3, 1e-12);
}

// A blend of a blend reads its member from curve 1 of the member's entries (curve 2 spoilt here to show it).
TEST_P(BlendCurves, BlendOfABlendReadsCurveOne) {
  MemberData am = light_member(), bm = heavy_member();
  am.light_ends = {{1, 2.0}};
  bm.light_ends = {{3, 4.0}};
  const Word a = run.add_assay(am), b = run.add_assay(bm);
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}, "BLEND-1"));
  const Word z1 = run.last_blend().record;
  std::vector<double> first(run.entry(), run.entry() + 9);
  std::vector<double> fine_first;
  if (run.fine()) fine_first.assign(run.fine_entry(), run.fine_entry() + 101);
  double* spoil = const_cast<double*>(run.entry());
  for (int k = 9; k < 18; ++k) spoil[k] = 1.0;
  if (run.fine()) {
    double* fs = const_cast<double*>(run.fine_entry());
    for (int k = 101; k < 202; ++k) fs[k] = 1.0;
  }
  ASSERT_TRUE(run.blend(bldrec::kMole, {z1}, {1.0}, "BLEND-2"));
  const Word z2 = run.last_blend().record;
  EXPECT_EQ(run.entry()[0], first[0]);
  EXPECT_EQ(run.entry()[8], first[8]);
  for (int k = 1; k < 8; ++k) EXPECT_NEAR(run.entry()[k], first[static_cast<std::size_t>(k)], 0.3) << k;
  if (run.fine()) {
    for (int k = 0; k <= 100; k += 25) EXPECT_NEAR(run.fine_entry()[k], fine_first[static_cast<std::size_t>(k)], 0.3);
  }
  EXPECT_NEAR(run.bul(z2)(bulrec::kSg), run.bul(z1)(bulrec::kSg), 1e-12);
  EXPECT_NEAR(run.bul(z2)(bulrec::kMw), run.bul(z1)(bulrec::kMw), 1e-9);
  EXPECT_EQ(run.rec(z2)(asyrec::kGravityPoints), 99);
  EXPECT_NEAR(run.curve_at(z2, true, 50.0), run.curve_at(z1, true, 50.0), 2e-3);
  ASSERT_EQ(run.rec(z2)(asyrec::kLightEnds), 2);
  EXPECT_NEAR(run.bul(z2)(bulrec::kLightEnds), run.bul(z1)(bulrec::kLightEnds), 1e-15);
}

// Members whose ranges leave a gap (400 to 500 K): slices there hold nothing and are left out; no value of the
// blend's curves is undefined.
TEST_P(BlendCurves, GapBetweenMembersLeavesNoUndefinedSlice) {
  MemberData am = light_member(), bm = heavy_member();
  am.tbp = straight_tbp(300.0, 400.0);
  bm.tbp = straight_tbp(500.0, 600.0);
  const Word a = run.add_assay(am), b = run.add_assay(bm);
  ASSERT_TRUE(run.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
  const Word z = run.last_blend().record;
  const Word slices = run.rec(z)(asyrec::kGravityPoints);
  EXPECT_GT(slices, 50);
  EXPECT_LT(slices, 99);
  EXPECT_TRUE(finite_all(run.curve_words(z, true)));
  EXPECT_TRUE(finite_all(run.curve_words(z, false)));
  EXPECT_TRUE(finite_all(std::vector<double>(run.entry(), run.entry() + 18)));
  for (double p = 0.0; p <= 100.0; p += 5.0) {
    const double sg = run.curve_at(z, true, p), mw = run.curve_at(z, false, p);
    // within the members' values (the completion's end correlations may stray by a few parts in a million)
    EXPECT_TRUE(sg >= 0.8 - 1e-4 && sg <= 0.9 + 1e-4) << p << " " << sg;
    EXPECT_TRUE(mw >= 200.0 - 0.05 && mw <= 300.0 + 0.05) << p << " " << mw;
  }
  EXPECT_NEAR(run.curve_at(z, true, 25.0), 0.8, 1e-3);
  EXPECT_NEAR(run.curve_at(z, true, 75.0), 0.9, 1e-3);
}

// Work views one word short of what blend_size asks are refused before anything is read or written beyond them.
TEST_P(BlendCurves, ShortWorkViewsAreRefused) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "real work" : "integer work");
    host::reset();
    BlendRun r(GetParam());
    const Word a = r.add_assay(light_member()), b = r.add_assay(heavy_member());
    (which == 0 ? r.rwork_short : r.iwork_short) = 1;
    EXPECT_FALSE(r.blend(bldrec::kVolume, {a, b}, {50.0, 50.0}));
    const Word z = r.last_blend().record;
    EXPECT_EQ(r.rec(z)(asyrec::kLeBasis), -1);
    EXPECT_EQ(r.entry()[0], 0.0);
    EXPECT_EQ(r.last_blend().fractions[0], 50.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Twins, BlendCurves, ::testing::Values(Twin::PreRel9, Twin::Current), twin_name);

}  // namespace
}  // namespace vok::test

// The assay stage of both procedures: every curve type and method the stage admits, the bulk gravity and
// molecular weight and the curves that must reproduce them, the cracking correction, refusals with their messages
// and statuses, the running positions, Watson K curves, light ends and their matching, property curves.
#include <algorithm>
#include <array>
#include <cmath>

#include "analysis_fixture.h"
#include "common/records/light_end_results.h"
#include "curves/d1160_to_tbp.h"

namespace vok::test {
namespace {

constexpr double kTight = 1e-9;
const char* const kProcName[] = {"", "VOKNAL", "VOKNR9"};

double fit_value(const double* nodes, const double* fit, Word n, double x) {
  double v = 0, lo = -1e300, hi = 1e300;
  OSTRAN_PCINTP(nodes, fit, &x, &v, &n, &lo, &hi);
  return v;
}
std::vector<double> std_nodes() { return kStd; }
std::vector<double> fine_nodes() {
  std::vector<double> g;
  for (int k = 0; k <= 100; ++k) g.push_back(k);
  return g;
}
double vacatm(double t, double from, double to) {
  double out = 0;
  OSTRAN_VACATM(&t, &from, &to, &out);
  return out;
}
bool nondecreasing(const std::vector<double>& v) {
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (!std::isfinite(v[k]) || v[k] <= 0.0 || v[k] >= 1e30) return false;
    if (k > 0 && v[k] < v[k - 1] - 1e-9) return false;
  }
  return true;
}

// ---- every curve type and method on both procedures ----

struct TypeCase {
  const char* name;
  std::string type;
  int slot = 0;  // VOK-SETUP slot of the method code (0: none)
  Word code = 0;
  double pressure = kNone;  // Pa
};

const TypeCase kTypes[] = {
    {"D86 EDMISTER", "D86", setup::kD86, 1},
    {"D86 ED-OK", "D86", setup::kD86, 2},
    {"D86 PRE-REL9", "D86", setup::kD86, 3},
    {"D86 API94", "D86", setup::kD86, 4},
    {"D86 TRG", "D86", setup::kD86, 5},
    {"D86 API92", "D86", setup::kD86, 6},
    {"D86 API87", "D86", setup::kD86, 7},
    {"D1160 API63", "D1160", setup::kD1160, 1, 666.61185},
    {"D1160 TRG", "D1160", setup::kD1160, 2, 666.61185},
    {"TBPLV", "TBPLV"},
    {"TBPWT", "TBPWT"},
    {"VACLV", "VACLV", 0, 0, 1333.2237},
    {"VACWT", "VACWT", 0, 0, 1333.2237},
    {"D2887 API87", "D2887", setup::kD2887, 1},
    {"D2887 API94", "D2887", setup::kD2887, 2},
    {"D2887 TBPWT", "D2887", setup::kD2887, 3},
    {"D86-API5", "D86-API5"},
    {"EFV", "EFV"},
};

class CurveTypes : public AnalysisTest, public ::testing::WithParamInterface<std::tuple<Word, TypeCase>> {};

TEST_P(CurveTypes, AnalysedWithAVolumeTbpCurveAndItsFits) {
  const auto& [proc, c] = GetParam();
  procedure(proc);
  if (c.slot != 0) method(c.slot, c.code);
  AssayCase a;
  a.id = "CRUDE";
  a.type = c.type;
  a.pressure = c.pressure;
  a.api = 32.0;
  ASSERT_EQ(add(a), 0);
  ASSERT_TRUE(start());

  EXPECT_EQ(rec(1)[asyrec::kLeBasis - 1], 0) << "the assay is analysed";
  EXPECT_DOUBLE_EQ(bul(1, bulrec::kSg), 141.5 / (131.5 + 32.0));
  EXPECT_EQ(table(postab::kCurve, 1), 1);
  const auto c1 = curve(1, curve_grid::kInput), tbp = curve(1, curve_grid::kTbp);
  // the input is on the standard percents already: curve 1 is the input itself
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(c1[k], a.temp[k], kTight) << k;
  EXPECT_TRUE(nondecreasing(tbp)) << ::testing::PrintToString(tbp);
  if (c.type == "TBPLV") {
    for (int k = 0; k < 9; ++k) EXPECT_EQ(tbp[k], c1[k]);
  }
  if (c.type == "VACLV") {
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(tbp[k], vacatm(c1[k], 10.0, 760.0), 1e-9 * tbp[k]);
  }

  const bool weight = c.type == "TBPWT" || c.type == "VACWT" || (c.type == "D2887" && c.code == 3);
  if (weight) {
    EXPECT_GT(table(postab::kGravCount, 1), 1) << "the weight-to-volume conversion makes the gravity curve";
    EXPECT_GT(table(postab::kCutCount, 1), 0) << "and the cut data of the default cuts";
    EXPECT_EQ(table(postab::kCutData, 1), 1);
  }
  if (proc == setup::kPreRel9) {
    // fit A runs through the TBP curve on the standard percents (the default smoothing interpolates)
    const auto nodes = std_nodes();
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(fit_value(nodes.data(), fit_a(1), 9, kStd[k]), tbp[k], 1e-6) << k;
    return;
  }
  const auto f1 = fine_curve(1, curve_grid::kInput), f2 = fine_curve(1, curve_grid::kTbp);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(f1[static_cast<std::size_t>(kStd[k])], c1[k], kTight);
  EXPECT_TRUE(nondecreasing(f2)) << ::testing::PrintToString(f2);
  const auto grid = fine_nodes();
  for (int k = 0; k <= 100; k += 5) EXPECT_NEAR(fit_value(grid.data(), fit_a(1), 101, k), f2[k], 1e-6) << k;
  // the fine TBP reproduces the 9-point TBP where the conversion maps through the 9-point pair
  const bool maps9 = (c.type == "D86" && (c.code <= 4 || c.code == 7)) || (c.type == "D2887" && c.code < 3) ||
                     c.type == "D86-API5" || c.type == "EFV" || c.type == "TBPLV";
  if (maps9) {
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(f2[static_cast<std::size_t>(kStd[k])], tbp[k], 1e-6 * tbp[k]) << k;
  }
  if (c.type == "D86" && (c.code == 5 || c.code == 6)) {
    for (int k : {0, 2, 3, 4, 5, 6, 8}) EXPECT_NEAR(f2[static_cast<std::size_t>(kStd[k])], tbp[k], 1e-6 * tbp[k]);
  }
  finish();
}

INSTANTIATE_TEST_SUITE_P(BothProcedures, CurveTypes,
                         ::testing::Combine(::testing::Values(setup::kPreRel9, setup::kCurrent),
                                            ::testing::ValuesIn(kTypes)),
                         [](const auto& info) {
                           std::string n =
                               std::string(kProcName[std::get<0>(info.param)]) + "_" + std::get<1>(info.param).name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// ---- D1160 pressure: the step to 10 mmHg only when the assay is not at 10 mmHg ----

// Maxwell and Bonnell (API 5A1.19, Watson factor 12), T in K: the normal boiling point of a temperature at p mmHg,
// and back from the normal boiling point to p mmHg.
double mb_a(double mmhg) {
  const double l = std::log10(mmhg);
  return (5.994296 - 0.972546 * l) / (2663.129 - 95.76 * l);
}
double normal_boiling(double t, double mmhg) {
  const double a = mb_a(mmhg);
  return 748.1 * a * t / (1.0 + t * (0.3861 * a - 0.00051606));
}
double at_pressure(double tb, double mmhg) {
  const double a = mb_a(mmhg);
  return tb / (748.1 * a - tb * (0.3861 * a - 0.00051606));
}

// The D1160 curve is taken to 10 mmHg first unless it is there already; at 10 mmHg its TBP equals it from 50 % on,
// below it follows the differences of API procedure 3A2.1 (the chart's cubics as Riazi gives them, which the
// library's fit follows within 1.5 K here); the TBP then goes to 760 mmHg. From 50 % on, by hand: at 10 mmHg
// the normal boiling point of each point (to 1e-6 K, so that a step from 10.0005 mmHg, some 0.0016 K, shows); at 5
// mmHg the step to 10 and on to 760 mmHg is the normal boiling point from 5 mmHg.
TEST_F(AnalysisTest, D1160IsTakenTo10MmHgOnlyWhenNotAlreadyThere) {
  auto y_mid = [](double x) { return 0.3 + 1.2775 * x - 5.539e-3 * x * x + 2.7486e-5 * x * x * x; };
  auto y_low = [](double x) { return 2.2566 * x - 2.662e-2 * x * x + 1.4093e-4 * x * x * x; };
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    for (double mmhg : {10.0 + 0.0005, 5.0}) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << " at " << mmhg << " mmHg");
      procedure(proc);
      AssayCase a;
      a.id = "HEAVY";
      a.type = "D1160";
      a.temp = {420, 450, 465, 500, 530, 560, 600, 620, 650};
      a.pressure = mmhg * 133.32237;
      ASSERT_EQ(add(a), 0);
      ASSERT_TRUE(start());
      const bool step = mmhg == 5.0;
      std::array<double, 9> d10{}, tbp10{};
      for (int k = 0; k < 9; ++k) d10[k] = step ? at_pressure(normal_boiling(a.temp[k], 5.0), 10.0) : a.temp[k];
      tbp10 = d10;
      tbp10[3] = tbp10[4] - y_mid(d10[4] - d10[3]);
      tbp10[2] = tbp10[3] - y_mid(d10[3] - d10[2]);
      tbp10[0] = tbp10[2] - y_low(d10[2] - d10[0]);
      const auto tbp = curve(1, curve_grid::kTbp);
      for (int k = 4; k < 9; ++k) EXPECT_NEAR(tbp[k], normal_boiling(a.temp[k], step ? 5.0 : 10.0), 1e-6) << k;
      for (int k : {0, 2, 3}) EXPECT_NEAR(tbp[k], normal_boiling(tbp10[k], 10.0), 1.5) << k;
      finish();
      fresh();
    }
  }
}

// ---- bulk gravity and molecular weight ----

TEST_F(AnalysisTest, BulkGravityCompletedFromApiAndApiFromGravity) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase only_api = assay_case("A1");
    only_api.api = 35.0;
    AssayCase both = assay_case("A2");
    both.sg = 0.9;
    both.api = 10.0;  // inconsistent on purpose: the gravity wins
    ASSERT_EQ(add(only_api), 0);
    ASSERT_EQ(add(both), 0);
    ASSERT_TRUE(start());
    EXPECT_DOUBLE_EQ(bul(1, bulrec::kSg), 141.5 / 166.5);
    EXPECT_NEAR(bul(1, bulrec::kApi), 35.0, 1e-12);
    EXPECT_DOUBLE_EQ(bul(2, bulrec::kSg), 0.9);
    EXPECT_DOUBLE_EQ(bul(2, bulrec::kApi), 141.5 / 0.9 - 131.5);
    finish();
    fresh();
  }
}

// A gravity curve and a molecular-weight curve without bulk values: the bulk values come from the curves, and the
// completed curves reproduce them.
TEST_F(AnalysisTest, BulkValuesFromCurvesAreReproducedByTheCompletedCurves) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    for (const char* kind : {"GRAV", "API"}) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << " " << kind);
      procedure(proc);
      AssayCase a = assay_case("CURVES");
      a.api = kNone;
      a.grav_type = kind;
      a.grav_pct = {5, 30, 50, 70, 95};
      const std::vector<double> sg = {0.74, 0.80, 0.84, 0.88, 0.95};
      for (double g : sg) a.grav_val.push_back(std::string(kind) == "API" ? 141.5 / g - 131.5 : g);
      a.mw_pct = {5, 30, 50, 70, 95};
      a.mw_val = {110, 170, 220, 290, 420};
      ASSERT_EQ(add(a), 0);
      ASSERT_TRUE(start());
      const double sg_bulk = bul(1, bulrec::kSg), mw_bulk = bul(1, bulrec::kMw);
      ASSERT_TRUE(rpresent(sg_bulk));
      ASSERT_TRUE(rpresent(mw_bulk));
      EXPECT_NEAR(bul(1, bulrec::kApi), 141.5 / sg_bulk - 131.5, 1e-9);
      // the API curve became one of specific gravities
      for (std::size_t k = 0; k < sg.size(); ++k) EXPECT_NEAR(args().grav_val(static_cast<Word>(k + 1)), sg[k], 1e-12);
      const Word ng = table(postab::kGravCount, 1), nm = table(postab::kMwCount, 1);
      ASSERT_GT(ng, 5);
      ASSERT_GT(nm, 5);
      const double* g = grav_curve(1);
      const double* m = mw_curve(1);
      EXPECT_DOUBLE_EQ(g[0], 0.0);
      EXPECT_DOUBLE_EQ(g[ng - 1], 100.0);
      const double sg_avg = integral([&](double p) { return at(g, ng, p); }) / 100.0;
      EXPECT_NEAR(sg_avg, sg_bulk, 0.02 * sg_bulk) << "volume-average gravity of the completed curve";
      const double mw_avg = integral([&](double p) { return at(m, nm, p); }) / 100.0;
      EXPECT_NEAR(mw_avg, mw_bulk, 0.05 * mw_bulk) << "average molecular weight of the completed curve";
      finish();
      fresh();
    }
  }
}

// A property curve that blends by mass needs a gravity curve, one that blends by moles also a molecular-weight
// curve: built from the TBP curve, scaled to the bulk values.
TEST_F(AnalysisTest, ComputedGravityAndMwCurvesReproduceTheBulkValues) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    for (Word blending : {2, 3}) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << " blending " << blending);
      procedure(proc);
      const Word entry = ptpblk_find(ptpblk_handle(), Name::of("SULFUR").w);
      ASSERT_GT(entry, 0);
      IntBlock{ptpblk_handle()}(ptpblk::word(static_cast<int>(entry), ptpblk::kBlending)) = blending;
      // the molar blending needs the MW method of a set that holds the assay: one set with MW method 1
      AssayCase a = assay_case("PROPS");
      a.sg = 0.86;
      a.mw = 250.0;
      a.prop = "SULFUR";
      a.prop_pct = {10, 30, 50, 70, 90};
      a.prop_val = {0.6, 0.8, 1.0, 1.3, 1.8};
      ASSERT_EQ(add(a), 0);
      ASSERT_TRUE(start());
      const Word n = args().n;
      const Word gpos = work().flags(flagtab::word(n, flagtab::kGravCurve, 1));
      const Word mpos = work().flags(flagtab::word(n, flagtab::kMwCurve, 1));
      const Word nodes = proc == setup::kCurrent ? 101 : 9;
      ASSERT_GT(gpos, 0) << "gravity curve computed";
      const double* g = &work().fit_store(gpos);
      const double sg_avg = integral([&](double p) { return at(g, nodes, p); }) / 100.0;
      EXPECT_NEAR(sg_avg, 0.86, 0.005 * 0.86);
      if (blending == 2) {
        EXPECT_EQ(mpos, 0) << "mass blending needs no molecular-weight curve";
        EXPECT_TRUE(gate(kProcName[proc], 3, 2) == false);
      } else {
        // no set holds the assay: message 2, the MW method stays 0 (the default correlation)
        EXPECT_TRUE(gate(kProcName[proc], 3, 2));
        ASSERT_GT(mpos, 0) << "molecular-weight curve computed";
        const double* m = &work().fit_store(mpos);
        const double inv = integral([&](double p) { return at(g, nodes, p) / at(m, nodes, p); });
        EXPECT_NEAR(100.0 * 0.86 / inv, 250.0, 0.01 * 250.0);
      }
      // the property curve: fitted into the store, moved to its front, its record words and bulk value set
      const Word first = 1;
      const Span1<Word>& ppc = args().ppc;
      EXPECT_EQ(ppc(asyppc::kRecordWords * (first - 1) + asyppc::kOffset), 0);
      const Word nout = ppc(asyppc::kRecordWords * (first - 1) + asyppc::kPointCount);
      EXPECT_EQ(nout, 7) << "whole-range curve completed to 0 and 100 percent";
      EXPECT_DOUBLE_EQ(work().curve_store(1), 0.0);
      EXPECT_DOUBLE_EQ(work().curve_store(nout), 100.0);
      const double b = args().ppc_values(1);
      EXPECT_TRUE(b > 0.6 && b < 1.8) << b;
      EXPECT_DOUBLE_EQ(work().ranges(1), 0.0);
      EXPECT_DOUBLE_EQ(work().ranges(2), 100.0);
      EXPECT_DOUBLE_EQ(work().ranges(3), curve(1, curve_grid::kTbp)[0]);
      // listing table: the fitted curve at the standard percents, the given points reproduced at 30, 50, 70
      EXPECT_NEAR(work().listing(4), 0.8, 1e-6);
      EXPECT_NEAR(work().listing(5), 1.0, 1e-6);
      EXPECT_NEAR(work().listing(6), 1.3, 1e-6);
      finish();
      fresh();
    }
  }
}

// ---- the cracking correction ----

// The published correction of a D86 point for cracking, in F: T + 10^(-1.587 + 0.00473 T) above 475 F, beyond
// 900 F continued along its tangent there (F = 1.8 K - 459.67). By hand: 520 K (476.33 F) is lifted 4.635 F to
// 522.5749 K, 600 K (620.33 F) 22.24 F to 612.3563 K, 800 K (980.33 F) along the tangent of slope 6.0942 from
// 1015.225 K at 900 F to 1287.20 K; 500 K (440.33 F) stays. Tolerances: 1e-3 K on the exponential, 0.15 K on the
// tangent (the correlation rounds its intercept).
TEST_F(AnalysisTest, CrackingCorrectionOfKnownPoints) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase a = assay_case("CRACKED");
    a.temp = {400, 450, 500, 520, 560, 600, 700, 750, 800};
    a.crack = 1;
    ASSERT_EQ(add(a), 0);
    ASSERT_TRUE(start());
    EXPECT_DOUBLE_EQ(args().dist_temp(3), 500.0);
    EXPECT_NEAR(args().dist_temp(4), 522.5749, 1e-3);
    EXPECT_NEAR(args().dist_temp(6), 612.3563, 1e-3);
    EXPECT_NEAR(args().dist_temp(9), 1287.20, 0.15);
    EXPECT_NEAR(curve(1, curve_grid::kInput)[8], 1287.20, 0.15);
    finish();
    fresh();
  }
}

// The cracking flag is the units digit: MATCH-LTENDS alone (word 11 = 10) corrects nothing, in either procedure.
TEST_F(AnalysisTest, MatchingFlagAloneIsNoCracking) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase a = assay_case("MATCHED");
    a.temp = {400, 450, 500, 520, 560, 600, 700, 750, 800};
    ASSERT_EQ(add(a), 0);
    IntBlock{HB_VOKBDS[vokbds::kAsyrec - 1]}(asyrec::kFlags) = 10;
    ASSERT_TRUE(start());
    EXPECT_DOUBLE_EQ(args().dist_temp(9), 800.0);
    finish();
    fresh();
  }
}

// ---- refusals ----

TEST_F(AnalysisTest, NonMonotonicAssayIsRefusedAndTheNextTakesItsPlace) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase bad = assay_case("BAD");
    bad.temp = {320, 340, 350, 390, 380, 480, 540, 570, 600};
    bad.grav_type = "GRAV";
    bad.grav_pct = {10, 90};
    bad.grav_val = {0.8, 0.9};
    bad.le_sentence = 6;
    bad.le_ids = {"C3"};
    bad.le_frac = {0.01};
    AssayCase good = assay_case("GOOD");
    good.grav_type = "GRAV";
    good.grav_pct = {20, 80};
    good.grav_val = {0.82, 0.91};
    good.le_sentence = 6;
    good.le_ids = {"NC4"};
    good.le_frac = {0.02};
    ASSERT_EQ(add(bad), 0);
    ASSERT_EQ(add(good), 0);
    ASSERT_TRUE(start());
    const std::vector<std::string> text = {"      DISTILLATION CURVE NOT MONOTONIC FOR ASSAY BAD",
                                           "      ASSAY DATA CANNOT BE ANALYZED"};
    EXPECT_TRUE(gate(kProcName[proc], 1, 3));
    EXPECT_EQ(host::message_lines(), text);
    EXPECT_EQ(rec(1)[asyrec::kLeBasis - 1], -1);
    EXPECT_EQ(rec(2)[asyrec::kLeBasis - 1], 2) << "the second assay keeps its light-ends basis";
    EXPECT_EQ(table(postab::kCurve, 2), 1) << "the second assay takes the first RPTCRV entry";
    EXPECT_EQ(table(postab::kFit, 2), 1);
    // its own points, gravity points and light-end entries
    EXPECT_NEAR(curve(2, curve_grid::kInput)[4], 430.0, kTight);
    EXPECT_EQ(table(postab::kLeEntry, 2), 2);
    EXPECT_EQ(table(postab::kLeResult, 2), 1);
    EXPECT_NEAR(work().le_results(le_results::weight(1, 1)), 2.0, 1e-12) << "NC4's own 2 mass percent";
    finish();
    ASSERT_FALSE(host::objects::all().empty());
    EXPECT_EQ(host::objects::all()[0].status, 1);
    EXPECT_EQ(host::objects::all()[1].status, 0);
    fresh();
  }
}

// Mend: an assay whose bulk gravity is missing and cannot be derived (one gravity point) is refused in the loop;
// the run goes on with the next assay.
TEST_F(AnalysisTest, UnderivableGravityIsRefusedAndTheRunGoesOn) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase none = assay_case("NOGRAV");
    none.api = kNone;
    none.grav_type = "GRAV";
    none.grav_pct = {50};
    none.grav_val = {0.85};
    AssayCase good = assay_case("GOOD");
    ASSERT_EQ(add(none), 0);
    ASSERT_EQ(add(good), 0);
    ASSERT_TRUE(start());
    const std::vector<std::string> text = {"      GRAVITY MISSING FOR ASSAY NOGRAV",
                                           "      ASSAY DATA CANNOT BE ANALYZED"};
    EXPECT_EQ(host::message_lines(), text);
    EXPECT_TRUE(gate(kProcName[proc], 1, 1));
    EXPECT_EQ(rec(1)[asyrec::kLeBasis - 1], -1);
    EXPECT_EQ(rec(2)[asyrec::kLeBasis - 1], 0);
    EXPECT_EQ(table(postab::kCurve, 2), 1);
    finish();
    fresh();
  }
}

// With property-curve records the pre-pass refuses the whole procedure; mend: every record is posted failed.
TEST_F(AnalysisTest, PrepassGravityMissingEndsTheProcedureAndFailsEveryRecord) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase first = assay_case("FIRST");
    first.prop = "SULFUR";
    first.prop_pct = {10, 50, 90, 95};
    first.prop_val = {0.1, 1.0, 2.0, 2.2};
    AssayCase second = assay_case("SECOND");
    second.api = kNone;
    second.grav_type = "GRAV";
    second.grav_pct = {50};
    second.grav_val = {0.85};
    ASSERT_EQ(add(first), 0);
    ASSERT_EQ(add(second), 0);
    ASSERT_TRUE(start());
    EXPECT_EQ(host::message_lines(), (std::vector<std::string>{"      GRAVITY MISSING FOR ASSAY SECOND",
                                                               "      ASSAY DATA CANNOT BE ANALYZED"}));
    EXPECT_EQ(rec(1)[asyrec::kLeBasis - 1], -1);
    EXPECT_EQ(rec(2)[asyrec::kLeBasis - 1], -1);
    EXPECT_EQ(table(postab::kCurve, 1), 0) << "no assay analysed";
    finish();
    for (const auto& o : host::objects::all()) EXPECT_EQ(o.status, 1);
    fresh();
  }
}

// ---- light ends ----

// Mend: a rejected composition keeps its entries; the next assay analyses its own.
TEST_F(AnalysisTest, RejectedLightEndsDoNotPassToTheNextAssay) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase over = assay_case("OVER");
    over.le_sentence = 6;
    over.le_ids = {"C3", "NC4"};
    over.le_frac = {0.7, 0.5};  // above 1: LEANAL rejects it
    AssayCase next = assay_case("NEXT");
    next.le_sentence = 6;
    next.le_ids = {"IC4"};
    next.le_frac = {0.03};
    ASSERT_EQ(add(over), 0);
    ASSERT_EQ(add(next), 0);
    ASSERT_TRUE(start());
    EXPECT_TRUE(gate("LEANAL", 2, 1));
    EXPECT_EQ(rec(1)[asyrec::kLightEnds - 1], 0) << "the rejection clears the count";
    EXPECT_EQ(table(postab::kLeEntry, 2), 3);
    const Word r2 = table(postab::kLeResult, 2);
    EXPECT_EQ(r2, 1 + le_results::words(2));
    EXPECT_EQ(rec(2)[asyrec::kLightEnds - 1], 1);
    EXPECT_NEAR(work().le_results(r2 + le_results::mole(1, 1) - 1), 1.0, 1e-12);
    EXPECT_NEAR(work().le_results(r2 + le_results::weight(1, 1) - 1), 3.0, 1e-12) << "IC4's own 3 mass percent";
    finish();
    fresh();
  }
}

// MATCH-LTENDS (current procedure): the fine TBP curve starts at the lightest light end's boiling point; the
// 9-point TBP curve follows the rebuilt front.
TEST_F(AnalysisTest, MatchedLightEndsRebuildTheTbpFront) {
  procedure(setup::kCurrent);
  AssayCase a = assay_case("MATCHED");
  a.temp = {300, 330, 345, 390, 430, 480, 540, 570, 600};
  a.match = 1;
  a.le_sentence = 7;
  a.le_ids = {"C3", "NC4"};
  a.le_frac = {0.01, 0.02};
  ASSERT_EQ(add(a), 0);
  ASSERT_TRUE(start());
  const Word n = 2;
  const double tb_c3 = args().le_tb(args().le_comp(1)), tb_nc4 = args().le_tb(args().le_comp(2));
  ASSERT_LT(tb_c3, tb_nc4);
  const auto f2 = fine_curve(1, curve_grid::kTbp);
  EXPECT_DOUBLE_EQ(f2[0], tb_c3);
  EXPECT_NEAR(work().le_results(le_results::total_volume(n)), 3.0, 1e-9);
  const auto tbp = curve(1, curve_grid::kTbp);
  EXPECT_LT(tbp[0], 300.0) << "the rebuilt front reaches below the measured initial point";
  finish();
}

// ---- Watson K gravity curves ----

TEST_F(AnalysisTest, WatsonKCurveBecomesSpecificGravities) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    for (bool bulk_given : {true, false}) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << (bulk_given ? " with" : " without") << " bulk SG");
      procedure(proc);
      AssayCase a = assay_case("WATSON");
      a.grav_type = "WATSON";
      a.grav_pct = {10, 50, 90};
      a.grav_val = {12.0, 11.8, 11.6};
      ASSERT_EQ(add(a), 0);
      if (!bulk_given) {
        // the paragraph wants a bulk gravity beside a Watson K curve; the analysis does without one
        RealBlock b(HB_VOKBDS[vokbds::kBulrec - 1]);
        b(bulrec::kSg) = rmiss();
        b(bulrec::kApi) = rmiss();
      }
      ASSERT_TRUE(start());
      const bool cur = proc == setup::kCurrent;
      const auto nodes = cur ? fine_nodes() : std_nodes();
      for (int k = 0; k < 3; ++k) {
        const double t = fit_value(nodes.data(), fit_a(1), static_cast<Word>(nodes.size()), a.grav_pct[k]);
        EXPECT_NEAR(args().grav_val(k + 1), std::pow(t / 0.55555556, 0.333333333) / a.grav_val[k], 1e-12) << k;
      }
      const double sg = bul(1, bulrec::kSg);
      if (bulk_given) {
        EXPECT_DOUBLE_EQ(sg, 141.5 / 161.5);
      } else {
        // the bulk gravity follows from the converted curve
        ASSERT_TRUE(rpresent(sg));
        EXPECT_TRUE(sg > args().grav_val(1) && sg < args().grav_val(3)) << sg;
      }
      EXPECT_EQ(rec(1)[asyrec::kLeBasis - 1], 0);
      EXPECT_GT(table(postab::kGravCount, 1), 3) << "the converted curve is completed";
      finish();
      fresh();
    }
  }
}

// ---- ready-made pseudocomponents ----

// The input side never makes them, but the rule stands: an assay with ready-made pseudocomponents is not analysed
// and the next assay takes the first entries of the stores.
TEST_F(AnalysisTest, ReadyMadePseudocomponentsTakeTheAssaysPlace) {
  ASSERT_EQ(add(assay_case("READY")), 0);
  ASSERT_EQ(add(assay_case("ANALYSED")), 0);
  {
    Word& table_h = HB_VOKBDS[vokbds::kExtTable - 1];
    ensure_length(table_h, 17, 1);
    IntBlock t(table_h);
    t(ready::kCount) = 1;
    t(ready::word(1, ready::kPseudos)) = 3;
  }
  ASSERT_TRUE(start());
  EXPECT_EQ(table(postab::kCurve, 1), 0) << "not analysed";
  EXPECT_EQ(table(postab::kFirstCut, 1), 1);
  EXPECT_EQ(table(postab::kCurve, 2), 1);
  EXPECT_EQ(rec(2)[asyrec::kLeBasis - 1], 0);
  EXPECT_NEAR(curve(2, curve_grid::kInput)[4], 430.0, kTight) << "the second assay reads its own points";
  finish();
}

// Mend: the message-buffer setting at entry is back at exit, whatever it was.
TEST_F(AnalysisTest, MessageBufferRestoredAtExit) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    for (Word setting : {0, 4711}) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << " buffer " << setting);
      procedure(proc);
      ASSERT_EQ(add(assay_case("ONE")), 0);
      MKR_MBUFL(&setting);
      ASSERT_TRUE(start());
      EXPECT_EQ(MKR_ERRTWO[55], setting);
      finish();
      fresh();
    }
  }
}

}  // namespace
}  // namespace vok::test

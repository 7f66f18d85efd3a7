// Bulk values of an assay's property curves that blend on different bases: the boiling-slice table that the bulk
// routines share across one assay's curves must carry the slice gravities for a mass-blended curve even when an
// earlier curve of the assay blended by volume and did not need them.
#include "analysis_fixture.h"

namespace vok::test {
namespace {

const char* const kProcName[] = {"", "VOKNAL", "VOKNR9"};

class PropertyBulkSlicesTest : public AnalysisTest {
 protected:
  static void blending(const char* property, Word method) {
    const Word entry = ptpblk_find(ptpblk_handle(), Name::of(property).w);
    ASSERT_GT(entry, 0) << property;
    IntBlock{ptpblk_handle()}(ptpblk::word(static_cast<int>(entry), ptpblk::kBlending)) = method;
  }
  // A TBPLV assay boiling linearly, T = 300 + 4p K, with a gravity curve linear in percent,
  // SG = 0.80 + 0.002p (average 0.90, its bulk gravity), and two property curves in the given order, both linear
  // in percent and without bulk values.
  Word add_two_curves(const std::string& first, const std::vector<double>& first_val, const std::string& second,
                      const std::vector<double>& second_val) {
    const std::vector<double> pct = {10, 30, 50, 70, 90};
    ParagraphBuilder b(kCodeAssay, "LINEAR");
    b.keywords(assay::kAssayData, {Value::r(0.90), Value::none(), Value::none(), Value::r(0.0), Value::none(),
                                   Value::e(1, 0), Value::e(1, 0)});
    b.list(assay::kDistCurve, 9, {reals(kStd), reals({300, 320, 340, 420, 500, 580, 660, 680, 700})}, "TBPLV");
    b.list(assay::kGravCurve, 5, {reals(pct), reals({0.82, 0.86, 0.90, 0.94, 0.98})}, "GRAV");
    b.list(assay::kPropCurve, 5, {reals(pct), reals(first_val)}, first);
    b.list(assay::kPropCurve, 5, {reals(pct), reals(second_val)}, second);
    Word h = b.build();
    paragraphs_.push_back(h);
    return voksem(kCodeAssay, 2, h);
  }
};

// TOTAL-N2 = 0.2 + 0.01p blends by volume, SULFUR = 0.5 + 0.02p by mass, in that order. Over 0-100 percent:
//   volume average of TOTAL-N2 = 0.2 + 0.01 * 50 = 0.7;
//   mass average of SULFUR = int (0.5 + 0.02p)(0.80 + 0.002p) dp / int (0.80 + 0.002p) dp
//                          = (40 + 85 + 40/3) / 90 = 1.537037...,
// against its volume average 1.5. The 99 slices are of equal volume (the TBP is linear), so the volume average is
// met to rounding (1e-6 allowed); the mass average is allowed 0.001 for the gravity curve's completion below 10 and
// above 90 percent (the midpoint sums alone differ from the integrals by under 1e-5).
TEST_F(PropertyBulkSlicesTest, MassBlendedCurveAfterAVolumeBlendedOne) {
  const double n2_volume = 0.7;
  const double s_mass = (40.0 + 85.0 + 40.0 / 3.0) / 90.0;
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    blending("TOTAL-N2", 1);
    blending("SULFUR", 2);
    ASSERT_EQ(add_two_curves("TOTAL-N2", {0.3, 0.5, 0.7, 0.9, 1.1}, "SULFUR", {0.7, 1.1, 1.5, 1.9, 2.3}), 0);
    ASSERT_TRUE(start());
    ASSERT_EQ(args().nr0, 2);
    ASSERT_GE(rec(1)[asyrec::kLeBasis - 1], 0);
    EXPECT_EQ(name_text(&args().ppc(asyppc::kName)), "TOTAL-N2");
    EXPECT_EQ(word(1, asyppc::kBlending), 1);
    EXPECT_EQ(word(2, asyppc::kBlending), 2);
    EXPECT_NEAR(args().ppc_values(1), n2_volume, 1e-6);
    EXPECT_NEAR(args().ppc_values(2), s_mass, 0.001) << "volume average 1.5";
    finish();
    fresh();
  }
}

}  // namespace
}  // namespace vok::test

// The assay stage's routing, seen through the stage: each curve type and method code reaches its own conversion
// (the TBP curve is checked against the published correlation worked by hand), and each property curve's range
// entry takes the temperatures at the ends the curve covers.
#include <ostream>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "common/records/slice_table.h"
#include "support/case_names.h"

namespace vok::test {
namespace {

// ---- the conversion to TBP by curve type and method code ----

struct RoutingCase {
  const char* name;
  Word proc;
  std::string type;
  int slot;                  // VOK-SETUP slot of the method code
  Word code;                 // the method code
  std::vector<double> temp;  // the laboratory curve at the standard percents (K)
  std::vector<double> tbp;   // the TBP curve at the standard percents (K); kNone: not checked
};

// D86 by API92 (Daubert 1994, API Technical Data Book procedure 3A1.1), worked in F: TBP50 = 0.8718 D50^1.0258;
// each interval's TBP difference Y = A X^B from its D86 difference X, with (A, B) = (7.4012, 0.60244) for 0-10,
// (4.9004, 0.71644) 10-30, (3.0305, 0.80076) 30-50, (2.5282, 0.82002) 50-70, (3.0419, 0.75497) 70-90 and
// (0.11798, 1.6606) 90-100; TBP5 and TBP95 in the proportion of their D86 points within the end intervals. For
// D86 = 320, 340, 350, 390, 430, 480, 540, 570, 600 K the D86 differences are 54, 72, 72, 90, 108, 108 F.
const std::vector<double> kD86 = {320, 340, 350, 390, 430, 480, 540, 570, 600};
const std::vector<double> kD86Api92Tbp = {276.4964, 306.8075, 321.9631, 380.2574, 431.9609,
                                          488.2024, 546.1514, 624.1720, 702.1926};
// D2887 by API94 (Daubert 1994, procedure 3A3.2), worked in F: TBP50 = SD50; Y = A X^B per interval with (A, B) =
// (0.15779, 1.4296) for 5-10, (0.011903, 2.0253) 10-30, (0.05342, 1.6988) 30-50, (0.19861, 1.3975) 50-70,
// (0.31531, 1.2938) 70-90, (0.97476, 0.8723) 90-95 and (0.02172, 1.9733) 95-100. The SD differences here (18, 63,
// 63, 63, 72, 36, 27 F) stay below the lengths from which the method takes a difference in steps. The initial
// point is not part of the published method and is not checked.
const std::vector<double> kSd = {320, 335, 345, 380, 415, 450, 490, 510, 525};
const std::vector<double> kSdApi94Tbp = {kNone,    346.5732, 352.0351, 381.1818, 415.0,
                                         451.0834, 495.3914, 507.7277, 515.7833};

const RoutingCase kRouting[] = {
    {"PreRel9 D86 API92", setup::kPreRel9, "D86", setup::kD86, 6, kD86, kD86Api92Tbp},
    {"Current D86 API92", setup::kCurrent, "D86", setup::kD86, 6, kD86, kD86Api92Tbp},
    {"Current D2887 API94", setup::kCurrent, "D2887", setup::kD2887, 2, kSd, kSdApi94Tbp},
};

void PrintTo(const RoutingCase& c, std::ostream* os) { *os << c.name; }

class ConversionRouting : public AnalysisTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(ConversionRouting, TbpCurveIsThePublishedCorrelationOfTheMethod) {
  const RoutingCase& c = GetParam();
  procedure(c.proc);
  method(c.slot, c.code);
  AssayCase a = assay_case("ROUTED");
  a.type = c.type;
  a.temp = c.temp;
  ASSERT_EQ(add(a), 0);
  ASSERT_TRUE(start());
  ASSERT_EQ(rec(1)[asyrec::kLeBasis - 1], 0) << "the assay is analysed";
  const auto tbp = curve(1, curve_grid::kTbp);
  // the hand values carry four decimals
  for (std::size_t k = 0; k < tbp.size(); ++k) {
    if (c.tbp[k] == kNone) continue;
    EXPECT_NEAR(tbp[k], c.tbp[k], 1e-3) << "at " << kStd[k] << " %";
  }
  finish();
}

INSTANTIATE_TEST_SUITE_P(AssayStage, ConversionRouting, ::testing::ValuesIn(kRouting), NameField{});

// ---- the range entry of a property curve ----

struct RangeCase {
  const char* name;
  Word proc;
  Word range;  // the property's range attribute
  std::vector<double> pct, val;
  double low_pct, high_pct, low_t, high_t;  // the expected range entry
};

// A TBPLV assay's TBP curve is its input (320, 340, 350, 390, 430, 480, 540, 570, 600 K at the standard percents),
// and fit A passes through it on either grid. A whole-range curve (attribute 1) whose points reach both ends covers
// 0 to 100 percent at the TBP's first and last temperatures; a curve of attribute 2 covers its own lowest and
// highest percents, at the TBP temperatures there.
const RangeCase kRanges[] = {
    {"PreRel9 whole range", setup::kPreRel9, 1, {0, 30, 50, 70, 100}, {0.5, 0.8, 1.0, 1.3, 2.0}, 0, 100, 320, 600},
    {"Current whole range", setup::kCurrent, 1, {0, 30, 50, 70, 100}, {0.5, 0.8, 1.0, 1.3, 2.0}, 0, 100, 320, 600},
    {"PreRel9 own range",
     setup::kPreRel9,
     2,
     {10, 30, 50, 70, 90, 95},
     {0.6, 0.8, 1.0, 1.3, 1.8, 1.9},
     10,
     95,
     350,
     570},
    {"Current own range",
     setup::kCurrent,
     2,
     {10, 30, 50, 70, 90, 95},
     {0.6, 0.8, 1.0, 1.3, 1.8, 1.9},
     10,
     95,
     350,
     570},
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class PropertyRange : public AnalysisTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PropertyRange, EntryHoldsThePercentsAndTbpTemperaturesTheCurveCovers) {
  const RangeCase& c = GetParam();
  procedure(c.proc);
  const Word entry = ptpblk_find(ptpblk_handle(), Name::of("SULFUR").w);
  ASSERT_GT(entry, 0);
  IntBlock{ptpblk_handle()}(ptpblk::word(static_cast<int>(entry), ptpblk::kValue)) = c.range;
  AssayCase a = assay_case("RANGED");
  a.type = "TBPLV";
  a.prop = "SULFUR";
  a.prop_pct = c.pct;
  a.prop_val = c.val;
  ASSERT_EQ(add(a), 0);
  ASSERT_TRUE(start());
  ASSERT_EQ(args().nr0, 1);
  ASSERT_EQ(args().ppc(asyppc::kPtpValue), c.range);
  const RealWork& ranges = work().ranges;
  EXPECT_NEAR(ranges(pprange::kLowPercent), c.low_pct, 1e-12);
  EXPECT_NEAR(ranges(pprange::kHighPercent), c.high_pct, 1e-12);
  // fit A interpolates the TBP points it was made from
  EXPECT_NEAR(ranges(pprange::kLowTemperature), c.low_t, 1e-6);
  EXPECT_NEAR(ranges(pprange::kHighTemperature), c.high_t, 1e-6);
  finish();
}

INSTANTIATE_TEST_SUITE_P(AssayStage, PropertyRange, ::testing::ValuesIn(kRanges), NameField{});

}  // namespace
}  // namespace vok::test

// The "ASSAY DATA ANALYSIS" section of one small assay through vok-run, line for line against the golden file
// tests/data/e2e/small_tbp.txt. The golden file is written from the section's layout and hand-worked values:
//   specific gravity 0.85; API 141.5/0.85 - 131.5 = 34.9705882...; density 0.85 x 997.4806 = 847.85851 kg/m3;
//   molecular weight 250; the TBP points as given (K, already at the nine standard percents, so neither the
//   extension nor the interpolation moves them); pressure 101325 Pa as G10.4.
//   Light ends on a mass basis, 1 % propane and 2 % n-butane, with the databank's MW 44.09562 and 58.1222 and
//   gravities 0.5070 and 0.5840 (molar volume MW / (SG x 997.4806)):
//     weight percents 1 and 2; volume percents w x SG / SG(k) = 0.85/0.5070 = 1.67652860 and 2 x 0.85/0.5840 =
//     2.91095890 (total 4.58748750); moles w/MW: 0.0226779893 and 0.0344102598, mole fractions 0.397244436 and
//     0.602755564; mixture MW 3/0.0570882491 = 52.5502191; mixture SG = total weight / sum of w/SG(k) =
//     3/5.39704412 = 0.555859825, its API 123.060581 and density 554.459392.
// Numbers turned into text by the engine's formatter keep nine significant digits, of which the report prints the
// first ten characters.
#include <algorithm>

#include "e2e_support.h"

namespace vok::test::e2e {
namespace {

class GoldenReport : public EngineTest {};

TEST_F(GoldenReport, SmallAssayPrintsTheGoldenSection) {
  const CommandRun r = run_command({data_path("small_tbp.vok")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;  // standard error only says where the files went
  // the golden section is the analysis; the estimation's sections that follow are checked on their own
  auto lines = split_lines(r.out);
  const auto next = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind(" PSEUDOCOMPONENT PHYSICAL PROPERTIES", 0) == 0;
  });
  EXPECT_NE(next, lines.end()) << "the estimation's report follows the analysis";
  lines.erase(next, lines.end());
  EXPECT_EQ(lines, split_lines(read_text(data_path("small_tbp.txt"))));
}

// The analysis behind the golden lines holds the hand-worked values to full precision.
TEST_F(GoldenReport, AnalysisHoldsTheHandWorkedValues) {
  const AnalysedRun run = analyse(data_path("small_tbp.vok"));
  ASSERT_EQ(run.assays.size(), 1u);
  const Assay& a = run.assays[0];
  ASSERT_TRUE(a.analysed);
  EXPECT_DOUBLE_EQ(a.sg(), 0.85);
  EXPECT_NEAR(a.bulrec[bulrec::kApi - 1], 34.970588235294, 1e-10);
  EXPECT_DOUBLE_EQ(a.mw(), 250.0);
  const std::vector<double> tbp = {300, 330, 350, 400, 450, 500, 560, 590, 640};
  for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(a.tbp()[k], tbp[k], 1e-9) << k;
  ASSERT_EQ(a.le_results.size(), 10u);
  const double expected[10] = {0.397244436328,
                               0.602755563672,  // mole fractions
                               1.0,
                               2.0,  // weight percents
                               3.0,  // total
                               1.676528599606,
                               2.910958904110,  // volume percents
                               4.587487503715,  // total
                               52.5502191343,
                               0.555859824781};  // mixture MW and SG
  for (std::size_t k = 0; k < 10; ++k) EXPECT_NEAR(a.le_results[k], expected[k], 1e-11 * expected[k]) << k;
}

}  // namespace
}  // namespace vok::test::e2e

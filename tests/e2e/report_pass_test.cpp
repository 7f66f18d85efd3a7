// The deferred assay reports: outside the engine's report pass the analysis stores each record's report
// arguments, and the engine's replay of that store prints the same section, and writes the same summary-file
// records, as a run made in the report pass itself (run type 10000 during the input phase); so does the replay of
// the stored pseudocomponent property report.
#include <algorithm>

#include "e2e_support.h"

namespace vok::test::e2e {
namespace {

class ReportPass : public EngineTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReportPass, ReplayedStoreGivesTheLinesOfADirectRun) {
  const std::string path = GetParam();
  const AnalysedRun deferred = analyse(path);
  const Word store = [] {
    IntBlock opt(IntBlock(runblk::kHandle)(runblk::kOptblk));
    return opt(optblk::kRptsav);
  }();
  EXPECT_GT(store, 0) << "the store stays on OPTBLK for the engine";
  Word analysed = 0;
  for (const Assay& a : deferred.assays) analysed += a.analysed ? 1 : 0;
  EXPECT_GE(deferred.replayed, analysed) << "every analysed record stored";

  const AnalysedRun direct = analyse(path, {.report_pass = true});
  EXPECT_EQ(IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kRptsav), 0) << "no store in the report pass";
  EXPECT_EQ(direct.replayed, 0);

  const auto a = section(deferred.report, "ASSAY DATA ANALYSIS");
  const auto b = section(direct.report, "ASSAY DATA ANALYSIS");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // the pseudocomponent property report, where the run estimates pseudocomponents
  EXPECT_EQ(section(deferred.report, "PSEUDOCOMPONENT PHYSICAL PROPERTIES"),
            section(direct.report, "PSEUDOCOMPONENT PHYSICAL PROPERTIES"));
  // the summary-file records of the sections, token for token, the replayed property report's included
  ASSERT_FALSE(deferred.summary.empty());
  EXPECT_EQ(deferred.summary, direct.summary);
}

INSTANTIATE_TEST_SUITE_P(Examples, ReportPass,
                         ::testing::Values(example_path("d86_crude.vok"), example_path("tbplv_condensate.vok"),
                                           example_path("d1160_heavy_cut.vok"), example_path("d2887_naphtha.vok"),
                                           example_path("pre_rel9.vok"), example_path("crude_assay.vok"),
                                           data_path("small_tbp.vok"), data_path("failed_first.vok")),
                         [](const auto& info) {
                           std::string n = std::filesystem::path(info.param).stem().string();
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace vok::test::e2e

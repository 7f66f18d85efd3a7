// The C boundary: the pool refusing to grow inside an entry stops that entry with one engine message and its
// failure value, and the engine's next call works again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/records/options.h"
#include "exports/options.h"
#include "exports/store.h"
#include "support/engine_fixture.h"
#include "translator/model.h"
#include "translator/run_driver.h"
#include "vantry/report.h"
#include "vantry/report_pass.h"

namespace vok::test {
namespace {

class EntryGuardTest : public EngineTest {
 protected:
  // Messages printed so far, each as its lines.
  static const std::vector<std::vector<std::string>>& messages() { return host::message_log(); }
  static bool printed(const std::vector<std::string>& want) {
    const auto& all = messages();
    return std::find(all.begin(), all.end(), want) != all.end();
  }
  static Word rptopt() { return IntBlock(runblk(runblk::kReportOptions))(rptblk::kRptopt); }
  static Word report_options(Word pass, Word& status) {
    Word code = 3051, translator = 0, chain = 0, work = 0;
    status = -7;
    VOK_VOKRSM(&code, &pass, &translator, &chain, &work, &status);
    return status;
  }
};

// The report-option entry makes RPTOPT with its first pool request; refused, the entry stops with the stopped
// status and makes nothing; the engine's next call makes the block with its defaults.
TEST_F(EntryGuardTest, ReportOptionsStopWhenThePoolRefusesAndWorkOnTheNextCall) {
  const Word blocks = host::live_blocks();
  Word status = 0;
  host::refuse_pool_growth();
  report_options(3, status);
  EXPECT_EQ(status, 99);
  EXPECT_EQ(rptopt(), 0);
  EXPECT_EQ(host::live_blocks(), blocks);
  EXPECT_TRUE(host::gate_called("VOKRSM", 1, 99));
  EXPECT_TRUE(printed({"      VOK_VOKRSM STOPPED BY AN INTERNAL FAILURE", "      OUT OF MEMORY"}));

  const std::size_t seen = messages().size();
  report_options(3, status);
  EXPECT_EQ(status, -7) << "a pass-3 call leaves the status word alone";
  ASSERT_GT(rptopt(), 0);
  EXPECT_EQ(block_length(rptopt()), 6) << "the five switches after one unused word";
  EXPECT_EQ(IntBlock(rptopt())(rptopt::kReport), 1) << "the REPORT switch on by default";
  EXPECT_EQ(messages().size(), seen);
}

// The curve-block entry: refused, the caller's handle and location words read 0 (no block); the next call
// allocates the 2N + 1 reals of a gravity curve.
TEST_F(EntryGuardTest, CurveBlockIsZeroWhenThePoolRefusesAndMadeOnTheNextCall) {
  const Word gravity = 2, n = 5;
  Word handle = -1, loc = -1;
  host::refuse_pool_growth();
  VOK_ALOTGM(&gravity, &n, &handle, &loc);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(loc, 0);
  EXPECT_TRUE(printed({"      VOK_ALOTGM STOPPED BY AN INTERNAL FAILURE", "      OUT OF MEMORY"}));

  VOK_ALOTGM(&gravity, &n, &handle, &loc);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(block_length(handle), 11);
  EXPECT_EQ(loc, locate_real(handle));
  free_block(handle);
}

// A refusal deep in the assay analysis (the end of the assay group) stops that semantic call with its message and
// leaves no analysed assay to report; the translator's later calls go on, and a fresh run of the same input finds
// the pool willing again: its report gives the gravity of API 35, 141.5 / (131.5 + 35) = 0.849849850.
TEST_F(EntryGuardTest, AssayAnalysisStopsWhenThePoolRefusesAndTheNextRunAnalyses) {
  const std::string text =
      "COMPONENTS\n"
      "  C3 PROPANE\n"
      "ASSAY CRUDE\n"
      "  ASSAY-DATA API=35\n"
      "  DIST-CURVE TBPLV PCT TEMP\n"
      "    0 300\n    10 400\n    30 500\n    50 600\n    70 700\n    90 800\n    100 900\n";
  const std::vector<std::string> stopped = {"      VOK_VOKSEM STOPPED BY AN INTERNAL FAILURE", "      OUT OF MEMORY"};
  // the assay records the report pass prints, and the specific gravity of the first
  auto run = [&](bool refuse, double& sg) {
    host::reset();
    host::translator::Input in = host::translator::parse(text, "crude.vok");
    EXPECT_TRUE(in.ok());
    host::translator::RunOptions ro;
    ro.before_call = [refuse](const host::translator::Call& c, Word) {
      // the third pool request of the end of the group lies inside the analysis itself
      if (refuse && c.code == 3062 && std::string(c.entry) == "VOK_VOKSEM") host::refuse_pool_growth(2);
    };
    host::translator::run_input(in, ro);
    const int records = host::vantry::replay_assay_reports();
    sg = 0;
    const std::string label = "SPECIFIC GRAVITY 60F/60F";
    for (const std::string& l : host::vantry::report_lines())
      if (l.rfind(label, 0) == 0) sg = std::stod(l.substr(label.size()));
    return records;
  };
  double sg = 0;
  EXPECT_EQ(run(true, sg), 0);
  EXPECT_TRUE(printed(stopped));
  EXPECT_EQ(run(false, sg), 1);
  EXPECT_FALSE(printed(stopped));
  EXPECT_NEAR(sg, 0.849849850, 1e-8);
}

}  // namespace
}  // namespace vok::test

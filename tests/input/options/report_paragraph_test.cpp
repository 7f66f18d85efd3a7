// The VOK-REPORT paragraph: RPTOPT, its defaults and the option keywords.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/options.h"
#include "common/records/translator.h"
#include "exports/options.h"
#include "hunbel/translator.h"
#include "input/options.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

using host::tr::ParagraphBuilder;
using Words = std::vector<std::string>;

class ReportTest : public EngineTest {
 protected:
  // Releases the paragraphs first and leaves the base TearDown for last.
  void TearDown() override {
    for (Word h : paragraphs_) host::tr::release_paragraph(h);
    EngineTest::TearDown();
  }
  // A fresh engine within one test: the pool is emptied, so the paragraphs made so far are gone with it.
  void reset() {
    // Without this, TearDown would release handles that the reset has already made void.
    paragraphs_.clear();
    host::reset();
  }
  // One OPTIONS sentence per list.
  Word paragraph(const std::vector<Words>& sentences) {
    // Each inner list becomes a sentence of its own, numbered 1, inside a paragraph with code
    // 3051; an empty inner list gives a sentence without values.
    ParagraphBuilder b(3051);
    for (const Words& w : sentences) b.values(1, w);
    Word h = b.build();
    paragraphs_.push_back(h);
    return h;
  }
  Word call(Word pass, Word chain) {
    Word code = 3051, translator = 0, work = 0;
    // A start value that no test expects as an answer: -7 afterwards means that the routine left
    // the status alone.
    status_ = -7;
    VOK_VOKRSM(&code, &pass, &translator, &chain, &work, &status_);
    return status_;
  }
  static Word rptopt() { return IntBlock(runblk(runblk::kReportOptions))(rptblk::kRptopt); }
  // Reads words 2 to 6 in order. Word 1 is left out and checked separately.
  static std::vector<Word> switches() {
    std::vector<Word> v;
    IntBlock b(rptopt());
    for (int k = rptopt::kReport; k <= rptopt::kParams; ++k) v.push_back(b(k));
    return v;
  }
  Word status_ = 0;
  std::vector<Word> paragraphs_;
};

// In the order of words 2 to 6. REPORT, CURVES, COMPS and PARAMS act on words 2, 4, 5 and 6; in
// the cases below word 3 is turned on by ALL alone.
const std::vector<Word> kDefaults = {1, 0, 1, 1, 0};

TEST_F(ReportTest, WithoutTheParagraphRptoptHoldsTheDefaults) {
  // Either pass must build the block on its own, so each starts from a fresh engine.
  for (Word pass : {3, 4}) {
    reset();
    Word blocks = host::live_blocks();
    call(pass, 0);
    ASSERT_GT(rptopt(), 0);
    EXPECT_EQ(block_length(rptopt()), 6);
    EXPECT_EQ(IntBlock(rptopt())(rptopt::kUnused), 0);
    EXPECT_EQ(switches(), kDefaults);
    EXPECT_EQ(host::live_blocks(), blocks + 1);
    EXPECT_EQ(status_, -7);
  }
}

// The paragraph is given, yet pass 5 must not read it: the status becomes 5 and no block appears.
TEST_F(ReportTest, PassFiveOnlyAnswers) {
  Word chain = paragraph({{"ALL"}});
  Word blocks = host::live_blocks();
  EXPECT_EQ(call(5, chain), 5);
  EXPECT_EQ(rptopt(), 0);
  EXPECT_EQ(host::live_blocks(), blocks);
}

TEST_F(ReportTest, ReaderAnswersTheDefaultsWithoutRptopt) {
  // The switches start at word 2, so word k is found at index k - 2 of the defaults. This loop has
  // to run before the first call, while RPTOPT is still absent.
  for (int k = rptopt::kReport; k <= rptopt::kParams; ++k)
    EXPECT_EQ(report_switch(k), kDefaults[static_cast<std::size_t>(k - 2)]) << k;
  call(2, paragraph({{"NOREPORT", "PARAMS"}}));
  EXPECT_EQ(report_switch(rptopt::kReport), 0);
  EXPECT_EQ(report_switch(rptopt::kParams), 1);
}

struct KeywordCase {
  std::vector<Words> sentences;
  // Holds the complete result, so a keyword that disturbs a neighbouring switch is caught as well.
  std::vector<Word> expect;  // words 2-6
};

TEST_F(ReportTest, OptionKeywords) {
  // Keywords act from left to right on the defaults, and the later one wins: ALL then NOCURVES
  // clears word 4, the other way round leaves it set. NONE clears the rest but keeps word 2 at 1.
  const KeywordCase cases[] = {
      {{{"ALL"}}, {1, 1, 1, 1, 1}},
      {{{"ALL", "NOCURVES"}}, {1, 1, 0, 1, 1}},
      {{{"NOCURVES", "ALL"}}, {1, 1, 1, 1, 1}},
      {{{"NONE"}}, {1, 0, 0, 0, 0}},
      {{{"NOREPORT"}}, {0, 0, 1, 1, 0}},
      {{{"REPORT", "NOCOMPS", "PARAMS"}}, {1, 0, 1, 0, 1}},
      {{{"NOPARAMS", "COMPS", "CURVES"}}, kDefaults},
      {{{"NONE"}, {"CURVES"}}, {1, 0, 1, 0, 0}},  // later sentences continue the list
      {{{}, {"NOREPORT"}}, {0, 0, 1, 1, 0}},      // a sentence without values is skipped
      {{}, kDefaults},
  };
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.sentences));
    reset();
    call(2, paragraph(c.sentences));
    EXPECT_EQ(switches(), c.expect);
    EXPECT_TRUE(host::gate_log().empty());
  }
}

TEST_F(ReportTest, UnknownKeywordIsIgnoredWithOneWarning) {
  call(2, paragraph({{"NOCURVES", "PARAMETR", "PARAMS"}}));
  // The words on both sides of the unknown one still count: NOCURVES clears word 4 and PARAMS sets
  // word 6, so the walk goes on after the warning.
  EXPECT_EQ(switches(), (std::vector<Word>{1, 0, 0, 1, 1}));
  ASSERT_EQ(host::gate_log().size(), 1u);
  EXPECT_EQ(host::gate_log()[0].routine, "VOKRSM");
  EXPECT_EQ(host::gate_log()[0].cls, 2);
  EXPECT_EQ(host::gate_log()[0].number, 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"       ILLEGAL VOK-REPORT OPTION = PARAMETR WAS IGNORED."}));
  EXPECT_EQ(status_, -7) << "no status and no count";
}

TEST_F(ReportTest, WarningFollowsThePrintLevelOfSimulationTime) {
  // The two levels are set to opposite extremes, so the result shows which one is consulted. Level
  // 2 keeps the message from printing although the gate is asked; level 3 in the second half lets
  // it through.
  global_word(glob::kPrintSim) = 2;  // below the class-2 threshold
  global_word(glob::kPrintInput) = 9;
  call(2, paragraph({{"CURVE"}}));
  EXPECT_TRUE(host::gate_called("VOKRSM", 2, 1));
  EXPECT_TRUE(lines().empty());
  reset();
  global_word(glob::kPrintSim) = 3;
  global_word(glob::kPrintInput) = 0;
  call(2, paragraph({{"CURVE"}}));
  EXPECT_EQ(lines(), (std::vector<std::string>{"       ILLEGAL VOK-REPORT OPTION = CURVE    WAS IGNORED."}));
}

TEST_F(ReportTest, SecondParagraphReplacesTheFirst) {
  call(2, paragraph({{"ALL"}}));
  Word second = paragraph({{"NOCURVES"}});
  Word blocks = host::live_blocks();
  call(2, second);
  // The second paragraph starts from the defaults, not from the result of ALL: words 3 and 6 are
  // back at 0 and only word 4 is changed.
  EXPECT_EQ(switches(), (std::vector<Word>{1, 0, 0, 1, 0}));
  EXPECT_EQ(host::live_blocks(), blocks) << "the old RPTOPT is freed";
}

// Passes 3 and 4 build defaults only when no block exists. The unchanged handle shows that the
// block was kept, not rebuilt with equal contents.
TEST_F(ReportTest, LaterCallsWithoutSentencesKeepTheSettings) {
  call(2, paragraph({{"ALL"}}));
  Word h = rptopt();
  call(3, 0);
  call(4, 0);
  EXPECT_EQ(rptopt(), h);
  EXPECT_EQ(switches(), (std::vector<Word>{1, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace vok::test

// Paragraph dispatch and the set-up of the input areas.
#include <gtest/gtest.h>

#include <set>

#include "exports/input.h"
#include "hunbel/translator.h"
#include "input/handlers.h"
#include "platform/hunbel.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

// Drives the dispatcher VOK_VOKSEM with a paragraph code and a pass number, and judges it by its
// side effects. Most checks compare the number of live blocks before and after a call, or look at
// HB_VOKBDS, HB_PCCBDS and the master block. Which areas an opening makes depends on the paragraph
// codes announced with set_present, so that has to come before the opening pass.
class DispatchTest : public EngineTest {
 protected:
  Word call(Word code, Word pass, Word chain = 0) {
    // Status starts at -7, so a call that never sets it can be told from one that answers.
    Word translator = 0, work = 0, status = -7;
    VOK_VOKSEM(&code, &pass, &translator, &chain, &work, &status);
    return status;
  }
};

// Codes outside the group, 1 and 9999, get the answer 5 too. The error count is set to 5
// beforehand to show that this pass does not reset it.
TEST_F(DispatchTest, PassFiveAnswersAndDoesNothingElse) {
  for (Word code : {3052, 3053, 3057, 3062, 1, 9999}) {
    Word blocks = host::live_blocks();
    dispatch_state().errors = 5;
    EXPECT_EQ(call(code, 5), 5) << code;
    EXPECT_EQ(dispatch_state().errors, 5);
    EXPECT_EQ(host::live_blocks(), blocks);
  }
}

TEST_F(DispatchTest, OpeningWithoutAssayParagraphsMakesNothing) {
  // A leftover count makes the reset visible; starting from zero the check below would prove
  // nothing.
  HB_VOKBDS[0] = 9;
  Word blocks = host::live_blocks();
  call(3052, 3);
  EXPECT_EQ(HB_VOKBDS[vokbds::kIdCount - 1], 0);
  EXPECT_EQ(asyblk(), 0);
  EXPECT_EQ(host::live_blocks(), blocks);
}

// The master block repeats handles held in HB_VOKBDS, so the two must agree after the opening.
TEST_F(DispatchTest, OpeningMakesTheInputAreaAndMasterBlock) {
  host::tr::set_present({3053});
  call(3052, 3);
  ASSERT_GT(asyblk(), 0);
  IntBlock m(asyblk());
  EXPECT_EQ(m(asyblk::kAsyidt), HB_VOKBDS[vokbds::kAsyidt - 1]);
  EXPECT_EQ(m(asyblk::kLelist), HB_VOKBDS[vokbds::kLelist - 1]);
  EXPECT_EQ(m(asyblk::kPplist), HB_VOKBDS[vokbds::kPplist - 1]);
  EXPECT_EQ(m(asyblk::kAsyaux), HB_VOKBDS[vokbds::kAsyaux - 1]);
  EXPECT_EQ(m(asyblk::kPcmset), HB_VOKBDS[vokbds::kPcmset - 1]);
  // Initial lengths of the area's blocks, by the word of HB_VOKBDS that holds each and as the layouts give them.
  struct Start {
    const char* block;
    // Word numbers count from 1, hence the - 1 when HB_VOKBDS is indexed.
    int word;
    Word length;
  };
  const Start starts[] = {
      {"ASYIDT, its 7 header words", 2, 7},
      {"ASYAUX, its 7 header words", 55, 7},
      {"BULREC, the 5 reals of one record", 3, 5},
      {"ASYREC", 4, 10},
      {"distillation percents, the 4 points a curve needs at least", 5, 4},
      {"distillation temperatures, 4 points", 6, 4},
      {"LELIST", 14, 1},
      {"the 8 reals of the extended-curve area", 37, 8},
      {"PCSREC", 30, 3},
      {"ASYPPC, the room of one 11-word record", 50, 11},
      {"PPLIST, one 13-word entry", 51, 13},
      {"BLDREC", 20, 1},
      {"light-end boiling points", 54, 1},
  };
  for (const Start& s : starts) EXPECT_EQ(block_length(HB_VOKBDS[s.word - 1]), s.length) << s.block;
  // the counts and chain ends start at zero
  for (int word : {7, 10, 13, 17, 23, 25, 28, 29, 33, 35, 36, 39, 42, 45, 48}) EXPECT_EQ(HB_VOKBDS[word - 1], 0);
  IntBlock ppc(HB_VOKBDS[vokbds::kAsyppc - 1]);
  EXPECT_GT(ppc(2), 0);
  EXPECT_GT(ppc(3), 0);
  EXPECT_EQ(ppc(4), 0);
  EXPECT_EQ(name_trimmed(&MKR_DEFPP[0]), "ANILPT");
  // A name takes two words, so index 64 is the 33rd name and 2 * 31 the 32nd.
  EXPECT_EQ(name_trimmed(&MKR_DEFPP[64]), "COCARBON");
  EXPECT_EQ(name_trimmed(&MKR_DEFPP[2 * 31]), "CETANE");
}

// Without assays the pseudocomponent opening makes the master block itself. It enters the set list
// from HB_PCCBDS and leaves the assay table handle at 0.
TEST_F(DispatchTest, PseudocomponentInputWithoutAssays) {
  host::tr::set_present({3058});
  call(3057, 3);
  ASSERT_GT(asyblk(), 0);
  EXPECT_EQ(dispatch_state().master, asyblk());
  IntBlock m(asyblk());
  EXPECT_EQ(m(asyblk::kPcmset), HB_PCCBDS[pccbds::kPcmset - 1]);
  EXPECT_EQ(m(asyblk::kAsyidt), 0);
  EXPECT_EQ(block_length(HB_PCCBDS[pccbds::kUserEntries - 1]), 3);
  EXPECT_EQ(block_length(HB_PCCBDS[pccbds::kValues4 - 1]), 2);
  EXPECT_EQ(IntBlock(HB_PCCBDS[pccbds::kDataBlock - 1])(1), 0);
}

TEST_F(DispatchTest, PseudocomponentInputNotNeeded) {
  host::tr::set_present({3053});
  call(3052, 3);
  HB_VOKBDS[0] = 2;  // two assays, no sets, no PC-USER or PC-PROP-DATA
  // Counted after the assay opening, so that only blocks made by the pseudocomponent opening would
  // show.
  Word blocks = host::live_blocks();
  call(3057, 3);
  EXPECT_EQ(host::live_blocks(), blocks);
  EXPECT_EQ(HB_PCCBDS[pccbds::kUserEntries - 1], 0);
}

// Both areas are announced as needed, so it is the pass number alone that keeps the openings from
// allocating.
TEST_F(DispatchTest, PassFourOfTheOpeningsDoesNothing) {
  host::tr::set_present({3053, 3058});
  Word blocks = host::live_blocks();
  call(3052, 4);
  call(3057, 4);
  EXPECT_EQ(host::live_blocks(), blocks);
  EXPECT_EQ(asyblk(), 0);
}

// The end of the group starts the analysis run only when an ASSAY, BLEND or PC-CALC paragraph was given. The
// probe: with a counted input error a started run refuses the input and frees the master block.
TEST_F(DispatchTest, EndOfTheGroupStartsTheRunOnlyForAssaysBlendsOrSets) {
  struct Case {
    std::set<Word> present;
    bool started;
  };
  const Case cases[] = {
      {{3055}, false}, {{3061}, false}, {{3055, 3061}, false}, {{3053}, true}, {{3054}, true}, {{3056}, true},
  };
  for (const Case& c : cases) {
    // A started run frees the master block, so each case needs a reset and an opening of its own.
    host::reset();
    host::tr::set_present(c.present);
    call(3052, 3);
    ASSERT_GT(asyblk(), 0);
    // Set after the opening and before the closing code 3062, since the run must find the error
    // when it starts.
    HB_VOKBDS[vokbds::kErrors - 1] = 1;
    call(3062, 3);
    // A master block handle of 0 means the run started and refused the input; a block still there
    // means it was not started.
    EXPECT_EQ(asyblk() == 0, c.started) << ::testing::PrintToString(c.present);
  }
}

// 3051 and 3063 are the neighbours of the group's first and last codes, 3052 and 3062. Status
// keeps its -7, unlike in pass 5.
TEST_F(DispatchTest, CodesOutsideTheGroupAreIgnored) {
  host::tr::set_present({3053});
  Word blocks = host::live_blocks();
  EXPECT_EQ(call(3051, 2), -7);
  EXPECT_EQ(call(3063, 2), -7);
  EXPECT_EQ(host::live_blocks(), blocks);
}

}  // namespace
}  // namespace vok::test

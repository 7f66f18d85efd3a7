// The BLEND paragraph: the blend's ID after the assays, BLDREC, the member arrays, and the checks.
#include <functional>

#include "assay_fixture.h"

namespace vok::test {
namespace {

using B = ParagraphBuilder;

// Paragraph tests for blends, which refer to assays by ID index, so most tests first store A1 and
// A2 and then submit a blend with procedure code 3054. A valid blend gets the next ID index, a
// 7-word BLDREC record and a stretch of the member and fraction arrays shared by the blends.
// Refused blends must leave these as they were. A blend whose fractions sum to zero lies in
// between: it is entered, but its members are not counted.
class BlendParagraphTest : public AssayTest {
 protected:
  // Two assays, A1 and A2, with ID indices 1 and 2.
  void two_assays() {
    // A failed ASSERT returns from this helper only; the calling test goes on, so later failures
    // there may merely follow from this one.
    ASSERT_EQ(submit(good_assay("A1")), 0);
    ASSERT_EQ(submit(good_assay("A2")), 0);
  }
  // Copies the record of blend j, counted from 1 among the blends and not by ID index. Records lie
  // 7 words apart, so blend 2 starts at word 8; the stride and bldrec::kWords have to agree.
  static std::vector<Word> bldrec(int j) {
    std::vector<Word> v;
    IntBlock b(bds(vokbds::kBldrec));
    for (int k = 1; k <= bldrec::kWords; ++k) v.push_back(b(7 * (j - 1) + k));
    return v;
  }
  // Members counted over the entered blends, which is also where the next blend's members start.
  static Word total() { return bds(vokbds::kBlendCount); }
};

TEST_F(BlendParagraphTest, TwoMembersOnAMassBasis) {
  two_assays();
  B b(3054, "BL1");
  members(b, blend::kMembersMass, {2, 1}, {30, 70});
  EXPECT_EQ(submit(b, 3054), 0);
  EXPECT_EQ(ids(), 3);
  EXPECT_EQ(idt(asyidt::kAssays), 2);
  EXPECT_EQ(idt(asyidt::kBlends), 1);
  EXPECT_EQ(idt(asyidt::kIds), 3);
  EXPECT_EQ(id_of(3), "BL1");
  // 7 words plus 4 for each of the three IDs; blends and assays share the table.
  EXPECT_EQ(block_length(bds(vokbds::kAsyidt)), 19);
  EXPECT_EQ(block_length(bds(vokbds::kAsyaux)), 67);
  EXPECT_GE(block_length(bds(vokbds::kIdWords)), 12);
  // Word 1 is the flow basis (1 mole, 2 mass, 3 volume) and word 5 the number of members; the
  // others here are report flags.
  EXPECT_EQ(bldrec(1), (std::vector<Word>{2, 0, 0, 0, 2, 0, 0}));
  EXPECT_EQ(total(), 2);
  // The members keep their sentence order, 2 before 1, and the fractions stay as given: 30 and 70
  // are not scaled to a sum of 1.
  EXPECT_EQ(ints_at(vokbds::kBlendMembers, 0, 2), (std::vector<Word>{2, 1}));
  EXPECT_EQ(reals_at(vokbds::kBlendFractions, 0, 2), (std::vector<double>{30, 70}));
  EXPECT_FALSE(printed_any());
}

TEST_F(BlendParagraphTest, ReportCurveFlags) {
  struct Case {
    std::vector<Word> codes;
    std::vector<Word> record;
  };
  const Case cases[] = {
      {{1, 5}, {1, 1, 0, 0, 1, 0, 1}},
      {{2, 3, 4}, {1, 0, 1, 1, 1, 1, 0}},
      {{7, -2}, {1, 0, 0, 0, 1, 0, 0}},  // no report curve of that type: ignored
  };
  for (const Case& c : cases) {
    fresh();
    ASSERT_EQ(submit(good_assay("A1")), 0);
    B b(3054, "BL");
    members(b, blend::kMembersMole, {1}, {1.0});
    convert(b, blend::kConvert, c.codes);
    EXPECT_EQ(submit(b, 3054), 0);
    EXPECT_EQ(bldrec(1), c.record) << c.codes[0];
  }
}

TEST_F(BlendParagraphTest, ThreeBlendsInOrder) {
  two_assays();
  for (const char* id : {"B1", "B2", "B3"}) {
    B b(3054, id);
    members(b, blend::kMembersVolume, {1, 2}, {1, 3});
    ASSERT_EQ(submit(b, 3054), 0);
  }
  EXPECT_EQ(idt(asyidt::kBlends), 3);
  EXPECT_EQ(idt(asyidt::kIds), 5);
  EXPECT_EQ((std::vector<std::string>{id_of(3), id_of(4), id_of(5)}), (std::vector<std::string>{"B1", "B2", "B3"}));
  // Three records of 7 words.
  EXPECT_EQ(block_length(bds(vokbds::kBldrec)), 21);
  EXPECT_EQ(bldrec(3), (std::vector<Word>{3, 0, 0, 0, 2, 0, 0}));
  // Three blends with 2 members each.
  EXPECT_EQ(total(), 6);
  EXPECT_EQ(ints_at(vokbds::kBlendMembers, 0, 6), (std::vector<Word>{1, 2, 1, 2, 1, 2}));
}

TEST_F(BlendParagraphTest, MissingIndexTakesItsDefault) {
  two_assays();
  // The defaults differ from the values given, so the second member's index 2 and fraction 5.0 can
  // only come from the descriptor.
  const Word d = descriptor({int_default(2), real_default(5.0)});
  B b(3054, "BD");
  members(b, blend::kMembersMole, {1, kNoInt}, {4.0, kNone}, d);
  EXPECT_EQ(submit(b, 3054), 0);
  EXPECT_EQ(ints_at(vokbds::kBlendMembers, 0, 2), (std::vector<Word>{1, 2}));
  EXPECT_EQ(reals_at(vokbds::kBlendFractions, 0, 2), (std::vector<double>{4.0, 5.0}));
}

// Without a schema default a missing fraction becomes 0, not the missing marker. The blend is
// still valid because the first member supplies flow.
TEST_F(BlendParagraphTest, FractionWithoutValueIsNoFlow) {
  two_assays();
  B b(3054, "BF");
  members(b, blend::kMembersMole, {1, 2}, {2.0, kNone});
  EXPECT_EQ(submit(b, 3054), 0);
  EXPECT_EQ(reals_at(vokbds::kBlendFractions, 0, 2), (std::vector<double>{2.0, 0.0}));
}

TEST_F(BlendParagraphTest, CountedErrorsKeepTheBlendOut) {
  struct Case {
    const char* what;
    std::function<void(B&, Word)> build;  // the second argument: a descriptor with member default 0
    const char* routine;
    Word number;  // 0: no message
    Word errors;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"mole and volume",
       [](B& b, Word) {
         members(b, blend::kMembersMole, {1}, {1});
         members(b, blend::kMembersVolume, {2}, {1});
       },
       "BLDERR",
       1,
       1,
       {"      MULTIPLE ASSAY FLOW BASES FOR A BLEND", "      BLEND ID = BX"}},
      {"all assays",
       [](B& b, Word) {
         // Index -1 stands for all assays and ends the check: the 0 after it would otherwise add a
         // second error.
         members(b, blend::kMembersMass, {1, -1, 0}, {1, 1, 1});
       },
       "BLDERR",
       2,
       1,
       {"      ASSAY ID OF ALL USED IN A BLEND PARAGRAPH", "      BLEND ID = BX"}},
      {"missing index, default 0",
       [](B& b, Word d) {
         members(b, blend::kMembersMass, {kNoInt, 1}, {1, 1}, d);
       },
       "BLDERR",
       3,
       1,
       {"      ASSAY ID OF MISSING OR ALL IN BLEND", "      BLEND ID = BX"}},
      {"index 0 and past the IDs",
       [](B& b, Word) {
         // With two IDs stored, index 3 is just past the end. Both it and the 0 are counted, while
         // the valid 1 between them adds nothing.
         members(b, blend::kMembersMass, {0, 1, 3}, {1, 1, 1});
       },
       "BLDERR",
       3,
       2,
       {"      ASSAY ID OF MISSING OR ALL IN BLEND", "      BLEND ID = BX"}},
      {"report type 0",
       [](B& b, Word) {
         members(b, blend::kMembersMole, {1}, {1});
         convert(b, blend::kConvert, {0, 1, 0});
       },
       "BLDERR",
       4,
       2,
       {"      INVALID DISTILLATION CURVE TYPE, TYPE = MISSING", "      BLEND ID = BX"}},
      {"no member sentence", [](B& b, Word) { convert(b, blend::kConvert, {1}); }, "", 0, 1, {}},
  };
  for (const Case& c : cases) {
    for (int silenced : {0, 1}) {
      fresh();
      two_assays();
      MKR_GLOBAL[18 - 1] = 0;  // the simulation-time level governs these messages
      if (silenced) MKR_GLOBAL[6 - 1] = 0;
      // Made before the live blocks are counted, so the descriptor is not mistaken for a block
      // left behind by the refused blend.
      const Word d = descriptor({int_default(0), real_default(0.0)});
      B b(3054, "BX");
      c.build(b, d);
      const Word blocks = host::live_blocks();
      const Word chain = b.build();
      // The count is taken as a difference, so it measures this paragraph alone.
      const Word before = bds(vokbds::kErrors);
      EXPECT_EQ(voksem(3054, 2, chain), c.errors) << c.what;
      EXPECT_EQ(bds(vokbds::kErrors) - before, c.errors) << c.what;
      // Number 0 marks the missing member sentence, which counts one error but prints nothing even
      // with the level on.
      if (c.number > 0) {
        EXPECT_TRUE(host::gate_called(c.routine, 1, c.number)) << c.what;
        if (silenced)
          EXPECT_FALSE(printed_any()) << c.what;
        else
          EXPECT_EQ(last_message(), c.lines) << c.what;
      } else {
        EXPECT_FALSE(printed_any()) << c.what;
      }
      // nothing of the blend is entered
      EXPECT_EQ(ids(), 2) << c.what;
      EXPECT_EQ(idt(asyidt::kBlends), 0) << c.what;
      EXPECT_EQ(idt(asyidt::kIds), 2) << c.what;
      EXPECT_EQ(total(), 0) << c.what;
      // An unused BLDREC is 1 word long, so a length of 7 would reveal a record made for the
      // refused blend.
      EXPECT_EQ(block_length(bds(vokbds::kBldrec)), 1) << c.what;
      host::tr::release_paragraph(chain);
      EXPECT_EQ(host::live_blocks(), blocks) << c.what;
    }
  }
}

// Fractions that sum to no flow: one error and the message, the blend keeps its ID and record, but its members
// are not counted (the next blend's members take their place) and its report curves are not set.
TEST_F(BlendParagraphTest, BlendWithoutFlowIsEnteredButItsMembersAreNotCounted) {
  struct Case {
    const char* what;
    std::vector<double> fractions;
  };
  const Case cases[] = {
      {"fractions 0 and 0", {0, 0}}, {"fractions that cancel", {2, -2}}, {"no fraction given", {kNone, kNone}}};
  for (const Case& c : cases) {
    for (int silenced : {0, 1}) {
      fresh();
      two_assays();
      MKR_GLOBAL[18 - 1] = 0;
      if (silenced) MKR_GLOBAL[6 - 1] = 0;
      B b(3054, "B0");
      members(b, blend::kMembersMass, {1, 2}, c.fractions);
      // Types 1 and 5 would set words 2 and 7 of the record; the zeros expected there show that
      // the report curves are skipped.
      convert(b, blend::kConvert, {1, 5});
      EXPECT_EQ(submit(b, 3054), 1) << c.what;
      EXPECT_EQ(bds(vokbds::kErrors), 1) << c.what;
      EXPECT_TRUE(host::gate_called("BLENDS", 1, 1)) << c.what;
      if (silenced)
        EXPECT_FALSE(printed_any()) << c.what;
      else
        EXPECT_EQ(last_message(), (std::vector<std::string>{
                                      "      THIS BLEND IS INVALID BECAUSE IT DOES NOT INCLUDE AT LEAST ONE ASSAY",
                                      "      WITH NON-ZERO FLOW."}))
            << c.what;
      EXPECT_EQ(ids(), 3) << c.what;
      EXPECT_EQ(idt(asyidt::kBlends), 1) << c.what;
      EXPECT_EQ(idt(asyidt::kIds), 3) << c.what;
      EXPECT_EQ(id_of(3), "B0") << c.what;
      // Word 5 still says 2 members although the total stays 0, so this record must not be used to
      // find members in the arrays.
      EXPECT_EQ(bldrec(1), (std::vector<Word>{2, 0, 0, 0, 2, 0, 0})) << c.what;
      EXPECT_EQ(total(), 0) << c.what;
    }
  }
  // a later blend follows it in the ID table and in BLDREC; its members start the member arrays
  B next(3054, "B1");
  members(next, blend::kMembersMole, {2}, {1.0});
  EXPECT_EQ(submit(next, 3054), 0);
  EXPECT_EQ(id_of(4), "B1");
  EXPECT_EQ(idt(asyidt::kBlends), 2);
  EXPECT_EQ(bldrec(2), (std::vector<Word>{1, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(total(), 1);
  EXPECT_EQ(ints_at(vokbds::kBlendMembers, 0, 1), (std::vector<Word>{2}));
  EXPECT_EQ(reals_at(vokbds::kBlendFractions, 0, 1), (std::vector<double>{1.0}));
}

// Silent, unlike an index past the IDs once assays exist, which prints the BLDERR message; here
// the blend counts one error with no output.
TEST_F(BlendParagraphTest, BlendBeforeAnyAssay) {
  B b(3054, "BB");
  members(b, blend::kMembersMole, {1}, {1});
  EXPECT_EQ(submit(b, 3054), 1);
  EXPECT_FALSE(printed_any());
  EXPECT_EQ(ids(), 0);
}

// A name already used by an assay makes the blend be skipped without an error or a message,
// whereas a repeated assay ID prints a warning.
TEST_F(BlendParagraphTest, BlendNamedLikeAnAssay) {
  two_assays();
  B b(3054, "A2");
  members(b, blend::kMembersMole, {1}, {1});
  EXPECT_EQ(submit(b, 3054), 0);
  EXPECT_FALSE(printed_any());
  EXPECT_EQ(ids(), 2);
  EXPECT_EQ(idt(asyidt::kBlends), 0);
}

TEST_F(BlendParagraphTest, OtherPassesDoNothing) {
  two_assays();
  const Word blocks = host::live_blocks();
  for (Word pass : {3, 4}) EXPECT_EQ(voksem(3054, pass, 0), 0);
  EXPECT_EQ(host::live_blocks(), blocks);
  EXPECT_EQ(ids(), 2);
}

}  // namespace
}  // namespace vok::test

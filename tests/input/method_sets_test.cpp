// Built-in property-method sets and the property-method-set paragraph.
#include "input/method_sets.h"

#include <gtest/gtest.h>

#include "exports/input.h"
#include "hunbel/translator.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

using host::tr::Field;
using host::tr::FieldKind;
using host::tr::ParagraphBuilder;
using host::tr::Value;

// Feeds property-method-set paragraphs to the dispatcher and inspects the set list and the method
// blocks it refers to. SetUp runs the opening pass, which leaves four built-in sets, so the first
// new ID makes five. The run helper builds a paragraph, dispatches it, releases it and returns how
// many errors it added; block_of then finds the stored set by its ID. Sets and error counts carry
// over between calls within a test.
class MethodSetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::tr::set_present({3053, 3055});
    Word code = 3052, pass = 3, z = 0, st = 0;
    VOK_VOKSEM(&code, &pass, &z, &z, &z, &st);
  }
  Word pcmset() { return HB_VOKBDS[vokbds::kPcmset - 1]; }
  Word sets() { return IntBlock(pcmset())(1); }
  Word block_of(const std::string& id) {
    IntBlock l(pcmset());
    // IDs are compared as two packed words; both must match. The result is 0 when the ID is not
    // listed.
    Word n[2];
    pack_name(id, n);
    for (Word j = 1; j <= l(1); ++j)
      if (l(pcmset::id(int(j))) == n[0] && l(pcmset::id(int(j)) + 1) == n[1]) return l(pcmset::block(int(j)));
    return 0;
  }
  // Runs one paragraph; entries are (property index, method keyword).
  Word run(const std::string& id, const std::string& base, const std::vector<std::pair<Word, std::string>>& entries) {
    // The list is passed by columns: one field with the property indexes and one with the
    // keywords, matched by position.
    Field props{FieldKind::Int, {}}, meths{FieldKind::Name, {}};
    for (const auto& [p, m] : entries) {
      props.entries.push_back(Value::i(p));
      meths.entries.push_back(Value::n(m));
    }
    ParagraphBuilder b(3055, id, base);
    if (!entries.empty()) b.list(1, static_cast<Word>(entries.size()), {props, meths});
    Word chain = b.build();
    Word code = 3055, pass = 2, z = 0, st = 0;
    // The error word accumulates over paragraphs, so the difference gives the errors of this one.
    Word before = HB_VOKBDS[vokbds::kErrors - 1];
    VOK_VOKSEM(&code, &pass, &z, &chain, &z, &st);
    // Released here so that the live-block checks see what the handler left, not the test's own
    // paragraph.
    host::tr::release_paragraph(chain);
    return HB_VOKBDS[vokbds::kErrors - 1] - before;
  }
};

TEST_F(MethodSetTest, BuiltinSetsOnly) {
  EXPECT_EQ(sets(), 4);
  IntBlock l(pcmset());
  EXPECT_EQ(l(4), block_of("SET1"));
  // After the count in word 1 each set takes three words, two for the ID and one for the block.
  // The handle of set j is in word 1 + 3j: 4 for the first and 13 for the fourth.
  EXPECT_EQ(l(13), block_of("SET4"));
  IntBlock b(block_of("SET1"));
  EXPECT_EQ(name_trimmed(&b(1)), "SET1");
  EXPECT_EQ(b(methods::kCount), 19);
  EXPECT_EQ(block_length(block_of("SET4")), methods::kWords);
}

// A set without a base gets a full-size block with 0 for each property not listed. Its count word
// is 15, against 19 in a built-in set, so it is not the number of listed entries.
TEST_F(MethodSetTest, FromScratchListingOneProperty) {
  EXPECT_EQ(run("MYSET", "", {{1, "API-POLY"}}), 0);
  EXPECT_EQ(sets(), 5);
  IntBlock b(block_of("MYSET"));
  EXPECT_EQ(block_length(block_of("MYSET")), methods::kWords);
  EXPECT_EQ(b(methods::kCount), 15);
  EXPECT_EQ(b(methods::code(1)), 2);
  for (int i = 2; i <= methods::kProperties; ++i) EXPECT_EQ(b(methods::code(i)), 0) << i;
}

TEST_F(MethodSetTest, CopyOfABaseSet) {
  IntBlock base(block_of("SET4"));
  // A changed code in the base shows that the copy takes the base's present contents.
  base(methods::code(3)) = 7;
  EXPECT_EQ(run("COPY", "SET4", {{2, "KESLER"}}), 0);
  IntBlock b(block_of("COPY"));
  EXPECT_EQ(name_trimmed(&b(1)), "COPY");
  EXPECT_EQ(b(methods::kCount), 19);
  EXPECT_EQ(b(methods::code(3)), 7);
  EXPECT_EQ(b(methods::code(2)), 5);
  // The override went to the copy; the base keeps its code.
  EXPECT_EQ(IntBlock(block_of("SET4"))(methods::code(2)), 13);  // Twu, constant-Watson extension
}

// A known ID with no base gets a new block in its existing list entry, and the old block is freed.
// Handles read before the second run are therefore stale.
TEST_F(MethodSetTest, RedefiningAnIdReplacesItsBlock) {
  run("MYSET", "", {{1, "API-POLY"}});
  Word old = block_of("MYSET");
  EXPECT_EQ(run("MYSET", "", {{1, "KL-REFIT"}}), 0);
  EXPECT_EQ(sets(), 5);
  EXPECT_NE(block_of("MYSET"), old);
  EXPECT_FALSE(host::is_live(old));
  EXPECT_EQ(IntBlock(block_of("MYSET"))(methods::code(1)), 3);
}

// Naming the set as its own base edits the existing block: handle and set count stay the same,
// unlike in the redefinition above.
TEST_F(MethodSetTest, SameIdAsBaseChangesInPlace) {
  Word b = block_of("SET2");
  EXPECT_EQ(run("SET2", "SET2", {{4, "DATABANK"}}), 0);
  EXPECT_EQ(sets(), 4);
  EXPECT_EQ(block_of("SET2"), b);
  EXPECT_EQ(IntBlock(b)(methods::code(4)), 9);
}

TEST_F(MethodSetTest, CountedErrorsStoreNothing) {
  Word blocks = host::live_blocks();
  struct {
    const char* id;
    const char* base;
    std::vector<std::pair<Word, std::string>> entries;
  } cases[] = {
      {"", "", {{1, "API-POLY"}}},                   // no set ID
      {"NEW", "NOSUCH", {{1, "API-POLY"}}},          // base not defined
      {"NEW", "", {{1, "NOSUCH"}, {2, "RIAZI80"}}},  // method keyword unknown: nothing of the set is stored
      {"NEW", "", {{0, "RIAZI80"}}},                 // property index outside the table
      {"NEW", "", {{20, "RIAZI80"}}},
  };
  for (const auto& c : cases) {
    // Each faulty paragraph counts one error, and the valid RIAZI80 entry after the unknown
    // keyword does not save the set.
    EXPECT_EQ(run(c.id, c.base, c.entries), 1) << c.id << "/" << c.base;
    EXPECT_EQ(sets(), 4);
    EXPECT_EQ(block_of("NEW"), 0);
  }
  EXPECT_EQ(host::live_blocks(), blocks);  // nothing left behind
}

// An empty list is accepted, and the set is still added under its ID.
TEST_F(MethodSetTest, ParagraphWithoutEntries) {
  EXPECT_EQ(run("EMPTY", "", {}), 0);
  EXPECT_EQ(sets(), 5);
}

TEST_F(MethodSetTest, ErrorsOfSeveralParagraphsAccumulate) {
  run("", "", {});
  run("X", "NOSUCH", {});
  EXPECT_EQ(HB_VOKBDS[vokbds::kErrors - 1], 2);
  // LE-PROP-DATA adds to neither error word
  Word code = 3061, pass = 2, z = 0, st = 0;
  VOK_VOKSEM(&code, &pass, &z, &z, &z, &st);
  EXPECT_EQ(HB_VOKBDS[vokbds::kErrors - 1], 2);
}

TEST_F(MethodSetTest, WithoutMasterBlockTheParagraphMakesOne) {
  // The reset discards what SetUp opened, so the paragraph handler has to make the master block
  // and the four built-in sets before adding its own as the fifth.
  host::reset();
  host::tr::set_present({3055});
  EXPECT_EQ(run("MYSET", "", {{1, "API-POLY"}}), 0);
  ASSERT_GT(asyblk(), 0);
  EXPECT_EQ(IntBlock(asyblk())(asyblk::kPcmset), pcmset());
  EXPECT_EQ(sets(), 5);
}

}  // namespace
}  // namespace vok::test

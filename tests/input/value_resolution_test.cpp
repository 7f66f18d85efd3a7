// GETDEF, FNDSUB and ALTSEN on hand-made sentence chains.
#include "input/value_resolution.h"

#include <gtest/gtest.h>

#include "hunbel/translator.h"
#include "input/sentence.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

using host::tr::KeywordDefault;
using host::tr::ParagraphBuilder;
using host::tr::Value;

// The schema handle that a test passes to GETDEF comes from a paragraph, so the paragraph is kept
// in chain_ for as long as the test runs. Tests of the sentence finders build and free a chain of
// their own.
class ValueResolutionTest : public EngineTest {
 protected:
  // A one-sentence paragraph whose sentence has the given descriptor.
  Word schema_with(const std::vector<KeywordDefault>& keys) {
    Word d = host::tr::make_descriptor(keys);
    chain_ = ParagraphBuilder(3053, "A").keywords(1, {Value::none(), Value::none()}, d).build();
    return IntBlock(chain_)(para::kSchema);
  }
  void TearDown() override {
    // Comes before the base class takes the engine down. Tests that never call schema_with leave
    // chain_ at 0, so the release has to accept 0.
    host::tr::release_paragraph(chain_);
    EngineTest::TearDown();
  }
  Word chain_ = 0;
};

// The kind decides which of the given values is copied and which output is written: a given real
// leaves the integer output at its starting -1. Since the value is given, the schema can be 0.
TEST_F(ValueResolutionTest, GivenValuesWinWithoutTouchingTheSchema) {
  Word out_i = -1, name[2], out_n[2] = {0, 0};
  double out_r = -1;
  pack_name("PROPANE", name);
  GETDEF(0, 1, 1, kKindReal, imiss(), imiss(), 2.5, nmiss(), out_i, out_r, out_n);
  EXPECT_EQ(out_r, 2.5);
  EXPECT_EQ(out_i, -1);
  GETDEF(0, 1, 1, kKindName, imiss(), imiss(), rmiss(), name, out_i, out_r, out_n);
  EXPECT_EQ(name_trimmed(out_n), "PROPANE");
  GETDEF(0, 1, 1, kKindInt, imiss(), 7, rmiss(), nmiss(), out_i, out_r, out_n);
  EXPECT_EQ(out_i, 7);
  // kind read as 32 bits: high bits do not matter
  GETDEF(0, 1, 1, (Word{1} << 40) | kKindReal, imiss(), imiss(), 3.5, nmiss(), out_i, out_r, out_n);
  EXPECT_EQ(out_r, 3.5);
}

// The default of keyword 2 is carried over as a whole, integer and name included, although a real
// was asked for. Its real is 0.0, which counts as a value and not as missing.
TEST_F(ValueResolutionTest, MissingRealWithSchemaDefaultOverwritesAllThree) {
  Word schema = schema_with({{1, 0, 0, ""}, {2, 42, 0.0, "DEFNAME"}});
  Word out_i = -1, out_n[2] = {0, 0};
  double out_r = -1;
  GETDEF(schema, 1, 2, kKindReal, imiss(), imiss(), rmiss(), nmiss(), out_i, out_r, out_n);
  EXPECT_EQ(out_r, 0.0);
  EXPECT_EQ(out_i, 42);
  EXPECT_EQ(name_trimmed(out_n), "DEFNAME");
}

struct KindCase {
  Word default_kind;
  Word given_index;
  Word expect_int;  // expected out integer (-1: left as step 1 put it, the missing marker)
};

// The schema's integer default is 17 throughout. Kinds 3 and 4 prefer a given index, so index 2
// gives 2 and 2 + 1 = 3, and fall back to 17 without one. Kind 2 gives 17 even with index 5, and
// kinds 1 and 5 give the missing marker.
TEST_F(ValueResolutionTest, DefaultKindsTable) {
  const KindCase cases[] = {
      {3, 2, 2},                // index given: the index
      {4, 2, 3},                // index given: index + 1
      {4, -9, 17},              // no index: the integer default (-9 stands for the missing marker)
      {3, -9, 17}, {2, 5, 17},  // schema default, the index is not looked at
      {1, 5, -1},               // no default
      {5, 5, -1},
  };
  for (const auto& c : cases) {
    // Frees the paragraph of the round before, as schema_with overwrites chain_; the last one is
    // left to TearDown.
    host::tr::release_paragraph(chain_);
    Word schema = schema_with({{c.default_kind, 17, 1.5, "X"}});
    Word out_i = 0, out_n[2] = {0, 0};
    double out_r = 0;
    Word idx = c.given_index == -9 ? imiss() : c.given_index;
    GETDEF(schema, 1, 1, kKindInt, idx, imiss(), rmiss(), nmiss(), out_i, out_r, out_n);
    EXPECT_EQ(out_i, c.expect_int == -1 ? imiss() : c.expect_int) << "kind " << c.default_kind;
  }
}

// The default's own integer is 0, so the 2 can only come from looking up the name TC.
TEST_F(ValueResolutionTest, PropertyFinderInheritsTheIndex) {
  Word schema = schema_with({{2, 0, 0, "TC", '+'}});
  Word out_i = 0, out_n[2] = {0, 0};
  double out_r = 0;
  GETDEF(schema, 1, 1, kKindInt, imiss(), imiss(), rmiss(), nmiss(), out_i, out_r, out_n);
  EXPECT_EQ(out_i, 2);  // TC is the second property of the translator's table
}

// Kind 1 offers no default, so a missing name stays missing, just as the integer does in
// DefaultKindsTable.
TEST_F(ValueResolutionTest, MissingNameWithoutDefaultIsTheMissingName) {
  Word schema = schema_with({{1, 0, 0, ""}});
  Word out_i = 0, out_n[2] = {1, 1};
  double out_r = 0;
  GETDEF(schema, 1, 1, kKindName, imiss(), imiss(), rmiss(), nmiss(), out_i, out_r, out_n);
  EXPECT_TRUE(is_nmiss(out_n));
}

// Number 2 occurs as the second and the fourth sentence. The count covers both, while the handle,
// location and length describe the later one.
TEST_F(ValueResolutionTest, FindSentencesLastOneWins) {
  Word chain = ParagraphBuilder(3053, "A")
                   .keywords(1, {})
                   .keywords(2, {})
                   .keywords(3, {})
                   .keywords(2, {})
                   .keywords(5, {})
                   .build();
  Word ploc = locate_int(chain);
  Word h = 0, loc = 0, len = 0, count = 0;
  FNDSUB(ploc, 2, h, loc, len, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(len, 5);
  // the fourth sentence of the chain
  Word s = IntBlock(chain)(para::kFirstSentence);
  // Three steps along the links lead from the first sentence to the fourth.
  for (int k = 1; k < 4; ++k) s = IntBlock(s)(sent::kNext);
  EXPECT_EQ(h, s);
  EXPECT_EQ(loc, locate_int(s));
  // The outputs still hold the previous find, so this also shows that a failed search clears them.
  FNDSUB(ploc, 9, h, loc, len, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(h, 0);
  host::tr::release_paragraph(chain);
}

TEST_F(ValueResolutionTest, FindSentencesInAnEmptyParagraph) {
  Word chain = ParagraphBuilder(3053, "A").build();
  // Starting from 9 shows that zeros are written even when there is no sentence to walk through.
  Word h = 9, loc = 9, len = 9, count = 9;
  FNDSUB(locate_int(chain), 1, h, loc, len, count);
  EXPECT_EQ(h + loc + len + count, 0);
  host::tr::release_paragraph(chain);
}

// The choice is the place among the three numbers asked for, so sentence 7 gives 3, while the
// index is its place in the chain. The count is 2 because sentence 5 is there as well; sentence 1
// is not asked for.
TEST_F(ValueResolutionTest, AlternativeSentences) {
  Word chain = ParagraphBuilder(3053, "A").keywords(7, {}).keywords(1, {}).keywords(5, {}).build();
  Word loc = 0, choice = 0, count = 0, index = 0;
  ALTSEN(locate_int(chain), 5, 6, 7, loc, choice, count, index);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(index, 1);  // sentence 7 is first in the chain
  Word first = IntBlock(chain)(para::kFirstSentence);
  EXPECT_EQ(loc, locate_int(first));
  ALTSEN(locate_int(chain), 2, 3, 4, loc, choice, count, index);
  EXPECT_EQ(choice + count + loc, 0);
  host::tr::release_paragraph(chain);
}

// Slot 1 holds a value, which wins; slot 2 is empty and takes 1333.0 from the schema.
// keyword_given is not passed the schema, so it returns the slot as entered: for slot 3, index 2
// and integer 1.
TEST_F(ValueResolutionTest, KeywordSlotsReadBack) {
  Word d = host::tr::make_descriptor({{1, 0, 0, ""}, {2, 0, 1333.0, ""}, {1, 0, 0, ""}});
  Word chain = ParagraphBuilder(3053, "A").keywords(1, {Value::r(0.85), Value::none(), Value::e(2, 1)}, d).build();
  Word schema = IntBlock(chain)(para::kSchema);
  Word s = locate_int(IntBlock(chain)(para::kFirstSentence));
  EXPECT_EQ(keyword_real(schema, 1, s, 1), 0.85);
  EXPECT_EQ(keyword_real(schema, 1, s, 2), 1333.0);
  Given g = keyword_given(s, 3);
  EXPECT_EQ(g.index, 2);
  EXPECT_EQ(g.integer, 1);
  EXPECT_TRUE(is_rmiss(keyword_given(s, 4).real));  // past the slots: missing
  host::tr::release_paragraph(chain);
}

}  // namespace
}  // namespace vok::test

// The PETRO-PROP paragraph: PTPBLK built from the property definitions, the sentences applied to it, the messages,
// the duplicate-check work block and its release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/options.h"
#include "common/records/translator.h"
#include "exports/options.h"
#include "hunbel/translator.h"
#include "input/options.h"
#include "mekora/system_data.h"
#include "platform/mekora.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

using host::tr::Field;
using host::tr::FieldKind;
using host::tr::ParagraphBuilder;
using host::tr::Value;

// One PROPERTY sentence: name, blending method, options, further value (missing when not given).
struct Prop {
  std::string name;
  Value blend = Value::none();
  std::vector<Word> options = {};
  Value value = Value::none();
};

class PetroPropTest : public EngineTest {
 protected:
  // Runs before the base TearDown, so the paragraphs are released while the fixture's engine state
  // is still in place.
  void TearDown() override {
    for (Word h : paragraphs_) host::tr::release_paragraph(h);
    EngineTest::TearDown();
  }
  // A fresh engine within one test: the pool is emptied, so the paragraphs made so far are gone with it.
  void reset() {
    // Forgetting the handles first matters: TearDown would otherwise release paragraphs that the
    // reset has already taken out of the pool.
    paragraphs_.clear();
    host::reset();
  }
  // Builds a paragraph with code 3049 and one sentence per property. The four fields go in a fixed
  // order: name, method, option list, further value. The handle is recorded so that TearDown can
  // release it.
  Word paragraph(const std::vector<Prop>& props) {
    ParagraphBuilder b(3049);
    for (const Prop& p : props) {
      std::vector<Value> opts;
      for (Word o : p.options) opts.push_back(Value::i(o));
      // Absent options become a missing value inside the list field, not a list of length zero, so
      // the sentence looks as if the user had left them out.
      b.list(1, 1,
             {Field{FieldKind::Name, {Value::n(p.name)}}, Field{FieldKind::Int, {p.blend}},
              Field{FieldKind::List, {p.options.empty() ? Value::none() : Value::l(opts)}},
              Field{FieldKind::Int, {p.value}}});
    }
    Word h = b.build();
    paragraphs_.push_back(h);
    return h;
  }
  // Code and translator are set anew on each call, while current_, errors_ and work_ are passed by
  // address and live in the fixture. Successive calls in one test therefore share the error count
  // and the work block, as the passes of one run do.
  void call(Word pass, Word chain) {
    Word code = 3049, translator = 0;
    VOK_PTPSEM(&code, &pass, &translator, &chain, &current_, &errors_, &work_);
  }
  // Follows the run block to OPTBLK and from there to PTPBLK on each use, so a test sees the
  // handle as it stands now, not one cached before a call.
  static Word ptp() { return IntBlock(runblk(runblk::kOptblk))(optblk::kPtpblk); }
  // The answer is an entry number counted from 1, and 0 when the list has no such property.
  static Word entry_of(const std::string& name) {
    Name n = Name::of(name);
    return ptpblk_find(ptp(), n.w);
  }
  static Word word_of(const std::string& name, int w) { return ptpblk_word(ptp(), entry_of(name), w); }
  // Returns the whole options block with its leading count, so options (1, 2) read back as {2, 1,
  // 2}. An entry without a block gives an empty vector.
  static std::vector<Word> options_of(const std::string& name) {
    std::vector<Word> v;
    Word h = word_of(name, ptpblk::kOptions);
    if (h <= 0) return v;
    IntBlock b(h);
    for (Word k = 1; k <= block_length(h); ++k) v.push_back(b(k));
    return v;
  }

  // Starting current_ at -1 tells "never written" apart from the 0 that a fully walked chain
  // leaves. A work_ of 0 means that no work block exists yet.
  Word current_ = -1, errors_ = 0, work_ = 0;
  std::vector<Word> paragraphs_;
};

// Pass 3 with chain 0 stands for an input without the paragraph.
TEST_F(PetroPropTest, WithoutTheParagraphEveryDefinitionGetsAnEntry) {
  Word blocks = host::live_blocks();
  call(3, 0);
  const auto& defs = host::petroleum_property_definitions();
  ASSERT_GT(ptp(), 0);
  IntBlock p(ptp());
  ASSERT_EQ(p(1), 35);
  // One count word and 35 entries of ten words: 1 + 35 * 10 = 351.
  ASSERT_EQ(block_length(ptp()), 351);
  for (Word k = 1; k <= 35; ++k) {
    const auto& d = defs[static_cast<std::size_t>(k - 1)];
    SCOPED_TRACE(d.name);
    EXPECT_EQ(name_trimmed(&p(ptpblk::entry(static_cast<int>(k)))), d.name);
    EXPECT_EQ(ptpblk_word(ptp(), k, ptpblk::kDefinition), k);
    // A definition of kind 2 or higher is marked dependent; kind 1 gives 0.
    EXPECT_EQ(ptpblk_word(ptp(), k, ptpblk::kDependent), d.kind > 1 ? 1 : 0);
    EXPECT_EQ(ptpblk_word(ptp(), k, ptpblk::kBlending), d.blending);
    // The code is not copied from the definition but worked out from its type, so the expected
    // value goes through the same library routine.
    EXPECT_EQ(ptpblk_word(ptp(), k, ptpblk::kCode), MKR_IPPCOD(&d.type));
    EXPECT_EQ(ptpblk_word(ptp(), k, ptpblk::kValue), 0);
    EXPECT_EQ(ptpblk_word(ptp(), k, ptpblk::kOptions), 0);
  }
  // a few entries against the engine's documented definitions
  EXPECT_EQ(entry_of("ANILPT"), 1);
  EXPECT_EQ(entry_of("COCARBON"), 33);
  EXPECT_EQ(word_of("SULFUR", ptpblk::kBlending), 2);
  EXPECT_EQ(word_of("POURPT", ptpblk::kCode), 22);
  EXPECT_EQ(word_of("VISC", ptpblk::kDependent), 1);
  EXPECT_EQ(word_of("KVISC", ptpblk::kCode), 41);
  // PTPBLK and the work block; the private copy of the definitions is not kept
  EXPECT_GT(work_, 0);
  // Counting live blocks before and after the call shows a forgotten temporary: two new blocks are
  // expected, and a third would be a leak.
  EXPECT_EQ(host::live_blocks(), blocks + 2);
  EXPECT_TRUE(host::gate_log().empty());
}

// Here the definitions already sit in the run block when the call is made, so they are read in
// place.
TEST_F(PetroPropTest, DefinitionsFromTheRunBlock) {
  // The switch has to be on before the reset, which sets up the run block, and is turned off right
  // after it so that later resets do not inherit it.
  host::set_ppdeft_in_runblk(true);
  reset();
  host::set_ppdeft_in_runblk(false);
  Word table = runblk(runblk::kPpdeft);
  ASSERT_GT(table, 0);
  Word blocks = host::live_blocks();
  call(3, 0);
  EXPECT_EQ(IntBlock(ptp())(1), 35);
  EXPECT_EQ(word_of("KVISC", ptpblk::kDefinition), 35);
  // The table was counted in the starting number, so the two new blocks are again PTPBLK and the
  // work block.
  EXPECT_EQ(host::live_blocks(), blocks + 2);
  EXPECT_TRUE(host::is_live(table)) << "the engine's table is not freed";
}

// A small hand-made table makes each copied word traceable to its source, which the engine's own
// 35 definitions would not.
TEST_F(PetroPropTest, OnlyDefinitionsOfPositiveKindAndOptionBlocksOfTheirOwn) {
  // a definition table of the engine: A kind 1, B kind 0, C kind 2 with USER blending and options (2; 7, 8)
  Word opts = 0;
  // alloc_int hands back the location for writing through plex_i and stores the handle in its
  // second argument; the table refers to the options by handle.
  Word oloc = alloc_int(3, opts);
  plex_i(oloc) = 2;
  plex_i(oloc + 1) = 7;
  plex_i(oloc + 2) = 8;
  Word table = 0;
  // One count word, then 11 words per definition: 1 + 3 * 11 = 34 words.
  Word tloc = alloc_int(1 + 3 * 11, table);
  plex_i(tloc) = 3;
  struct Def {
    const char* name;
    Word type, kind, w6, w7, blending, value, options;
  } defs[] = {{"A", 22, 1, 61, 71, 1, 91, 0}, {"B", 44, 0, 0, 0, 2, 0, 0}, {"C", 40, 2, 62, 72, 4, 92, opts}};
  for (int i = 1; i <= 3; ++i) {
    const Def& d = defs[i - 1];
    // Skips the count word and the earlier records: the third one starts at tloc + 11 * 2 + 1 =
    // tloc + 23. The name is packed at its start and the type follows at r + 3.
    Word r = tloc + 11 * (i - 1) + 1;
    pack_name(d.name, &plex_i(r));
    plex_i(r + 3) = d.type;
    plex_i(r + 4) = d.kind;
    plex_i(r + 5) = d.w6;
    plex_i(r + 6) = d.w7;
    plex_i(r + 7) = d.blending;
    plex_i(r + 8) = d.value;
    plex_i(r + 9) = d.options;
  }
  // Must be in place before the first call, since the list is built from whatever table the run
  // block names at that moment.
  IntBlock(runblk::kHandle)(runblk::kPpdeft) = table;
  call(3, 0);
  // B has kind 0 and is dropped, so C becomes entry 2 of the list, yet its definition word still
  // says 3, its position in the table. Entry number and definition number may differ.
  ASSERT_EQ(IntBlock(ptp())(1), 2);
  EXPECT_EQ(entry_of("B"), 0);
  const std::vector<Word> a = {61, 71}, c = {62, 72};
  EXPECT_EQ(word_of("A", ptpblk::kDefinition), 1);
  EXPECT_EQ(word_of("C", ptpblk::kDefinition), 3);
  EXPECT_EQ(word_of("A", ptpblk::kDependent), 0);
  EXPECT_EQ(word_of("C", ptpblk::kDependent), 1);
  EXPECT_EQ(word_of("A", ptpblk::kValue), 91);
  EXPECT_EQ(word_of("C", ptpblk::kValue), 92);
  EXPECT_EQ(word_of("C", ptpblk::kBlending), 4);
  EXPECT_EQ(word_of("C", ptpblk::kCode), 40);
  EXPECT_EQ((std::vector<Word>{word_of("A", ptpblk::kDef6), word_of("A", ptpblk::kDef7)}), a);
  EXPECT_EQ((std::vector<Word>{word_of("C", ptpblk::kDef6), word_of("C", ptpblk::kDef7)}), c);
  // The entry holds a copy of the definition's options. Sharing the block would let a later
  // sentence free or change the definition itself.
  Word own = word_of("C", ptpblk::kOptions);
  EXPECT_NE(own, opts);
  EXPECT_EQ(options_of("C"), (std::vector<Word>{2, 7, 8}));

  // new options replace the entry's own block; the definition's block stays
  call(2, paragraph({{"C", Value::none(), {5}}}));
  // The sentence names no method, but C is defined with method 4, so its options are accepted: one
  // option, 5, stored as {1, 5}.
  EXPECT_EQ(options_of("C"), (std::vector<Word>{1, 5}));
  EXPECT_FALSE(host::is_live(own));
  EXPECT_TRUE(host::is_live(opts));
  EXPECT_EQ(IntBlock(opts)(2), 7);
  // Both blocks were allocated by the test, so the test frees them; the call only read them.
  free_block(table);
  free_block(opts);
}

TEST_F(PetroPropTest, SentencesChangeTheirEntries) {
  struct Case {
    const char* what;
    Prop prop;
    Word blending, value;
    std::vector<Word> options;  // the entry's options block, empty for none
    bool warned;
  };
  // SULFUR is defined with method 2 and POURPT with method 1. Options are kept only under method
  // 4, so {3, 1, 2} is stored as {3, 3, 1, 2}, while options under method 1 or 2 are dropped with
  // warning 3. Fields left out of a sentence keep the defined value, as in the POURPT case that
  // sets just the further value 17.
  const Case cases[] = {
      {"user blending with three options", {"SULFUR", Value::i(4), {3, 1, 2}}, 4, 0, {3, 3, 1, 2}, false},
      {"a method only", {"SULFUR", Value::i(3)}, 3, 0, {}, false},
      {"a further value only", {"POURPT", Value::none(), {}, Value::i(17)}, 1, 17, {}, false},
      {"options for another method", {"POURPT", Value::i(1), {9, 9}}, 1, 0, {}, true},
      {"options for the defined method", {"SULFUR", Value::none(), {6}}, 2, 0, {}, true},
      {"nothing given", {"VISC"}, 1, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    errors_ = 0;
    // The reset empties the pool, so a work block handle from the previous case would be stale.
    // The error count is cleared along with it.
    work_ = 0;
    // Builds the list first, so the sentence changes entries that already exist.
    call(3, 0);
    Word chain = paragraph({c.prop});
    call(2, chain);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(current_, 0) << "the whole chain walked";
    EXPECT_EQ(word_of(c.prop.name, ptpblk::kBlending), c.blending);
    EXPECT_EQ(word_of(c.prop.name, ptpblk::kValue), c.value);
    EXPECT_EQ(options_of(c.prop.name), c.options);
    // Compares in both directions: the warning must appear where expected and must be absent in
    // the other cases.
    EXPECT_EQ(host::gate_called("PTPSEM", 3, 3), c.warned);
    call(4, 0);
  }
}

// Starts at pass 2 with no earlier call, so the list is built on demand. The method is looked up
// in the entry, not in the sentence: the first paragraph turns 2 into 4, and the second one relies
// on that 4.
TEST_F(PetroPropTest, OptionsWithoutAMethodForAUserProperty) {
  call(2, paragraph({{"SULFUR", Value::i(4)}}));
  // a later paragraph: the same property again is no repeat, and the options find method 4
  call(2, paragraph({{"SULFUR", Value::none(), {1, 2}}}));
  EXPECT_EQ(errors_, 0);
  EXPECT_FALSE(host::gate_called("PTPSEM", 3, 2));
  EXPECT_EQ(word_of("SULFUR", ptpblk::kBlending), 4);
  EXPECT_EQ(options_of("SULFUR"), (std::vector<Word>{2, 1, 2}));
}

TEST_F(PetroPropTest, OptionsNotRequiredMessage) {
  call(2, paragraph({{"POURPT", Value::i(1), {2}}}));
  // An ASSERT, because the next lines index the log and would read past its end if it were empty.
  ASSERT_EQ(host::gate_log().size(), 1u);
  EXPECT_EQ(host::gate_log()[0].cls, 3);
  EXPECT_EQ(host::gate_log()[0].number, 3);
  EXPECT_EQ(lines(), (std::vector<std::string>{"      THE BLENDING METHOD FOR PETRO-PROP POURPT",
                                               "       IS NOT 'USER', BLENDING OPTIONS ARE NOT REQUIRED"}));
  // This message is a warning: it drops the options but leaves the error count alone.
  EXPECT_EQ(errors_, 0);
  EXPECT_EQ(word_of("POURPT", ptpblk::kOptions), 0);
}

TEST_F(PetroPropTest, UnknownPropertyEndsTheParagraph) {
  Word chain = paragraph({{"SULFUR", Value::i(3)}, {"SULPHUR", Value::i(4)}, {"POURPT", Value::i(2)}});
  call(2, chain);
  EXPECT_EQ(errors_, 1);
  ASSERT_EQ(host::gate_log().size(), 1u);
  EXPECT_EQ(host::gate_log()[0].routine, "PTPSEM");
  EXPECT_EQ(host::gate_log()[0].cls, 2);
  EXPECT_EQ(host::gate_log()[0].number, 1);
  // Names are printed at their full eight characters, hence the blank before the closing quote.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"      INVALID PROPERTY: \"SULPHUR \" SPECIFIED IN THE PETRO-PROP PARAGRAPH"}));
  EXPECT_EQ(word_of("SULFUR", ptpblk::kBlending), 3);  // the sentence before is applied
  EXPECT_EQ(word_of("POURPT", ptpblk::kBlending), 1);  // the one after is not
  // the fifth argument stops at the refused sentence
  Word second = plex_i(locate_int(IntBlock(chain)(para::kFirstSentence)) + sent::kNext - 1);
  EXPECT_EQ(current_, second);
}

// The gate decides about printing only; the error count must rise even when it answers 0.
TEST_F(PetroPropTest, UnknownPropertyIsCountedWhateverTheGate) {
  host::force_gate(0);
  call(2, paragraph({{"NOSUCH"}}));
  EXPECT_EQ(errors_, 1);
  EXPECT_TRUE(lines().empty());
}

// Message 1 prints on any nonzero answer of the gate, messages 2 and 3 only on 1.
TEST_F(PetroPropTest, WhichAnswersOfTheGatePrint) {
  struct Case {
    Prop first, second;
    Word cls, number;
  };
  // Each pair triggers exactly one message: the first two through the second sentence, the last
  // through options under method 1 in the first sentence.
  const Case cases[] = {
      {{"SULFUR"}, {"NOSUCH"}, 2, 1},
      {{"SULFUR"}, {"SULFUR"}, 3, 2},
      {{"POURPT", Value::i(1), {2}}, {"SULFUR"}, 3, 3},
  };
  for (const Case& c : cases) {
    for (int answer : {0, 1, 2}) {
      reset();
      errors_ = 0;
      work_ = 0;
      host::force_gate(answer);
      call(2, paragraph({c.first, c.second}));
      EXPECT_TRUE(host::gate_called("PTPSEM", c.cls, c.number)) << c.number << "/" << answer;
      // With answer 2, message 1 still prints but messages 2 and 3 stay silent; answer 1 prints
      // all three and 0 none.
      const bool prints = c.number == 1 ? answer != 0 : answer == 1;
      EXPECT_EQ(lines().empty(), !prints) << c.number << "/" << answer;
      EXPECT_EQ(errors_, c.number == 1 ? 1 : 0) << c.number << "/" << answer;
    }
  }
}

// The first mention wins and the repeat stops the walk: SULFUR stays at 3, POURPT before the
// repeat becomes 2, and VISC after it keeps its defined 1.
TEST_F(PetroPropTest, RepeatedPropertyEndsTheParagraphWithoutACount) {
  call(2,
       paragraph({{"SULFUR", Value::i(3)}, {"POURPT", Value::i(2)}, {"SULFUR", Value::i(4)}, {"VISC", Value::i(2)}}));
  EXPECT_EQ(errors_, 0);
  ASSERT_EQ(host::gate_log().size(), 1u);
  EXPECT_EQ(host::gate_log()[0].cls, 3);
  EXPECT_EQ(host::gate_log()[0].number, 2);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"      DUPLICATED PROPERTY: \"SULFUR  \" SPECIFIED IN THE PETRO-PROP PARAGRAPH",
                                      "      DUPLICATED SPECIFICATIONS WILL BE IGNORED"}));
  EXPECT_EQ(word_of("SULFUR", ptpblk::kBlending), 3);
  EXPECT_EQ(word_of("POURPT", ptpblk::kBlending), 2);
  EXPECT_EQ(word_of("VISC", ptpblk::kBlending), 1);
}

TEST_F(PetroPropTest, PassFiveBuildsTheListAndAnswersNothing) {
  // A nonzero start value shows that pass 5 neither clears nor raises the count.
  errors_ = 3;
  call(5, paragraph({{"SULFUR", Value::i(4)}}));
  EXPECT_EQ(errors_, 3);
  ASSERT_GT(ptp(), 0);
  EXPECT_EQ(IntBlock(ptp())(1), 35);
  EXPECT_EQ(word_of("SULFUR", ptpblk::kBlending), 2) << "sentences are read only at pass 2";
}

TEST_F(PetroPropTest, PassFourFreesTheWorkBlock) {
  // Both paragraphs are made before the blocks are counted, so any later difference comes from the
  // calls alone.
  Word first = paragraph({{"SULFUR", Value::i(1)}, {"POURPT", Value::i(2)}, {"VISC", Value::i(3)}});
  Word second = paragraph({{"SULFUR", Value::i(4)}, {"SULFUR", Value::i(1)}});
  Word blocks = host::live_blocks();
  call(3, 0);
  call(2, first);
  ASSERT_GT(work_, 0);
  call(4, 0);
  EXPECT_EQ(work_, 0);
  EXPECT_EQ(host::live_blocks(), blocks + 1) << "only PTPBLK remains";
  call(4, 0);  // a second final call finds nothing to free
  EXPECT_EQ(host::live_blocks(), blocks + 1);
  // a paragraph after the work block was freed makes a new one
  call(2, second);
  // The new work block has to detect repeats again: SULFUR twice in this paragraph gives message
  // 2, and the first value, 4, stays. Its mention in the earlier paragraph does not count as a
  // repeat.
  EXPECT_GT(work_, 0);
  EXPECT_TRUE(host::gate_called("PTPSEM", 3, 2));
  EXPECT_EQ(word_of("SULFUR", ptpblk::kBlending), 4);
  call(4, 0);
  EXPECT_EQ(host::live_blocks(), blocks + 1);
  // The repeated final call must not have freed a block twice.
  EXPECT_EQ(host::pool_faults(), 0);
}

// An empty paragraph still gets the full list from the definitions.
TEST_F(PetroPropTest, ParagraphWithoutSentences) {
  call(2, paragraph({}));
  EXPECT_EQ(errors_, 0);
  EXPECT_EQ(IntBlock(ptp())(1), 35);
}

// The checks before the call come first because the call creates the list. With handle 0 the
// readers answer 0, so callers need no test of their own.
TEST_F(PetroPropTest, ReadersOfAnAbsentList) {
  Name sulfur = Name::of("SULFUR");
  EXPECT_EQ(ptpblk_handle(), 0);
  EXPECT_EQ(ptpblk_count(0), 0);
  EXPECT_EQ(ptpblk_find(0, sulfur.w), 0);
  EXPECT_EQ(ptpblk_word(0, 1, ptpblk::kBlending), 0);
  call(3, 0);
  EXPECT_EQ(ptpblk_handle(), ptp());
  EXPECT_EQ(ptpblk_count(ptp()), 35);
  // Entry 36 lies past the 35 in the list and word 11 past the ten of an entry; both answer 0 and
  // do not read beyond the block.
  EXPECT_EQ(ptpblk_word(ptp(), 36, ptpblk::kBlending), 0);
  EXPECT_EQ(ptpblk_word(ptp(), 1, 11), 0);
}

}  // namespace
}  // namespace vok::test

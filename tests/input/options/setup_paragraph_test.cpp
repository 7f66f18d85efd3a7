// The VOK-SETUP paragraph: the setup block, its defaults, the method keywords and their adjustments, the messages,
// and the translator's parse of the paragraph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/options.h"
#include "common/records/translator.h"
#include "exports/options.h"
#include "hunbel/translator.h"
#include "input/options.h"
#include "platform/hunbel.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

using host::tr::KeywordDefault;
using host::tr::ParagraphBuilder;
using host::tr::Value;

// Sentence numbers within the paragraph, as the builder and the parser know them.
constexpr Word kMethods = 1, kOptions = 2;

class SetupTest : public EngineTest {
 protected:
  // The paragraphs go first and the base TearDown last.
  void TearDown() override {
    for (Word h : paragraphs_) host::tr::release_paragraph(h);
    EngineTest::TearDown();
  }
  // A fresh engine within one test: the pool is emptied, so the paragraphs made so far are gone with it.
  void reset() {
    // Clearing the list keeps TearDown from releasing handles that the reset has made void.
    paragraphs_.clear();
    host::reset();
  }

  // METHODS sentence: D86, D1160, D2887, TBP-FIT, TBP-GEN ("" = not given).
  static std::vector<Value> methods(const std::string& d86, const std::string& d1160 = "",
                                    const std::string& d2887 = "", const std::string& fit = "",
                                    const std::string& gen = "") {
    std::vector<Value> v;
    // Position decides which keyword a value belongs to, so an omitted one must stay in the list
    // as a missing value; leaving it out would shift the later ones.
    for (const auto* s : {&d86, &d1160, &d2887, &fit, &gen}) v.push_back(s->empty() ? Value::none() : Value::n(*s));
    return v;
  }
  static Value proc(Word code) { return Value::e(code, code); }

  // An empty list leaves its whole sentence out, so paragraph({}) has no sentences at all, which
  // is a different case from a sentence with missing values.
  Word paragraph(const std::vector<Value>& m, const std::vector<Value>& o = {}) {
    ParagraphBuilder b(3050);
    if (!m.empty()) b.keywords(kMethods, m);
    if (!o.empty()) b.keywords(kOptions, o);
    Word h = b.build();
    paragraphs_.push_back(h);
    return h;
  }

  // errors_ is passed by address and keeps its value between calls, so tests that loop set it back
  // themselves. Callers not interested in the first sentence get a throwaway variable.
  Word call(Word pass, Word chain, Word* first = nullptr) {
    Word code = 3050, translator = 0, f = -1;
    VOK_VOKSUP(&code, &pass, &translator, &chain, first ? first : &f, &errors_);
    return errors_;
  }

  // The slots through the engine's own words: OPTBLK word 46, index word 1, the mixed block.
  static Word block() {
    // Two steps, since OPTBLK holds an index block and that in turn holds the setup block. Gives 0
    // when the index is absent, which tests use to show that nothing was made.
    Word index = IntBlock(runblk(runblk::kOptblk))(optblk::kSetupHolder);
    return index > 0 ? IntBlock(index)(setup::kIndexSetup) : 0;
  }
  static Word slot(int k) { return MixedBlock(block()).i(k); }
  // The location points at the first real and k counts from 1, hence the - 1.
  static double real(int k) { return plex_r(MixedBlock(block()).real_location() + k - 1); }
  static std::vector<Word> slots() {
    std::vector<Word> v;
    for (int k = 1; k <= setup::kIntSlots; ++k) v.push_back(slot(k));
    return v;
  }

  Word errors_ = 0;
  std::vector<Word> paragraphs_;
};

// Slot order: D86, D1160, D2887, the first two integer options, the procedure, the third integer
// option, TBP fit, TBP generation.
const std::vector<Word> kDefaultSlots = {3, 1, 1, 2, 1, 1, 1, 0, 1};

TEST_F(SetupTest, WithoutTheParagraphTheBlockHoldsTheDefaults) {
  Word blocks = host::live_blocks();
  call(3, 0);
  ASSERT_GT(block(), 0);
  EXPECT_EQ(block_length(IntBlock(runblk(runblk::kOptblk))(optblk::kSetupHolder)), 10);
  // Nine integer slots and three reals.
  EXPECT_EQ(block_length(block()), 12);
  EXPECT_EQ(slots(), kDefaultSlots);
  EXPECT_EQ(real(1), 0.5);
  EXPECT_EQ(real(2), 99.0);
  EXPECT_EQ(real(3), 0.1);
  EXPECT_EQ(errors_, 0);
  // The index block and the setup block it points to.
  EXPECT_EQ(host::live_blocks(), blocks + 2);
  EXPECT_TRUE(host::gate_log().empty());
}

TEST_F(SetupTest, PassesFourAndFiveMakeNothing) {
  // An invalid keyword on purpose: if either pass read the paragraph, it would show up as a count
  // or a message.
  Word chain = paragraph(methods("BOGUS"));
  Word blocks = host::live_blocks();
  // Pass 4 must leave this 1 alone, while pass 5 overwrites it with its answer, 5.
  errors_ = 1;
  call(4, chain);
  EXPECT_EQ(errors_, 1);
  EXPECT_EQ(call(5, chain), 5);
  EXPECT_EQ(block(), 0);
  EXPECT_EQ(host::live_blocks(), blocks);
  EXPECT_TRUE(host::gate_log().empty());
}

// Before any call the readers fall back to the same defaults the block would hold, so code that
// asks early gets consistent values.
TEST_F(SetupTest, ReadersAnswerTheDefaultsBeforeAnyCall) {
  EXPECT_EQ(setup_block(), 0);
  for (int k = 1; k <= setup::kIntSlots; ++k) EXPECT_EQ(setup_int(k), kDefaultSlots[static_cast<std::size_t>(k - 1)]);
  EXPECT_EQ(vok_proc(), 1);
  EXPECT_EQ(setup_real(1), 0.5);
  EXPECT_EQ(setup_real(2), 99.0);
  EXPECT_EQ(setup_real(3), 0.1);
  EXPECT_EQ(block(), 0) << "reading makes no block";
}

TEST_F(SetupTest, OptionsAreStoredAsGivenAndTheFirstSentenceHandedBack) {
  Word chain = paragraph(methods("API87"), {proc(2), Value::i(7), Value::i(3), Value::i(0), Value::r(1.5),
                                            Value::r(98.0), Value::r(0.05)});
  Word first = 0;
  call(2, chain, &first);
  EXPECT_EQ(first, IntBlock(chain)(para::kFirstSentence));
  EXPECT_EQ(errors_, 0);
  // The integers 7, 3 and 0 land in slots 4, 5 and 7, with the procedure between them in slot 6.
  // The 0 is kept as given and not replaced by a default. D86 is API87, code 7, which drops the
  // fit to 0.
  EXPECT_EQ(slots(), (std::vector<Word>{7, 1, 1, 7, 3, 2, 0, 0, 1}));
  EXPECT_EQ(real(1), 1.5);
  EXPECT_EQ(real(2), 98.0);
  EXPECT_EQ(real(3), 0.05);
  EXPECT_EQ(vok_proc(), 2);
  EXPECT_EQ(setup_int(setup::kEngineI4), 7);
  EXPECT_EQ(setup_real(setup::kMwStep), 0.05);
}

// One row gives the procedure, the five keywords as typed ("" for not given) and the five codes
// expected after all adjustments, which may differ from the plain code of a keyword.
struct MethodCase {
  const char* what;
  Word proc;
  const char *d86, *d1160, *d2887, *fit, *gen;
  Word d86_code, d1160_code, d2887_code, fit_code, gen_code;
};

// Expected codes worked out from the keyword tables and the adjustment rules.
const MethodCase kMethodCases[] = {
    {"PRE-REL9 procedure turns API94 into its own method", 1, "API94", "", "", "", "", 3, 1, 1, 0, 1},
    {"PRE-REL9 procedure keeps TRG and fits linearly", 1, "TRG", "", "", "KORVA", "", 5, 0, 1, 1, 1},
    {"PRE-REL9 procedure keeps API92 with a given fit", 1, "API92", "", "", "TRG-GLOB", "", 6, 0, 1, 3, 1},
    {"current procedure keeps API92 with TRG-GLOB", 2, "API92", "", "", "TRG-GLOB", "", 6, 0, 1, 3, 1},
    {"current procedure: EDMISTER drops the fit", 2, "EDMISTER", "", "", "TRG-QUAD", "", 1, 1, 1, 0, 1},
    {"current procedure keeps ED-OK", 2, "ED-OK", "", "", "", "", 2, 1, 1, 0, 1},
    {"current procedure keeps API87", 2, "API87", "", "", "LINEAR", "", 7, 1, 1, 0, 1},
    {"D1160 TRG without a fit becomes API63", 2, "API87", "TRG", "", "KORVA", "", 7, 1, 1, 0, 1},
    {"the default D2887 clears D1160 TRG under a fit", 2, "TRG", "TRG", "", "", "", 5, 0, 1, 1, 1},
    {"D1160 API63 under a fit is cleared", 2, "API92", "API63", "", "", "", 6, 0, 1, 1, 1},
    {"D2887 API87 under a fit clears D1160", 2, "TRG", "TRG", "API87", "", "", 5, 0, 1, 1, 1},
    {"D2887 API94 under a fit clears D1160", 2, "TRG", "TRG", "API94", "", "", 5, 0, 2, 1, 1},
    {"D2887 TBPWT under a fit leaves D1160", 2, "TRG", "TRG", "TBPWT", "", "", 5, 2, 3, 1, 1},
    {"TBP generation GLIMOR", 2, "API94", "", "", "", "GLIMOR", 4, 1, 1, 0, 2},
    {"the schema's defaults", 1, "", "", "", "", "", 3, 1, 1, 0, 1},
};

// The keywords influence each other: a fit survives only beside D86 TRG or API92. With TRG, TRG
// and D2887 API87 the default fit stays at 1 and D1160 is cleared to 0; with TBPWT in place of
// API87 D1160 keeps its 2. With EDMISTER the given TRG-QUAD is dropped to 0.
TEST_F(SetupTest, MethodKeywordsAndTheirAdjustments) {
  for (const MethodCase& c : kMethodCases) {
    SCOPED_TRACE(c.what);
    reset();
    errors_ = 0;
    call(2, paragraph(methods(c.d86, c.d1160, c.d2887, c.fit, c.gen), {proc(c.proc)}));
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(slot(setup::kD86), c.d86_code);
    EXPECT_EQ(slot(setup::kD1160), c.d1160_code);
    EXPECT_EQ(slot(setup::kD2887), c.d2887_code);
    EXPECT_EQ(slot(setup::kTbpFit), c.fit_code);
    EXPECT_EQ(slot(setup::kTbpGen), c.gen_code);
    EXPECT_EQ(slot(setup::kVokProc), c.proc);
    // Adjustments are made silently; a message here would mean that a valid keyword was refused.
    EXPECT_TRUE(host::message_lines().empty());
  }
}

// Needs two paragraphs: a missing D1160 would take the schema's API63 again, while a refused one
// leaves the slot alone, so the 0 must already be there.
TEST_F(SetupTest, D2887TbpwtRestoresApi63WithoutAFit) {
  // first paragraph leaves D1160 at 0 (API63 under a TRG fit)
  call(2, paragraph(methods("TRG", "API63"), {proc(2)}));
  ASSERT_EQ(slot(setup::kD1160), 0);
  // second: no fit; an invalid D1160 keeps the 0, then TBPWT settles it back to API63
  call(2, paragraph(methods("API87", "BOGUS", "TBPWT"), {proc(2)}));
  EXPECT_EQ(errors_, 1);
  EXPECT_EQ(slot(setup::kTbpFit), 0);
  EXPECT_EQ(slot(setup::kD2887), 3);
  EXPECT_EQ(slot(setup::kD1160), 1);
}

// The number is that of the expected message; each case spoils one keyword so that one message and
// one count result.
struct MessageCase {
  Word number;
  std::vector<Value> methods;
  std::string line1;
};

TEST_F(SetupTest, InvalidKeywordsAreCountedAndReported) {
  const std::string line2 = "      THE VOK-SETUP PARAGRAPH IS INVALID";
  const MessageCase cases[] = {
      {1, methods("EDMISTR"), "      D86 METHOD: \"EDMISTR \" SPECIFIED IN"},
      {2, methods("", "API-63"), "      D1160 METHOD: \"API-63  \" SPECIFIED IN"},
      {3, methods("", "", "TBPLV"), "      D2887 METHOD: \"TBPLV   \" SPECIFIED IN"},
      {4, methods("", "", "", "SPLINE"), "      TBP METHOD: \"SPLINE  \" SPECIFIED IN"},
      {5, methods("", "", "", "", "KORVA2"), "      TBP-GEN METHOD: \"KORVA2  \" SPECIFIED IN"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.number);
    reset();
    errors_ = 0;
    call(2, paragraph(c.methods, {proc(2)}));
    EXPECT_EQ(errors_, 1);
    ASSERT_EQ(host::gate_log().size(), 1u);
    EXPECT_EQ(host::gate_log()[0].routine, "VOKSUP");
    EXPECT_EQ(host::gate_log()[0].cls, 2);
    EXPECT_EQ(host::gate_log()[0].number, c.number);
    EXPECT_EQ(lines(), (std::vector<std::string>{c.line1, line2}));
    // the slot keeps its default
    EXPECT_EQ(slots(), (std::vector<Word>{3, 1, 1, 2, 1, 2, 1, 0, 1}));
  }
}

// A refused keyword leaves the slot as the last good paragraph set it, here 4, and does not go
// back to the default 3.
TEST_F(SetupTest, InvalidD86KeepsTheEarlierCode) {
  call(2, paragraph(methods("API94"), {proc(2)}));
  ASSERT_EQ(slot(setup::kD86), 4);
  call(2, paragraph(methods("API95"), {proc(2)}));
  EXPECT_EQ(errors_, 1);
  EXPECT_EQ(slot(setup::kD86), 4);
}

// Under procedure 1 the unknown API95 ends as code 3, the procedure's own method, with no count
// and no message. That method takes no fit, so the valid LINEAR is dropped to 0 too.
TEST_F(SetupTest, InvalidD86UnderThePreRel9ProcedureIsTakenSilently) {
  call(2, paragraph(methods("API95", "", "", "LINEAR"), {proc(1)}));
  EXPECT_EQ(errors_, 0);
  EXPECT_EQ(slot(setup::kD86), 3);
  EXPECT_EQ(slot(setup::kTbpFit), 0);
  EXPECT_TRUE(host::gate_log().empty());
}

TEST_F(SetupTest, CountsDoNotDependOnTheGate) {
  host::force_gate(0);
  // All five keywords are wrong and all five are counted: one refusal does not stop the checks of
  // the others.
  call(2, paragraph(methods("X1", "X2", "X3", "X4", "X5"), {proc(2)}));
  EXPECT_EQ(errors_, 5);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(host::gate_log().size(), 5u);
  // the print level of input translation governs: at level 2 class-2 messages do not print
  reset();
  // Takes back the forced answer, so that the print levels decide again.
  host::force_gate(-1);
  global_word(glob::kPrintInput) = 2;
  // The level of simulation time is set high to show that it has no say here.
  global_word(glob::kPrintSim) = 9;
  errors_ = 0;
  call(2, paragraph(methods("X1"), {proc(2)}));
  EXPECT_EQ(errors_, 1);
  EXPECT_TRUE(lines().empty());
}

TEST_F(SetupTest, UsesTheEnginesQuoteCharacter) {
  // Changed before the call, since the message takes its quotes from this word when it is written.
  MKR_ERRTWO[15] = pack4("'");
  call(2, paragraph(methods("ZZ"), {proc(2)}));
  ASSERT_FALSE(lines().empty());
  EXPECT_EQ(lines()[0], "      D86 METHOD: 'ZZ      ' SPECIFIED IN");
}

TEST_F(SetupTest, LaterParagraphOverwritesTheSlotsItParses) {
  call(2, paragraph(methods("API92", "TRG", "API94", "TRG-QUAD", "GLIMOR"),
                    {proc(2), Value::i(5), Value::i(4), Value::i(3), Value::r(1.0), Value::r(2.0), Value::r(3.0)}));
  Word first_block = block();
  // API92 keeps the fit TRG-QUAD, code 2, and D2887 API94 under a fit clears the given D1160 TRG
  // to 0. Every slot now differs from its default, so the next step can show each of them being
  // put back.
  ASSERT_EQ(slots(), (std::vector<Word>{6, 0, 2, 5, 4, 2, 3, 2, 2}));
  // a paragraph with options only: the methods take the schema's defaults again
  call(2, paragraph({}, {proc(1)}));
  // The block is refilled in place, so handles taken earlier stay valid.
  EXPECT_EQ(block(), first_block);
  EXPECT_EQ(slots(), kDefaultSlots);
  EXPECT_EQ(real(3), 0.1);
}

// Unlike a paragraph with options only, one without any sentence changes nothing: API94 and
// procedure 2 stay. The first sentence is handed back as 0, which the start value -1 makes
// visible.
TEST_F(SetupTest, ParagraphWithoutSentencesKeepsTheBlock) {
  call(2, paragraph(methods("API94"), {proc(2)}));
  Word first = -1;
  call(2, paragraph({}), &first);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(slot(setup::kD86), 4);
  EXPECT_EQ(vok_proc(), 2);
}

TEST_F(SetupTest, ParsedBlocksAreFreed) {
  // Makes the lasting blocks before counting, so that only the temporary blocks of the parse could
  // change the number.
  call(3, 0);
  Word chain = paragraph(methods("API94"), {proc(2)});
  Word blocks = host::live_blocks();
  call(2, chain);
  call(2, chain);
  EXPECT_EQ(host::live_blocks(), blocks);
}

// ---- the translator's parse of the paragraph ----

class CalgenTest : public SetupTest {
 protected:
  struct Parsed {
    std::vector<Word> ints;
    std::vector<double> reals;
    Word errors = 0;
  };
  // Calls the parser directly, so the values are seen before the method tables and adjustments
  // touch them. The caller owns the two result blocks and frees them once they are copied.
  Parsed parse(Word chain) {
    Parsed p;
    Word ih = 0, rh = 0;
    HB_CALGEN(&chain, &ih, &rh, &p.errors);
    EXPECT_EQ(block_length(ih), 14);
    EXPECT_EQ(block_length(rh), 3);
    for (Word k = 1; k <= 14; ++k) p.ints.push_back(IntBlock(ih)(k));
    for (Word k = 1; k <= 3; ++k) p.reals.push_back(RealBlock(rh)(k));
    free_block(ih);
    free_block(rh);
    return p;
  }
  // Names sit at words 1, 3, 5, 11 and 13 and take two words each; words 7 to 10 hold the
  // integers. The word number counts from 1, the vector from 0.
  static std::string name(const Parsed& p, int word) {
    return name_trimmed(&p.ints[static_cast<std::size_t>(word - 1)]);
  }
};

TEST_F(CalgenTest, DefaultsOfTheSchema) {
  // No paragraph at all and a paragraph without sentences must parse alike.
  for (Word chain : {Word{0}, paragraph({})}) {
    Parsed p = parse(chain);
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(name(p, 1), "PRE-REL9");
    EXPECT_EQ(name(p, 3), "API63");
    EXPECT_EQ(name(p, 5), "API87");
    EXPECT_EQ(name(p, 11), "KORVA");
    EXPECT_EQ(name(p, 13), "KORVA");
    EXPECT_EQ((std::vector<Word>{p.ints[6], p.ints[7], p.ints[8], p.ints[9]}), (std::vector<Word>{2, 1, 1, 1}));
    EXPECT_EQ(p.reals, (std::vector<double>{0.5, 99.0, 0.1}));
  }
}

// The parser takes any name, even "A"; whether it is a known method is decided later by
// VOK_VOKSUP.
TEST_F(CalgenTest, GivenValuesInTheirWords) {
  Parsed p = parse(paragraph(methods("A", "B", "C", "D", "E"), {proc(2), Value::i(11), Value::i(12), Value::i(13),
                                                                Value::r(1.25), Value::i(3), Value::r(0.2)}));
  EXPECT_EQ(p.errors, 0);
  EXPECT_EQ(name(p, 1), "A");
  EXPECT_EQ(name(p, 3), "B");
  EXPECT_EQ(name(p, 5), "C");
  EXPECT_EQ(name(p, 11), "D");
  EXPECT_EQ(name(p, 13), "E");
  // The options are given as procedure, 11, 12, 13, but the procedure goes to word 9, so the words
  // read 11, 12, 2, 13.
  EXPECT_EQ((std::vector<Word>{p.ints[6], p.ints[7], p.ints[8], p.ints[9]}), (std::vector<Word>{11, 12, 2, 13}));
  EXPECT_EQ(p.reals, (std::vector<double>{1.25, 3.0, 0.2}));  // an integer is read as a real
}

TEST_F(CalgenTest, UnreadableValuesAreCountedOneEach) {
  struct Case {
    const char* what;
    std::vector<Value> methods, options;
    Word errors;
  };
  // The missing values in front move the bad one to the wanted position. In the last case all
  // seven options are valid and the eighth value is the error.
  const Case cases[] = {
      {"a number for a method keyword", {Value::i(3)}, {}, 1},
      {"an enumeration code outside 1-2", {}, {proc(3)}, 1},
      {"a fraction for an integer", {}, {Value::none(), Value::r(2.5)}, 1},
      {"a name for an integer and for a real",
       {},
       {Value::none(), Value::n("TWO"), Value::none(), Value::none(), Value::n("HALF")},
       2},
      {"a value beyond the sentence's keywords",
       {},
       {proc(1), Value::i(2), Value::i(1), Value::i(1), Value::r(0.5), Value::r(99.0), Value::r(0.1), Value::i(4)},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    Parsed p = parse(paragraph(c.methods, c.options));
    EXPECT_EQ(p.errors, c.errors);
    // the slots keep the schema's defaults
    EXPECT_EQ(name(p, 1), "PRE-REL9");
    EXPECT_EQ((std::vector<Word>{p.ints[6], p.ints[7], p.ints[8], p.ints[9]}), (std::vector<Word>{2, 1, 1, 1}));
    EXPECT_EQ(p.reals, (std::vector<double>{0.5, 99.0, 0.1}));
    // The gate is asked once per counted error, so none is counted without a message attempt.
    EXPECT_EQ(host::gate_log().size(), static_cast<std::size_t>(c.errors));
  }
}

// The limit is the fraction: 4.0 is accepted as 4, whereas 2.5 is refused as an error.
TEST_F(CalgenTest, IntegralRealIsReadAsAnInteger) {
  Parsed p = parse(paragraph({}, {Value::none(), Value::r(4.0)}));
  EXPECT_EQ(p.errors, 0);
  EXPECT_EQ(p.ints[6], 4);
}

TEST_F(CalgenTest, UnknownSentenceIsCounted) {
  // Two errors in one paragraph: sentence 7 is not known, and sentence 1 is built as a plain value
  // list instead of keyword fields. Each is counted once.
  Word chain = ParagraphBuilder(3050).keywords(7, {Value::i(1)}).values(1, {"API94"}).build();
  paragraphs_.push_back(chain);
  Parsed p = parse(chain);
  EXPECT_EQ(p.errors, 2);
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(CalgenTest, DescriptorDefaultsFillMissingValues) {
  // One descriptor entry per keyword. Kind 2 carries its own default, here 9 for the second option
  // and 7.5 for the fifth; kind 1 leaves the choice to the schema.
  Word d = host::tr::make_descriptor({{1, 0, 0, ""}, {2, 9, 0, ""}, {1, 0, 0, ""}, {1, 0, 0, ""}, {2, 0, 7.5, ""}});
  Word dm = host::tr::make_descriptor({{2, 0, 0, "API94"}});
  Word chain = ParagraphBuilder(3050)
                   .keywords(kMethods, {Value::none()}, dm)
                   .keywords(kOptions, {proc(2)}, d)  // the slots after the first are not in the sentence
                   .build();
  paragraphs_.push_back(chain);
  Parsed p = parse(chain);
  EXPECT_EQ(p.errors, 0);
  EXPECT_EQ(name(p, 1), "API94");
  // The procedure is given, so its value 2 is used and no default comes into play.
  EXPECT_EQ(p.ints[8], 2);
  EXPECT_EQ(p.ints[6], 9);
  EXPECT_EQ(p.reals[0], 7.5);
  EXPECT_EQ(p.ints[7], 1);  // kind 1: the schema's own default
  Word hd = d, hm = dm;
  // The test made the descriptors itself, so it frees them.
  free_block(hd);
  free_block(hm);
}

// The parser's count is added to the caller's error word. D86 still gets a valid code, 3, because
// the refused number left the schema's name in place.
TEST_F(CalgenTest, ParseErrorsReachTheParagraphsErrorWord) {
  call(2, paragraph({Value::i(3)}, {proc(2)}));
  // the number is refused by the parse; the library then sees the schema's PRE-REL9
  EXPECT_EQ(errors_, 1);
  EXPECT_EQ(slot(setup::kD86), 3);
}

}  // namespace
}  // namespace vok::test

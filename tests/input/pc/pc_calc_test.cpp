// The PC-CALC paragraph: members and weights, cut temperatures from ranges, lists or the default table, method set
// and options, the default set, and the final pass that flattens the sets.
#include <cmath>

#include "input/pc/pc_fixture.h"
#include "support/published.h"

namespace vok::test {
namespace {

// Steps such as 25 / 1.8 have no exact binary form, so cut temperatures are compared within a
// tolerance and not for equality.
constexpr double kTol = 1e-9;  // K

// The engine's default cuts worked by hand: 100-800 F by 25, 800-1200 F by 50, 1200-1600 F by 100.
std::vector<double> default_cuts_k() {
  // The loops count in whole degrees F and convert each point by itself, so no rounding builds up.
  // The second and third loops start one step above the previous end, which keeps 800 and 1200
  // from appearing twice: 29 + 8 + 4 = 41 points.
  std::vector<double> t;
  for (int f = 100; f <= 800; f += 25) t.push_back(kelvin_of_f(f));
  for (int f = 850; f <= 1200; f += 50) t.push_back(kelvin_of_f(f));
  for (int f = 1300; f <= 1600; f += 100) t.push_back(kelvin_of_f(f));
  return t;
}

// One entry of the cut sentence: a cut list, or a range.
struct Cut {
  // A non-empty list makes the entry a cut list. Ranges in the tables below begin with {} for this
  // member, and trailing members they omit stay missing.
  std::vector<double> list;
  Value lower = Value::none(), upper = Value::none(), incr = Value::none(), ncuts = Value::none();
};
Value r(double v) { return Value::r(v); }
Value i(Word v) { return Value::i(v); }
const Value none = Value::none();

const std::string kHead = "      PSEUDOCOMPONENT CUT RANGE SPECIFICATION IN PC-CALC PARAGRAPH IS INCORRECT.";
// Indexed by message number, 1 to 3. Entry 0 is a placeholder that keeps index and number equal.
const std::vector<std::string> kCutRangeLines[4] = {
    {},
    {kHead, "      UPPER TEMPERATURE FOR ONE OR MORE RANGES IS LOWER THAN THE LOWER", "      TEMPERATURE."},
    {kHead, "      UPPER TEMPERATURE FOR ONE OR MORE RANGES IS MISSING."},
    {kHead, "      INCREMENT SPECIFICATION IS MISSING FOR ONE OR MORE RANGES."},
};

// A test reads one or more paragraphs, runs final_pass and then looks at the sets. The helpers
// that read cuts, members and records rely on the flattened blocks, so they belong after the final
// pass; before it the cuts still hang in a chain and the members lie in input-time tables.
class PcCalcTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    open_group(3);
  }

  // An ID is an index into the group's assays and blends, with -1 for all of them. An empty entry
  // list still writes a member sentence, which differs from having no sentence at all.
  static ParagraphBuilder& members(ParagraphBuilder& b, const std::vector<std::pair<Value, Value>>& entries,
                                   Word descriptor = 0) {
    Field ids{FieldKind::Int, {}}, weights{FieldKind::Real, {}};
    for (const auto& [id, w] : entries) {
      ids.entries.push_back(id);
      weights.entries.push_back(w);
    }
    return b.list(pccalc::kMembers, static_cast<Word>(entries.size()), {ids, weights}, "", descriptor);
  }
  // The slots must stay in the order list, lower, upper, increment, number of cuts.
  static ParagraphBuilder& cuts(ParagraphBuilder& b, const std::vector<Cut>& entries, Word descriptor = 0) {
    Field list{FieldKind::List, {}}, lower{FieldKind::Real, {}}, upper{FieldKind::Real, {}}, incr{FieldKind::Real, {}},
        ncuts{FieldKind::Int, {}};
    for (const Cut& c : entries) {
      std::vector<Value> l;
      for (double t : c.list) l.push_back(Value::r(t));
      // An empty list is passed as missing, so that the entry is taken as a range.
      list.entries.push_back(c.list.empty() ? Value::none() : Value::l(l));
      lower.entries.push_back(c.lower);
      upper.entries.push_back(c.upper);
      incr.entries.push_back(c.incr);
      ncuts.entries.push_back(c.ncuts);
    }
    return b.list(pccalc::kCuts, static_cast<Word>(entries.size()), {list, lower, upper, incr, ncuts}, "", descriptor);
  }
  // A paragraph of member entries and cut entries; no members means no member sentence.
  static Word run_calc(const std::vector<std::pair<Value, Value>>& m, const std::vector<Cut>& c) {
    ParagraphBuilder b(3056);
    if (!m.empty()) members(b, m);
    if (!c.empty()) cuts(b, c);
    // The tests compare this result with the number of input errors: 0 for a good paragraph, 2
    // when two member indexes are bad.
    return run(3056, b);
  }
  static void final_pass() { semantic(3056, 4); }

  static Word sets() { return bds(vokbds::kSetCount); }
  // Gives word w in the record of set k; both count from 1.
  static Word rec(int k, int w) { return IntBlock(bds(vokbds::kPcsrec))(pcsrec::word(k, w)); }
  // The record holds the number of the set's option block, so this takes two lookups.
  static Word opt(int k, int w) { return IntBlock(rec(k, pcsrec::kOptions))(w); }
  // The cuts of all sets lie end to end in one block, and the start of set k is found by adding up
  // the counts before it. With 3 cuts in set 1 and 2 in set 2, first is 3 and set 2 is read from
  // words 4 and 5.
  static std::vector<double> set_cuts(int k) {
    Word first = 0;
    for (int j = 1; j < k; ++j) first += rec(j, pcsrec::kCuts);
    std::vector<double> t;
    RealBlock temps(bds(vokbds::kCutTemps));
    for (Word n = 1; n <= rec(k, pcsrec::kCuts); ++n) t.push_back(temps(first + n));
    return t;
  }
  // Uses the same running offset as set_cuts. IDs and weights are parallel blocks, so one offset
  // serves both.
  static std::vector<std::pair<Word, double>> set_members(int k) {
    Word first = 0;
    for (int j = 1; j < k; ++j) first += rec(j, pcsrec::kMembers);
    std::vector<std::pair<Word, double>> m;
    IntBlock ids(bds(vokbds::kSetMembers));
    RealBlock w(bds(vokbds::kSetWeights));
    for (Word n = 1; n <= rec(k, pcsrec::kMembers); ++n) m.emplace_back(ids(first + n), w(first + n));
    return m;
  }
  static Word builtin_method(int word) { return IntBlock(bds(vokbds::kPcmset))(word); }
  // The size is asserted first, because the loop indexes got by the length of want. A failed
  // ASSERT leaves this helper only, and the calling test goes on.
  static void expect_temperatures(const std::vector<double>& got, const std::vector<double>& want,
                                  const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t n = 0; n < want.size(); ++n) EXPECT_NEAR(got[n], want[n], kTol) << what << " point " << n + 1;
  }
};

struct RangeCase {
  const char* what;
  std::vector<Cut> cuts;
  std::vector<double> expect;
};

TEST_F(PcCalcTest, CutTemperaturesFromRangesAndLists) {
  // The cut count is the range divided by the increment. 100 / 25.1 = 3.984 gives 3 cuts, ending
  // at 375.3. 100 / 25.05 = 3.992 counts as 4, and the last point is set to 400 instead of 300 + 4
  // * 25.05 = 400.2. A following range without a lower value starts at 400 even if 400 is no point
  // itself, hence 450 after 390.
  const RangeCase cases[] = {
      {"10/3 gives 3 cuts; 400 is not a point", {{{}, r(300), r(400), r(30)}}, {300, 330, 360, 390}},
      {"a fraction of 0.98 is no cut", {{{}, r(300), r(400), r(25.1)}}, {300, 325.1, 350.2, 375.3}},
      {"a fraction of 0.99 ends on the upper temperature",
       {{{}, r(300), r(400), r(25.05)}},
       {300, 325.05, 350.1, 375.15, 400}},
      {"the second range starts from the first's upper temperature",
       {{{}, r(300), r(400), r(30)}, {{}, none, r(500), r(50)}},
       {300, 330, 360, 390, 450, 500}},
      {"a number of cuts sets the increment", {{{}, r(300), r(400), none, i(4)}}, {300, 325, 350, 375, 400}},
      {"the increment wins over the number of cuts", {{{}, r(300), r(400), r(50), i(4)}}, {300, 350, 400}},
      {"the last entry with a cut list wins over ranges and earlier lists",
       {{{}, r(300), r(400), r(30)}, {{310, 320}}, {{330, 340, 350}}},
       {330, 340, 350}},
  };
  for (const RangeCase& c : cases) {
    host::reset();
    // The reset also requires the group to be opened again. Without a member sentence the set
    // takes every ID, so each case yields exactly one set.
    open_group(2);
    ASSERT_EQ(run_calc({}, c.cuts), 0) << c.what;
    final_pass();
    ASSERT_EQ(sets(), 1) << c.what;
    EXPECT_EQ(rec(1, pcsrec::kCuts), static_cast<Word>(c.expect.size())) << c.what;
    // With a single set, the total over all sets must equal the count in its record.
    EXPECT_EQ(bds(vokbds::kCutCount), static_cast<Word>(c.expect.size())) << c.what;
    expect_temperatures(set_cuts(1), c.expect, c.what);
    EXPECT_TRUE(messages().empty()) << c.what;
  }
}

TEST_F(PcCalcTest, ThreeRangesInFahrenheitGiveTheFortyOneStandardCuts) {
  // 100-800 F by 25 F, 800-1200 F by 50 F, 1200-1600 F in 4 cuts, as the translator hands them over in K
  ASSERT_EQ(run_calc({{i(-1), none}}, {{{}, r(kelvin_of_f(100)), r(kelvin_of_f(800)), r(25 / 1.8)},
                                       {{}, none, r(kelvin_of_f(1200)), r(50 / 1.8)},
                                       {{}, none, r(kelvin_of_f(1600)), none, i(4)}}),
            0);
  final_pass();
  std::vector<double> t = set_cuts(1);
  expect_temperatures(t, default_cuts_k(), "three ranges");
  ASSERT_EQ(t.size(), 41u);
  // The reference temperatures are rounded to three decimals, hence the wider tolerance of half a
  // unit in the last one.
  EXPECT_NEAR(t.front(), 310.928, 5e-4);
  EXPECT_NEAR(t.back(), 1144.261, 5e-4);
}

struct BadCutCase {
  const char* what;
  std::vector<Cut> cuts;
  // Both the number passed to the gate and the index into kCutRangeLines.
  int message;
};

TEST_F(PcCalcTest, CutRangeErrorsAreCountedAndMakeNoSet) {
  // Message 1 covers temperatures that do not rise, 2 a missing upper temperature, and 3 a range
  // without a usable step. An increment of 1e-9 would mean 1e11 cuts and is treated like a missing
  // one. In the last case the second range is wrong as well, but the paragraph reports and counts
  // just the first error.
  const BadCutCase cases[] = {
      {"upper below lower", {{{}, r(400), r(300), r(10)}}, 1},
      {"upper equal to lower", {{{}, r(300), r(300), r(10)}}, 1},
      {"a second upper below the first", {{{}, r(300), r(400), r(10)}, {{}, none, r(350), r(10)}}, 1},
      {"upper missing", {{{}, r(300), none, r(10)}}, 2},
      {"neither increment nor number of cuts", {{{}, r(300), r(400)}}, 3},
      {"zero increment", {{{}, r(300), r(400), r(0)}}, 3},
      {"negative increment", {{{}, r(300), r(400), r(-10)}}, 3},
      {"zero cuts", {{{}, r(300), r(400), none, i(0)}}, 3},
      {"negative number of cuts", {{{}, r(300), r(400), none, i(-2)}}, 3},
      {"an increment too small to cut", {{{}, r(300), r(400), r(1e-9)}}, 3},
      {"a cut list that falls", {{{300, 350, 340}}}, 1},
      {"a cut list that repeats a temperature", {{{300, 300, 400}}}, 1},
      {"only the first error of a paragraph", {{{}, r(300), none, r(10)}, {{}, none, r(200), r(10)}}, 2},
  };
  for (const BadCutCase& c : cases) {
    // With -1 the message is printed and with 0 it is suppressed. The error must be counted either
    // way.
    for (int gate : {-1, 0}) {
      host::reset();
      host::force_gate(gate);
      open_group(2);
      // Taken after the group is opened, so any difference later comes from the rejected
      // paragraph.
      Word blocks = host::live_blocks();
      EXPECT_EQ(run_calc({}, c.cuts), 1) << c.what;
      EXPECT_EQ(bds(vokbds::kErrors), 1) << c.what;
      EXPECT_TRUE(host::gate_called("PCCLER", 1, c.message)) << c.what;
      if (gate == 0) {
        EXPECT_TRUE(messages().empty()) << c.what;
      } else {
        ASSERT_EQ(messages().size(), 1u) << c.what;
        EXPECT_EQ(messages()[0], kCutRangeLines[c.message]) << c.what;
      }
      EXPECT_EQ(sets(), 0) << c.what;
      EXPECT_EQ(bds(vokbds::kCutChainFirst), 0) << c.what;
      EXPECT_EQ(IntBlock(asyblk())(asyblk::kHasSets), 0) << c.what;
      EXPECT_EQ(host::live_blocks(), blocks) << c.what;
      // The final pass must not turn the rejected paragraph into a set, not even a default one.
      final_pass();
      EXPECT_EQ(sets(), 0) << c.what;
    }
  }
}

TEST_F(PcCalcTest, MemberIndexOutsideTheTableIsCountedWithoutMessage) {
  // Valid indexes run from 1 to the number of IDs, here 3, and -1 stands for all. A missing index
  // has no fallback of its own.
  const std::pair<const char*, std::vector<std::pair<Value, Value>>> cases[] = {
      {"an ID the translator did not know", {{i(0), r(1)}}},
      {"an index above the number of IDs", {{i(4), r(1)}}},
      {"a negative index other than all", {{i(-2), r(1)}}},
      {"an index missing without default", {{none, r(1)}}},
  };
  for (const auto& [what, entries] : cases) {
    host::reset();
    open_group(3);
    EXPECT_EQ(run_calc(entries, {}), 1) << what;
    EXPECT_TRUE(messages().empty()) << what;
    EXPECT_EQ(sets(), 0) << what;
    // A rejected member must not leave a use count behind, since no set refers to it.
    for (Word id = 1; id <= 3; ++id) EXPECT_EQ(use_count(id), 0) << what;
  }
  host::reset();
  open_group(3);
  // Bad entries are counted one by one: 0 and 9 are errors while 2 is valid, which makes two.
  EXPECT_EQ(run_calc({{i(0), r(1)}, {i(2), r(1)}, {i(9), r(1)}}, {}), 2);
  EXPECT_EQ(bds(vokbds::kErrors), 2);
}

TEST_F(PcCalcTest, MembersWeightsAndUseCounts) {
  struct Case {
    const char* what;
    std::vector<std::pair<Value, Value>> entries;
    std::vector<std::pair<Word, double>> members;
    // Each entry that names an ID adds 1, so ID 2 named twice has 2 although the set holds it
    // once. A paragraph whose single entry names a single ID gives 10000 instead.
    std::vector<Word> uses;  // use count of IDs 1-3
  };
  const Case cases[] = {
      {"one entry naming one assay", {{i(2), r(0.5)}}, {{2, 0.5}}, {0, 10000, 0}},
      {"two entries, in ID order, a missing weight is 1",
       {{i(3), r(2)}, {i(1), none}},
       {{1, 1.0}, {3, 2.0}},
       {1, 0, 1}},
      {"all", {{i(-1), r(0.7)}}, {{1, 0.7}, {2, 0.7}, {3, 0.7}}, {1, 1, 1}},
      {"a later entry overwrites the weight", {{i(2), r(0.3)}, {i(2), r(0.9)}}, {{2, 0.9}}, {0, 2, 0}},
      {"no member sentence: every ID", {}, {{1, 1.0}, {2, 1.0}, {3, 1.0}}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    host::reset();
    open_group(3);
    ASSERT_EQ(run_calc(c.entries, {{{}, r(300), r(400), r(50)}}), 0) << c.what;
    // Checked before the final pass, because the counts are already kept while the paragraph is
    // read.
    for (Word id = 1; id <= 3; ++id) EXPECT_EQ(use_count(id), c.uses[id - 1]) << c.what << " ID " << id;
    final_pass();
    ASSERT_EQ(sets(), 1) << c.what;
    EXPECT_EQ(rec(1, pcsrec::kMembers), static_cast<Word>(c.members.size())) << c.what;
    EXPECT_EQ(bds(vokbds::kSetMemberCount), static_cast<Word>(c.members.size())) << c.what;
    EXPECT_EQ(set_members(1), c.members) << c.what;
  }
}

TEST_F(PcCalcTest, MissingWeightTakesTheSchemaDefault) {
  // The second slot is the weight, and its default here is 3.0. It must replace the weight of 1
  // that a missing value gets without a descriptor.
  Word d = host::tr::make_descriptor({{1, 0, 0.0, ""}, {2, 0, 3.0, ""}});
  ParagraphBuilder b(3056);
  members(b, {{i(1), none}}, d);
  ASSERT_EQ(run(3056, b), 0);
  final_pass();
  EXPECT_EQ(set_members(1), (std::vector<std::pair<Word, double>>{{1, 3.0}}));
}

TEST_F(PcCalcTest, TwoParagraphsInOrderAndNoBlocksLeftBehind) {
  // This count includes the two input-time tables for members and weights, which the final pass
  // frees.
  const Word blocks = host::live_blocks();
  ASSERT_EQ(run_calc({{i(3), r(1)}, {i(1), r(2)}}, {{{}, r(300), r(400), r(50)}}), 0);
  ASSERT_EQ(run_calc({{i(2), r(4)}}, {{{500, 600}}}), 0);
  EXPECT_EQ(sets(), 2);
  // Before the final pass the cuts must still be in the chain; otherwise the check for 0 at the
  // end would prove nothing.
  EXPECT_GT(bds(vokbds::kCutChainFirst), 0);
  final_pass();
  ASSERT_EQ(sets(), 2);
  EXPECT_EQ(rec(1, pcsrec::kMembers), 2);
  EXPECT_EQ(rec(1, pcsrec::kCuts), 3);
  EXPECT_EQ(rec(2, pcsrec::kMembers), 1);
  EXPECT_EQ(rec(2, pcsrec::kCuts), 2);
  // The entries named ID 3 before ID 1, but members come out in ID order, each with its own
  // weight.
  EXPECT_EQ(set_members(1), (std::vector<std::pair<Word, double>>{{1, 2.0}, {3, 1.0}}));
  EXPECT_EQ(set_members(2), (std::vector<std::pair<Word, double>>{{2, 4.0}}));
  expect_temperatures(set_cuts(1), {300, 350, 400}, "first set");
  expect_temperatures(set_cuts(2), {500, 600}, "second set");
  EXPECT_EQ(bds(vokbds::kSetMemberCount), 3);
  EXPECT_EQ(bds(vokbds::kCutCount), 5);
  // the chain and the input-time tables are gone; each set keeps its option block and name block
  EXPECT_EQ(bds(vokbds::kCutChainFirst), 0);
  EXPECT_EQ(bds(vokbds::kCutChainLast), 0);
  EXPECT_EQ(bds(vokbds::kSetMemberTable), 0);
  EXPECT_EQ(bds(vokbds::kSetWeightTable), 0);
  // Two tables are freed and two sets keep two blocks each, so the balance is -2 + 4.
  EXPECT_EQ(host::live_blocks(), blocks - 2 + 2 * 2);
  EXPECT_EQ(IntBlock(asyblk())(asyblk::kHasSets), 1);
}

TEST_F(PcCalcTest, ASetWithoutMembersIsDroppedWithItsOptions) {
  const Word blocks = host::live_blocks();
  ParagraphBuilder b(3056);
  // A member sentence without entries selects nothing, whereas a paragraph without the sentence
  // selects every ID.
  members(b, {});
  ASSERT_EQ(run(3056, b), 0);
  ASSERT_EQ(run_calc({{i(1), r(1)}}, {}), 0);
  // The empty set still counts at this point. The final pass removes it and moves the second set
  // to position 1.
  EXPECT_EQ(sets(), 2);
  final_pass();
  ASSERT_EQ(sets(), 1);
  EXPECT_EQ(set_members(1), (std::vector<std::pair<Word, double>>{{1, 1.0}}));
  // Only the remaining set may keep its option and name blocks; those of the dropped set must be
  // freed.
  EXPECT_EQ(host::live_blocks(), blocks - 2 + 2);
}

TEST_F(PcCalcTest, MethodWord) {
  struct Case {
    const char* what;
    Word proc;  // VOK-PROC of the setup block; 0: no block
    std::vector<std::pair<Word, Value>> sentences;
    Word expect;  // > 0 a value, < 0 minus a value, 0: builtin word by VOK-PROC
  };
  // In the third case sentence 4 is written first, so sentence 3 wins by its number and not by
  // coming earlier.
  const Case cases[] = {
      {"sentence 3 as given", 0, {{3, i(12345)}}, 12345},
      {"sentence 4 alone negated", 0, {{4, i(777)}}, -777},
      {"sentence 3 wins over sentence 4", 0, {{4, i(777)}, {3, i(12345)}}, 12345},
      {"none, no setup block: PRE-REL9 set", 0, {}, 0},
      {"none, PRE-REL9", 1, {}, 0},
      {"none, current procedure", 2, {}, 0},
      {"sentence 4 without a value counts as none", 2, {{4, none}}, 0},
  };
  for (const Case& c : cases) {
    host::reset();
    open_group(1);
    // For 0 no setup block is made, which must select the same builtin word as VOK-PROC 1.
    if (c.proc > 0) set_vok_proc(c.proc);
    ParagraphBuilder b(3056);
    for (const auto& [number, v] : c.sentences) b.keywords(number, {v});
    ASSERT_EQ(run(3056, b), 0) << c.what;
    final_pass();
    // The builtin table supplies word 13 for VOK-PROC 2 and word 4 otherwise.
    Word want = c.expect != 0 ? c.expect : builtin_method(c.proc == 2 ? 13 : 4);
    // Guards the comparison below: if the table were empty, a method word of 0 would match it and
    // the case would pass.
    EXPECT_GT(builtin_method(c.proc == 2 ? 13 : 4), 0);
    EXPECT_EQ(rec(1, pcsrec::kMethod), want) << c.what;
  }
}

TEST_F(PcCalcTest, NamingAndEmptyCutOptions) {
  struct Case {
    const char* what;
    std::vector<Value> naming;  // slots: style, names, base; empty: no sentence
    Value empty;                // EMPTY-CUTS value, none: no sentence
    Word style, count, base, keep;
    std::vector<std::string> names;
  };
  // Style 0, and style 2 without names, fall back to style 1. The base counts for style 3, where
  // it defaults to 1; style 4 drops the given 9. For empty cuts the value 2 sets the keep word to
  // 1, and both 1 and 0 leave it at 0.
  const Case cases[] = {
      {"no option sentences", {}, none, 1, 0, 0, 0, {}},
      {"style 0 is the first style", {i(0), none, none}, none, 1, 0, 0, 0, {}},
      {"numbered without base", {i(3), none, none}, none, 3, 0, 1, 0, {}},
      {"numbered with base", {i(3), none, i(7)}, none, 3, 0, 7, 0, {}},
      {"user names", {i(2), Value::l({Value::n("LN1"), Value::n("HVY-2")}), none}, none, 2, 2, 0, 0, {"LN1", "HVY-2"}},
      {"user style without names", {i(2), none, none}, none, 1, 0, 0, 0, {}},
      {"another style", {i(4), none, i(9)}, none, 4, 0, 0, 0, {}},
      {"keep empty cuts", {}, i(2), 1, 0, 0, 1, {}},
      {"drop empty cuts", {}, i(1), 1, 0, 0, 0, {}},
      {"empty-cut value 0 is ignored", {}, i(0), 1, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    host::reset();
    open_group(1);
    ParagraphBuilder b(3056);
    if (!c.naming.empty()) b.keywords(pccalc::kNaming, c.naming);
    if (c.empty.kind != Value::Kind::Missing) b.keywords(pccalc::kEmptyCuts, {c.empty});
    ASSERT_EQ(run(3056, b), 0) << c.what;
    final_pass();
    EXPECT_EQ(opt(1, pcsopt::kStyle), c.style) << c.what;
    EXPECT_EQ(opt(1, pcsopt::kNameCount), c.count) << c.what;
    EXPECT_EQ(opt(1, pcsopt::kBase), c.base) << c.what;
    EXPECT_EQ(opt(1, pcsopt::kKeepEmpty), c.keep) << c.what;
    Word names = opt(1, pcsopt::kNames);
    ASSERT_GT(names, 0) << c.what;
    // The name block exists even without names and is then one word long, so readers can always
    // follow the block number.
    EXPECT_EQ(block_length(names), c.names.empty() ? 1 : pcsopt::name_words(static_cast<int>(c.names.size())));
    for (std::size_t n = 1; n <= c.names.size(); ++n)
      EXPECT_EQ(name_at(&IntBlock(names)(pcsopt::name(static_cast<int>(n)))), c.names[n - 1]) << c.what;
  }
}

TEST_F(PcCalcTest, DefaultSetOverAllAssaysAndBlends) {
  host::reset();
  open_group(3, {3053, 3054});
  set_vok_proc(2);
  IntBlock{bds(vokbds::kExtTable)}(1) = 1;  // the per-record hook runs; it changes nothing
  const Word blocks = host::live_blocks();
  // No PC-CALC paragraph was read, so pass 3 makes the default set and flattens it in the same
  // call; no final pass is needed before the checks.
  semantic(3056, 3);
  ASSERT_EQ(sets(), 1);
  EXPECT_EQ(rec(1, pcsrec::kMembers), 3);
  EXPECT_EQ(set_members(1), (std::vector<std::pair<Word, double>>{{1, 1.0}, {2, 1.0}, {3, 1.0}}));
  // The default set adds 1 per ID and not the 10000 of a single named assay.
  for (Word id = 1; id <= 3; ++id) EXPECT_EQ(use_count(id), 1);
  expect_temperatures(set_cuts(1), default_cuts_k(), "default table");
  EXPECT_EQ(rec(1, pcsrec::kMethod), builtin_method(13));
  EXPECT_EQ(opt(1, pcsopt::kStyle), 1);
  EXPECT_EQ(opt(1, pcsopt::kNameCount), 0);
  EXPECT_EQ(opt(1, pcsopt::kBase), 0);
  EXPECT_EQ(opt(1, pcsopt::kKeepEmpty), 0);
  EXPECT_EQ(IntBlock(asyblk())(asyblk::kHasSets), 1);
  EXPECT_EQ(bds(vokbds::kCutChainFirst), 0);
  EXPECT_EQ(bds(vokbds::kSetMemberTable), 0);
  // The two input-time tables go, and the option and name blocks of the one set come.
  EXPECT_EQ(host::live_blocks(), blocks - 2 + 2);
}

TEST_F(PcCalcTest, FinalPassAfterTheDefaultSetOrTwiceChangesNothing) {
  // the translator calls pass 3 (which already flattens) and then pass 4; a second pass 4 must not repeat the work
  for (bool default_set : {true, false}) {
    host::reset();
    open_group(2);
    if (default_set) {
      semantic(3056, 3);
    } else {
      ASSERT_EQ(run_calc({{i(2), r(1)}}, {{{}, r(300), r(400), r(50)}}), 0);
      final_pass();
    }
    const Word blocks = host::live_blocks();
    // Copies the raw words at offsets 23 to 34 so that the counts and block numbers kept there are
    // compared in one go. The end pointer is exclusive and must match the one used below.
    const std::vector<Word> words(HB_VOKBDS + 23, HB_VOKBDS + 35);
    std::vector<Word> record;
    for (int w = 1; w <= 4; ++w) record.push_back(rec(1, w));
    const auto cut_values = set_cuts(1);
    final_pass();
    final_pass();
    EXPECT_EQ(host::live_blocks(), blocks);
    EXPECT_EQ(std::vector<Word>(HB_VOKBDS + 23, HB_VOKBDS + 35), words);
    for (int w = 1; w <= 4; ++w) EXPECT_EQ(rec(1, w), record[static_cast<std::size_t>(w - 1)]);
    EXPECT_EQ(set_cuts(1), cut_values);
    // One set has a record of four words; a longer block would mean that another set was added.
    EXPECT_EQ(block_length(bds(vokbds::kPcsrec)), 4);
  }
}

TEST_F(PcCalcTest, WithoutAssaysOrBlendsNothingIsMade) {
  host::reset();
  open_group(0);
  const Word blocks = host::live_blocks();
  // With an empty group, index 1 would be out of range, yet the result is 0: the paragraph is
  // passed over before its entries are checked.
  EXPECT_EQ(run_calc({{i(1), r(1)}}, {{{}, r(300), r(400), r(50)}}), 0);
  semantic(3056, 3);
  final_pass();
  EXPECT_EQ(sets(), 0);
  EXPECT_EQ(IntBlock(asyblk())(asyblk::kHasSets), 0);
  EXPECT_EQ(host::live_blocks(), blocks);
}

}  // namespace
}  // namespace vok::test

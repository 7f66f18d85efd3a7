// A stream's property set: borrowed, privately copied with widening, new and empty; the negligible-flow rule; the
// store kept bounded over repeated passes.
#include "rechar/store/store_fixture.h"

namespace vok::test {
namespace {

// Two streams with equal flows, SRC and DST; the tests give DST a set with cpassy and read back
// the word that names it. A positive word is an entry of its own, a negative one a borrowed entry.
class SetAssignment : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    engine.add_stream("SRC", std::vector<double>(10, 1.0));
    engine.add_stream("DST", std::vector<double>(10, 1.0));
  }
  static Word ids() { return idt(asyidt::kIds); }
  // Counts the entries made after the input phase, so an unchanged count shows that cpassy
  // borrowed or reused one.
  static Word added() { return idt(asyidt_sim::kAdded); }
};

struct FlowCase {
  const char* name;
  Word mode;
  // A flow equal to the threshold still counts as negligible; 1e-12 more is enough to have the
  // mode obeyed. At the threshold the mode does not matter, so even the unknown mode 9 borrows.
  double above;  // flow = threshold + above
  bool borrows_first_set;
};
class FlowRule : public SetAssignment, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowRule, NegligibleFlowBorrowsTheFirstPseudocomponentSet) {
  const FlowCase& c = GetParam();
  engine.set_property_set("SRC", kSetEntry);
  // DST starts with a word that no case expects, so each result has to come from the call.
  engine.set_property_set("DST", 2);
  const Word before = added();
  engine.cpassy(c.mode, "SRC", "DST", zero_tolerance() + c.above);
  if (c.borrows_first_set) {
    // The assays and blends come first in the ID table, so the first pseudocomponent set is the
    // entry after them, negated because it is borrowed.
    EXPECT_EQ(engine.property_set("DST"), -(ids() + 1));
    EXPECT_EQ(added(), before) << "no entry made";
  } else if (c.mode == 1) {
    EXPECT_EQ(engine.property_set("DST"), -kSetEntry);
  } else {
    // Numbering goes on after the input-time entries and those already added.
    EXPECT_EQ(engine.property_set("DST"), input_time_entries() + before + 1) << "a new entry after the others";
    EXPECT_EQ(added(), before + 1);
  }
}

const FlowCase kFlows[] = {
    {"BorrowAtThreshold", 1, 0.0, true},      {"CopyAtThreshold", 2, 0.0, true}, {"NewAtThreshold", 3, 0.0, true},
    {"BorrowAbove", 1, 1e-12, false},         {"CopyAbove", 2, 1e-12, false},    {"NewAbove", 3, 1e-12, false},
    {"UnknownModeAtThreshold", 9, 0.0, true},
};
INSTANTIATE_TEST_SUITE_P(Modes, FlowRule, ::testing::ValuesIn(kFlows),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(SetAssignment, BorrowPassesOnWhatTheSourceHasEitherSign) {
  for (Word word : {Word{-7}, Word{7}}) {
    engine.set_property_set("SRC", word);
    engine.cpassy(1, "SRC", "DST", 1.0);
    // The source's 7 is its own set and -7 one that it borrowed itself; DST only borrows in both
    // cases, so the sign is negative either way.
    EXPECT_EQ(engine.property_set("DST"), -7) << word;
  }
}

TEST_F(SetAssignment, NewSetIsEmptyThenTakesValues) {
  engine.cpassy(3, "", "DST", 1.0);
  const Word e = engine.property_set("DST");
  ASSERT_GT(e, input_time_entries());
  // A new entry has no records and no table; reading gives code 5 until the first setp creates
  // them.
  EXPECT_EQ(idt(asyidt::records(static_cast<int>(e))), 0);
  EXPECT_EQ(idt(asyidt::table(static_cast<int>(e))), 0);
  std::vector<double> v;
  EXPECT_EQ(engine.getp("DST", "SULFUR", {5}, v), 5);
  EXPECT_EQ(engine.setp("DST", "SULFUR", {5}, {0.5}), 0);
  ASSERT_EQ(engine.getp("DST", "SULFUR", {5}, v), 0);
  EXPECT_EQ(v[0], 0.5);
}

TEST_F(SetAssignment, CopyWidensEveryRangeDownToKlow) {
  const Word visc = add_dependent_property("VISC");
  (void)visc;
  engine.cpassy(3, "", "SRC", 1.0);
  const Word s = engine.property_set("SRC");
  ASSERT_EQ(engine.setp("SRC", "SULFUR", {8, 9, 10}, {0.8, 0.9, 1.0}), 0);
  ASSERT_EQ(engine.setp("SRC", "VISC", {7, 8}, {7.0, 8.0}, 300.0), 0);
  ASSERT_EQ(engine.setp("SRC", "VISC", {9}, {9.0}, 350.0), 0);
  // KLOW is 6. SULFUR covers 8 to 10 in the source, so its copy starts two components lower and
  // holds 3 + 2 = 5 values, for 6 to 10.
  engine.cpassy(2, "SRC", "DST", 1.0, 6);
  const Word e = engine.property_set("DST");
  ASSERT_GT(e, s);
  EXPECT_EQ(idt(asyidt::records(static_cast<int>(e))), 2);
  const Word k = record_of(e, "SULFUR");
  EXPECT_EQ(record_word(e, k, ppvtab::kFirst), 6);
  EXPECT_EQ(record_word(e, k, ppvtab::kLength), 5);
  EXPECT_EQ(record_word(e, k, ppvtab::kPredefined), -2) << "the source's word 6 (0) less the widening";
  std::vector<double> v;
  ASSERT_EQ(engine.getp("DST", "SULFUR", {5, 6, 7, 8, 10}, v), 0);
  EXPECT_EQ(v[0], rmiss()) << "below KLOW";
  EXPECT_EQ(v[1], 0.8) << "widened elements hold the first value";
  EXPECT_EQ(v[2], 0.8);
  EXPECT_EQ(v[3], 0.8);
  EXPECT_EQ(v[4], 1.0);
  // Per temperature: 300 K widened from 7 by one, 350 K from 9 by three.
  ASSERT_EQ(engine.getp("DST", "VISC", {6, 7, 8}, v, 300.0), 0);
  EXPECT_EQ(v[0], 7.0);
  EXPECT_EQ(v[1], 7.0);
  EXPECT_EQ(v[2], 8.0);
  ASSERT_EQ(engine.getp("DST", "VISC", {6, 8, 9}, v, 350.0), 0);
  EXPECT_EQ(v[0], 9.0);
  EXPECT_EQ(v[1], 9.0);
  EXPECT_EQ(v[2], 9.0);
}

TEST_F(SetAssignment, CopyWithoutWideningIsPrivate) {
  // None of these widens a range that starts at 8: 0 asks for nothing, 8 is already its start, and
  // 9 lies above it and must not cut the range short.
  for (Word klow : {Word{0}, Word{8}, Word{9}}) {
    engine.cpassy(3, "", "SRC", 1.0);
    ASSERT_EQ(engine.setp("SRC", "SULFUR", {8, 9}, {0.8, 0.9}), 0);
    engine.cpassy(2, "SRC", "DST", 1.0, klow);
    const Word s = engine.property_set("SRC"), e = engine.property_set("DST");
    const Word ks = record_of(s, "SULFUR"), kd = record_of(e, "SULFUR");
    EXPECT_EQ(record_word(e, kd, ppvtab::kFirst), 8) << klow;
    EXPECT_EQ(record_word(e, kd, ppvtab::kLength), 2) << klow;
    EXPECT_NE(record_word(e, kd, ppvtab::kValues), record_word(s, ks, ppvtab::kValues)) << "a new array";
    // Changes a copied value and also extends the copy down to component 5; the source must show
    // neither.
    ASSERT_EQ(engine.setp("DST", "SULFUR", {8, 5}, {8.8, 5.5}), 0);
    std::vector<double> v;
    ASSERT_EQ(engine.getp("SRC", "SULFUR", {5, 8}, v), 0);
    EXPECT_EQ(v[0], rmiss()) << "the source is not reached by the copy's writes";
    EXPECT_EQ(v[1], 0.8);
  }
}

TEST_F(SetAssignment, CopyKeepsATemperatureWithoutArray) {
  add_dependent_property("VISC");
  engine.cpassy(3, "", "SRC", 1.0);
  const Word s = engine.property_set("SRC");
  ASSERT_EQ(engine.setp("SRC", "VISC", {7}, {7.0}, 300.0), 0);
  ASSERT_EQ(engine.setp("SRC", "VISC", {8}, {8.0}, 350.0), 0);
  const Word tset = record_word(s, record_of(s, "VISC"), ppvtab::kTemperatures);
  // Leaves the 300 K temperature in the set without values. Its array is freed and the word
  // zeroed, because a copy would otherwise follow the handle of a freed block.
  Word values = MixedBlock(tset).i(pptset::word(1, pptset::kValues));
  free_block(values);
  MixedBlock(tset).i(pptset::word(1, pptset::kValues)) = 0;
  engine.cpassy(2, "SRC", "DST", 1.0);
  const Word e = engine.property_set("DST");
  const MixedBlock copy(record_word(e, record_of(e, "VISC"), ppvtab::kTemperatures));
  // Both temperatures are copied, the first still with 0 for its array, so 350 K stays in second
  // place and its values can be read.
  EXPECT_EQ(copy.i(1), 2);
  EXPECT_EQ(copy.i(pptset::word(1, pptset::kValues)), 0);
  EXPECT_GT(copy.i(pptset::word(2, pptset::kValues)), 0);
  std::vector<double> v;
  ASSERT_EQ(engine.getp("DST", "VISC", {8}, v, 350.0), 0);
  EXPECT_EQ(v[0], 8.0);
}

TEST_F(SetAssignment, CopyOfUserValuesIsPrivate) {
  const Word block = add_user_pseudocomponent(9, 1, {}, {4.5}, kSetEntry, 1);
  engine.set_property_set("SRC", kSetEntry);
  engine.cpassy(2, "SRC", "DST", 1.0);
  const Word e = engine.property_set("DST");
  // The user's value has a block of its own outside the table's arrays, so the copy needs a new
  // block as well. The write to component 9 below lands in that block and leaves the source's 4.5
  // alone.
  const Word own = record_word(e, 1, ppvtab::kUserValues);
  ASSERT_GT(own, 0);
  EXPECT_NE(own, block);
  EXPECT_EQ(real_at(own, 1), 4.5);
  ASSERT_EQ(engine.setp("DST", "SULFUR", {9}, {7.5}), 0);
  EXPECT_EQ(real_at(block, 1), 4.5);
  EXPECT_EQ(real_at(own, 1), 7.5);
}

TEST_F(SetAssignment, CopyFromAStreamWithoutSetGivesAnEmptySet) {
  // Mended: the source's word 0 would name the ID table's header as an entry.
  engine.cpassy(2, "SRC", "DST", 1.0);
  const Word e = engine.property_set("DST");
  ASSERT_GT(e, input_time_entries());
  EXPECT_EQ(idt(asyidt::records(static_cast<int>(e))), 0);
  EXPECT_EQ(idt(asyidt::table(static_cast<int>(e))), 0);
  std::vector<double> v;
  EXPECT_EQ(engine.getp("DST", "SULFUR", {5}, v), 5);
}

TEST_F(SetAssignment, RepeatedPassesReuseTheStreamsOwnEntry) {
  // Mended: every pass of a recharacterization gave the stream a new entry and left the old one in the store.
  add_dependent_property("VISC");
  Word live = 0, entry = 0;
  for (int pass = 1; pass <= 1000; ++pass) {
    engine.cpassy(3, "", "DST", 1.0);
    ASSERT_EQ(engine.setp("DST", "SULFUR", {5, 6}, {0.5, 0.6}), 0);
    ASSERT_EQ(engine.setp("DST", "VISC", {7}, {pass * 1.0}, 300.0), 0);
    // The first pass sets the baseline. If each later pass released less than it allocated, the
    // live block count would have grown by the end of the loop.
    if (pass == 1) {
      live = host::live_blocks();
      entry = engine.property_set("DST");
    }
  }
  EXPECT_EQ(host::live_blocks(), live);
  EXPECT_EQ(engine.property_set("DST"), entry);
  EXPECT_EQ(added(), 1);
  std::vector<double> v;
  ASSERT_EQ(engine.getp("DST", "VISC", {7}, v, 300.0), 0);
  EXPECT_EQ(v[0], 1000.0);
  // A copy onto a stream that owns an entry reuses it too; a copy whose source is that entry makes a new one.
  engine.cpassy(2, "DST", "DST", 1.0);
  EXPECT_EQ(added(), 2);
  ASSERT_EQ(engine.getp("DST", "VISC", {7}, v, 300.0), 0);
  EXPECT_EQ(v[0], 1000.0);
}

TEST_F(SetAssignment, NothingChangesWithoutProperties) {
  // Word 1 is the number of properties. With 0, cpassy returns before it looks at mode or flow, so
  // neither a new set nor the borrowing at zero flow replaces the 2.
  IntBlock{pplist()}(1) = 0;
  engine.set_property_set("DST", 2);
  engine.cpassy(3, "", "DST", 1.0);
  EXPECT_EQ(engine.property_set("DST"), 2);
  engine.cpassy(1, "SRC", "DST", 0.0);
  EXPECT_EQ(engine.property_set("DST"), 2);
}

}  // namespace
}  // namespace vok::test

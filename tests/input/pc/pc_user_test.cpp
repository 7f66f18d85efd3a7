// The PC-USER paragraph: candidate components, entries and values, messages.
#include "input/pc/pc_fixture.h"
#include "platform/component_table.h"

namespace vok::test {
namespace {

// Dividing a density by this gives the specific gravity, so 800 becomes about 0.8016.
constexpr double kWater = 997.94806;

// One USER-PC entry: method-block handle, component ID, TB, API, SG, density, MW.
struct UserPc {
  // Entries are written as positional braces, so the member order must stay as it is. Fields left
  // out default to none and reach the paragraph as missing values.
  Value methods = Value::none();
  std::string id;
  Value tb = Value::none(), api = Value::none(), sg = Value::none(), dens = Value::none(), mw = Value::none();
};

// The default component list gives the positions the tests expect: WATER 1, PC1 2, PC2 3, PC3 4. A
// test that needs other components, or a fresh start within a loop, calls host::reset() and then
// open() again, since the entries last from one paragraph to the next.
class PcUserTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    open();
  }
  // The pseudocomponent input opened over the given component lists, without assay input.
  static void open(const std::vector<std::string>& components = {"WATER", "PC1", "PC2", "PC3"},
                   const std::vector<std::pair<std::string, Word>>& types = {}) {
    host::tr::set_components(components, types);
    // Only PC-USER is marked present, so these tests run without an assay paragraph and never call
    // open_group.
    host::tr::set_present({3058});
    semantic(3057, 3);
  }
  // Turns the entries into columns. Each entry adds one value to all seven fields, given or
  // missing, so the columns stay as long as the list length passed below.
  static ParagraphBuilder paragraph(const std::vector<UserPc>& entries) {
    std::vector<Field> f = {{FieldKind::Int, {}},  {FieldKind::Name, {}}, {FieldKind::Real, {}}, {FieldKind::Real, {}},
                            {FieldKind::Real, {}}, {FieldKind::Real, {}}, {FieldKind::Real, {}}};
    for (const UserPc& u : entries) {
      f[0].entries.push_back(u.methods);
      f[1].entries.push_back(Value::n(u.id));
      f[2].entries.push_back(u.tb);
      f[3].entries.push_back(u.api);
      f[4].entries.push_back(u.sg);
      f[5].entries.push_back(u.dens);
      f[6].entries.push_back(u.mw);
    }
    ParagraphBuilder b(3058);
    b.list(1, static_cast<Word>(entries.size()), f);
    return b;
  }
  // The entry block is mixed: counters for the whole table first, then the words of each entry,
  // found through the pcusr index functions. The real values live in a block of their own under
  // the same entry number.
  static Word user(int k) { return IntBlock(pcc(pccbds::kUserEntries))(k); }
  static double value(int k) { return RealBlock(pcc(pccbds::kUserValues))(k); }
  static std::string id_of(int m) { return name_at(&IntBlock(pcc(pccbds::kUserEntries))(pcusr::id(m))); }
};

// The method handle 4321 is made up and only has to come back unchanged. The position is 3 because
// WATER and PC1 stand ahead of PC2, and the data word is 0 because no PC-PROP-DATA paragraph has
// given the entry a record.
TEST_F(PcUserTest, OneUserPseudocomponent) {
  Word blocks = host::live_blocks();
  ASSERT_EQ(run(3058, paragraph({{Value::i(4321), "PC2", Value::r(450), Value::none(), Value::r(0.82), Value::none(),
                                  Value::r(180)}})),
            0);
  EXPECT_EQ(user(pcusr::kPreceding), 0);
  EXPECT_EQ(user(pcusr::kRecorded), 1);
  EXPECT_EQ(user(pcusr::kTotal), 1);
  EXPECT_EQ(id_of(1), "PC2");
  EXPECT_EQ(user(pcusr::position(1)), 3);
  EXPECT_EQ(user(pcusr::methods(1)), 4321);
  EXPECT_EQ(user(pcusr::data(1)), 0);
  EXPECT_EQ(block_length(pcc(pccbds::kUserEntries)), pcusr::entry_words(1));
  EXPECT_EQ(value(pcusr::tb(1)), 450);
  EXPECT_EQ(value(pcusr::api(1)), rmiss());
  EXPECT_EQ(value(pcusr::sg(1)), 0.82);
  EXPECT_EQ(value(pcusr::mw(1)), 180);
  // the candidate list lived only for the call
  EXPECT_EQ(MKR_PPCTBL[0], 0);
  EXPECT_EQ(host::live_blocks(), blocks);
  EXPECT_TRUE(messages().empty());
}

// A given gravity is taken as it is, even beside a density; the density is used only when the
// gravity is missing. An expected value of -1 stands for the missing marker, which the loop checks
// separately.
TEST_F(PcUserTest, GravityFromDensityOrGiven) {
  struct Case {
    const char* what;
    Value sg, dens;
    double expect;
  };
  const Case cases[] = {
      {"density alone", Value::none(), Value::r(800), 800 / kWater},
      {"gravity wins over density", Value::r(0.75), Value::r(800), 0.75},
      {"neither", Value::none(), Value::none(), -1},
  };
  for (const Case& c : cases) {
    host::reset();
    open();
    ASSERT_EQ(run(3058, paragraph({{Value::none(), "PC1", Value::none(), Value::none(), c.sg, c.dens}})), 0);
    if (c.expect < 0)
      EXPECT_EQ(value(pcusr::sg(1)), rmiss()) << c.what;
    else
      EXPECT_NEAR(value(pcusr::sg(1)), c.expect, 1e-15) << c.what;
  }
}

// The methods word holds a handle, and 0 says that there is none; the missing marker must not end
// up there.
TEST_F(PcUserTest, MissingMethodSetIsStoredAsZero) {
  ASSERT_EQ(run(3058, paragraph({{Value::none(), "PC1", Value::r(400)}})), 0);
  EXPECT_EQ(user(pcusr::methods(1)), 0);
}

// Four sentence entries over two paragraphs leave two table entries. PC1 goes from method set 11
// to 13 and PC3 from 12 to 14, each keeping the place it got when first named.
TEST_F(PcUserTest, NamingAComponentAgainOverwritesItsEntry) {
  ASSERT_EQ(run(3058, paragraph({{Value::i(11), "PC1", Value::r(400), Value::r(30)},
                                 {Value::i(12), "PC3", Value::r(500)},
                                 {Value::i(13), "PC1", Value::r(410)}})),
            0);
  ASSERT_EQ(run(3058, paragraph({{Value::i(14), "PC3", Value::r(520)}})), 0);
  EXPECT_EQ(user(pcusr::kRecorded), 2);
  EXPECT_EQ(user(pcusr::kTotal), 2);
  EXPECT_EQ(id_of(1), "PC1");
  EXPECT_EQ(id_of(2), "PC3");
  EXPECT_EQ(user(pcusr::methods(1)), 13);
  EXPECT_EQ(user(pcusr::methods(2)), 14);
  EXPECT_EQ(value(pcusr::tb(1)), 410);
  EXPECT_EQ(value(pcusr::api(1)), rmiss());  // the later entry's values, missing ones too
  EXPECT_EQ(value(pcusr::tb(2)), 520);
}

// A skipped entry leaves no gap: PC9 comes first in the paragraph, yet PC2 becomes entry 1.
TEST_F(PcUserTest, UnknownComponentIsReportedAndSkipped) {
  ASSERT_EQ(run(3058, paragraph({{Value::none(), "PC9", Value::r(400)}, {Value::none(), "PC2", Value::r(420)}})), 1);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            (std::vector<std::string>{"      \"PC9     \" HAS NOT BEEN DEFINED AS A VALID CONVENTIONAL",
                                      "      COMPONENT ID. PROBABLE SPELLING ERROR. SENTENCE IGNORED."}));
  EXPECT_TRUE(host::gate_called("PCUSR1", 1, 1));
  EXPECT_EQ(user(pcusr::kRecorded), 1);
  EXPECT_EQ(id_of(1), "PC2");
  EXPECT_EQ(pcc(pccbds::kErrors), 1);
  // the error word is set, not counted up
  ASSERT_EQ(run(3058, paragraph({{Value::none(), "X1"}, {Value::none(), "X2"}})), 1);
}

// Components of type 2 are left out of the candidates, so P2 is refused even though the list has
// it. B carries no type here and still qualifies. Entries follow the sentence, B then A, while
// positions follow the candidates, A 1 and B 2.
TEST_F(PcUserTest, PseudocomponentsOfTheComponentListAreNoCandidates) {
  host::reset();
  open({"P1", "A", "P2", "B"}, {{"P1", 2}, {"A", 1}, {"P2", 2}});
  ASSERT_EQ(run(3058, paragraph({{Value::none(), "B"}, {Value::none(), "A"}, {Value::none(), "P2"}})), 1);
  EXPECT_EQ(user(pcusr::kRecorded), 2);
  EXPECT_EQ(id_of(1), "B");
  EXPECT_EQ(user(pcusr::position(1)), 2);  // position among the candidates A, B
  EXPECT_EQ(id_of(2), "A");
  EXPECT_EQ(user(pcusr::position(2)), 1);
}

// With no candidate at all the ID is not looked up, so the message speaks of the component list
// and not of P1. The call still has to leave no candidate table behind.
TEST_F(PcUserTest, NoConventionalComponent) {
  host::reset();
  open({"P1", "P2"}, {{"P1", 2}, {"P2", 2}});
  Word blocks = host::live_blocks();
  ASSERT_EQ(run(3058, paragraph({{Value::none(), "P1"}})), 1);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            (std::vector<std::string>{"      NO CONVENTIONAL COMPONENT IN COMPONENT LIST. SENTENCE IGNORED."}));
  EXPECT_EQ(user(pcusr::kRecorded), 0);
  EXPECT_EQ(MKR_PPCTBL[0], 0);
  EXPECT_EQ(host::live_blocks(), blocks);
}

// The engine may answer more than 1; these messages print on any positive answer, and count whatever it answers.
TEST_F(PcUserTest, MessagesPrintOnAnyPositiveAnswer) {
  for (int answer : {0, 1, 2}) {
    host::reset();
    open();
    // The answer is forced after the reset and open(), and again for the second case below. The
    // second reset also empties the log, so both cases expect one message and not a running total.
    host::force_gate(answer);
    ASSERT_EQ(run(3058, paragraph({{Value::none(), "PC9"}})), 1) << answer;
    EXPECT_EQ(messages().size(), answer > 0 ? 1u : 0u) << answer;
    host::reset();
    open({"P1"}, {{"P1", 2}});
    host::force_gate(answer);
    ASSERT_EQ(run(3058, paragraph({{Value::none(), "P1"}})), 1) << answer;
    ASSERT_EQ(messages().size(), answer > 0 ? 1u : 0u) << answer;
    if (answer > 0) {
      EXPECT_EQ(messages()[0][0], "      NO CONVENTIONAL COMPONENT IN COMPONENT LIST. SENTENCE IGNORED.");
    }
  }
}

TEST_F(PcUserTest, OnlyPassTwoReads) {
  for (Word pass : {3, 4}) {
    // The chain is built before the blocks are counted, so an unchanged count also means that
    // these passes did not free the sentences. The test therefore releases the chain itself.
    Word chain = paragraph({{Value::none(), "PC1"}}).build();
    Word blocks = host::live_blocks();
    semantic(3058, pass, chain);
    EXPECT_EQ(host::live_blocks(), blocks);
    EXPECT_EQ(user(pcusr::kRecorded), 0);
    host::tr::release_paragraph(chain);
  }
  // a paragraph without sentences is released and records nothing
  EXPECT_EQ(run(3058, ParagraphBuilder(3058)), 0);
  EXPECT_EQ(user(pcusr::kRecorded), 0);
}

// The accessor works with component positions, not entry numbers: PC3 is entered first, yet it is
// found under 4, and WATER, entered second, under 1.
TEST_F(PcUserTest, TheAccessorFindsTheEntries) {
  ASSERT_EQ(run(3058, paragraph({{Value::none(), "PC3"}, {Value::none(), "WATER"}})), 0);
  Word op = 10, n = 0, i = 0, err = 0, id[2];
  pack_name("WATER", id);
  VOK_VOKINF(&op, &n, &i, id, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(i, 1);
  // Operation 9 goes the opposite way from 10, from position to name, and overwrites the WATER
  // still held in id.
  op = 9;
  i = 4;
  VOK_VOKINF(&op, &n, &i, id, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(name_at(id), "PC3");
}

}  // namespace
}  // namespace vok::test

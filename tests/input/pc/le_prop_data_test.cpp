// The LE-PROP-DATA paragraph: given light-end values into LEPLST, its messages, and the exchange with the
// PC-PROP-DATA values of user pseudocomponents that are light ends too.
#include "input/pc/pc_fixture.h"
#include "mekora/units.h"
#include "support/published.h"

namespace vok::test {
namespace {

// One LE-PROP entry: basis, light-end ID, value.
struct LeValue {
  // The numbers used in the tests below are 1 for mole, 2 for mass and 3 for standard volume;
  // Value::none() means the entry names no basis.
  Value basis;
  std::string id;  // "" = not given
  Value value;
};

// The tests address the tables by position. SULFUR is property 1 and FLASHPT property 2, H2S is
// light end 1 and C3 light end 2, so le_value(2, 1) is the FLASHPT of H2S. Changing the order of a
// list in SetUp shifts these numbers in all the tests.
class LePropDataTest : public PcTest {
 protected:
  // SULFUR (content, code 44) and FLASHPT (a temperature) are carried as temperature-independent curves; VISC too,
  // as a temperature-dependent one. Light ends H2S and C3.
  void SetUp() override {
    PcTest::SetUp();
    open_group(1, {3053, 3061});
    // RVP stands in this table but not in the PPLIST made next, and KVISC stands in neither. The
    // test of refused sentences needs both situations.
    make_ptpblk({{"SULFUR", 44}, {"FLASHPT", 22}, {"VISC", 40}, {"RVP", 20}});
    make_pplist({{"SULFUR", 0, 44}, {"FLASHPT", 0, 22}, {"VISC", 1, 40}});
    make_lelist({"H2S", "C3"});
    make_leplst({"SULFUR", "FLASHPT"}, 2);
    // Fahrenheit input makes a forgotten conversion visible: -100 F must be stored as (-100 +
    // 459.67) / 1.8 = 199.817 K.
    host::input_units().temperature = host::TempUnit::F;
  }

  // Turns the entries into three parallel lists, in which position n of basis, ID and value
  // belongs to the same entry. The three lists must therefore stay equally long, with a missing
  // item kept as a placeholder. An empty ID is passed as a missing value, not as a blank name.
  static ParagraphBuilder& sentence(ParagraphBuilder& b, const std::string& property, const std::vector<LeValue>& e,
                                    Word number = leprop::kSentence) {
    Field basis{FieldKind::Int, {}}, ids{FieldKind::Name, {}}, values{FieldKind::Real, {}};
    for (const LeValue& v : e) {
      basis.entries.push_back(v.basis);
      ids.entries.push_back(v.id.empty() ? Value::none() : Value::n(v.id));
      values.entries.push_back(v.value);
    }
    return b.list(number, static_cast<Word>(e.size()), {basis, ids, values}, property);
  }
  // Uses a new builder for each call, so two calls in one test are two separate paragraphs.
  static Word read(const std::string& property, const std::vector<LeValue>& e) {
    ParagraphBuilder b(3061);
    sentence(b, property, e);
    return run(3061, b);
  }
  // at() throws when message k does not exist, so a wrong index fails the test instead of reading
  // past the end.
  static std::vector<std::string> lines_of(std::size_t k) { return messages().at(k); }
};

TEST_F(LePropDataTest, TwoLightEndsGivenAndConverted) {
  // C3 comes first here although it is second in the light-end list, so the values must be placed
  // by ID and not by the order of entry.
  read("FLASHPT", {{Value::none(), "C3", Value::r(-150)}, {Value::none(), "H2S", Value::r(-100)}});
  EXPECT_TRUE(messages().empty());
  EXPECT_NEAR(le_value(2, 1), kelvin_of_f(-100), 1e-12);
  EXPECT_NEAR(le_value(2, 2), kelvin_of_f(-150), 1e-12);
  EXPECT_EQ(le_flag(2, 1), leprop::kGiven);
  EXPECT_EQ(le_flag(2, 2), leprop::kGiven);
  // FLASHPT is no content property, so its basis word must stay missing and not receive the mass
  // default that SULFUR gets.
  EXPECT_EQ(leplst_word(2, leplst::kBasis), imiss());
  EXPECT_EQ(le_flag(1, 1), 0);
}

TEST_F(LePropDataTest, BasisOfTheContentProperty) {
  struct Case {
    const char* what;
    std::vector<LeValue> entries;
    Word basis;
    bool warned;
  };
  const Case cases[] = {
      {"no basis: mass", {{Value::none(), "H2S", Value::r(0.3)}}, 2, false},
      {"mole", {{Value::i(1), "H2S", Value::r(0.3)}}, 1, false},
      {"mass", {{Value::i(2), "H2S", Value::r(0.3)}}, 2, false},
      {"standard volume", {{Value::i(3), "H2S", Value::r(0.3)}}, 3, false},
      {"the same basis again", {{Value::i(3), "H2S", Value::r(0.3)}, {Value::i(3), "C3", Value::r(0.1)}}, 3, false},
      {"a second entry without basis",
       {{Value::i(1), "H2S", Value::r(0.3)}, {Value::none(), "C3", Value::r(0.1)}},
       1,
       false},
      {"a different basis after the first",
       {{Value::i(2), "H2S", Value::r(0.3)}, {Value::i(1), "C3", Value::r(0.1)}},
       2,
       true},
  };
  for (const Case& c : cases) {
    // The framework calls SetUp once per test, not once per case. Without the reset and the second
    // SetUp, the basis word and messages of one case would leak into the next.
    host::reset();
    SetUp();
    read("SULFUR", c.entries);
    // The first entry decides. In the last case mass (2) is given first and mole (1) second: the
    // word stays 2, a message is printed, and the second value is still stored.
    EXPECT_EQ(leplst_word(1, leplst::kBasis), c.basis) << c.what;
    EXPECT_EQ(le_value(1, 1), 0.3) << c.what;
    EXPECT_EQ(le_flag(1, 1), leprop::kGiven) << c.what;
    if (c.entries.size() > 1) {
      EXPECT_EQ(le_value(1, 2), 0.1) << c.what;  // stored whatever the basis message
    }
    if (c.warned) {
      ASSERT_EQ(messages().size(), 1u) << c.what;
      // Messages show the property name padded to eight characters, hence the two blanks after
      // SULFUR.
      EXPECT_EQ(lines_of(0), (std::vector<std::string>{"      ONLY ONE BASIS IS ALLOWED FOR \"SULFUR  \"."}));
      EXPECT_TRUE(host::gate_called("LEPROP", 2, 2));
    } else {
      EXPECT_TRUE(messages().empty()) << c.what;
    }
  }
}

TEST_F(LePropDataTest, BasisOfAnotherPropertyIsIgnored) {
  // A basis on a temperature property costs a message but not the value: -100 F is still converted
  // and stored, and the basis word remains missing.
  read("FLASHPT", {{Value::i(1), "H2S", Value::r(-100)}});
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(lines_of(0), (std::vector<std::string>{"      BASIS SPECIFICATION IS NOT ALLOWED FOR \"FLASHPT \".",
                                                   "      SPECIFIED BASIS IS IGNORED."}));
  EXPECT_TRUE(host::gate_called("LEPROP", 3, 2));
  EXPECT_NEAR(le_value(2, 1), kelvin_of_f(-100), 1e-12);
  EXPECT_EQ(leplst_word(2, leplst::kBasis), imiss());
}

TEST_F(LePropDataTest, EntriesThatAreSkipped) {
  // The entries fail in three ways: an unknown light end, no ID, and no value. The fourth is
  // complete and must be stored even though the entry before it named the same light end.
  read("SULFUR", {{Value::none(), "N2", Value::r(0.5)},
                  {Value::none(), "", Value::r(0.5)},
                  {Value::none(), "C3", Value::none()},
                  {Value::none(), "C3", Value::r(0.1)}});
  ASSERT_EQ(messages().size(), 3u);
  EXPECT_EQ(lines_of(0), (std::vector<std::string>{"      FOR \"SULFUR  \", SPECIFIED CID (N2      ) DOES NOT",
                                                   "      APPEAR IN ANY ASSAY AS LIGHT-END COMPONENT."}));
  EXPECT_EQ(lines_of(1),
            (std::vector<std::string>{"      BOTH CID AND PROP-VALUE MUST BE SPECIFIED FOR \"SULFUR  \"."}));
  EXPECT_EQ(lines_of(2), lines_of(1));
  // Number 7 belongs to the unknown light end and number 6 to the incomplete entry, which occurs
  // twice here.
  EXPECT_TRUE(host::gate_called("LEPROP", 2, 7));
  EXPECT_TRUE(host::gate_called("LEPROP", 2, 6));
  EXPECT_EQ(le_value(1, 2), 0.1);
  EXPECT_EQ(le_flag(1, 1), 0);
  // the first entry was skipped: the basis word is left as it was
  EXPECT_EQ(leplst_word(1, leplst::kBasis), 0);
  // no message of the paragraph counts an input error
  EXPECT_EQ(dispatch_state().errors, 0);
  EXPECT_EQ(bds(vokbds::kErrors), 0);
}

TEST_F(LePropDataTest, SentencesThatAreRefused) {
  // The three names are refused for different reasons: VISC is temperature-dependent, KVISC is in
  // no table, and RVP is a known property without a PPLIST entry.
  const std::pair<const char*, std::string> cases[] = {
      {"VISC", "      \"VISC    \" IS NOT ALLOWED."},
      {"KVISC", "      \"KVISC   \" IS NOT ALLOWED."},
      {"RVP", "      \"RVP     \" IS NOT SPECOFIED IN ANY ASSAY."},
  };
  for (const auto& [property, line] : cases) {
    host::reset();
    SetUp();
    // Taken before the paragraph is read, so that the comparison below shows the message left the
    // error count alone.
    Word errors36 = bds(vokbds::kErrors);
    read(property, {{Value::none(), "H2S", Value::r(1)}});
    ASSERT_EQ(messages().size(), 1u) << property;
    EXPECT_EQ(lines_of(0), std::vector<std::string>{line});
    EXPECT_EQ(bds(vokbds::kErrors), errors36);
    // The sentence is dropped as a whole: H2S must not be flagged under either LEPLST property.
    for (int e = 1; e <= 2; ++e) EXPECT_EQ(le_flag(e, 1), 0);
  }
  // This runs after the loop and so looks at the state left by the last case, RVP.
  EXPECT_TRUE(host::gate_called("LEPROP", 2, 1));
  // another sentence number is passed over
  ParagraphBuilder b(3061);
  sentence(b, "SULFUR", {{Value::none(), "H2S", Value::r(1)}}, 2);
  run(3061, b);
  EXPECT_EQ(le_flag(1, 1), 0);
}

TEST_F(LePropDataTest, MessagesPrintOnAnyPositiveAnswer) {
  for (int answer : {0, 1, 2}) {
    host::reset();
    SetUp();
    // Fixes the gate's answer for both paragraphs that follow. Answer 0 must suppress both
    // messages, while 1 and 2 must both print them.
    host::force_gate(answer);
    read("VISC", {{Value::none(), "H2S", Value::r(1)}});
    read("SULFUR", {{Value::none(), "N2", Value::r(0.5)}});
    ASSERT_EQ(messages().size(), answer > 0 ? 2u : 0u) << answer;
    if (answer > 0) {
      EXPECT_EQ(lines_of(0), (std::vector<std::string>{"      \"VISC    \" IS NOT ALLOWED."}));
      EXPECT_EQ(lines_of(1).size(), 2u);
    }
    // Checked for answer 0 too: the gate has to be asked even when nothing is printed.
    EXPECT_TRUE(host::gate_called("LEPROP", 2, 5));
    EXPECT_TRUE(host::gate_called("LEPROP", 2, 7));
  }
}

TEST_F(LePropDataTest, NoLightEndsNoEffect) {
  for (bool no_leplst : {true, false}) {
    host::reset();
    SetUp();
    IntBlock m(asyblk());
    if (no_leplst)
      m(asyblk::kLeplst) = 0;
    else
      m(asyblk::kLelist) = 0;
    Word blocks = host::live_blocks();
    // The second entry has an odd basis, an unknown ID and no value. It would normally cause
    // messages, so silence shows that the entries are not examined at all.
    read("SULFUR", {{Value::none(), "H2S", Value::r(0.3)}, {Value::i(9), "XX", Value::none()}});
    semantic(3061, 3);
    semantic(3061, 4);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(host::live_blocks(), blocks);
    EXPECT_EQ(pcc(pccbds::kPropertyValues), 0);
  }
}

// Light end H2S is also user pseudocomponent H2S (position 1); PC1 is a plain user pseudocomponent.
class LeExchangeTest : public LePropDataTest {
 protected:
  void SetUp() override {
    LePropDataTest::SetUp();
    // The order gives the component positions used in the group words: H2S is 1, C3 is 2 and PC1
    // is 3.
    host::tr::set_components({"H2S", "C3", "PC1"});
    open_pc_input();
    ParagraphBuilder b(3058);
    // C3 is left out on purpose: it is a light end without a user pseudocomponent, and the
    // exchange must pass it by.
    b.list(1, 2,
           {{FieldKind::Int, {Value::none(), Value::none()}}, {FieldKind::Name, {Value::n("H2S"), Value::n("PC1")}}});
    EXPECT_EQ(run(3058, b), 0);
  }
  // Writes one property sentence per pseudocomponent. The order of v matters, because the groups
  // are expected in the order in which the data came in.
  static void pc_values(const std::vector<std::pair<std::string, std::vector<std::pair<std::string, double>>>>& v) {
    ParagraphBuilder b(3059);
    for (const auto& [id, props] : v) {
      Field n{FieldKind::Name, {}}, x{FieldKind::Real, {}};
      for (const auto& [name, value] : props) {
        n.entries.push_back(Value::n(name));
        x.entries.push_back(Value::r(value));
      }
      b.list(pcdata::kProperties, static_cast<Word>(props.size()), {n, x}, id);
    }
    EXPECT_EQ(run(3059, b), 0);
  }
  // Reads two words per group. The second is the component position, so {1, 3, 1, 1} is a group
  // for PC1 followed by one for H2S.
  static std::vector<Word> groups(int j) {
    std::vector<Word> g;
    for (Word k = 1; k <= 2 * pplist_word(j, ppentry::kGroups); ++k)
      g.push_back(IntBlock(pplist_word(j, ppentry::kGroupBlock))(k));
    return g;
  }
  // Goes through the map: word j holds the value block of property j. That word is 0 for a
  // property without data, so call this only after values for j exist.
  static double pc_value(int j, int k) { return RealBlock(IntBlock(pcc(pccbds::kPropertyValues))(j))(k); }
};

TEST_F(LeExchangeTest, PseudocomponentValueFillsTheLightEnd) {
  // PC1 comes first with another value, so copying by position instead of by component would give
  // 2.0 rather than 0.94.
  pc_values({{"PC1", {{"SULFUR", 2.0}}}, {"H2S", {{"SULFUR", 0.94}}}});
  semantic(3061, 4);
  EXPECT_EQ(le_value(1, 1), 0.94);
  EXPECT_EQ(le_flag(1, 1), leprop::kFromUser);
  EXPECT_EQ(le_value(1, 2), rmiss());
  EXPECT_EQ(le_flag(1, 2), 0);
}

TEST_F(LeExchangeTest, GivenLightEndValueStaysAndReachesThePseudocomponent) {
  pc_values({{"PC1", {{"SULFUR", 2.0}}}, {"H2S", {{"SULFUR", 0.94}, {"FLASHPT", -90}}}});
  read("SULFUR", {{Value::none(), "H2S", Value::r(0.9)}});
  read("FLASHPT", {{Value::none(), "H2S", Value::r(-100)}, {Value::none(), "C3", Value::r(-150)}});
  // Both sides hold values for H2S here, and the light-end value must win: 0.9 replaces 0.94, and
  // -100 F replaces -90 F.
  semantic(3061, 3);
  // SULFUR: the existing group of H2S takes the light-end value
  EXPECT_EQ(le_value(1, 1), 0.9);
  EXPECT_EQ(le_flag(1, 1), leprop::kGiven);
  EXPECT_EQ(groups(1), (std::vector<Word>{1, 3, 1, 1}));
  EXPECT_EQ(pc_value(1, 1), 2.0);
  EXPECT_EQ(pc_value(1, 2), 0.9);
  // FLASHPT: likewise; C3 is no user pseudocomponent
  EXPECT_NEAR(le_value(2, 1), kelvin_of_f(-100), 1e-12);
  EXPECT_EQ(groups(2), (std::vector<Word>{1, 1}));
  EXPECT_NEAR(pc_value(2, 1), kelvin_of_f(-100), 1e-12);

  // running the exchange again changes nothing
  const Word blocks = host::live_blocks();
  semantic(3061, 4);
  EXPECT_EQ(host::live_blocks(), blocks);
  EXPECT_EQ(groups(1), (std::vector<Word>{1, 3, 1, 1}));
  EXPECT_EQ(pc_value(1, 2), 0.9);
  // Both sides now hold the same number, yet the flag must not change to kFromUser.
  EXPECT_EQ(le_flag(1, 1), leprop::kGiven);
}

TEST_F(LeExchangeTest, GivenLightEndValueMakesANewGroup) {
  pc_values({{"PC1", {{"SULFUR", 2.0}}}});
  read("SULFUR", {{Value::none(), "H2S", Value::r(0.9)}});
  read("FLASHPT", {{Value::none(), "H2S", Value::r(-100)}});
  // SULFUR has a group for PC1 only, so H2S gets a second group behind it and the value 2.0 must
  // survive the enlargement.
  semantic(3061, 3);
  EXPECT_EQ(groups(1), (std::vector<Word>{1, 3, 1, 1}));
  EXPECT_EQ(pc_value(1, 1), 2.0);
  EXPECT_EQ(pc_value(1, 2), 0.9);
  // FLASHPT had no pseudocomponent data at all: its first group, value block and map word are made here
  EXPECT_EQ(pplist_word(2, ppentry::kGroups), 1);
  EXPECT_EQ(groups(2), (std::vector<Word>{1, 1}));
  EXPECT_NEAR(pc_value(2, 1), kelvin_of_f(-100), 1e-12);
  EXPECT_EQ(pplist_word(3, ppentry::kGroups), 0);  // VISC depends on temperature: left alone
  const Word blocks = host::live_blocks();
  // The second pass must find the groups made by the first; adding them again would raise the
  // block or group count.
  semantic(3061, 4);
  EXPECT_EQ(host::live_blocks(), blocks);
  EXPECT_EQ(pplist_word(2, ppentry::kGroups), 1);
}

TEST_F(LeExchangeTest, WithoutPseudocomponentDataTheMapIsMade) {
  read("SULFUR", {{Value::none(), "H2S", Value::r(0.9)}});
  // Makes sure that no map exists beforehand, otherwise the checks below would not show that the
  // exchange makes it.
  ASSERT_EQ(pcc(pccbds::kPropertyValues), 0);
  semantic(3061, 3);
  ASSERT_GT(pcc(pccbds::kPropertyValues), 0);
  // The map has one word per PPLIST entry: SULFUR, FLASHPT and VISC.
  EXPECT_EQ(block_length(pcc(pccbds::kPropertyValues)), 3);
  EXPECT_EQ(groups(1), (std::vector<Word>{1, 1}));
  EXPECT_EQ(pc_value(1, 1), 0.9);
  // FLASHPT got no value, so its map word stays 0 and no empty value block is made.
  EXPECT_EQ(IntBlock(pcc(pccbds::kPropertyValues))(2), 0);
  // the paragraph adds nothing to the error counts
  EXPECT_EQ(pcc(pccbds::kErrors), 0);
}

}  // namespace
}  // namespace vok::test

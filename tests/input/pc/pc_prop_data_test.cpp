// The PC-PROP-DATA paragraph: curve arrays and records per component, the viscosity and petroleum-property work
// list attached to PPLIST and the per-property value blocks.
#include "input/pc/pc_fixture.h"
#include "mekora/units.h"

namespace vok::test {
namespace {

using Points = std::vector<std::pair<double, double>>;  // (temperature, value)

// Every test starts from the same tables, and the expected numbers depend on their order. PC-USER
// names PC3 before PC1, so record(1, w) belongs to PC3, whose component position is 3, and
// record(2, w) to PC1, whose position is 1. map(j) and pplist_word(j, w) count through the PPLIST
// entries: 1 VISC, 2 SULFUR, 3 KVISC, 4 RVP. FLASHPT stands in PETRO-PROP but not in PPLIST, and
// PC2 is a component that PC-USER does not name; tests use both as the odd case.
class PcPropDataTest : public PcTest {
 protected:
  // The order matters: make_pplist grows a block whose handle sits in the group's words, so the
  // group has to be open first, and the PC-USER paragraph needs both the component list and the
  // opened pseudocomponent input.
  void SetUp() override {
    PcTest::SetUp();
    open_group(1, {3053});
    make_ptpblk({{"VISC", 40}, {"KVISC", 41}, {"SULFUR", 44}, {"RVP", 20}, {"FLASHPT", 22}});
    make_pplist({{"VISC", 1, 40}, {"SULFUR", 0, 44}, {"KVISC", 1, 41}, {"RVP", 0, 20}});
    host::tr::set_components({"PC1", "PC2", "PC3"});
    open_pc_input();
    // user pseudocomponents PC3 (position 3) and PC1 (position 1)
    Field methods{FieldKind::Int, {Value::none(), Value::none()}};
    Field ids{FieldKind::Name, {Value::n("PC3"), Value::n("PC1")}};
    ParagraphBuilder b(3058);
    // No boiling point or other value is given, only method blocks and IDs; the records tested
    // here hang on the entries alone.
    b.list(1, 2, {methods, ids});
    EXPECT_EQ(run(3058, b), 0);
  }

  // Temperatures go into the first field and values into the second, with the point count as the
  // list length. The paragraph stores the pairs the other way round, value first.
  static ParagraphBuilder& curve(ParagraphBuilder& b, Word number, const std::string& id, const Points& points) {
    Field t{FieldKind::Real, {}}, v{FieldKind::Real, {}};
    for (auto [temp, value] : points) {
      t.entries.push_back(Value::r(temp));
      v.entries.push_back(Value::r(value));
    }
    return b.list(number, static_cast<Word>(points.size()), {t, v}, id);
  }
  // Single property values are told apart from curves by the sentence number alone; names and
  // values are parallel fields, so the k-th value belongs to the k-th name.
  static ParagraphBuilder& values(ParagraphBuilder& b, const std::string& id,
                                  const std::vector<std::pair<std::string, double>>& props) {
    Field n{FieldKind::Name, {}}, v{FieldKind::Real, {}};
    for (const auto& [name, value] : props) {
      n.entries.push_back(Value::n(name));
      v.entries.push_back(Value::r(value));
    }
    return b.list(pcdata::kProperties, static_cast<Word>(props.size()), {n, v}, id);
  }

  // Entry m's record word w (0 when it has no record).
  static Word record(int m, int w) {
    // The entry's data word is the 1-based place where its record starts in the shared record
    // array, and 0 means no record. With a start of 7, word 1 of the record is array word 7, hence
    // the - 1.
    Word first = IntBlock(pcc(pccbds::kUserEntries))(pcusr::data(m));
    return first > 0 ? IntBlock(pcc(pccbds::kDataRecords))(first + w - 1) : 0;
  }
  static std::vector<double> reals(Word handle, Word from, Word n) {
    std::vector<double> v;
    for (Word k = from; k < from + n; ++k) v.push_back(RealBlock(handle)(k));
    return v;
  }
  static std::vector<Word> ints(Word handle, Word n) {
    std::vector<Word> v;
    for (Word k = 1; k <= n; ++k) v.push_back(IntBlock(handle)(k));
    return v;
  }
  // Gives the handle of the value block for PPLIST entry j, or 0 when no component supplied that
  // property.
  static Word map(int j) { return IntBlock(pcc(pccbds::kPropertyValues))(j); }
  std::size_t messages_before_ = 0;
};

// Each point takes two words, so PC3's two points fill words 1 to 4, PC1's three start at word 5,
// and the count ends at 2 * (2 + 3) = 10. The second record starts at word 7, which makes a record
// six words long.
TEST_F(PcPropDataTest, FirstCurvesOfTwoComponents) {
  ParagraphBuilder b(3059);
  curve(b, 1, "PC3", {{300, 1e3}, {350, 5e3}});
  curve(b, 1, "PC1", {{310, 2e3}, {360, 7e3}, {410, 2e4}});
  ASSERT_EQ(run(3059, b), 0);
  EXPECT_EQ(pcc(pccbds::kDataRecordCount), 2);
  EXPECT_EQ(pcc(pccbds::kValues4Count), 10);
  EXPECT_EQ(IntBlock(pcc(pccbds::kUserEntries))(pcusr::data(1)), 1);  // PC3 first
  EXPECT_EQ(IntBlock(pcc(pccbds::kUserEntries))(pcusr::data(2)), 7);
  EXPECT_EQ(record(1, pcdata::kFirstCount), 2);
  EXPECT_EQ(record(1, pcdata::kFirstStart), 1);
  EXPECT_EQ(record(2, pcdata::kFirstCount), 3);
  EXPECT_EQ(record(2, pcdata::kFirstStart), 5);
  // The words of the other curves have to be zero, because a count of 0 is how a record says that
  // it has no such curve.
  for (int w = pcdata::kViscCount; w <= pcdata::kThirdStart; ++w) EXPECT_EQ(record(2, w), 0);
  // pairs, value first
  EXPECT_EQ(reals(pcc(pccbds::kValues4), 1, 10),
            (std::vector<double>{1e3, 300, 5e3, 350, 2e3, 310, 7e3, 360, 2e4, 410}));
  EXPECT_EQ(pcc(pccbds::kDataBlock), 0);  // the work list lives for one paragraph
}

TEST_F(PcPropDataTest, ThirdCurveKinematicCurveAndOtherNumbers) {
  ParagraphBuilder b(3059);
  curve(b, pcdata::kThirdCurve, "PC1", {{300, 0.01}});
  curve(b, pcdata::kKinematic, "PC1", {{310, 2e-6}, {330, 1e-6}});
  curve(b, 7, "PC1", {{320, 9.0}});
  ASSERT_EQ(run(3059, b), 0);
  // The count is in words, not points: one point makes 2.
  EXPECT_EQ(pcc(pccbds::kValues11Count), 2);
  EXPECT_EQ(reals(pcc(pccbds::kValues11), 1, 2), (std::vector<double>{0.01, 300}));
  EXPECT_EQ(record(2, pcdata::kThirdCount), 1);
  EXPECT_EQ(record(2, pcdata::kThirdStart), 1);
  // a sentence number outside 2-5 is kept as a first curve
  EXPECT_EQ(record(2, pcdata::kFirstCount), 1);
  EXPECT_EQ(reals(pcc(pccbds::kValues4), 1, 2), (std::vector<double>{9.0, 320}));
  // the kinematic curve goes to KVISC only
  EXPECT_EQ(pcc(pccbds::kValues6Count), 0);
  EXPECT_EQ(pplist_word(3, ppentry::kGroups), 1);
  // Groups are pairs of point count and component position, so {2, 1} reads as two points for the
  // component at position 1.
  EXPECT_EQ(ints(pplist_word(3, ppentry::kGroupBlock), 2), (std::vector<Word>{2, 1}));
  EXPECT_EQ(reals(pplist_word(3, ppentry::kTempBlock), 1, 2), (std::vector<double>{310, 330}));
  EXPECT_EQ(reals(map(3), 1, 2), (std::vector<double>{2e-6, 1e-6}));
  EXPECT_EQ(map(1), 0);
}

// Viscosity curves are kept twice: as pairs reached through the component's record, and as groups
// on the VISC entry of PPLIST. Both follow the order of the sentences, so PC1 comes first here
// although PC3 is the first user entry.
TEST_F(PcPropDataTest, ViscosityCurvesOfTwoComponentsShareOneEntry) {
  const Word blocks = host::live_blocks();
  ParagraphBuilder b(3059);
  curve(b, pcdata::kViscosity, "PC1", {{300, 2e-3}, {350, 1e-3}});
  curve(b, pcdata::kViscosity, "PC3", {{320, 5e-3}, {360, 3e-3}, {400, 2e-3}});
  ASSERT_EQ(run(3059, b), 0);
  EXPECT_EQ(record(2, pcdata::kViscCount), 2);
  EXPECT_EQ(record(2, pcdata::kViscStart), 1);
  EXPECT_EQ(record(1, pcdata::kViscCount), 3);
  EXPECT_EQ(record(1, pcdata::kViscStart), 5);
  EXPECT_EQ(pcc(pccbds::kValues6Count), 10);
  EXPECT_EQ(pplist_word(1, ppentry::kGroups), 2);
  // Two points for position 1, then three for position 3. The temperatures and values below lie
  // end to end in the same order, so PC3's part begins at 2 + 1 = 3.
  EXPECT_EQ(ints(pplist_word(1, ppentry::kGroupBlock), 4), (std::vector<Word>{2, 1, 3, 3}));
  EXPECT_EQ(reals(pplist_word(1, ppentry::kTempBlock), 1, 5), (std::vector<double>{300, 350, 320, 360, 400}));
  EXPECT_EQ(block_length(map(1)), 5);
  EXPECT_EQ(reals(map(1), 1, 5), (std::vector<double>{2e-3, 1e-3, 5e-3, 3e-3, 2e-3}));
  EXPECT_EQ(block_length(pcc(pccbds::kPropertyValues)), 4);
  for (int j : {2, 3, 4}) EXPECT_EQ(map(j), 0);
  // kept: the map, and VISC's groups, temperatures and values; gone: the work list
  EXPECT_EQ(host::live_blocks(), blocks - 1 + 1 + 3);
}

TEST_F(PcPropDataTest, PetroleumPropertyValuesAreConverted) {
  // Only RVP is a pressure: 50 becomes 50 * 1000 = 50e3, while SULFUR must come through as 0.2.
  host::input_units().pressure_to_pa = 1000;  // RVP given in kPa
  ParagraphBuilder b(3059);
  values(b, "PC1", {{"RVP", 50}, {"SULFUR", 0.2}});
  values(b, "PC3", {{"RVP", 70}});
  ASSERT_EQ(run(3059, b), 0);
  EXPECT_EQ(pplist_word(4, ppentry::kGroups), 2);
  // A single value is a group of one point, {1, position}, and has no temperature block, which is
  // why that word stays 0.
  EXPECT_EQ(ints(pplist_word(4, ppentry::kGroupBlock), 4), (std::vector<Word>{1, 1, 1, 3}));
  EXPECT_EQ(pplist_word(4, ppentry::kTempBlock), 0);
  EXPECT_EQ(reals(map(4), 1, 2), (std::vector<double>{50e3, 70e3}));
  EXPECT_EQ(pplist_word(2, ppentry::kGroups), 1);
  EXPECT_EQ(reals(map(2), 1, 1), (std::vector<double>{0.2}));
  // a component that has only property values still takes a record, all zero
  EXPECT_EQ(pcc(pccbds::kDataRecordCount), 2);
  // record() also answers 0 for an entry without a record, so it is the record count above that
  // tells PC3 was given one.
  EXPECT_EQ(record(1, pcdata::kFirstCount), 0);
}

// A refused property costs only itself: SULFUR, the third in the same sentence, is still stored,
// and neither refusal counts as an error.
TEST_F(PcPropDataTest, PropertyNotInPetroProp) {
  ParagraphBuilder b(3059);
  values(b, "PC1", {{"ANILPT", 300}, {"VISC", 1e-3}, {"SULFUR", 0.1}});
  ASSERT_EQ(run(3059, b), 0);
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0],
            (std::vector<std::string>{"      PETRO-PROP \"ANILPT  \" ENTERED FOR COMPONENT \"PC1     \"IN PC-PROP-DATA",
                                      "      PARAGRAPH IS INVALID. PROPERTY ENTERED WILL BE IGNORED"}));
  // a viscosity is a curve; a single value of it is refused the same way
  EXPECT_EQ(messages()[1][0], "      PETRO-PROP \"VISC    \" ENTERED FOR COMPONENT \"PC1     \"IN PC-PROP-DATA");
  EXPECT_TRUE(host::gate_called("PCDATA", 3, 1));
  EXPECT_EQ(pcc(pccbds::kErrors), 0);
  EXPECT_EQ(pplist_word(1, ppentry::kGroups), 0);
  EXPECT_EQ(reals(map(2), 1, 1), (std::vector<double>{0.1}));
}

TEST_F(PcPropDataTest, MessagePrintsOnAnyPositiveAnswer) {
  for (int answer : {0, 1, 2}) {
    // The log runs on through the rounds because nothing is reset between them, so each round
    // compares sizes instead of expecting one message.
    messages_before_ = messages().size();
    host::force_gate(answer);
    ParagraphBuilder b(3059);
    values(b, "PC1", {{"ANILPT", 300}});
    ASSERT_EQ(run(3059, b), 0) << answer;
    EXPECT_EQ(messages().size() - messages_before_, answer > 0 ? 1u : 0u) << answer;
    if (answer > 0) {
      EXPECT_EQ(messages().back()[1], "      PARAGRAPH IS INVALID. PROPERTY ENTERED WILL BE IGNORED") << answer;
    }
    // the work list lives for one paragraph: a fresh one for the next round
    alloc_int(1, pcc(pccbds::kDataBlock));
  }
}

// FLASHPT passes the PETRO-PROP check, so no message is due, but without a PPLIST entry there is
// nowhere to attach its value. The map is still made, with zeros in it.
TEST_F(PcPropDataTest, PropertyWithoutAssayCurveIsDropped) {
  const Word blocks = host::live_blocks();
  ParagraphBuilder b(3059);
  values(b, "PC1", {{"FLASHPT", 300}});
  ASSERT_EQ(run(3059, b), 0);
  EXPECT_TRUE(messages().empty());
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(map(j), 0);
  EXPECT_EQ(host::live_blocks(), blocks - 1 + 1);  // the work list gone, an empty map made
}

TEST_F(PcPropDataTest, NoCurvePropertiesDropsTheWorkList) {
  // Only the count word is cleared; the PPLIST block itself stays allocated and does not disturb
  // the block count taken next.
  IntBlock{bds(vokbds::kPplist)}(1) = 0;
  const Word blocks = host::live_blocks();
  ParagraphBuilder b(3059);
  curve(b, pcdata::kViscosity, "PC1", {{300, 2e-3}});
  values(b, "PC1", {{"SULFUR", 0.1}});
  ASSERT_EQ(run(3059, b), 0);
  EXPECT_EQ(pcc(pccbds::kPropertyValues), 0);
  EXPECT_EQ(host::live_blocks(), blocks - 1);
}

// PC2 is in the component list, but being a component is not enough: PC-USER has to have named it.
// Its sentence takes no record, and the one after it is still read.
TEST_F(PcPropDataTest, UnknownComponentIsCountedWithoutMessage) {
  ParagraphBuilder b(3059);
  curve(b, 1, "PC2", {{300, 1.0}});
  curve(b, 1, "PC1", {{300, 2.0}});
  ASSERT_EQ(run(3059, b), 1);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(pcc(pccbds::kErrors), 1);
  EXPECT_EQ(pcc(pccbds::kDataRecordCount), 1);
  EXPECT_EQ(record(2, pcdata::kFirstCount), 1);
}

// NOTUSER would count as an error if the sentences were looked at, so the 0 errors show that they
// were not. The call goes through semantic() because the chain has to be inspected before it is
// freed.
TEST_F(PcPropDataTest, ASecondParagraphIsReleasedUnread) {
  ParagraphBuilder first(3059);
  curve(first, 1, "PC1", {{300, 2.0}});
  ASSERT_EQ(run(3059, first), 0);
  const Word blocks = host::live_blocks();
  ParagraphBuilder second(3059);
  curve(second, 1, "PC3", {{300, 2.0}});
  curve(second, 1, "NOTUSER", {{300, 2.0}});
  Word chain = second.build();
  EXPECT_EQ(semantic(3059, 2, chain), 0);
  EXPECT_EQ(IntBlock(chain)(para::kSentenceCount), 0);
  host::tr::release_paragraph(chain);
  EXPECT_EQ(pcc(pccbds::kDataRecordCount), 1);
  EXPECT_EQ(host::live_blocks(), blocks);
}

// The reset throws away what SetUp entered, so the input is open but no PC-USER entry exists. The
// curve for PC1 then counts no error, unlike an unnamed component when entries exist, and the work
// list is still freed.
TEST_F(PcPropDataTest, WithoutUserPseudocomponentsNothingIsRecorded) {
  host::reset();
  open_group(1, {3053});
  open_pc_input();
  const Word blocks = host::live_blocks();
  ParagraphBuilder b(3059);
  curve(b, 1, "PC1", {{300, 2.0}});
  ASSERT_EQ(run(3059, b), 0);
  EXPECT_EQ(pcc(pccbds::kDataRecordCount), 0);
  EXPECT_EQ(pcc(pccbds::kValues4Count), 0);
  EXPECT_EQ(pcc(pccbds::kDataBlock), 0);
  EXPECT_EQ(host::live_blocks(), blocks - 1);
}

}  // namespace
}  // namespace vok::test

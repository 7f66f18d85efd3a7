// Property curves of an assay: viscosity curves split by temperature, PROP-CURVE records with converted values,
// bulk values, PPLIST entries, and the messages (none counts an error).
#include "assay_fixture.h"
#include "mekora/units.h"

namespace vok::test {
namespace {

using B = ParagraphBuilder;

// Checks how curves entered with an assay end up in the ASYPPC block after a submit. A test builds
// an assay paragraph, adds curves and bulk values, submits it, and then reads the result back
// through the static helpers. A record holds its name, point count, unit, owner and PPLIST index,
// while percents, values and bulk values lie in separate blocks that ASYPPC points to. Refused or
// doubtful data give a message, but submit still returns 0. The helpers look up the block handles
// afresh at every call, so they can be used after each submit.
class PropertyCurvesTest : public AssayTest {
 protected:
  static Word records() { return IntBlock(bds(vokbds::kAsyppc))(asyppc::kCount); }
  // Field numbers start at 1, so field k lies k - 1 words after the record's first word, which is
  // also where the name starts.
  static Word rec(int r, int k) { return IntBlock(bds(vokbds::kAsyppc))(asyppc::record(r) + k - 1); }
  static std::string rec_name(int r) { return name_trimmed(&IntBlock(bds(vokbds::kAsyppc))(asyppc::record(r))); }
  // The record field is not the temperature but the handle of a block whose first real is the
  // temperature in K.
  static double temperature(int r) { return RealBlock(rec(r, asyppc::kTemperature))(1); }
  // Bulk values are not part of the record: one real block serves the records together and is
  // indexed by record number.
  static double bulk_value(int r) { return RealBlock(IntBlock(bds(vokbds::kAsyppc))(asyppc::kValues))(r); }
  // percents and values of record r
  static std::vector<double> points(int r) {
    std::vector<double> v;
    RealBlock p(IntBlock(bds(vokbds::kAsyppc))(asyppc::kPoints));
    // The offset counts the reals before this record's data, so it starts at 0. With offset 6 and
    // 3 points the loop reads reals 7 to 12: percents in 7 to 9, then values in 10 to 12.
    for (Word i = 1; i <= 2 * rec(r, asyppc::kPointCount); ++i) v.push_back(p(rec(r, asyppc::kOffset) + i));
    return v;
  }
  static Word pplist_count() { return IntBlock(bds(vokbds::kPplist))(1); }
  static std::string pplist_name(int j) { return name_trimmed(&IntBlock(bds(vokbds::kPplist))(pplist::entry(j))); }
};

// One sentence with two temperatures becomes two VISC records. The blank third temperature belongs
// to the group before it, which gives 3 points at 310.9 and 3 at 372.
TEST_F(PropertyCurvesTest, ViscosityCurveSplitByTemperature) {
  B b = good_assay("V1");
  visc(b, assay::kViscCurve, {310.9, 310.9, kNone, 372, 372, 372}, {10, 50, 90, 10, 50, 90},
       {0.02, 0.01, 0.005, 0.008, 0.004, 0.002});
  EXPECT_EQ(submit(b), 0);
  // Each group has fewer than 4 points, yet no warning is expected: the sentence as a whole has 6,
  // and the minimum is not applied to the single group.
  EXPECT_FALSE(printed_any());
  ASSERT_EQ(records(), 2);
  EXPECT_EQ(rec_name(1), "VISC");
  EXPECT_EQ(rec(1, asyppc::kPointCount), 3);
  EXPECT_EQ(rec(2, asyppc::kPointCount), 3);
  EXPECT_EQ(temperature(1), 310.9);
  EXPECT_EQ(temperature(2), 372.0);
  EXPECT_EQ(points(1), (std::vector<double>{10, 50, 90, 0.02, 0.01, 0.005}));
  EXPECT_EQ(points(2), (std::vector<double>{10, 50, 90, 0.008, 0.004, 0.002}));
  EXPECT_EQ(rec(1, asyppc::kOffset), 0);
  // Record 1 takes 3 percents and 3 values, so record 2 starts after 6 reals and the area in use
  // ends at 12.
  EXPECT_EQ(rec(2, asyppc::kOffset), 6);
  EXPECT_EQ(IntBlock(bds(vokbds::kAsyppc))(asyppc::kInUse), 12);
  // Without a bulk entry the slot of a record holds the missing-value marker, not zero.
  EXPECT_EQ(bulk_value(1), rmiss());
  EXPECT_EQ(bulk_value(2), rmiss());
  EXPECT_EQ(rec(1, asyppc::kUnit), 40);
  EXPECT_EQ(rec(1, asyppc::kOwner), 1);
  // Both records are VISC, so they share one PPLIST entry and the property index of record 2 is 1
  // as well.
  EXPECT_EQ(pplist_count(), 1);
  EXPECT_EQ(rec(2, asyppc::kProperty), 1);
}

// With no temperature at all the curve is kept as one record at a default temperature. The two
// sentences differ in message number, record name and unit code.
TEST_F(PropertyCurvesTest, ViscosityCurveWithoutTemperatures) {
  struct Case {
    Word sentence;
    const char* name;
    Word number;
    const char* line;
  };
  const Case cases[] = {
      {assay::kViscCurve, "VISC", 2, "      TEMPERATURE WAS NOT SPECIFIED FOR VISC-CURVE FOR ASSAY V2"},
      {assay::kKviscCurve, "KVISC", 3, "      TEMPERATURE WAS NOT SPECIFIED FOR KVISC-CURVE FOR ASSAY V2"},
  };
  for (const Case& c : cases) {
    // The record count and last message are checked per case, so nothing of the previous case may
    // remain.
    fresh();
    MKR_GLOBAL[6 - 1] = 0;  // input level
    B b = good_assay("V2");
    visc(b, c.sentence, {kNone, kNone, kNone, kNone}, {0, 30, 60, 100}, {5e-6, 4e-6, 3e-6, 2e-6});
    EXPECT_EQ(submit(b), 0);
    EXPECT_TRUE(host::gate_called("VOKPPC", 3, c.number));
    EXPECT_EQ(last_message(), (std::vector<std::string>{c.line, "      DEFAULT TEMPERATURE OF 100 DEG F IS USED"}));
    ASSERT_EQ(records(), 1) << c.name;
    EXPECT_EQ(rec_name(1), c.name);
    EXPECT_EQ(rec(1, asyppc::kPointCount), 4);
    // 100 F is (100 - 32) / 1.8 + 273.15 = 310.92777... K. The exact comparison needs the default
    // as the rounded constant 310.92778; a value converted at run time would not match.
    EXPECT_EQ(temperature(1), 310.92778);
    EXPECT_EQ(rec(1, asyppc::kUnit), c.number == 2 ? 40 : 41);
  }
}

// KVISC-CURVE is entered first and still loses, so the choice does not depend on the order of the
// sentences. The differing temperatures, 320 and 330, show whose data were stored.
TEST_F(PropertyCurvesTest, BothViscosityCurvesKeepTheDynamicOne) {
  B b = good_assay("V3");
  visc(b, assay::kKviscCurve, {320, 320, 320, 320}, {0, 30, 60, 100}, {5e-6, 4e-6, 3e-6, 2e-6});
  visc(b, assay::kViscCurve, {330, 330, 330, 330}, {0, 30, 60, 100}, {0.05, 0.04, 0.03, 0.02});
  EXPECT_EQ(submit(b), 0);
  EXPECT_TRUE(host::gate_called("VOKPPC", 3, 1));
  EXPECT_EQ(last_message(),
            (std::vector<std::string>{"      BOTH VISC-CURVE AND KVISC-CURVE ARE SPECIFIED FOR ASSAY ID V3",
                                      "      ,KVISC-CURVE WILL BE IGNORED"}));
  ASSERT_EQ(records(), 1);
  EXPECT_EQ(rec_name(1), "VISC");
  EXPECT_EQ(temperature(1), 330.0);
}

// Three points are under the minimum of 4, but the curve is stored nevertheless. Viscosity curves
// and other property curves have their own message numbers, 4 and 6.
TEST_F(PropertyCurvesTest, ShortCurvesAreStoredWithAWarning) {
  B b = good_assay("S1");
  visc(b, assay::kViscCurve, {350, 350, 350}, {10, 50, 90}, {0.03, 0.02, 0.01});
  curve(b, assay::kPropCurve, "SULFUR", {10, 50, 90}, {0.2, 0.4, 0.9});
  EXPECT_EQ(submit(b), 0);
  EXPECT_TRUE(host::gate_called("VOKPPC", 2, 4));
  EXPECT_TRUE(host::gate_called("VOKPPC", 2, 6));
  const auto& log = host::message_log();
  ASSERT_EQ(log.size(), 2u);
  // The assay ID is printed padded to 8 characters, hence the wide gap before HAS; the spaces are
  // part of the expected text.
  EXPECT_EQ(log[0], (std::vector<std::string>{"      VISC-CURVE OR KVISC-CURVE ENTERED FOR ASSAY S1       HAS ONLY 3 "
                                              "POINTS.",
                                              "      YOU MUST ENTER AT LEAST 4 POINTS"}));
  EXPECT_EQ(log[1], (std::vector<std::string>{"      PROP-CURVE: \"SULFUR  \" ENTERED FOR ASSAY S1       HAS ONLY 3 "
                                              "POINTS.",
                                              "      YOU MUST ENTER AT LEAST 4 POINTS"}));
  ASSERT_EQ(records(), 2);
  EXPECT_EQ(rec(2, asyppc::kPointCount), 3);
  EXPECT_EQ(points(2), (std::vector<double>{10, 50, 90, 0.2, 0.4, 0.9}));
}

// A refused property must leave no gap: OCTANE comes first in the input, yet POURPT gets record 1
// and PPLIST entry 1.
TEST_F(PropertyCurvesTest, PropertyUnknownToPetroPropIsIgnored) {
  B b = good_assay("P1");
  curve(b, assay::kPropCurve, "OCTANE", {0, 30, 60, 100}, {90, 85, 80, 70});
  curve(b, assay::kPropCurve, "POURPT", {0, 30, 60, 100}, {220, 240, 260, 300});
  EXPECT_EQ(submit(b), 0);
  EXPECT_TRUE(host::gate_called("VOKPPC", 2, 5));
  EXPECT_EQ(host::message_log()[0],
            (std::vector<std::string>{"      INVALID PROPERTY CURVE: \"OCTANE  \" ENTERED FOR ASSAY ID P1",
                                      "      PROP-CURVE WILL BE IGNORED"}));
  ASSERT_EQ(records(), 1);
  EXPECT_EQ(rec_name(1), "POURPT");
  EXPECT_EQ(pplist_count(), 1);
  EXPECT_EQ(pplist_name(1), "POURPT");
}

TEST_F(PropertyCurvesTest, ValuesAreConvertedFromInputUnits) {
  // pour point in F: 32 F is 273.15 K, -40 F is 233.15 K; the bulk value likewise; percents stay
  host::input_units().temperature = host::TempUnit::F;
  B b = good_assay("U1");
  curve(b, assay::kPropCurve, "POURPT", {0, 30, 60, 100}, {-40, 32, 50, 212});
  bulk(b, {"POURPT"}, {68.0});
  EXPECT_EQ(submit(b), 0);
  ASSERT_EQ(records(), 1);
  const std::vector<double> p = points(1);
  // The first four numbers are percents and pass unchanged. The rest are converted, for example
  // 212 F to (212 - 32) / 1.8 + 273.15 = 373.15 K.
  const double want[8] = {0, 30, 60, 100, 233.15, 273.15, 283.15, 373.15};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(p[static_cast<std::size_t>(i)], want[i], 1e-9) << i;
  EXPECT_NEAR(bulk_value(1), 293.15, 1e-9);
  EXPECT_EQ(rec(1, asyppc::kUnit), 22);
}

// A refused bulk entry gives a message and is skipped, without stopping the entries that follow
// it.
TEST_F(PropertyCurvesTest, BulkValues) {
  struct Case {
    const char* what;
    // When true, the assay gets a viscosity and a SULFUR curve, and a valid SULFUR bulk value is
    // put after the refused entry.
    bool curves;
    std::vector<std::string> props;
    Word number;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"viscosity",
       true,
       {"VISC"},
       8,
       {"      BULK VISCOSITY ENTERED FOR ASSAY \"BK      \" IS NOT ALLOWED", "      DATA WILL BE IGNORED"}},
      {"no such curve",
       true,
       {"NICKEL"},
       9,
       {"      INVALID BULK-PROP: \"NICKEL  \" ENTERED FOR ASSAY ID BK", "      BULK PROPERTY WILL BE IGNORED"}},
      {"no curves at all",
       false,
       {"SULFUR"},
       7,
       {"      BULK PROPERTY ENTERED WITHOUT PROP-CURVES FOR ASSAY ID \"BK      \"", "      DATA WILL BE IGNORED"}},
  };
  for (const Case& c : cases) {
    fresh();
    B b = good_assay("BK");
    if (c.curves) {
      // The single temperature keeps viscosity to one record, so VISC is record 1 and SULFUR
      // record 2, as the checks on bulk_value below rely on.
      visc(b, assay::kViscCurve, {350, 350, 350, 350}, {0, 30, 60, 100}, {0.04, 0.03, 0.02, 0.01});
      curve(b, assay::kPropCurve, "SULFUR", {0, 30, 60, 100}, {0.1, 0.2, 0.4, 0.9});
    }
    std::vector<std::string> props = c.props;
    // The refused entry carries 0.7 and the valid one 0.35, so a value stored in the wrong slot
    // shows up.
    std::vector<double> values(props.size(), 0.7);
    if (c.curves) {
      props.push_back("SULFUR");
      values.push_back(0.35);
    }
    bulk(b, props, values);
    EXPECT_EQ(submit(b), 0) << c.what;
    EXPECT_TRUE(host::gate_called("VOKPPC", 3, c.number)) << c.what;
    EXPECT_EQ(host::message_log().at(0), c.lines) << c.what;
    if (c.curves) {
      // the entries after the refused one still count
      EXPECT_EQ(bulk_value(1), rmiss()) << c.what;
      EXPECT_EQ(bulk_value(2), 0.35) << c.what;
    } else {
      EXPECT_EQ(records(), 0) << c.what;
    }
  }
}

// Records accumulate over assays, whereas PPLIST holds a property once, in order of first use. The
// second assay names its curves in reverse, so its property indexes must be 2, 1 and cannot come
// from the position in the paragraph.
TEST_F(PropertyCurvesTest, TwoAssaysShareOnePplistEntry) {
  B a = good_assay("A1");
  curve(a, assay::kPropCurve, "SULFUR", {0, 30, 60, 100}, {0.1, 0.2, 0.4, 0.9});
  curve(a, assay::kPropCurve, "NICKEL", {0, 30, 60, 100}, {1, 2, 4, 9});
  ASSERT_EQ(submit(a), 0);
  B b = good_assay("A2");
  curve(b, assay::kPropCurve, "NICKEL", {0, 50, 80, 100}, {2, 3, 5, 10});
  curve(b, assay::kPropCurve, "SULFUR", {0, 50, 80, 100}, {0.3, 0.5, 0.7, 1.1});
  ASSERT_EQ(submit(b), 0);
  EXPECT_EQ(pplist_count(), 2);
  EXPECT_EQ(pplist_name(1), "SULFUR");
  EXPECT_EQ(pplist_name(2), "NICKEL");
  ASSERT_EQ(records(), 4);
  EXPECT_EQ((std::vector<Word>{rec(1, asyppc::kProperty), rec(2, asyppc::kProperty), rec(3, asyppc::kProperty),
                               rec(4, asyppc::kProperty)}),
            (std::vector<Word>{1, 2, 2, 1}));
  EXPECT_EQ((std::vector<Word>{rec(1, asyppc::kOwner), rec(3, asyppc::kOwner)}), (std::vector<Word>{1, 2}));
  // Three earlier records of 4 points take 3 * 2 * 4 = 24 reals.
  EXPECT_EQ(rec(4, asyppc::kOffset), 24);
  EXPECT_EQ(points(4), (std::vector<double>{0, 50, 80, 100, 0.3, 0.5, 0.7, 1.1}));
}

TEST_F(PropertyCurvesTest, ViscosityUnknownToPetroPropTakesNoRecord) {
  // a PTPBLK without VISC and KVISC: one SULFUR entry copied from the engine's list
  const Word k = ptpblk_find(ptpblk(), Name::of("SULFUR").w);
  Word h = 0;
  IntBlock own = IntBlock::at(alloc_int(ptpblk::words(1), h), ptpblk::words(1));
  // Word 1 is the number of entries; the entry's words follow.
  own(1) = 1;
  for (int w = 1; w <= ptpblk::kEntryWords; ++w) own(ptpblk::word(1, w)) = ptpblk_word(ptpblk(), k, w);
  const Word engine_list = ptpblk();
  IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kPtpblk) = h;

  B b = good_assay("V9");
  visc(b, assay::kViscCurve, {300, 300, 400, 400}, {0, 100, 0, 100}, {0.1, 0.05, 0.02, 0.01});
  curve(b, assay::kPropCurve, "SULFUR", {0, 30, 60, 100}, {0.1, 0.2, 0.4, 0.9});
  // Counted after the replacement list is made, so that block is on both sides of the later
  // comparison.
  const Word blocks = host::live_blocks();
  EXPECT_EQ(submit(b), 0);
  // one message per temperature group, no record, no temperature block left behind
  EXPECT_EQ(host::message_log().size(), 2u);
  EXPECT_EQ(host::message_log()[0],
            (std::vector<std::string>{"      INVALID PROPERTY CURVE TYPE = VISC", "      WILL BE IGNORED"}));
  EXPECT_TRUE(host::gate_called("LDCVDT", 2, 1));
  ASSERT_EQ(records(), 1);
  EXPECT_EQ(rec_name(1), "SULFUR");
  // The refused viscosity groups used no room in the points area: SULFUR starts at 0 and its 4
  // points make up the 8 reals in use.
  EXPECT_EQ(rec(1, asyppc::kOffset), 0);
  EXPECT_EQ(IntBlock(bds(vokbds::kAsyppc))(asyppc::kInUse), 8);
  // The paragraph chain made by submit is still live and would spoil the block count. Clearing
  // paragraphs_ then drops the released handle from the fixture's list.
  host::tr::release_paragraph(last_);
  paragraphs_.clear();
  EXPECT_EQ(host::live_blocks(), blocks);

  // The engine's list goes back before the replacement is freed, so that the option block does not
  // keep a dead handle.
  IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kPtpblk) = engine_list;
  free_block(h);
}

}  // namespace
}  // namespace vok::test

// The ASSAY paragraph at pass 2: a full assay stored word by word, the counted errors that keep an assay out, the
// warnings and the choice they leave, and what a refused assay leaves behind (nothing).
#include <functional>

#include "assay_fixture.h"

namespace vok::test {
namespace {

using B = ParagraphBuilder;

// Paragraph tests for assays: each test builds sentences with a ParagraphBuilder, hands them to
// the semantic routine and reads the result back from the data blocks. Stored assays are checked
// through the ID table, the ASYREC and BULREC records and the shared point and light-end arrays,
// in which a later assay's values follow those of an earlier one. Refused assays are checked
// through the error count, the message gate and an unchanged number of live blocks. Engine state
// is global, so a table-driven test calls fresh() before each case; the tests that submit several
// paragraphs in a row depend on what the earlier ones left behind.
class AssayParagraphTest : public AssayTest {};

// ASSAY-DATA with API 32.5, a 7-point D86 curve, an API gravity curve with a repeated percent, an MW curve, two
// light ends on a mass basis, CONVERT D86 and D86-API5, a SULFUR curve and its bulk value, under the current
// procedure so that the matching flag stands.
TEST_F(AssayParagraphTest, FullAssayStoredWordByWord) {
  // Must come before submit: under the default procedure the matching flag is dropped with a
  // warning, so ASYREC word 11 would be 1 instead of 11 and printed_any() would be true.
  current_procedure();
  B b(3053, "CRUDE1");
  assay_data(b, kNone, 32.5, kNone, 0.02, 101325.0, 1, 1);
  curve(b, assay::kDistCurve, "D86", {0, 10, 30, 50, 70, 90, 100}, {300, 350, 400, 450, 500, 550, 600});
  // Percent 10 is given twice, with 40 and then 41. Only the first point is kept, so three of the
  // four points are stored.
  curve(b, assay::kGravCurve, "API", {10, 10, 50, 90}, {40, 41, 30, 20});
  curve(b, assay::kMwCurve, "", {5, 50, 95}, {100, 250, 500});
  light_ends(b, assay::kLightMass, {"C3", "NC4"}, {0.01, 0.015}, {0.5, kNone}, {44.1, kNone});
  convert(b, assay::kConvert, {1, 4});
  curve(b, assay::kPropCurve, "SULFUR", {10, 50, 90, 100}, {0.1, 0.5, 1.5, 2.0});
  bulk(b, {"SULFUR"}, {1.2});
  // Counted before submit builds the sentence chain, so the comparison at the end covers both the
  // sentences and whatever the semantic routine allocates on the way.
  const Word blocks = host::live_blocks();
  EXPECT_EQ(submit(b), 0);
  EXPECT_FALSE(printed_any()) << last_message()[0];

  EXPECT_EQ(ids(), 1);
  EXPECT_EQ(idt(asyidt::kAssays), 1);
  EXPECT_EQ(idt(asyidt::kIds), 1);
  EXPECT_EQ(id_of(1), "CRUDE1");
  // One ID gives 11 words and an empty table 7, so each ID takes 4 words; an assay refused later
  // must leave the length at 7.
  EXPECT_EQ(block_length(bds(vokbds::kAsyidt)), 11);
  EXPECT_EQ(block_length(bds(vokbds::kAsyaux)), 27);
  EXPECT_EQ(IntBlock(bds(vokbds::kAssayFlags))(1), 1);
  EXPECT_GE(block_length(bds(vokbds::kIdWords)), 4);

  // D86, 7 points, API curve of 3 points, report flags D86, MW curve 3 points, 2 light ends on mass, cracking and
  // matching, report flag D86-API5
  EXPECT_EQ(asyrec(1), (std::vector<Word>{1, 7, 2, 3, 1, 0, 0, 3, 2, 2, 11, 1, 0}));
  // BULREC order is specific gravity, API gravity, molecular weight, light-ends fraction,
  // pressure. The two values not given stay at the missing marker instead of becoming 0, so a
  // reader can tell them from a real zero.
  const std::vector<double> bul = bulrec(1);
  EXPECT_EQ(bul[0], rmiss());
  EXPECT_EQ(bul[1], 32.5);
  EXPECT_EQ(bul[2], rmiss());
  EXPECT_EQ(bul[3], 0.02);
  EXPECT_EQ(bul[4], 101325.0);

  // The count is a running total of points over the stored assays, not the length of this curve;
  // with one assay the two are equal.
  EXPECT_EQ(bds(vokbds::kDistCount), 7);
  EXPECT_EQ(reals_at(vokbds::kDistPercents, 0, 7), (std::vector<double>{0, 10, 30, 50, 70, 90, 100}));
  EXPECT_EQ(reals_at(vokbds::kDistTemps, 0, 7), (std::vector<double>{300, 350, 400, 450, 500, 550, 600}));
  EXPECT_EQ(bds(vokbds::kGravCount), 3);
  EXPECT_EQ(reals_at(vokbds::kGravPercents, 0, 3), (std::vector<double>{10, 50, 90}));
  EXPECT_EQ(reals_at(vokbds::kGravValues, 0, 3), (std::vector<double>{40, 30, 20}));
  EXPECT_EQ(bds(vokbds::kMwCount), 3);
  EXPECT_EQ(reals_at(vokbds::kMwPercents, 0, 3), (std::vector<double>{5, 50, 95}));
  EXPECT_EQ(reals_at(vokbds::kMwValues, 0, 3), (std::vector<double>{100, 250, 500}));

  EXPECT_EQ(lelist(), (std::vector<std::string>{"C3", "NC4"}));
  EXPECT_EQ(bds(vokbds::kLeCount), 2);
  // Positions are 1-based indexes into LELIST. Gravity and molecular weight are held per LELIST
  // component, while positions and fractions are held per light end of an assay.
  EXPECT_EQ(ints_at(vokbds::kLePositions, 0, 2), (std::vector<Word>{1, 2}));
  EXPECT_EQ(reals_at(vokbds::kLeFractions, 0, 2), (std::vector<double>{0.01, 0.015}));
  EXPECT_EQ(reals_at(vokbds::kLeGravity, 0, 2), (std::vector<double>{0.5, rmiss()}));
  EXPECT_EQ(reals_at(vokbds::kLeMw, 0, 2), (std::vector<double>{44.1, rmiss()}));
  EXPECT_EQ(block_length(bds(vokbds::kLeTb)), 2);

  // the SULFUR curve: PPLIST entry 1 a copy of its PTPBLK entry
  const Word k = ptpblk_find(ptpblk(), Name::of("SULFUR").w);
  ASSERT_GT(k, 0);
  IntBlock pp(bds(vokbds::kPplist));
  EXPECT_EQ(pp(1), 1);
  // Ten words are compared one at a time; the trailing << w names the word that differs.
  for (int w = 1; w <= 10; ++w) EXPECT_EQ(pp(pplist::entry(1) + w - 1), ptpblk_word(ptpblk(), k, w)) << w;
  IntBlock ppc(bds(vokbds::kAsyppc));
  EXPECT_EQ(ppc(asyppc::kCount), 1);
  // Words in use count both halves of the curve: 4 percents and 4 values make 8.
  EXPECT_EQ(ppc(asyppc::kInUse), 8);
  const int r = asyppc::record(1);
  EXPECT_EQ(name_trimmed(&ppc(r)), "SULFUR");
  EXPECT_EQ(ppc(r + asyppc::kProperty - 1), 1);
  EXPECT_EQ(ppc(r + asyppc::kPtpValue - 1), ptpblk_word(ptpblk(), k, ptpblk::kValue));
  EXPECT_EQ(ppc(r + asyppc::kTemperature - 1), 0);
  EXPECT_EQ(ppc(r + asyppc::kUnit - 1), 44);     // content
  EXPECT_EQ(ppc(r + asyppc::kBlending - 1), 2);  // by mass
  EXPECT_EQ(ppc(r + asyppc::kPtpOptions - 1), ptpblk_word(ptpblk(), k, ptpblk::kOptions));
  EXPECT_EQ(ppc(r + asyppc::kPointCount - 1), 4);
  EXPECT_EQ(ppc(r + asyppc::kOwner - 1), 1);
  // The offset is zero-based: the first curve starts at 0, and its points are read from word 1 of
  // the points block.
  EXPECT_EQ(ppc(r + asyppc::kOffset - 1), 0);
  RealBlock pts(ppc(asyppc::kPoints));
  std::vector<double> got;
  // The percents of the curve come first and its values after them, not in pairs: words 1 to 4 are
  // 10, 50, 90, 100 and words 5 to 8 are 0.1, 0.5, 1.5, 2.0.
  for (int i = 1; i <= 8; ++i) got.push_back(pts(i));
  EXPECT_EQ(got, (std::vector<double>{10, 50, 90, 100, 0.1, 0.5, 1.5, 2.0}));
  EXPECT_EQ(RealBlock(ppc(asyppc::kValues))(1), 1.2);

  // everything grew in place; the sentences are released
  host::tr::release_paragraph(last_);
  // The sentences were released just above, so their handles must not stay in the fixture's list.
  paragraphs_.clear();
  EXPECT_EQ(host::live_blocks(), blocks);
}

// Shows that arrays are extended and not overwritten. The first assay leaves 4 distillation
// points, 3 gravity points and 1 light end, so the second assay's data are read from offsets 4, 3
// and 1.
TEST_F(AssayParagraphTest, SecondAssayAppendsAfterTheFirst) {
  current_procedure();
  B a(3053, "A1");
  assay_data(a, 0.85, kNone);
  d86(a, 4);
  curve(a, assay::kGravCurve, "GRAV", {0, 50, 100}, {0.7, 0.85, 0.95});
  light_ends(a, assay::kLightMole, {"C3"}, {0.02}, {0.51}, {44.0});
  ASSERT_EQ(submit(a), 0);
  B b(3053, "A2");
  assay_data(b, kNone, 25.0);
  d86(b, 5, "TBPLV");
  curve(b, assay::kGravCurve, "GRAV", {0, 100}, {0.8, 0.9});
  // IC4 is new to the component list and C3 is already there, so this one sentence exercises both
  // adding a component and finding an existing one.
  light_ends(b, assay::kLightVolume, {"IC4", "C3"}, {0.01, 0.03}, {kNone, 0.52}, {kNone, 44.5});
  ASSERT_EQ(submit(b), 0);

  EXPECT_EQ(ids(), 2);
  EXPECT_EQ(id_of(2), "A2");
  EXPECT_EQ(asyrec(2)[0], 3);  // TBPLV
  EXPECT_EQ(asyrec(2)[9], 3);  // standard liquid volume basis
  // 4 points of A1 plus 5 of A2.
  EXPECT_EQ(bds(vokbds::kDistCount), 9);
  EXPECT_EQ(reals_at(vokbds::kDistPercents, 4, 5), (std::vector<double>{0, 25, 50, 75, 100}));
  EXPECT_EQ(reals_at(vokbds::kGravValues, 3, 2), (std::vector<double>{0.8, 0.9}));
  // propane once, with the second assay's values; both assays' entries point to it
  EXPECT_EQ(lelist(), (std::vector<std::string>{"C3", "IC4"}));
  // The first entry is A1's propane; the next two are A2's in sentence order, IC4 at position 2
  // and C3 back at position 1.
  EXPECT_EQ(ints_at(vokbds::kLePositions, 0, 3), (std::vector<Word>{1, 2, 1}));
  // Propane had 0.51 from A1 and now holds 0.52. The values are shared by component, so A1 sees
  // the new gravity too.
  EXPECT_EQ(reals_at(vokbds::kLeGravity, 0, 2), (std::vector<double>{0.52, rmiss()}));
  EXPECT_EQ(reals_at(vokbds::kLeMw, 0, 2), (std::vector<double>{44.5, rmiss()}));
  EXPECT_EQ(IntBlock(bds(vokbds::kAssayFlags))(2), 1);
}

// A distillation curve alone without ASSAY-DATA is a counted error; the gravity curve is what
// makes this paragraph acceptable.
TEST_F(AssayParagraphTest, WithoutAssayDataButWithAGravityCurve) {
  B b(3053, "G1");
  d86(b);
  curve(b, assay::kGravCurve, "GRAV", {0, 50, 100}, {0.7, 0.8, 0.9});
  EXPECT_EQ(submit(b), 0);
  EXPECT_FALSE(printed_any());
  // With no ASSAY-DATA sentence the record is still filled: the gravities and molecular weight are
  // missing, the light-ends fraction is 0 and the pressure 1333.
  EXPECT_EQ(bulrec(1), (std::vector<double>{rmiss(), rmiss(), rmiss(), 0.0, 1333.0}));
  EXPECT_EQ(asyrec(1)[10], 0);  // no flags
  // no light ends: nothing in the light-end words
  EXPECT_EQ(asyrec(1)[8], 0);
  EXPECT_EQ(asyrec(1)[9], 0);
  EXPECT_EQ(bds(vokbds::kLeCount), 0);
  EXPECT_EQ(IntBlock(bds(vokbds::kLelist))(1), 0);
}

// The basis word must be 0 although the sentence is on a mass basis, which would otherwise store
// 2. Count and basis are cleared together, so no basis is left without components.
TEST_F(AssayParagraphTest, LightEndSentenceWithoutComponentsGivesNoLightEnds) {
  B b = good_assay("L0");
  light_ends(b, assay::kLightMass, {}, {});
  EXPECT_EQ(submit(b), 0);
  EXPECT_EQ(asyrec(1)[8], 0);
  EXPECT_EQ(asyrec(1)[9], 0);
  EXPECT_EQ(bds(vokbds::kLeCount), 0);
}

// The chain handle is 0, so the pass must return before it reads a sentence. The empty gate log
// shows that not even a suppressed message was asked for.
TEST_F(AssayParagraphTest, PassThreeDoesNothing) {
  const Word blocks = host::live_blocks();
  EXPECT_EQ(voksem(3053, 3, 0), 0);
  EXPECT_EQ(host::live_blocks(), blocks);
  EXPECT_EQ(ids(), 0);
  EXPECT_TRUE(host::gate_log().empty());
}

// Counterpart of the "no gravity" error case below: the same missing gravities pass once a gravity
// curve is present. The molecular weight of 210 must still reach BULREC.
TEST_F(AssayParagraphTest, BothGravitiesMissingButAGravityCurve) {
  B b(3053, "G2");
  assay_data(b, kNone, kNone, 210.0);
  d86(b);
  curve(b, assay::kGravCurve, "API", {0, 100}, {50, 20});
  EXPECT_EQ(submit(b), 0);
  EXPECT_EQ(ids(), 1);
  EXPECT_EQ(bulrec(1)[2], 210.0);
}

// Without the waiver an empty paragraph counts two errors, one for the data and one for the curve.
// With it the assay is entered with curve type 0 and no points, so a reader of ASYREC has to
// accept a stored assay that has no distillation curve.
TEST_F(AssayParagraphTest, WaiverSentenceStandsInForAssayDataAndCurve) {
  B b(3053, "W1");
  b.keywords(assay::kWaiver, {});
  EXPECT_EQ(submit(b), 0);
  EXPECT_EQ(ids(), 1);
  EXPECT_EQ(asyrec(1)[0], 0);  // no curve was read
  EXPECT_EQ(asyrec(1)[1], 0);
  EXPECT_EQ(bds(vokbds::kDistCount), 0);
}

TEST_F(AssayParagraphTest, SchemaDefaultsOfAssayDataAndOfTheCurveItself) {
  // ASSAY-DATA: light-ends fraction 0 and pressure 1333 Pa by default, flags 0
  const Word data = descriptor({{}, {}, {}, real_default(0.0), real_default(1333.0), int_default(0), int_default(0)});
  // the curve's own defaults, and a later sentence with other defaults: a missing point takes its own
  const Word dist = descriptor({real_default(0.0), real_default(290.0)});
  const Word other = descriptor({real_default(99.0), real_default(99.0)});
  B b(3053, "D1");
  assay_data(b, 0.9, kNone, kNone, kNone, kNone, kNoInt, kNoInt, data);
  curve(b, assay::kDistCurve, "D86", {kNone, 30, 70, 100}, {kNone, 400, 500, 600}, dist);
  // If the defaults were taken from the last sentence read, the curve's first point would become
  // 99 and 99 instead of 0 and 290.
  convert(b, assay::kConvert, {1}, other);
  EXPECT_EQ(submit(b), 0);
  EXPECT_EQ(bulrec(1)[3], 0.0);
  EXPECT_EQ(bulrec(1)[4], 1333.0);
  EXPECT_EQ(asyrec(1)[10], 0);
  EXPECT_EQ(reals_at(vokbds::kDistPercents, 0, 4), (std::vector<double>{0, 30, 70, 100}));
  EXPECT_EQ(reals_at(vokbds::kDistTemps, 0, 4), (std::vector<double>{290, 400, 500, 600}));
}

// Of several points at one percent the first wins, also when it comes three times: 150, 151 and
// 152 at 20 percent leave 150. Six gravity points become 4 and four MW points become 2, and both
// the record's count and the array total must follow the reduced number.
TEST_F(AssayParagraphTest, DuplicatePercentsOfGravityAndMwCurvesAreDropped) {
  B b(3053, "DP");
  assay_data(b, 0.9, kNone);
  d86(b);
  curve(b, assay::kGravCurve, "GRAV", {0, 10, 10, 50, 50, 90}, {0.7, 0.75, 0.76, 0.8, 0.81, 0.9});
  curve(b, assay::kMwCurve, "", {20, 20, 20, 80}, {150, 151, 152, 400});
  EXPECT_EQ(submit(b), 0);
  EXPECT_EQ(asyrec(1)[3], 4);
  EXPECT_EQ(asyrec(1)[7], 2);
  EXPECT_EQ(reals_at(vokbds::kGravPercents, 0, 4), (std::vector<double>{0, 10, 50, 90}));
  EXPECT_EQ(reals_at(vokbds::kGravValues, 0, 4), (std::vector<double>{0.7, 0.75, 0.8, 0.9}));
  EXPECT_EQ(reals_at(vokbds::kMwValues, 0, 2), (std::vector<double>{150, 400}));
  EXPECT_EQ(bds(vokbds::kGravCount), 4);
  EXPECT_EQ(bds(vokbds::kMwCount), 2);
}

TEST_F(AssayParagraphTest, ReportCurvesSetTheirFlagsAndOthersAreIgnored) {
  struct Case {
    std::vector<Word> codes;
    // Report types 1, 2 and 3 map to words 5, 6 and 7, but 4 and 5 map to words 12 and 13, because
    // words 8 to 11 hold other data.
    std::vector<Word> flags;  // ASYREC words 5, 6, 7, 12, 13
  };
  const Case cases[] = {
      {{1, 4}, {1, 0, 0, 1, 0}},
      {{2, 3, 5}, {0, 1, 1, 0, 1}},
      {{5, 5}, {0, 0, 0, 0, 1}},
      {{6, 9, -3}, {0, 0, 0, 0, 0}},  // no report curve of that type: ignored, nothing else written
  };
  for (const Case& c : cases) {
    // Without a clean start the second case would submit a duplicate RC, which is skipped, and
    // asyrec(1) would still show the first case.
    fresh();
    B b = good_assay("RC");
    convert(b, assay::kConvert, c.codes);
    ASSERT_EQ(submit(b), 0);
    const std::vector<Word> r = asyrec(1);
    EXPECT_EQ((std::vector<Word>{r[4], r[5], r[6], r[11], r[12]}), c.flags) << c.codes[0];
    EXPECT_EQ(r[7], 0);  // the MW-curve word next to them is untouched
    EXPECT_EQ(r[8], 0);
  }
}

// The Watson K curve has no arrays of its own: it is stored in the gravity arrays, and only type 3
// in ASYREC word 3 tells a reader that the values are not gravities.
TEST_F(AssayParagraphTest, WatsonCurveTakesThePlaceOfTheGravityCurve) {
  B b(3053, "K1");
  assay_data(b, 0.88, kNone);
  d86(b);
  curve(b, assay::kWatsonCurve, "", {0, 50, 100}, {11.8, 12.0, 12.2});
  EXPECT_EQ(submit(b), 0);
  EXPECT_EQ(asyrec(1)[2], 3);
  EXPECT_EQ(asyrec(1)[3], 3);
  EXPECT_EQ(reals_at(vokbds::kGravValues, 0, 3), (std::vector<double>{11.8, 12.0, 12.2}));
}

TEST_F(AssayParagraphTest, MatchingFlagUnderEitherProcedure) {
  // PRE-REL9 (the default): the flag is dropped with a warning, the cracking flag stays
  B b(3053, "M1");
  assay_data(b, 0.85, kNone, kNone, kNone, kNone, 1, 1);
  d86(b);
  EXPECT_EQ(submit(b), 0);
  // Word 11 combines two flags: cracking adds 1 and matching adds 10. Both were requested, 1 + 10
  // = 11, and dropping the matching flag leaves 1.
  EXPECT_EQ(asyrec(1)[10], 1);
  EXPECT_TRUE(host::gate_called("ASSAYS", 3, 1));
  EXPECT_EQ(last_message(),
            (std::vector<std::string>{"      WHEN VOK-PROC=PRE-REL9 IS SPECIFIED, MATCH-LTENDS=YES IS NOT ALLOWED.",
                                      "      MATCH-LTENDS=YES SPECIFICATION FOR ASSAY M1      IS IGNORED."}));
  // the current procedure keeps it
  fresh();
  current_procedure();
  B c(3053, "M2");
  assay_data(c, 0.85, kNone, kNone, kNone, kNone, 0, 1);
  d86(c);
  EXPECT_EQ(submit(c), 0);
  // Matching alone gives 10, which shows that the two parts are independent.
  EXPECT_EQ(asyrec(1)[10], 10);
  EXPECT_FALSE(host::gate_called("ASSAYS", 3, 1));
}

// ---- counted errors: the assay is not stored and leaves no block behind ----

struct ErrorCase {
  const char* what;
  std::function<void(B&)> build;
  const char* routine;
  Word cls, number;
  int level;  // MKR_GLOBAL word of the print level
  Word errors;
  std::vector<std::string> lines;
};

// Each case runs twice, with its message printed and with it silenced. Silencing may change only
// the output: the error count, the gate call and the refusal must be the same in both runs.
TEST_F(AssayParagraphTest, CountedErrorsKeepTheAssayOut) {
  const ErrorCase cases[] = {
      {"no ASSAY-DATA",
       [](B& b) { d86(b); },
       "VOKERR",
       1,
       1,
       18,
       1,
       {"      NO ASSAY-DATA SENTENCE IN ASSAY PARAGRAPH", "      ASSAY ID = BAD1"}},
      {"no gravity",
       [](B& b) {
         assay_data(b, kNone, kNone, 200.0);
         d86(b);
       },
       "VOKERR",
       1,
       1,
       18,
       1,
       {"      BOTH SPEC. GRAV. AND API GRAV. UNSPECIFIED", "      ASSAY ID = BAD1"}},
      {"no curve",
       [](B& b) { assay_data(b, 0.9, kNone); },
       "VOKERR",
       1,
       3,
       18,
       1,
       {"      NO DISTILLATION CURVE FOR ASSAY", "      ASSAY ID = BAD1"}},
      {"curve type",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         d86(b, 5, "D87");
       },
       "VOKERR",
       1,
       5,
       18,
       1,
       {"      INVALID DISTILLATION CURVE TYPE, TYPE = D87", "      ASSAY ID = BAD1"}},
      {"3 points",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         // One point below the limit; a 4-point curve is accepted in
         // SecondAssayAppendsAfterTheFirst.
         d86(b, 3);
       },
       "VOKERR",
       1,
       6,
       18,
       1,
       {"      INSUFFICIENT NUMBER OF DISTILLATION CURVE POINTS",
        "      MINIMUM OF 4 POINTS REQUIRED, NO. SUPPLIED =    3", "      ASSAY ID = BAD1"}},
      {"gravity type",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         d86(b);
         // The valid gravity in ASSAY-DATA does not excuse a bad curve type: the whole assay is
         // refused.
         curve(b, assay::kGravCurve, "SG", {0, 100}, {0.8, 0.9});
       },
       "VOKERR",
       1,
       8,
       6,
       1,
       {"      INVALID GRAVITY CURVE TYPE, TYPE = SG", "      ASSAY ID = BAD1"}},
      {"two bases",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         d86(b);
         light_ends(b, assay::kLightMole, {"C3"}, {0.01});
         light_ends(b, assay::kLightMass, {"C3"}, {0.01});
         convert(b, assay::kConvert, {0});  // not checked once the light ends fail
       },
       "VOKERR",
       1,
       12,
       6,
       1,
       {"      LIGHT ENDS SUPPLIED USING MULTIPLE FLOW BASES", "      ASSAY ID = BAD1"}},
      {"pseudocomponent light end",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         d86(b);
         // PC1 comes before WHAT, and only one error is counted: the check ends at the first bad
         // component. The next case swaps the two and gets the other message.
         light_ends(b, assay::kLightMole, {"C3", "PC1", "WHAT"}, {0.01, 0.01, 0.01});
       },
       "VOKERR",
       1,
       13,
       6,
       1,
       {"      NON-CONVENTIONAL COMPONENT SUPPLIED AS A LIGHT END", "      COMPONENT ID = PC1       ASSAY ID = BAD1"}},
      {"unknown light end",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         d86(b);
         light_ends(b, assay::kLightVolume, {"WHAT", "PC1"}, {0.01, 0.01});
       },
       "VOKERR",
       1,
       14,
       6,
       1,
       {"      ILLEGAL COMPONENT ID IN LIGHT ENDS, ID = WHAT", "      ASSAY ID = BAD1"}},
      {"convert code 0",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         d86(b);
         // Each 0 counts, so the list gives 2 errors; the valid code 2 between them does not end
         // the check.
         convert(b, assay::kConvert, {0, 2, 0});
       },
       "VOKERR",
       1,
       15,
       6,
       2,
       {"      INVALID DISTILLATION CURVE TYPE, TYPE = MISSING", "      IN CONVERT SENTENCE OF ASSAY PARAGRAPH",
        "      ASSAY ID = BAD1"}},
      {"no data and no curve",
       [](B&) {},
       "VOKERR",
       1,
       3,
       18,
       2,
       {"      NO DISTILLATION CURVE FOR ASSAY", "      ASSAY ID = BAD1"}},
  };
  for (const ErrorCase& c : cases) {
    for (int silenced : {0, 1}) {
      fresh();
      // the other print level is off, so the message prints only by its own word; then its own word is off
      MKR_GLOBAL[(c.level == 18 ? 6 : 18) - 1] = 0;
      if (silenced) MKR_GLOBAL[c.level - 1] = 0;
      B b(3053, "BAD1");
      c.build(b);
      // Taken after the case has added its sentences but before build(), so that releasing the
      // chain must bring the count back exactly.
      const Word blocks = host::live_blocks();
      // Built and passed on directly instead of through submit, because the test needs the chain
      // handle to release it itself below.
      const Word chain = b.build();
      EXPECT_EQ(voksem(3053, 2, chain), c.errors) << c.what;
      EXPECT_EQ(bds(vokbds::kErrors), c.errors) << c.what;
      // The gate is asked even when the level is off, so this holds in both runs and proves which
      // check fired without relying on printed text.
      EXPECT_TRUE(host::gate_called(c.routine, c.cls, c.number)) << c.what;
      if (silenced) {
        EXPECT_FALSE(printed_any()) << c.what;
      } else {
        EXPECT_EQ(last_message(), c.lines) << c.what;
      }
      EXPECT_EQ(ids(), 0) << c.what;
      EXPECT_EQ(idt(asyidt::kAssays), 0) << c.what;
      EXPECT_EQ(block_length(bds(vokbds::kAsyidt)), 7) << c.what;
      EXPECT_EQ(bds(vokbds::kDistCount), 0) << c.what;
      // Checked because a valid component can precede the bad one: C3 comes before PC1 in the
      // pseudocomponent case and must not stay in the list.
      EXPECT_EQ(IntBlock(bds(vokbds::kLelist))(1), 0) << c.what;
      host::tr::release_paragraph(chain);
      EXPECT_EQ(host::live_blocks(), blocks) << c.what;
    }
  }
}

// ---- warnings: the assay is stored with the stated choice ----

TEST_F(AssayParagraphTest, WarningsLeaveTheStatedChoice) {
  struct Case {
    const char* what;
    std::function<void(B&)> build;
    Word cls, number;
    int level;
    std::vector<std::string> lines;
    // Runs after the common checks and reads the engine's blocks directly, so it needs no
    // captures; the assay is always number 1 because of fresh().
    std::function<void()> check;
  };
  const Case cases[] = {
      {"three curves: the last is used",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         d86(b, 4);
         // The three curves differ in both type and length (4, 6 and 5 points), so the stored type
         // 3 with 5 points can only come from the last one.
         d86(b, 6, "D1160");
         d86(b, 5, "TBPLV");
       },
       3,
       4,
       18,
       {"      MORE THAN ONE DISTILLATION CURVE SUPPLIED", "      ASSAY ID = WARN", "      LAST CURVE IS USED"},
       [] {
         EXPECT_EQ(asyrec(1)[0], 3);
         EXPECT_EQ(asyrec(1)[1], 5);
         EXPECT_EQ(bds(vokbds::kDistCount), 5);
         std::size_t asked = 0;
         // Each comparison adds 0 or 1, giving the number of gate requests for this warning;
         // gate_called would not show a repeated one.
         for (const auto& g : host::gate_log()) asked += g.routine == "VOKERR" && g.cls == 3 && g.number == 4;
         EXPECT_EQ(asked, 1u) << "one warning for the three curves";
       }},
      {"two gravity curves: the last is used",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         d86(b);
         curve(b, assay::kGravCurve, "GRAV", {0, 100}, {0.8, 0.9});
         curve(b, assay::kGravCurve, "API", {0, 50, 100}, {50, 35, 20});
       },
       3,
       7,
       6,
       {"      MORE THAN ONE GRAVITY CURVE SUPPLIED", "      LAST SPECIFICATION IS USED, ASSAY ID = WARN"},
       [] {
         EXPECT_EQ(asyrec(1)[2], 2);
         EXPECT_EQ(reals_at(vokbds::kGravValues, 0, 3), (std::vector<double>{50, 35, 20}));
       }},
      {"gravity and Watson K: the gravity curve stays",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         d86(b);
         curve(b, assay::kWatsonCurve, "", {0, 100}, {11.5, 12.5});
         // The gravity curve comes second here, yet the warning is the one for mixed kinds and not
         // the "last specification" one of the case above.
         curve(b, assay::kGravCurve, "GRAV", {0, 100}, {0.8, 0.9});
       },
       1,
       9,
       6,
       {"      BOTH GRAVITY CURVE AND WATSON UOP K CURVE", "      SUPPLIED,  ASSAY ID = WARN"},
       [] {
         EXPECT_EQ(asyrec(1)[2], 1);
         EXPECT_EQ(reals_at(vokbds::kGravValues, 0, 2), (std::vector<double>{0.8, 0.9}));
       }},
      {"Watson K with a weight-basis curve: ignored",
       [](B& b) {
         assay_data(b, 0.9, kNone);
         // VACWT is a weight basis, which rules out the Watson K curve. The assay survives without
         // any gravity curve because ASSAY-DATA gives a bulk gravity of 0.9.
         d86(b, 5, "VACWT");
         curve(b, assay::kWatsonCurve, "", {0, 100}, {11.5, 12.5});
       },
       1,
       10,
       6,
       {"      WHEN DIST-CURVE TYPE IS TBPWT OR VACWT, WATSON", "      UOP K CURVE IS NOT ALLOWED, ASSAY ID = WARN"},
       [] {
         EXPECT_EQ(asyrec(1)[2], 0);
         EXPECT_EQ(asyrec(1)[3], 0);
         EXPECT_EQ(bds(vokbds::kGravCount), 0);
       }},
  };
  for (const Case& c : cases) {
    fresh();
    MKR_GLOBAL[(c.level == 18 ? 6 : 18) - 1] = 0;
    B b(3053, "WARN");
    c.build(b);
    EXPECT_EQ(submit(b), 0) << c.what;
    EXPECT_TRUE(host::gate_called("VOKERR", c.cls, c.number)) << c.what;
    EXPECT_EQ(last_message(), c.lines) << c.what;
    EXPECT_EQ(ids(), 1) << c.what;
    c.check();
  }
}

// The ID check comes before the content checks. The second paragraph has neither a gravity nor a
// curve, yet it returns 0, and the first assay stays as it was.
TEST_F(AssayParagraphTest, DuplicateIdIsSkippedWithoutError) {
  ASSERT_EQ(submit(good_assay("SAME")), 0);
  MKR_GLOBAL[18 - 1] = 0;  // the message goes by the simulation-time level
  B b(3053, "SAME");
  assay_data(b, kNone, kNone);  // would be an error if it were checked
  const Word blocks = host::live_blocks();
  const Word chain = b.build();
  EXPECT_EQ(voksem(3053, 2, chain), 0);
  EXPECT_TRUE(host::gate_called("CHKAID", 3, 1));
  // Confirms that the missing-curve check was not reached, and not merely that its message was
  // suppressed.
  EXPECT_FALSE(host::gate_called("VOKERR", 1, 3));
  EXPECT_EQ(last_message(), (std::vector<std::string>{"      DUPLICATE ASSAY ID:SAME    ; SECOND ASSAY IGNORED."}));
  EXPECT_EQ(ids(), 1);
  EXPECT_EQ(bds(vokbds::kErrors), 0);
  host::tr::release_paragraph(chain);
  EXPECT_EQ(host::live_blocks(), blocks);
}

TEST_F(AssayParagraphTest, PtpblkCopyIsRefreshedForEveryAssay) {
  // A value no real handle would match, so an unchanged copy is noticed.
  dispatch_state().ptpblk = -5;
  B b(3053, "X");
  // The return value is left unchecked on purpose: the refresh has to happen even for a paragraph
  // that is refused.
  submit(b);  // refused: no data, no curve
  EXPECT_EQ(dispatch_state().ptpblk, ptpblk());
}

TEST_F(AssayParagraphTest, ErrorsAddUpOverTheGroup) {
  B a(3053, "E1");
  // Unlike the two-bases case, where failed light ends skip the report codes, a missing curve does
  // not stop this check.
  convert(a, assay::kConvert, {0});  // no data, no curve, one bad code: three errors
  EXPECT_EQ(submit(a), 3);
  ASSERT_EQ(submit(good_assay("E2")), 0);
  B blend(3054, "BL");
  // Member 1 is E2: the refused E1 took no ID index.
  members(blend, 1, {1}, {1.0});
  EXPECT_EQ(submit(blend, 3054), 0);
  // voksem returns the errors of one paragraph, whereas this word keeps the sum; the two clean
  // paragraphs after E1 must not reset it.
  EXPECT_EQ(bds(vokbds::kErrors), 3);
}

}  // namespace
}  // namespace vok::test

namespace vok::test {
namespace {

// A light-ends fraction not given and without a schema default is stored as 0, never as the marker that the
// light-ends analysis would read as a given fraction.
TEST_F(AssayParagraphTest, LightEndsFractionNotGivenIsZero) {
  ParagraphBuilder b(3053, "NOFRAC");
  assay_data(b, 0.85, kNone);
  d86(b, 5);
  EXPECT_EQ(submit(b), 0);
  // A fraction without a value is the exception in BULREC: gravities and molecular weight not
  // given keep the missing marker.
  EXPECT_EQ(bulrec(1)[3], 0.0);
}

}  // namespace
}  // namespace vok::test

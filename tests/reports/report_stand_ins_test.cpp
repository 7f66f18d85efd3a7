// The stand-ins the reports write through: the report writer's pages and unit conversion, the engine's number
// text, the summary-file token writer and the flowsheet objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/names.h"
#include "mekora/objects.h"
#include "platform/mekora.h"
#include "platform/objects.h"
#include "platform/report_text.h"
#include "platform/summary.h"
#include "platform/vantry.h"
#include "reports/report_fixture.h"

namespace vok::test {
namespace {

class StandInTest : public ReportTest {
 protected:
  // Asks for a block and returns the page it went on.
  static Word block(Word lines, Word page_switch, const char* title = "ASSAY DATA ANALYSIS") {
    // The title goes over as ten packed words of four characters each. The call only reserves
    // lines for the block; it prints none of them.
    Word words[10], kind = 10;
    pack_words(title, words, 10);
    VNTR_RPTHDR(&lines, &page_switch, &kind, words);
    return host::vantry::pages();
  }
};

TEST_F(StandInTest, PagesStartWhereABlockDoesNotFit) {
  host::vantry::set_lines_per_page(10);
  EXPECT_EQ(block(4, 0), 1);   // the first block starts page 1
  EXPECT_EQ(block(6, 0), 1);   // 10 of 10
  EXPECT_EQ(block(1, 0), 2);   // does not fit
  EXPECT_EQ(block(1, 1), 3);   // switch 1 on a page with lines
  EXPECT_EQ(block(25, 0), 4);  // longer than a page: a page of its own, overflowing
  EXPECT_EQ(block(1, 0), 5);
  EXPECT_EQ(block(1, 0, "PSEUDOCOMPONENT BREAKDOWN"), 6);  // another section
  VNTR_APREPT();
  EXPECT_EQ(block(1, 0), 7);  // the assay report starts a page
  EXPECT_EQ(VNTR_RPT[0], 1);
  // each page begins with its heading line
  const Lines& l = report();
  // Only the seven headings are printed, and they are not counted against the ten lines: blocks of
  // 4 and 6 fill page 1 exactly. PAGE starts at column 71 for either title, as 1 + 19 + 50 and 1 +
  // 25 + 44 characters both make 70.
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], " ASSAY DATA ANALYSIS" + std::string(50, ' ') + "PAGE    1");
  EXPECT_EQ(l[5], " PSEUDOCOMPONENT BREAKDOWN" + std::string(44, ' ') + "PAGE    6");
}

TEST_F(StandInTest, SwitchOneOnAFreshPageStartsNoOther) {
  host::vantry::set_lines_per_page(10);
  // A block of no lines leaves page 1 fresh, so switch 1 on the next block starts no page. After 3
  // and 1000 lines the page is in use, and the same switch moves on to page 2.
  EXPECT_EQ(block(0, 1), 1);
  EXPECT_EQ(block(3, 1), 1);
  host::vantry::set_lines_per_page(0);  // no page length: only the switch and the title break pages
  EXPECT_EQ(block(1000, 0), 1);
  EXPECT_EQ(block(2, 1), 2);
}

// Type 22 is a temperature, 23 a temperature difference, 20 a pressure and 3 a density; 44 has no
// conversion, so it keeps its value and gets an empty label and code 0. A difference is scaled but
// not shifted: 10 K become 18 F, while 373.15 K become 373.15 * 1.8 - 459.67 = 212 F.
TEST_F(StandInTest, ReportUnitConversions) {
  struct Case {
    host::vantry::ReportUnits units;
    Word type;
    double si, report;
    const char* label;
    Word code;
  };
  using host::TempUnit;
  using host::vantry::Density;
  using host::vantry::Pressure;
  const host::vantry::ReportUnits si{};
  const std::vector<Case> cases = {
      {si, 22, 300.0, 300.0, "K", 1},
      {{TempUnit::C, Pressure::Pa, Density::KgCum}, 22, 373.15, 100.0, "C", 4},
      {{TempUnit::F, Pressure::Pa, Density::KgCum}, 22, 373.15, 212.0, "F", 2},
      {{TempUnit::R, Pressure::Pa, Density::KgCum}, 22, 100.0, 180.0, "R", 5},
      {{TempUnit::F, Pressure::Pa, Density::KgCum}, 23, 10.0, 18.0, "F", 2},
      {{TempUnit::C, Pressure::Pa, Density::KgCum}, 23, 10.0, 10.0, "C", 4},
      {si, 20, 101325.0, 101325.0, "PA", 1},
      {{TempUnit::K, Pressure::KPa, Density::KgCum}, 20, 101325.0, 101.325, "KPA", 2},
      {{TempUnit::K, Pressure::Bar, Density::KgCum}, 20, 101325.0, 1.01325, "BAR", 3},
      {{TempUnit::K, Pressure::Psia, Density::KgCum}, 20, 6894.7573, 1.0, "PSIA", 4},
      {{TempUnit::K, Pressure::Atm, Density::KgCum}, 20, 101325.0, 1.0, "ATM", 5},
      {{TempUnit::K, Pressure::MmHg, Density::KgCum}, 20, 1333.2237, 10.0, "MMHG", 6},
      {si, 3, 997.4806, 997.4806, "KG/CUM", 1},
      {{TempUnit::K, Pressure::Pa, Density::LbCuft}, 3, 16.018463, 1.0, "LB/CUFT", 2},
      {{TempUnit::K, Pressure::Pa, Density::GmCc}, 3, 850.0, 0.85, "GM/CC", 3},
      {{TempUnit::F, Pressure::Psia, Density::GmCc}, 44, 7.5, 7.5, "", 0},
  };
  for (const Case& c : cases) {
    // Sets all three units at once, so nothing carries over from the case before.
    host::vantry::set_report_units(c.units);
    EXPECT_NEAR(host::vantry::to_report(c.type, c.si), c.report, 1e-9 * std::abs(c.report) + 1e-12) << c.label;
    EXPECT_NEAR(host::vantry::from_report(c.type, c.report), c.si, 1e-9 * std::abs(c.si) + 1e-12) << c.label;
    EXPECT_EQ(host::vantry::unit_label(c.type), c.label);
    EXPECT_EQ(host::vantry::unit_code(c.type), c.code);
    // the missing marker is never converted
    EXPECT_EQ(host::vantry::to_report(c.type, rmiss()), rmiss());
  }
}

TEST_F(StandInTest, Vconv1ConvertsInPlaceAndGivesTheUnitText) {
  english_units();
  // One array serves as input and output, and the missing marker in the third place must stay as
  // it is while its neighbours change.
  double v[3] = {373.15, 273.15, rmiss()};
  Word type = 22, n = 3, text[4];
  VNTR_VCONV1(&type, &n, v, v, text);
  EXPECT_NEAR(v[0], 212.0, 1e-9);
  EXPECT_NEAR(v[1], 32.0, 1e-9);
  EXPECT_EQ(v[2], rmiss());
  EXPECT_EQ(unpack_words(text, 4), "F" + std::string(15, ' '));
}

TEST_F(StandInTest, Rconv1GivesLabelAndText) {
  english_units();
  double si = 101325.0, out = 0.0;
  Word type = 20, width = 9, label[2], text[3];
  // The number text is 9 wide inside three words, so only its first 9 characters are compared.
  // G9.3 keeps three significant digits and leaves four blanks where an exponent would stand.
  VNTR_RCONV1(&type, &si, &out, label, &width, &MKR_INITV[1], text);
  EXPECT_NEAR(out, 14.6959488, 1e-7);
  EXPECT_EQ(name_trimmed(label), "PSIA");
  // G9.3 of 14.696
  EXPECT_EQ(unpack_words(text, 3).substr(0, 9), " 14.7    ");
}

TEST_F(StandInTest, NumberText) {
  struct Case {
    double v;
    const char* text;
  };
  // Up to nine significant digits are written plainly: 34.970588235294116 rounds to 34.9705882 and
  // 12345678.9 just fits, while 123456789.0 goes to an exponent form with five digits. Whole
  // values keep one decimal, and 99.9999999996 rounds up to 100.0.
  const std::vector<Case> cases = {
      {0.85, "0.85"},
      {250.0, "250.0"},
      {34.970588235294116, "34.9705882"},
      {0.0, "0.0"},
      {-0.5, "-0.5"},
      {1.0e35, "MISSING"},  // the real missing marker
      {-1.0e35, "MISSING"},
      {1.0e34, "1.0000E+34"},
      {12345678.9, "12345678.9"},
      {123456789.0, "1.2346E+08"},
      {0.00123456789, "0.00123456789"},
      {0.000012, "1.2000E-05"},
      {99.9999999996, "100.0"},
  };
  for (const Case& c : cases) {
    Word text[4], digits = 9, mode = 0;
    MKR_FMTCNV(&c.v, &digits, &mode, text);
    std::string s = unpack_words(text, 4);
    EXPECT_EQ(s, std::string(c.text) + std::string(16 - std::string(c.text).size(), ' ')) << c.v;
  }
}

TEST_F(StandInTest, SummaryTokensAndTheirText) {
  host::summary::set_on(true);
  // The first argument of MKR_SUMOUT is the token's code, where imiss() opens a statement. The
  // second tells what follows: a positive number is a character count, 0 an integer, -1 a real
  // taken from the last argument.
  Word code = 0, kind = 5, w[3];
  pack_words("IDSET", w, 2);
  Word start = imiss(), zero = 0;
  const double* none = reinterpret_cast<const double*>(&MKR_INITV[0]);
  MKR_SUMOUT(&start, &zero, &MKR_INITV[1], none);
  MKR_SUMOUT(&code, &kind, w, none);
  Word seven = 7, three = 3;
  pack_words("ID_", w, 1);
  MKR_SUMOUT(&seven, &three, w, none);
  Word n = 12;
  MKR_SUMOUT(&code, &zero, &n, none);
  double x = 0.25;
  Word real = -1, eight = 8, unit = 22;
  MKR_SUMOUT(&code, &real, &MKR_INITV[1], &x);
  MKR_SUMOUT(&eight, &zero, &unit, none);
  Word bh[5], value = 3;
  pack_words("PSEUDO  COMPONENTS", bh, 5);
  VNTR_SUMBHD(&value, bh, &zero, &MKR_INITV[1]);
  // The notation keeps each token with its code. In the text, code 7 joins its token to the next,
  // ID_ and 12 giving ID_12, and code 8 puts the unit in angle brackets. The header loses its two
  // filler blanks and its value 3 only in the text.
  EXPECT_EQ(host::summary::notation(), (std::vector<std::string>{"START", "0:\"IDSET\"", "7:\"ID_\"", "0:12", "0:0.25",
                                                                 "8:22", "BLOCK-HEADER 3 \"PSEUDO  COMPONENTS  \""}));
  EXPECT_EQ(host::summary::text(),
            (std::vector<std::string>{"IDSET ID_12 0.25<22>", "BLOCK-HEADER PSEUDO  COMPONENTS"}));
  ASSERT_EQ(host::vantry::block_headers().size(), 1u);
  EXPECT_EQ(host::vantry::block_headers()[0].value, 3);
  // the unit table carries the report units' codes
  english_units();
  // Word 1 of MKR_SUMGLB holds the table's handle, and the table is indexed by unit type. Its
  // codes are those of unit_code: 2 for F, 4 for PSIA, 2 for LB/CUFT.
  IntBlock table(MKR_SUMGLB[0]);
  EXPECT_EQ(table(22), 2);  // F
  EXPECT_EQ(table(20), 4);
  EXPECT_EQ(table(3), 2);
}

TEST_F(StandInTest, LongStatementsContinueOnIndentedLines) {
  Word code = 0, zero = 0;
  const double* none = reinterpret_cast<const double*>(&MKR_INITV[0]);
  Word start = imiss();
  MKR_SUMOUT(&start, &zero, &MKR_INITV[1], none);
  // Forty numbers of seven digits need 40 * 8 - 1 = 319 characters, well over the 100 of one line.
  for (Word k = 1000000; k < 1000040; ++k) MKR_SUMOUT(&code, &zero, &k, none);
  Lines text = host::summary::text();
  ASSERT_GT(text.size(), 1u);
  std::string joined = text[0];
  for (std::size_t i = 1; i < text.size(); ++i) {
    EXPECT_LE(text[i - 1].size(), 100u);
    EXPECT_EQ(text[i].substr(0, 4), "    ");
    // Each break is undone by swapping the indent of four for one blank, so the result matches
    // only if lines break between tokens and no number is split.
    joined += " " + text[i].substr(4);
  }
  std::string want;
  for (Word k = 1000000; k < 1000040; ++k) want += (want.empty() ? "" : " ") + std::to_string(k);
  EXPECT_EQ(joined, want);
}

TEST_F(StandInTest, ObjectsCarryTheirStatusAndMessageBuffer) {
  Word assay = -10, blend = -11, a = 0, b = 0;
  MKR_PSOBJI(&assay, &a);
  MKR_PSOBJI(&blend, &b);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  ASSERT_EQ(host::objects::all().size(), 2u);
  EXPECT_EQ(host::objects::find(b)->kind, -11);
  // messages go to the object whose word 5 MKR_MBUFL receives
  IntBlock ob(a);
  MKR_MBUFL(&ob(host::objects::kBufferWord));
  ASSERT_NE(host::objects::current_buffer(), nullptr);
  EXPECT_EQ(host::objects::current_buffer()->handle, a);
  Word status = 1, one = 1;
  double marker = rmiss();
  MKR_MSTAS(&a, &status, &one, &marker);
  EXPECT_EQ(host::objects::find(a)->status, 1);
  EXPECT_EQ(host::objects::find(a)->posts, 1);
  EXPECT_EQ(host::objects::find(b)->posts, 0);
}

}  // namespace
}  // namespace vok::test

namespace vok::test {
namespace {

// The engine reset (host::reset) empties the pool and the stand-ins' state with it: objects and the summary unit
// table made before it are never taken for new ones.
class EngineResetTest : public ReportTest {};

TEST_F(EngineResetTest, ResetClearsObjectsAndTheSummaryState) {
  Word assay = -10, before = 0, after = 0;
  MKR_PSOBJI(&assay, &before);
  host::summary::set_on(true);
  english_units();
  host::reset();
  EXPECT_TRUE(host::objects::all().empty());
  // The new object may get the old handle number, so the two are not compared; the status post
  // below must reach the new object.
  MKR_PSOBJI(&assay, &after);
  EXPECT_EQ(host::objects::all().size(), 1u);
  Word status = 2, one = 1;
  double marker = rmiss();
  MKR_MSTAS(&after, &status, &one, &marker);
  EXPECT_EQ(host::objects::find(after)->status, 2);

  // switched on again, the writers find a fresh unit table, not the lost block
  host::summary::set_on(true);
  english_units();
  Record r;
  r.ids({"A1"});
  r.asyrec[0] = 3;
  r.report();
  const auto notes = host::summary::notation();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "8:2"), notes.end());  // LB/CUFT
  EXPECT_EQ(host::pool_faults(), 0);
}

}  // namespace
}  // namespace vok::test

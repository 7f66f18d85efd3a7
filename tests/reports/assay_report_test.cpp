// The "ASSAY DATA ANALYSIS" section: the golden report of a small assay, the curve columns by curve type and
// report flags, the blend composition and the light-end table over pages.
#include "reports/assay_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/pool.h"
#include "common/records/areas.h"
#include "platform/vantry.h"
#include "reports/report_fixture.h"

namespace vok::test {
namespace {

class AssayReportTest : public ReportTest {};

// Lines that start with `prefix`.
std::vector<std::string> starting_with(const Lines& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// The line after the one that starts with `prefix`, offset lines further.
std::string after(const Lines& lines, const std::string& prefix, std::size_t offset = 1) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0 && i + offset < lines.size()) return lines[i + offset];
  return "<none>";
}

// Cell j (0-based) of a 10-column field group that starts at column 20.
std::string cell(const std::string& line, int j, int width = 8) {
  // lines are kept without trailing blanks: a cell at the end is blank-padded back to its width
  std::size_t at = 19 + 10 * static_cast<std::size_t>(j);
  if (line.size() <= at) return "";
  std::string s = line.substr(at, static_cast<std::size_t>(width));
  return s + std::string(static_cast<std::size_t>(width) - s.size(), ' ');
}

TEST_F(AssayReportTest, SmallAssayMatchesTheGoldenSection) {
  english_units();
  Record r = small_d86_assay();
  r.report();
  EXPECT_EQ(report(), read_lines("d86_assay.txt"));
  // The work array holds the curves in report units: 100 F at 0 % of the D86 curve.
  EXPECT_NEAR(r.work[0], 100.0, 1e-9);
  EXPECT_NEAR(r.work[18 + 8], 520.0, 1e-9);
}

TEST_F(AssayReportTest, WithoutLightEndsTheSectionEndsAfterThePressures) {
  Record r = small_d86_assay();
  r.asyrec[asyrec::kLightEnds - 1] = 0;
  r.light_ends.clear();
  r.report();
  ASSERT_FALSE(report().empty());
  EXPECT_EQ(report().back().rfind("PRES  ", 0), 0u) << report().back();
  EXPECT_TRUE(starting_with(report(), "LIGHT ENDS").empty());
}

// Columns by curve type and flags: heading texts 3 and 4 of each column, the curve each column prints (marked
// curves: curve k holds 100k + p) and the basis of the first column.
struct ColumnCase {
  const char* name;
  Word type, cracking;
  std::vector<int> flags;  // ASYREC words set to 1
  std::vector<std::string> head4;
  std::vector<int> curve;  // curve printed per column
  bool weight;             // first column " WT PCT "
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class ColumnsTest : public AssayReportTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnsTest, ColumnsFollowTheCurveTypeAndTheReportFlags) {
  const ColumnCase& c = GetParam();
  Record r;
  r.ids({"A1"});
  r.marked_curves();
  r.asyrec[asyrec::kCurveType - 1] = c.type;
  r.asyrec[asyrec::kFlags - 1] = c.cracking;
  for (int w : c.flags) r.asyrec[w - 1] = 1;
  r.report();
  const std::string h4 = after(report(), " PERCENT", 0);
  const std::string row0 = after(report(), " ---------");
  const std::string distilled = after(report(), " DISTILLED", 0);
  for (std::size_t j = 0; j < c.head4.size(); ++j) {
    EXPECT_EQ(cell(h4, static_cast<int>(j)), c.head4[j]) << "column " << j;
    // 0 % of curve k prints 100k as F8.1
    const std::string v = std::to_string(100 * c.curve[j]) + ".0";
    EXPECT_EQ(cell(row0, static_cast<int>(j)), std::string(8 - v.size(), ' ') + v) << "column " << j;
  }
  // no column beyond the listed ones
  EXPECT_EQ(cell(h4, static_cast<int>(c.head4.size())), "") << h4;
  EXPECT_EQ(cell(distilled, 0), c.weight ? " WT PCT " : " LV PCT ");
  for (std::size_t j = 1; j < c.head4.size(); ++j) EXPECT_EQ(cell(distilled, static_cast<int>(j)), " LV PCT ");
}

INSTANTIATE_TEST_SUITE_P(
    Types, ColumnsTest,
    ::testing::Values(
        ColumnCase{"TbplvAlone", 3, 0, {}, {"  TBP   "}, {2}, false},
        ColumnCase{"TbplvReportsD86", 3, 0, {5}, {"  TBP   ", "  D86   "}, {2, 3}, false},
        ColumnCase{"D86", 1, 0, {}, {"  D86   ", "  TBP   "}, {1, 2}, false},
        ColumnCase{
            "D86CrackingReportsD86", 1, 1, {5}, {"CRACKING", "  TBP   ", "CRACKING", "CRACKING"}, {1, 2, 3, 4}, false},
        ColumnCase{"D86MatchingOnlyIsNoCracking", 1, 10, {}, {"  D86   ", "  TBP   "}, {1, 2}, false},
        ColumnCase{"D1160", 2, 0, {}, {"  D1160 ", "  TBP   "}, {1, 2}, false},
        ColumnCase{"Tbpwt", 4, 0, {}, {"   TBP  ", "  TBP   "}, {1, 2}, true},
        ColumnCase{"Vaclv", 5, 0, {}, {" VACUUM ", "  TBP   "}, {1, 2}, false},
        ColumnCase{"Vacwt", 6, 0, {}, {" VACUUM ", "  TBP   "}, {1, 2}, true},
        ColumnCase{"D2887", 7, 0, {}, {"  D2887 ", "  TBP   "}, {1, 2}, true},
        ColumnCase{"Api5AndEfv", 8, 0, {13}, {"D86-API5", "  TBP   ", "  EFV   "}, {1, 2, 3}, false},
        ColumnCase{"EveryFlagInRptcrvOrder",
                   9,
                   0,
                   {12, 13, 5, 6, 7},
                   {"  EFV   ", "  TBP   ", "D86-API5", "  EFV   ", "  D86   ", "  D1160 ", " VACUUM "},
                   {1, 2, 3, 4, 5, 6, 7},
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssayReportTest, ColumnHeadingTextsOfTheCrackingD86) {
  Record r;
  r.ids({"A1"});
  r.marked_curves();
  r.asyrec[asyrec::kCurveType - 1] = 1;
  r.asyrec[asyrec::kFlags - 1] = 11;  // cracking and light-ends matching
  r.asyrec[asyrec::kReport1 - 1] = 1;
  r.report();
  const Lines& l = report();
  const std::string h1 = after(l, "TEMPERATURE, ");
  const std::string h2 = after(l, "TEMPERATURE, ", 2);
  const std::string h3 = after(l, "TEMPERATURE, ", 3);
  EXPECT_EQ(h1, std::string(19, ' ') + "ASTM D86" + std::string(12, ' ') + "ASTM D86  ASTM D86");
  EXPECT_EQ(h2, std::string(19, ' ') + "CORREC-   " + std::string(10, ' ') + "CORREC-   UNCORREC-");
  EXPECT_EQ(h3, std::string(19, ' ') + "TED FOR " + std::string(12, ' ') + "TED FOR   TED FOR");
}

TEST_F(AssayReportTest, PressuresOfTheColumns) {
  // SI report units: pressures in Pa as G10.4 (F form from 0.1 to 10^4, E form beyond).
  struct Case {
    Word type;
    double pressure;  // BULREC word 5
    std::vector<int> flags;
    std::string line;
  };
  const double missing = rmiss();
  const std::vector<Case> cases = {
      {1, 101325.0, {}, "PRES  PA          0.1013E+060.1013E+06"},
      // the record's own D1160 curve at its distillation pressure, the reported one at 10 mmHg
      {2,
       133.32237,
       {6},
       "PRES  PA          "
       " 133.3    "
       "0.1013E+06"
       " 1333."},
      {2,
       missing,
       {},
       "PRES  PA          "
       " 1333.    "
       "0.1013E+06"},
      {6,
       666.0,
       {7},
       "PRES  PA          "
       " 666.0    "
       "0.1013E+06"
       " 1333."},
      {3, 50.0, {}, "PRES  PA          0.1013E+06"},
  };
  for (const Case& c : cases) {
    host::vantry::clear_lines();
    Record r;
    r.ids({"A1"});
    r.asyrec[0] = c.type;
    r.bulrec[4] = c.pressure;
    for (int w : c.flags) r.asyrec[w - 1] = 1;
    r.report();
    EXPECT_EQ(starting_with(report(), "PRES  "), std::vector<std::string>{c.line}) << "type " << c.type;
  }
}

TEST_F(AssayReportTest, TheEngineReportPressureSetsTheReferenceColumns) {
  Word block = 0;
  RealBlock::at(alloc_real(1, block), 1)(1) = 200000.0;
  IntBlock opt(runblk(runblk::kOptblk));
  opt(optblk_report::kReportPressure) = block;
  Record r;
  r.ids({"A1"});
  r.asyrec[0] = 1;
  r.asyrec[asyrec::kReport3 - 1] = 1;
  r.report();
  EXPECT_EQ(starting_with(report(), "PRES  "),
            std::vector<std::string>{"PRES  PA          0.2000E+060.2000E+06 1333."});
}

TEST_F(AssayReportTest, MissingMolecularWeightAndGravityStayMissing) {
  Record r;
  r.ids({"A1"});
  r.asyrec[0] = 3;
  r.bulrec = {rmiss(), rmiss(), rmiss(), 0.0, 101325.0};
  r.report();
  // the density of a missing gravity is missing, not the marker times the water density
  EXPECT_EQ(after(report(), "API GRAVITY", 1),
            "DENSITY  " + std::string("KG/CUM") + std::string(10 + 3, ' ') + "MISSING");
}

// Blend composition: one page when it fits, pages of (lines left - 3) rows otherwise, at least one row per page.
Record blend_of(int members) {
  Record r;
  std::vector<std::string> names;
  for (int k = 1; k <= members; ++k) names.push_back("AS" + std::to_string(k));
  names.push_back("BLEND-1");
  r.ids(names);
  r.na = members;
  r.nb = 1;
  r.index = members + 1;
  r.blend = 1;
  r.asyrec[0] = 3;
  r.bldrec[0] = 2;
  r.bldrec[4] = members;
  for (int k = 1; k <= members; ++k) {
    r.members.push_back(k);
    r.fractions.push_back(100.0 / members);
  }
  return r;
}

TEST_F(AssayReportTest, BlendCompositionRows) {
  Record r = blend_of(2);
  r.fractions = {60.0, 40.0};
  r.report();
  const Lines& l = report();
  EXPECT_EQ(starting_with(l, " BLEND ID:  "), std::vector<std::string>{" BLEND ID:  BLEND-1"});
  EXPECT_EQ(after(l, "BLEND COMPOSITION", 0), "BLEND COMPOSITION");
  EXPECT_EQ(after(l, "BLEND COMPOSITION", 1), std::string(17, '-'));
  // 1X, ID (2A4), 2X, fraction text (12), 2X, basis (2A4), 1X, "PERCENT"
  EXPECT_EQ(after(l, "BLEND COMPOSITION", 2),
            " AS1     "
            "  "
            "60.0        "
            "  "
            "  WEIGHT"
            " PERCENT");
  EXPECT_EQ(after(l, "BLEND COMPOSITION", 3),
            " AS2     "
            "  "
            "40.0        "
            "  "
            "  WEIGHT"
            " PERCENT");
}

TEST_F(AssayReportTest, BlendCompositionOverPages) {
  struct Case {
    Word lines_per_page;
    int members;
  };
  for (const Case& c : std::vector<Case>{{60, 30}, {12, 30}, {6, 7}, {4, 3}, {2, 3}, {1, 3}}) {
    SetUp();
    host::vantry::set_lines_per_page(c.lines_per_page);
    Record r = blend_of(c.members);
    r.report();
    const Lines& l = report();
    // every member once, in order
    std::vector<std::string> rows;
    for (const auto& line : starting_with(l, " AS"))
      if (line.size() > 3 && std::isdigit(static_cast<unsigned char>(line[3]))) rows.push_back(line);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.members)) << c.lines_per_page;
    for (int k = 0; k < c.members; ++k)
      EXPECT_EQ(rows[k].substr(0, 9), (" AS" + std::to_string(k + 1) + "      ").substr(0, 9));
    // the first page is headed plainly, the others "(CONTINUED)", each with at least one row
    std::vector<std::string> titles = starting_with(l, "BLEND COMPOSITION");
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles[0], "BLEND COMPOSITION");
    for (std::size_t k = 1; k < titles.size(); ++k) EXPECT_EQ(titles[k], "BLEND COMPOSITION  (CONTINUED)");
    EXPECT_LE(titles.size(), static_cast<std::size_t>(c.members));
    if (c.lines_per_page == 60) {
      EXPECT_EQ(titles.size(), 1u);
    } else if (c.lines_per_page == 12) {
      // first page: 12 - 2 (ID block) - 3 = 7 rows, then 9 rows a page: 7 + 9 + 9 + 5
      EXPECT_EQ(titles.size(), 4u);
    } else if (c.lines_per_page <= 4) {
      EXPECT_EQ(titles.size(), 3u);
    }
  }
}

TEST_F(AssayReportTest, BlendRowsOfAPage) {
  struct Case {
    Word available, per_page, left, rows;
    bool fresh;
  };
  for (const Case& c : std::vector<Case>{{10, 60, 30, 7, false},
                                         {58, 60, 30, 30, false},
                                         {3, 60, 30, 30, true},
                                         {4, 60, 30, 1, false},
                                         {2, 3, 5, 1, true},
                                         {0, 0, 5, 5, false},
                                         {9, 9, 0, 0, false}}) {
    bool fresh = false;
    EXPECT_EQ(blend_rows(c.available, c.per_page, c.left, fresh), c.rows) << c.available << " " << c.per_page;
    EXPECT_EQ(fresh, c.fresh) << c.available << " " << c.per_page;
  }
}

TEST_F(AssayReportTest, LightEndRowsPerPage) {
  struct Case {
    Word first, c, rows;
  };
  for (const Case& k : std::vector<Case>{{1, 1, 1},
                                         {1, 49, 49},
                                         {1, 50, 49},
                                         {1, 60, 51},
                                         {52, 60, 9},
                                         {1, 100, 51},
                                         {52, 100, 48},
                                         {100, 100, 1},
                                         {50, 50, 1},
                                         {52, 98, 46},
                                         {52, 51, 0}})
    EXPECT_EQ(light_end_rows(k.first, k.c), k.rows) << k.first << " of " << k.c;
}

TEST_F(AssayReportTest, SixtyLightEndsTakeTwoPages) {
  Record r;
  r.ids({"A1"});
  r.asyrec[0] = 3;
  std::vector<std::string> names;
  std::vector<double> x, w, v;
  for (int i = 1; i <= 60; ++i) {
    names.push_back("LE" + std::to_string(i));
    r.le_index.push_back(61 - i);  // rows named in reverse through the index list
    x.push_back(1.0 / 60);
    w.push_back(0.001);
    v.push_back(0.002);
  }
  r.light_end_ids(names);
  r.set_light_ends(x, w, v, 44.0, 0.5);
  r.report();
  const Lines& l = report();
  std::vector<std::string> titles = starting_with(l, "LIGHT ENDS ANALYSIS");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[1], "LIGHT ENDS ANALYSIS  (CONTINUED)");
  std::vector<std::string> rows = starting_with(l, " LE");
  ASSERT_EQ(rows.size(), 60u);
  EXPECT_EQ(rows[0].substr(0, 9), " LE60    ");
  EXPECT_EQ(rows[59].substr(0, 9), " LE1     ");
  // 51 rows between the first column heads and the second title, 9 after it, then the totals
  auto first_title = std::find(l.begin(), l.end(), titles[0]);
  auto second_title = std::find(l.begin(), l.end(), titles[1]);
  EXPECT_EQ(std::count_if(first_title, second_title, [](const std::string& s) { return s.rfind(" LE", 0) == 0; }), 51);
  EXPECT_EQ(std::count_if(second_title, l.end(), [](const std::string& s) { return s.rfind(" LE", 0) == 0; }), 9);
  EXPECT_EQ(starting_with(l, " TOTAL").size(), 1u);
  EXPECT_EQ(l.back().rfind(" TOTAL", 0), 0u);
  // the continued table begins a page of its own
  EXPECT_EQ(*(second_title - 2), " ASSAY DATA ANALYSIS" + std::string(50, ' ') + "PAGE    3");
}

TEST_F(AssayReportTest, FewLinesPerPageStillPrintsEverything) {
  host::vantry::set_lines_per_page(3);
  Record r = small_d86_assay();
  r.report();
  const Lines& l = report();
  EXPECT_EQ(starting_with(l, " C3 ").size(), 1u);
  EXPECT_EQ(starting_with(l, " NC4").size(), 1u);
  EXPECT_EQ(starting_with(l, " TOTAL").size(), 1u);
  // a block longer than a page takes a fresh page of its own: ID, bulk, curves, light ends, table
  EXPECT_EQ(host::vantry::pages(), 5);
}

TEST_F(AssayReportTest, EachAssayStartsAPage) {
  Record a = small_d86_assay();
  a.report();
  Record b = small_d86_assay();
  b.ids({"CRUDE-A", "CRUDE-B"});
  b.na = 2;
  b.index = 2;
  b.report();
  EXPECT_EQ(starting_with(report(), " ASSAY DATA ANALYSIS").size(), 2u);
  EXPECT_EQ(starting_with(report(), " ASSAY ID:  "),
            (std::vector<std::string>{" ASSAY ID:  CRUDE-A", " ASSAY ID:  CRUDE-B"}));
}

}  // namespace
}  // namespace vok::test

// The physical-property table (rows per parameter element, four pseudocomponent columns) and the RKS interaction
// table (rows per pseudocomponent, columns per light gas): columns, pages, and the rows left out or printed.
#include "reports/property_tables.h"

#include <cmath>

#include "pc_fixture.h"

namespace vok::test {
namespace {

// Report lines grouped by page (the page heading line dropped).
std::vector<Lines> pages(const Lines& r) {
  std::vector<Lines> out;
  for (const std::string& l : r) {
    if (page_heading(l)) {
      out.emplace_back();
      continue;
    }
    // Lines ahead of the first page heading belong to no page and are dropped, so indexing a
    // result's first page needs at least one heading in the report.
    if (!out.empty()) out.back().push_back(l);
  }
  return out;
}

// Feeds PCPRTB from vectors a test fills through slots() and table(); both must run before
// print(), which passes views of those vectors. SetUp gives all tests the same four
// pseudocomponents, PC1 and PC2 with SET-A, PC3 and PC4 with SET-B.
class PropertyTable : public PcReportTest {
 protected:
  void SetUp() override {
    PcReportTest::SetUp();
    // four pseudocomponents, each with a method block whose ID is its set's
    for (int i = 0; i < 4; ++i) {
      Word methods = 0;
      const Word loc = alloc_int(22, methods);
      pack_name(i < 2 ? "SET-A" : "SET-B", &plex_i(loc));
      // Five words per record: the packed ID in the first two, the sequence number, the method
      // block's handle, and a zero. The second heading line gets its set ID through that handle.
      Word rec[5] = {0, 0, i + 1, methods, 0};
      pack_name("PC" + std::to_string(i + 1), rec);
      records.insert(records.end(), rec, rec + 5);
    }
  }
  // Slots 1..33 with n elements for the given slots; offsets 0 but where negative.
  void slots(const std::vector<std::pair<int, int>>& counts_of, const std::vector<int>& absent = {}) {
    // Both arrays are refilled, so a slot not named here has no elements. Slot a sits at index a -
    // 1, and an offset of -1 marks a property as absent.
    counts.assign(kPropertySlots, 0);
    offsets.assign(kPropertySlots, 0);
    for (auto [a, n] : counts_of) counts[static_cast<std::size_t>(a - 1)] = n;
    for (int a : absent) offsets[static_cast<std::size_t>(a - 1)] = -1;
  }
  // Table rows r = 1.. holding 100 r + column.
  void table(int nrows) {
    // Four values are stored per row whatever number of columns is printed. Row 12, column 2 is at
    // index 4 * 11 + 1 = 45 and holds 1202, so a printed value tells its row and column.
    values.assign(static_cast<std::size_t>(4 * nrows), 0.0);
    for (int r = 1; r <= nrows; ++r)
      for (int j = 1; j <= 4; ++j) values[static_cast<std::size_t>(4 * (r - 1) + j - 1)] = 100.0 * r + j;
  }
  // The list names all four positions; ncols alone decides how many columns come out.
  void print(Word ncols = 4) {
    const Word cols[4] = {1, 2, 3, 4};
    PCPRTB({values.data(), static_cast<Word>(values.size())}, {offsets.data(), kPropertySlots},
           {records.data(), static_cast<Word>(records.size())}, 0, ncols, {cols, 4}, {counts.data(), kPropertySlots});
  }
  std::vector<Word> records, offsets, counts;
  std::vector<double> values;
};

TEST_F(PropertyTable, HeadingMethodSetsAndRowStandAtTheirColumns) {
  slots({{2, 1}});
  table(1);
  print();
  const auto p = pages(report());
  // A fatal check, because p[0] below would be out of range if no page had been printed.
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].size(), 3u);
  // IDs at 30-37, 43-50, 56-63, 69-76
  EXPECT_EQ(p[0][0], " PROPERTY" + std::string(18, ' ') + "  PC1          PC2          PC3          PC4");
  EXPECT_EQ(p[0][1], std::string(27, ' ') + "  SET-A        SET-A        SET-B        SET-B");
  // values at 28-37, 41-50, 54-63, 67-76
  EXPECT_EQ(p[0][2], " TC        K               101.0        102.0        103.0        104.0");
}

// Slot 7 has eleven elements, which get the numbers 1 to 11; slot 9 has one and gets none. With
// the two heading lines that makes 2 + 11 + 1 = 14 lines.
TEST_F(PropertyTable, SubRowsAreNumberedAndTheUnitStandsOnTheFirstOnly) {
  slots({{7, 11}, {9, 1}});
  table(12);
  print(2);
  const auto p = pages(report());
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].size(), 14u);
  EXPECT_EQ(p[0][2], " CPIG    1 (J/KMOL-K, K)   101.0        102.0");
  EXPECT_EQ(p[0][3], " CPIG    2                 201.0        202.0");
  EXPECT_EQ(p[0][11].substr(0, 11), " CPIG   10 ");
  EXPECT_EQ(p[0][12].substr(0, 27), " CPIG   11" + std::string(17, ' '));
  // The twelfth table row: printing two columns still steps through the table by four values.
  EXPECT_EQ(p[0][13], " OMEGA" + std::string(21, ' ') + "1201.0       1202.0");
}

TEST_F(PropertyTable, FortyEightRowsPerPageAtSixtyLines) {
  std::vector<std::pair<int, int>> all;
  for (int a = 1; a <= 33; ++a) all.push_back({a, 2});
  slots(all);
  // 33 slots of two elements would be 66 rows; without slots 16-18 there are 60, so the table
  // holds nothing for those three.
  table(60);
  print();
  const auto p = pages(report());
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].size(), 2u + 48u);
  EXPECT_EQ(p[1].size(), 2u + 12u);  // 30 printed slots (16-18 never) of two elements
  EXPECT_EQ(p[1][0].substr(0, 9), " PROPERTY");
  for (const auto& call : host::vantry::header_calls()) {
    EXPECT_EQ(call.lines, 2);
    EXPECT_EQ(call.kind, 2);
  }
  for (const Lines& page : p)
    for (const std::string& l : page) EXPECT_EQ(l.find("ROW16"), std::string::npos);
}

TEST_F(PropertyTable, AbsentPropertyIsLeftOutWithoutUsingATableRow) {
  // Slot 20 is counted but absent. The table has two rows for the two remaining slots, so VB must
  // read 201; 301 would mean that the absent slot had used up a row.
  slots({{4, 1}, {20, 1}, {25, 1}}, {20});
  table(2);
  print(1);
  const auto p = pages(report());
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].size(), 4u);
  EXPECT_EQ(p[0][2], " MW        KG/KMOL         101.0");
  EXPECT_EQ(p[0][3], " VB        CUM/KMOL        201.0");  // the row after MW's
}

// The estimation's table buffer lists a row (the missing marker) for every printed slot of an absent property, so
// in the report pass the rows of VC, RKTZRA, VB, MUP and CHI print the marker and the others keep their rows.
TEST_F(PropertyTable, ReportPassPrintsAbsentPropertiesFromTheTable) {
  global_word(glob::kRunType) = glob::kReportPass;
  slots({{4, 1}, {20, 1}, {23, 1}, {25, 1}, {27, 1}, {32, 1}, {33, 1}}, {20, 23, 25, 32, 33});
  table(7);
  // Rows follow the order of the slots: 20, 23 and 25 are rows 2 to 4, 32 and 33 are rows 6 and 7.
  // Slot 27 keeps row 5 and so prints 501. Setting the first value of a row is enough, as one
  // column is printed.
  for (int r : {2, 3, 4, 6, 7}) values[static_cast<std::size_t>(4 * (r - 1))] = rmiss();
  print(1);
  const auto p = pages(report());
  ASSERT_EQ(p.size(), 1u);
  const Lines want = {" MW        KG/KMOL         101.0",   " VC        CUM/KMOL        MISSING",
                      " RKTZRA                    MISSING", " VB        CUM/KMOL        MISSING",
                      " DELTA     (J/CUM)**0.5    501.0",   " MUP       (J-CUM)**0.5    MISSING",
                      " CHI                       MISSING"};
  EXPECT_EQ(Lines(p[0].begin() + 2, p[0].end()), want);
}

TEST_F(PropertyTable, PageHeaderMayStandForALeftOutSlot) {
  // Sixty lines hold 48 rows, so 14 lines hold 2. Slot 1 fills the first page, and the header for
  // the next row is written before slot 2 is found absent.
  host::vantry::set_lines_per_page(14);
  slots({{1, 2}, {2, 1}}, {2});
  table(3);
  print(1);
  const auto p = pages(report());
  ASSERT_EQ(host::vantry::header_calls().size(), 2u);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].size(), 4u);
  EXPECT_EQ(p[1].size(), 2u);  // headings, then the absent TC is left
}

// Feeds RKSRPT with generated records and seven parameters per record. make() starts afresh on
// each call, so a test may call it repeatedly, and it must come before print().
class RksTable : public PcReportTest {
 protected:
  // n pseudocomponents, the second passed over when skip_second; parameter (j, k) = j + k / 100.
  void make(int n, bool skip_second = false) {
    records.clear();
    params.clear();
    for (int j = 1; j <= n; ++j) {
      // A zero fourth word is what makes the report pass over the record; its seven parameters are
      // stored all the same.
      Word rec[5] = {0, 0, j, (skip_second && j == 2) ? 0 : 1, 0};
      char id[9];
      std::snprintf(id, sizeof id, "PC%03d", j);
      pack_name(id, rec);
      records.insert(records.end(), rec, rec + 5);
      for (int k = 1; k <= 7; ++k) params.push_back(j + k / 100.0);
    }
  }
  // n is the number of pseudocomponents to list, not of records: with one of three passed over it
  // is 2.
  void print(Word n, Word method, std::vector<Word> presence = std::vector<Word>(7, 1)) {
    RKSRPT({params.data(), static_cast<Word>(params.size())}, {presence.data(), 7}, 0,
           {records.data(), static_cast<Word>(records.size())}, n, method, 7);
  }
  static std::string label_line() {
    for (const std::string& l : report())
      if (l.rfind(" COMPONENT", 0) == 0) return l;
    return "";
  }
  std::vector<Word> records;
  std::vector<double> params;
};

// Method 1 offers the first three gases, method 2 the first six. The presence flags then remove
// columns: in the third case the seventh flag is set but lies beyond method 2's six, and in the
// last no gas is left.
TEST_F(RksTable, ColumnsFollowTheMethodCodeAndTheGasesPresent) {
  const struct {
    Word method;
    std::vector<Word> presence;
    std::string labels;
  } cases[] = {
      {1, std::vector<Word>(7, 1), " COMPONENT       H2S              N2             CO2"},
      {2, std::vector<Word>(7, 1),
       " COMPONENT       H2S              N2             CO2              CO              H2             CH4"},
      {2, {0, 1, 0, 0, 0, 0, 1}, " COMPONENT        N2"},
      {1, {0, 0, 0, 1, 1, 1, 1}, " COMPONENT"},
  };
  for (const auto& c : cases) {
    // Without the reset label_line() would find the heading of the first case again, since it
    // returns the first match.
    host::vantry::reset();
    make(1);
    print(1, c.method, c.presence);
    EXPECT_EQ(label_line(), c.labels) << "method " << c.method;
  }
}

// Method 3 adds H2O as a seventh column, which no longer fits on the line: its label, dashes and
// value each continue on a line of their own.
TEST_F(RksTable, LinesAndASeventhColumnWrapping) {
  make(1);
  params[4] = -1.1111e-4;  // H2 of the first pseudocomponent: no parameter, printed 0
  print(1, 3);
  const auto p = pages(report());
  ASSERT_EQ(p.size(), 1u);
  const Lines want = {
      "",
      " REDLICH-KWONG-SOAVE BINARY INTERACTION PARAMETERS",
      " " + std::string(49, '-'),
      "",
      " COMPONENT       H2S              N2             CO2              CO              H2             CH4",
      "            H2O",
      " ---------   ------------    ------------    ------------    ------------    ------------    ------------",
      "    ------------",
      " PC001       1.01            1.02            1.03            1.04            0.0             1.06",
      "1.07",
  };
  EXPECT_EQ(p[0], want);
}

TEST_F(RksTable, HydrogenValueOnlyAtTheUnsetMarkerPrintsZero) {
  make(2);
  // 5e-9 away from the marker still counts as unset, while the second record's value, about 8.9e-6
  // away, is printed as it is.
  params[4] = -1.1111e-4 + 5e-9;
  params[7 + 4] = -1.2e-4;
  print(2, 2);
  const auto p = pages(report());
  ASSERT_EQ(p[0].size(), 8u);
  // The fifth column starts at 13 + 4 * 16 = 77, counted from 0.
  EXPECT_EQ(p[0][6].substr(77, 10), "0.0       ");
  EXPECT_EQ(p[0][7].substr(77, 10), "-1.200E-04");
}

TEST_F(RksTable, PassedOverRecordsAreSkippedAndParametersFollowThePosition) {
  make(3, true);
  print(2, 1);
  const auto p = pages(report());
  ASSERT_EQ(p[0].size(), 8u);
  EXPECT_EQ(p[0][6].substr(0, 24), " PC001       1.01       ");
  // PC003 shows 3.01, the parameter of the third record; counting listed rows instead would give
  // 2.01.
  EXPECT_EQ(p[0][7].substr(0, 24), " PC003       3.01       ");
}

TEST_F(RksTable, OneHundredTwentyRowsGivePagesOfFortyNineFortyNineAndTwentyTwo) {
  make(120);
  print(120, 1);
  const auto p = pages(report());
  ASSERT_EQ(p.size(), 3u);
  std::vector<std::size_t> rows;
  // Six heading lines stand above the rows of a page.
  for (const Lines& page : p) rows.push_back(page.size() - 6);
  EXPECT_EQ(rows, (std::vector<std::size_t>{49, 49, 22}));
  std::vector<Word> lines;
  for (const auto& c : host::vantry::header_calls()) lines.push_back(c.lines);
  // The header is told the lines the page needs, headings included: 49 + 6 = 55 for a full page
  // and 22 + 6 = 28 for the last.
  EXPECT_EQ(lines, (std::vector<Word>{55, 55, 28}));
  // The third page starts with row 49 + 49 + 1 = 99.
  EXPECT_EQ(p[2][6].substr(0, 9), " PC099   ");
}

// The two records exist, but a count of 0 lists neither; the page and its six heading lines are
// still printed.
TEST_F(RksTable, NoRowsPrintsTheHeadings) {
  make(2);
  print(0, 1);
  const auto p = pages(report());
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].size(), 6u);
  ASSERT_EQ(host::vantry::header_calls().size(), 1u);
  EXPECT_EQ(host::vantry::header_calls()[0].lines, 6);  // n - k + 7 with k = 1
}

}  // namespace
}  // namespace vok::test

// The ASSAY-BLEND summary record: the token streams of COMPOSE, DISTILL and LT-ENDS, their curve properties and
// pressures, the counters, and the summary switch.
#include "reports/summary_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/areas.h"
#include "platform/summary.h"
#include "reports/report_fixture.h"

namespace vok::test {
namespace {

using host::summary::Token;
using Toks = std::vector<std::string>;

// Compares the tokens a report leaves behind with expected ones in the notation code:value, text
// in quotes. The codes shape the file's text: 1 opens a parenthesis before its token, 2 closes one
// after it, 7 joins the token to the next, 8 marks a unit. The static helpers either build
// expected statements or scan the written tokens for one part of them.
class SummaryTest : public ReportTest {
 protected:
  // ComposeOfABlendByBasis calls this again for each case, as its expected ID numbers start from 1
  // each time.
  void SetUp() override {
    ReportTest::SetUp();
    host::summary::set_on(true);
  }
  static Toks idset(int n, const char* keyword) {
    return {"START", "0:\"IDSET\"", "7:\"ID_\"", "0:" + std::to_string(n), std::string("3:\"") + keyword + "\""};
  }
  // The last ID set is written first and the numbers come out backwards: lset(1, 1, 2, 3, 4) reads
  // LSET L_1 ( %ID_4 %ID_3 ( %ID_2 & %ID_1 ) ).
  static Toks lset(int m, int a, int b, int c, int d) {
    return {"START",
            "0:\"LSET\"",
            "7:\"L_\"",
            "0:" + std::to_string(m),
            "0:\"(\"",
            "7:\"%ID_\"",
            "0:" + std::to_string(d),
            "7:\"%ID_\"",
            "0:" + std::to_string(c),
            "0:\"(\"",
            "7:\"%ID_\"",
            "0:" + std::to_string(b),
            "0:\"&\"",
            "7:\"%ID_\"",
            "0:" + std::to_string(a),
            "0:\")\"",
            "0:\")\""};
  }
  // The ID must come blank-filled to eight characters. DISTILL and LT-ENDS have a blank token
  // after it and COMPOSE has none, which the blank argument selects. The closing L_ number is that
  // of the list set written just before.
  static Toks dset(const char* kind, const char* id8, bool blank, const char* section, int l) {
    Toks t = {"START",
              "0:\"DSET\"",
              "0:\"COMPONENTS\"",
              "0:\"VOK/PCS\"",
              "0:\"ASSAY-BLEND\"",
              std::string("0:\"") + kind + "\"",
              std::string("0:\"") + id8 + "\""};
    if (blank) t.push_back("0:\" \"");
    t.push_back(std::string("0:\"") + section + "\"");
    t.insert(t.end(), {"7:\"@\"", "7:\"L_\"", "0:" + std::to_string(l)});
    return t;
  }
  // Density is the one property here with a unit token. Its 3 is the unit type, while in the data
  // rows code 8 carries the unit chosen, such as 2 for LB/CUFT. The last token has code 2 and so
  // closes the set.
  static Toks bulk_set(int n) {
    Toks t = idset(n, "PROPERTIES");
    t.insert(t.end(), {"1:11015", "0:\"*2\"", "0:11016", "0:\"*2\"", "0:383", "0:\"*2\"", "8:3", "0:269", "2:\"*2\""});
    return t;
  }
  static void append(Toks& a, const Toks& b) { a.insert(a.end(), b.begin(), b.end()); }

  // The codes of the DISTILL curve properties (set B), in order.
  static std::vector<Word> curve_codes() {
    const auto& t = host::summary::tokens();
    std::vector<Word> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // 822 with code 1 opens the set and a text ")" ends it. Between them only integers of code 0
      // are taken, which leaves out the unit type 22 behind each property, as that has code 8.
      if (!(t[i].kind == Token::Kind::Integer && t[i].code == 1 && t[i].value == 822)) continue;
      for (std::size_t k = i + 1; k < t.size() && !(t[k].kind == Token::Kind::Text && t[k].text == ")"); ++k)
        if (t[k].kind == Token::Kind::Integer && t[k].code == 0) out.push_back(t[k].value);
    }
    return out;
  }
  // The pressure codes of set C.
  static std::vector<Word> pressure_codes() {
    const auto& t = host::summary::tokens();
    std::vector<Word> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (!(t[i].kind == Token::Kind::Integer && t[i].code == 1 && t[i].value == 262)) continue;
      for (std::size_t k = i + 1; k < t.size() && !(t[k].kind == Token::Kind::Text && t[k].text == ")"); ++k)
        if (t[k].kind == Token::Kind::Integer) out.push_back(t[k].value);
    }
    return out;
  }
  // The reals of the curve row (after the 5: pressure-unit text).
  static std::vector<double> pressures() {
    const auto& t = host::summary::tokens();
    std::vector<double> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (!(t[i].kind == Token::Kind::Text && t[i].code == 5)) continue;
      // The reals end at the first percent value, an integer token that opens the point rows.
      for (std::size_t k = i + 1; k < t.size() && t[k].kind == Token::Kind::Real; ++k) out.push_back(t[k].real);
    }
    return out;
  }
  // The temperatures of the 0 % row of DISTILL.
  static std::vector<double> first_row() {
    const auto& t = host::summary::tokens();
    std::vector<double> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (!(t[i].kind == Token::Kind::Text && t[i].code == 5)) continue;
      std::size_t k = i + 1;
      while (k < t.size() && t[k].kind == Token::Kind::Real) ++k;
      // k stands at the 0 % integer and steps over it. The row runs to the next integer of code 0,
      // the percent value of the second row; unit codes between the temperatures have code 8.
      // Tokens are needed here, as the notation prints a whole-valued real like an integer.
      for (++k; k < t.size() && !(t[k].kind == Token::Kind::Integer && t[k].code == 0); ++k)
        if (t[k].kind == Token::Kind::Real) out.push_back(t[k].real);
    }
    return out;
  }
  static int count(const std::string& notation) {
    int n = 0;
    for (const auto& s : host::summary::notation()) n += s == notation;
    return n;
  }
};

TEST_F(SummaryTest, SwitchOffWritesNoToken) {
  host::summary::set_on(false);
  MKR_RPTGLB[rptglb::kSummarySwitch - 1] = 1;
  Record r = small_d86_assay();
  r.report();
  Record b = small_d86_assay();
  b.ids({"A", "BL"});
  b.na = 1;
  b.nb = 1;
  b.index = 2;
  b.blend = 1;
  b.bldrec = {1, 0, 0, 0, 1, 0, 0};
  b.members = {1};
  b.fractions = {100.0};
  b.report();
  EXPECT_TRUE(host::summary::tokens().empty());
  EXPECT_FALSE(report().empty());
}

TEST_F(SummaryTest, DistillAndLightEndsOfTheSmallAssay) {
  english_units();
  Record r = small_d86_assay();
  r.report();

  // ID sets come first, then the list set that names them, then the DSET with its data. The 9
  // announces nine point rows.
  Toks want = idset(1, "NPOINT");
  append(want, {"1:\" \"", "7:\"#\"", "2:9"});
  append(want, idset(2, "PROPERTIES"));
  // One property per curve column: 10101 for TBP, 10201 for D86, 10301 for D1160. The point rows
  // keep this order whatever the curve numbers are.
  append(want, {"1:822", "0:\"*1\"", "0:10101", "0:\"*2\"", "8:22", "0:10201", "0:\"*2\"", "8:22", "0:10301",
                "0:\"*2\"", "8:22", "0:\")\""});
  append(want, idset(3, "PROPERTIES"));
  append(want, {"1:262", "0:\"*6\"", "0:823", "0:\"*2\"", "0:824", "0:\"*2\"", "0:827", "0:\"*2\"", "0:\")\""});
  append(want, bulk_set(4));
  append(want, lset(1, 1, 2, 3, 4));
  append(want, dset("ASSAY", "CRUDE-A ", true, "DISTILL", 1));
  // bulk row: SG, API, density in LB/CUFT (unit code 2), MW
  append(want, {"1:0.85", "0:34.9705882", "0:52.9300789", "8:2", "0:250"});
  // curve row: 101325 Pa twice and the reported D1160 at 10 mmHg, in psia
  append(want, {"5:\"PSIA    \"", "0:14.6959488", "0:14.6959488", "0:0.193367747"});
  // point rows: TBP (curve 2), D86 (curve 1), D1160 (curve 3) in F, unit code 2
  const int d86[] = {100, 150, 200, 300, 400, 500, 600, 650, 700};
  const int tbp[] = {50, 120, 180, 290, 410, 520, 640, 700, 800};
  const int vac[] = {-20, 20, 60, 150, 240, 330, 420, 460, 520};
  const int pct[] = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  for (int p = 0; p < 9; ++p)
    append(want, {"0:" + std::to_string(pct[p]), "0:" + std::to_string(tbp[p]), "8:2", "0:" + std::to_string(d86[p]),
                  "8:2", "0:" + std::to_string(vac[p]), "8:2"});
  append(want, {"0:\")\"", "START"});

  // LT-ENDS: the light ends named through the index list (C3, NC4)
  append(want, idset(5, "COMPONENTS"));
  append(want, {"0:\"(\"", "0:\"C3      \"", "0:\"NC4     \"", "0:\")\""});
  append(want, idset(6, "PROPERTIES"));
  append(want, {"1:8002", "0:\"*2\"", "0:8004", "0:\"*2\"", "0:21001", "2:\"*2\""});
  append(want, idset(7, "PROPERTIES"));
  append(want, {"1:829", "0:\"*2\"", "0:830", "0:\"*2\"", "0:831", "2:\"*2\""});
  append(want, bulk_set(8));
  append(want, lset(2, 5, 6, 7, 8));
  append(want, dset("ASSAY", "CRUDE-A ", true, "LT-ENDS", 2));
  // API is 141.5 / 0.55 - 131.5 = 125.772727, and the density is 0.55 * 997.4806 kg/m3 over
  // 16.018463 = 34.2488746 lb/ft3. The 1, 0.022 and 0.032 after the molecular weight 50 are the
  // sums of the two component rows below, as 0.6 + 0.4 and 0.01 + 0.012.
  append(want, {"1:0.55", "0:125.772727", "0:34.2488746", "8:2", "0:50", "0:1", "0:0.022", "0:0.032"});
  append(want, {"0:0.6", "0:0.01", "0:0.015", "0:0.4", "0:0.012", "0:0.017", "0:\")\"", "START"});

  EXPECT_EQ(host::summary::notation(), want);
  // eight ID sets and two list sets: the counters moved on
  EXPECT_EQ(MKR_SUMGLB[sumglb::kNextIdset - 1], 9);
  EXPECT_EQ(MKR_SUMGLB[sumglb::kNextLset - 1], 3);
  EXPECT_EQ(MKR_SUMGLB[sumglb::kLastLset - 1], 2);
}

// Builds members M1 to Mn with fractions 10, 20 and so on, and the blend BL behind them at index n
// + 1. The fractions do not add up to 100, but as they all differ, a swapped member shows. Word 5
// of the blend record must equal the number of members pushed.
Record blend_record(int members, Word basis) {
  Record r;
  std::vector<std::string> names;
  for (int k = 1; k <= members; ++k) names.push_back("M" + std::to_string(k));
  names.push_back("BL");
  r.ids(names);
  r.na = members;
  r.nb = 1;
  r.index = members + 1;
  r.blend = 1;
  r.asyrec[0] = 3;
  r.bldrec = {basis, 0, 0, 0, members, 0, 0};
  for (int k = 1; k <= members; ++k) {
    r.members.push_back(k);
    r.fractions.push_back(10.0 * k);
  }
  return r;
}

TEST_F(SummaryTest, ComposeOfABlendByBasis) {
  struct Case {
    Word basis;
    Toks words;
  };
  // The words are cut into pieces of four characters that code 7 joins, as PERC and ENT into
  // PERCENT. Basis 7 has no words, which leaves only the quotes.
  const std::vector<Case> cases = {
      {1, {"0:\"MOLE\"", "7:\"PERC\"", "7:\"ENT \""}},
      {2, {"0:\"MASS\"", "7:\"PERC\"", "7:\"ENT \""}},
      {3, {"7:\"VOLU\"", "7:\"ME  \"", "0:\" \"", "7:\"PERC\"", "7:\"ENT \""}},
      {7, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    Record r = blend_record(2, c.basis);
    r.report();
    Toks want = idset(1, "COMPONENTS");
    append(want, {"0:\"(\"", "0:\"M1      \"", "0:\" \"", "0:\"M2      \"", "0:\" \"", "0:\")\""});
    append(want, idset(2, "PROPERTIES"));
    append(want, {"1:68", "0:\"*2\"", "0:132", "2:\"*6\""});
    // Written out here, since COMPOSE lists only its two ID sets and closes with code 2, where
    // lset gives four sets and nested parentheses.
    append(want,
           {"START", "0:\"LSET\"", "7:\"L_\"", "0:1", "0:\"(\"", "7:\"%ID_\"", "0:2", "0:\"&\"", "7:\"%ID_\"", "2:1"});
    append(want, dset("BLEND", "BL      ", false, "COMPOSE", 1));
    append(want, {"0:\"(\""});
    for (int k = 1; k <= 2; ++k) {
      // Each member gives its fraction, then the basis in quotes; the opening quote has code 7, so
      // it joins the word after it.
      append(want, {"0:" + std::to_string(10 * k), "7:\"\"\""});
      append(want, c.words);
      append(want, {"0:\"\"\"", "0:\" \""});
    }
    append(want, {"0:\")\""});
    Toks got = host::summary::notation();
    // COMPOSE comes first and has no closing START: the next statement is DISTILL's first ID set
    ASSERT_GE(got.size(), want.size() + 1) << c.basis;
    EXPECT_EQ(Toks(got.begin(), got.begin() + static_cast<long>(want.size())), want) << "basis " << c.basis;
    EXPECT_EQ(got[want.size()], "START");
    EXPECT_EQ(got[want.size() + 4], "3:\"NPOINT\"");
  }
}

TEST_F(SummaryTest, ComposePerPageOfTheBlendTable) {
  host::vantry::set_lines_per_page(12);
  Record r = blend_record(20, 2);
  r.report();
  // pages of 7, 9 and 4 members: one COMPOSE record each, naming the page's members only
  EXPECT_EQ(count("0:\"COMPOSE\""), 3);
  const auto& t = host::summary::tokens();
  std::vector<std::vector<std::string>> named;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Code 3 tells the keyword of a COMPONENTS ID set from the COMPONENTS of a DSET, which has
    // code 0. The names start two tokens on, past the opening parenthesis.
    if (!(t[i].kind == Token::Kind::Text && t[i].code == 3 && t[i].text == "COMPONENTS")) continue;
    named.emplace_back();
    for (std::size_t k = i + 2; k < t.size() && t[k].text != ")"; ++k)
      if (t[k].text != " ") named.back().push_back(t[k].text);
  }
  ASSERT_EQ(named.size(), 3u);
  EXPECT_EQ(named[0].size(), 7u);
  EXPECT_EQ(named[1].size(), 9u);
  EXPECT_EQ(named[2].size(), 4u);
  EXPECT_EQ(named[0].front(), "M1      ");
  EXPECT_EQ(named[1].front(), "M8      ");
  EXPECT_EQ(named[2].back(), "M20     ");
  // two ID numbers per COMPOSE, four for DISTILL
  EXPECT_EQ(MKR_SUMGLB[sumglb::kNextIdset - 1], 1 + 3 * 2 + 4);
}

// DISTILL curve properties and pressures by curve type and report flags (SI report units: pressures in Pa).
struct DistillCase {
  const char* name;
  Word type, cracking;
  // Numbers, counted from 1, of the assay record words set to 1: word 5 asks for property 10201, 6
  // for 10301, 7 for 10401, 12 for 825 and 13 for 834.
  std::vector<int> flags;
  double pressure;  // BULREC word 5
  std::vector<Word> codes;
  // At most six, even where there are seven codes.
  std::vector<double> pressures;
  std::vector<double> row0;  // 0 % temperatures: curve k holds 100k
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const DistillCase& c, std::ostream* os) { *os << c.name; }

class DistillTest : public SummaryTest, public ::testing::WithParamInterface<DistillCase> {};

TEST_P(DistillTest, CurvePropertiesAndPressures) {
  const DistillCase& c = GetParam();
  Record r;
  r.ids({"A1"});
  r.marked_curves();
  r.asyrec[0] = c.type;
  r.asyrec[asyrec::kFlags - 1] = c.cracking;
  r.bulrec[4] = c.pressure;
  for (int w : c.flags) r.asyrec[w - 1] = 1;
  r.report();
  EXPECT_EQ(curve_codes(), c.codes);
  std::vector<Word> pcodes = {823, 824, 827, 828, 826, 833};
  // The pressure codes are the first ones of a fixed list, one per column and six at most: three
  // columns expect 823, 824 and 827.
  pcodes.resize(std::min<std::size_t>(c.codes.size(), 6));
  EXPECT_EQ(pressure_codes(), pcodes);
  std::vector<double> p = pressures();
  ASSERT_EQ(p.size(), c.pressures.size());
  for (std::size_t k = 0; k < p.size(); ++k) EXPECT_NEAR(p[k], c.pressures[k], 1e-9) << k;
  std::vector<double> t = first_row();
  ASSERT_EQ(t.size(), c.row0.size());
  for (std::size_t k = 0; k < t.size(); ++k) EXPECT_NEAR(t[k], c.row0[k], 1e-9) << k;
}

constexpr double kAtm = 101325.0, k10 = 1333.223684;

// Each 0 % value tells which curve it was read from. In D86ReportsD1160 the assay's own D86 is
// curve 1, TBP is curve 2 and the D1160 asked for by word 6 is curve 3, so the columns TBP, D86,
// D1160 start with 200, 100, 300. A D1160 given as data takes the record's pressure, as 666 in
// D1160Own, and one that is only reported takes 10 mmHg.
INSTANTIATE_TEST_SUITE_P(
    Types, DistillTest,
    ::testing::Values(
        DistillCase{"TbplvAlone", 3, 0, {}, 5.0, {10101}, {kAtm}, {100}},
        DistillCase{"D1160Own", 2, 0, {}, 666.0, {10101, 10301}, {kAtm, 666.0}, {200, 100}},
        DistillCase{"D86ReportsD1160", 1, 0, {6}, 5.0, {10101, 10201, 10301}, {kAtm, kAtm, k10}, {200, 100, 300}},
        DistillCase{"D86ReportingD86KeepsOneColumn", 1, 0, {5}, 5.0, {10101, 10201}, {kAtm, kAtm}, {200, 100}},
        // the flag on the own D86 still takes its slots (two with cracking): the D1160 curve is curve 5
        DistillCase{
            "OwnFlagShiftsTheSlots", 1, 1, {5, 6}, 5.0, {10101, 10201, 10301}, {kAtm, kAtm, k10}, {200, 100, 500}},
        DistillCase{
            "CrackingD86OnD1160", 2, 1, {5, 6}, 777.0, {10101, 10201, 10301}, {kAtm, kAtm, 777.0}, {200, 300, 100}},
        DistillCase{"Api5BeforeEfv",
                    1,
                    0,
                    {12, 13},
                    5.0,
                    {10101, 10201, 825, 834},
                    {kAtm, kAtm, kAtm, kAtm},
                    {200, 100, 300, 400}},
        DistillCase{"VaclvOwn", 5, 0, {}, 444.0, {10101, 10401}, {kAtm, 444.0}, {200, 100}},
        DistillCase{"VacwtAlone", 6, 0, {}, 444.0, {10101, 10901}, {kAtm, 444.0}, {200, 100}},
        DistillCase{
            "VacwtReportingVacuum", 6, 0, {7}, 444.0, {10101, 10901, 10401}, {kAtm, k10, 444.0}, {200, 100, 300}},
        DistillCase{"D2887", 7, 0, {}, 5.0, {10101, 832}, {kAtm, kAtm}, {200, 100}},
        DistillCase{"EfvOwn", 9, 0, {}, 5.0, {10101, 834}, {kAtm, kAtm}, {200, 100}},
        // seven curve properties: the seventh has no pressure code and no pressure
        DistillCase{"TbpwtReportingAll",
                    4,
                    0,
                    {5, 6, 7, 12, 13},
                    5.0,
                    {10601, 10101, 10201, 10301, 10401, 825, 834},
                    {kAtm, kAtm, kAtm, k10, k10, kAtm},
                    {100, 200, 500, 600, 700, 300, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

// The D86 and EFV flags are words 2 and 7 of the blend record but 5 and 13 of the assay record,
// and both pairs are set. Columns follow the property order, not the curve numbers, so D86 comes
// before EFV although its curve number is higher.
TEST_F(SummaryTest, BlendDistillReadsTheBlendFlags) {
  Record r = blend_record(1, 1);
  r.marked_curves();
  r.bldrec[2 - 1] = 1;  // D86
  r.bldrec[7 - 1] = 1;  // EFV
  r.asyrec[5 - 1] = 1;
  r.asyrec[13 - 1] = 1;
  r.report();
  EXPECT_EQ(curve_codes(), (std::vector<Word>{10101, 10201, 834}));
  // the blend's TBP is curve 1, EFV curve 3, D86 curve 4
  EXPECT_EQ(first_row(), (std::vector<double>{100, 400, 300}));
  EXPECT_EQ(count("0:\"BLEND\""), 2);  // COMPOSE and DISTILL
}

TEST_F(SummaryTest, MissingMolecularWeightIsAStar) {
  Record r;
  r.ids({"A1"});
  r.asyrec[0] = 3;
  r.bulrec[2] = rmiss();
  r.report();
  Toks got = host::summary::notation();
  auto at = std::find(got.begin(), got.end(), "0:\"DISTILL\"");
  ASSERT_NE(at, got.end());
  // "@" "L_" n, SG, API, density, unit code, then the star
  EXPECT_EQ(*(at + 8), "0:\"*\"");
  EXPECT_EQ(*(at + 9), "5:\"PA      \"");
}

TEST_F(SummaryTest, TextOfTheSummaryFile) {
  Record r;
  r.ids({"A1"});
  r.asyrec[0] = 3;
  r.report();
  Lines text = host::summary::text();
  ASSERT_GE(text.size(), 6u);
  EXPECT_EQ(text[0], "IDSET ID_1 NPOINT (' ' #9)");
  EXPECT_EQ(text[1], "IDSET ID_2 PROPERTIES (822 *1 10101 *2<22> )");
  EXPECT_EQ(text[4], "LSET L_1 ( %ID_4 %ID_3 ( %ID_2 & %ID_1 ) )");
  // Cut after 46 characters, at the opening quote of the blank token; the ID has lost its filler
  // blanks.
  EXPECT_EQ(text[5].substr(0, 46), "DSET COMPONENTS VOK/PCS ASSAY-BLEND ASSAY A1 '");
}

}  // namespace
}  // namespace vok::test

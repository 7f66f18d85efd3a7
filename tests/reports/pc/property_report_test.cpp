// The pseudocomponent property report: its unit-23 listing, the property summary's columns and pages, the PCSWRK
// values that reach the PCSUM record, and the store PCLSAV with its replay in the engine's report pass.
#include <cmath>

#include "common/records/pc_report_store.h"
#include "exports/pc_reports.h"
#include "mekora/host.h"
#include "pc_fixture.h"
#include "pc_report_replay/pc_report_replay.h"
#include "platform/pool_lengths.h"
#include "reports/pc_property_report.h"

namespace vok::test {
namespace {

namespace hc = host::components;

const std::string kHeading23 = " COMPONENT      SG         MW         TB";
const std::string kSummaryTitle = std::string(26, ' ') + "PSEUDOCOMPONENT PROPERTY SUMMARY";

class PropertyReport : public PcReportTest {
 protected:
  static void run(const Args& a) { VOK_PCRPT1(&a.count, a.records(), &a.values, &a.list); }
  // The lines after the section title: column heading, units line, rows.
  static Lines section() {
    const Lines& r = report();
    Lines out;
    bool in = false;
    for (const std::string& l : r) {
      if (l == kSummaryTitle) {
        in = true;
        continue;
      }
      if (in) out.push_back(l);
    }
    return out;
  }
};

TEST_F(PropertyReport, RowHeadingAndUnitsLineStandAtTheirColumns) {
  run(args({{.id = "PC500K"}}));
  const Lines s = section();
  ASSERT_GE(s.size(), 3u);
  // labels NBP 15, API 27, SG 39, MW 48, TC 58, PC 69 (1-based)
  EXPECT_EQ(s[0], " COMPONENT    NBP         API         SG       MW        TC         PC");
  EXPECT_EQ(s[1], std::string(14, ' ') + "K" + std::string(42, ' ') + "K" + std::string(10, ' ') + "PA");
  // NBP and TC through the report conversion (G9.3), API, SG, MW through the number formatter
  EXPECT_EQ(s[2], std::string(" PC500K     ") + " 500.     " + " " + "30.0      " + " " + "0.876     " + " " +
                      "250.0     " + " " + " 750.     " + " " + "0.200E+07");
  EXPECT_EQ(s.size(), 3u);
  // the page title and the empty line before the section title
  const Lines& r = report();
  ASSERT_GE(r.size(), 2u);
  EXPECT_TRUE(page_heading(r[0]));
  EXPECT_EQ(r[1], "");
}

TEST_F(PropertyReport, EnglishUnitsConvertBoilingPointTemperatureAndPressure) {
  host::vantry::set_report_units({host::TempUnit::F, host::vantry::Pressure::Psia, host::vantry::Density::LbCuft});
  run(args({{.id = "PC500K"}}));
  const Lines s = section();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1], std::string(14, ' ') + "F" + std::string(42, ' ') + "F" + std::string(10, ' ') + "PSIA");
  // 500 K = 440.33 F, 750 K = 890.33 F, 2e6 Pa = 290.08 psia
  EXPECT_EQ(s[2].substr(12, 10), " 440.     ");
  EXPECT_EQ(s[2].substr(56, 10), " 890.     ");
  EXPECT_EQ(s[2].substr(67), " 290.");  // the line ends there
}

TEST_F(PropertyReport, PassedOverFirstRecordNamesTheListedOnes) {
  listing_on();
  host::summary::set_on(true);
  run(args({{.id = "SKIPPED", .methods = 0}, {.id = "PCB"}, {.id = "PCC", .nbp = 600.0}}));
  const Lines s = section();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[2].substr(0, 12), " PCB        ");
  EXPECT_EQ(s[3].substr(0, 22), " PCC         600.     ");
  // unit 23: headings, then the listed pseudocomponents (no component table laid out: no other components)
  const Lines& u = unit23();
  ASSERT_EQ(u.size(), 6u);
  EXPECT_EQ(u[4], std::string(" PCB        ") + "0.876     " + "  " + "250.0     " + "  " + " 500.");
  EXPECT_EQ(u[5].substr(0, 9), " PCC     ");
  // the first row of the summary record is PCB
  bool seen = false;
  for (const auto& t : host::summary::tokens())
    if (t.code == 5 && t.kind == host::summary::Token::Kind::Text && !seen) {
      if (t.text == "VOK/PCS") continue;
      EXPECT_EQ(t.text, "PCB     ");
      seen = true;
    }
  EXPECT_TRUE(seen);
}

TEST_F(PropertyReport, UnitListingOffKeepsOnlyTheTwoHeadingPairs) {
  run(args({{.id = "PCA"}, {.id = "PCB"}}));
  EXPECT_EQ(unit23(), (Lines{"", " PSEUDOCOMPONENT PHYSICAL PROPERTIES", "", kHeading23}));
}

TEST_F(PropertyReport, UnitListingOnListsConventionalComponentsFirst) {
  hc::lay_out({{"H2O", ""}, {"CH4", ""}, {"PCA", "", true}, {"PCB", "", true}}, hc::full_parameters());
  const struct {
    const char* id;
    double sg, mw, tb;
  } conv[] = {{"H2O", 1.0, 18.0, 373.0}, {"CH4", 0.3, 16.0, 111.6}};
  for (const auto& c : conv) {
    hc::set_value("SG", hc::number(c.id), c.sg);
    hc::set_value("MW", hc::number(c.id), c.mw);
    hc::set_value("TB", hc::number(c.id), c.tb);
  }
  listing_on();
  run(args({{.id = "PCA"}, {.id = "PCB", .sg = 0.9}}));
  const Lines& u = unit23();
  ASSERT_EQ(u.size(), 8u);
  // G10.4: 1.000, 18.00, 373.0 and 0.3000, 16.00, 111.6
  EXPECT_EQ(u[4], " H2O     " + std::string(7, ' ') + " 1.000    " + " 18.00    " + " " + " 373.0");
  EXPECT_EQ(u[5], " CH4     " + std::string(7, ' ') + "0.3000    " + " 16.00    " + " " + " 111.6");
  EXPECT_EQ(u[6], std::string(" PCA        ") + "0.876     " + "  " + "250.0     " + "  " + " 500.");
  EXPECT_EQ(u[7].substr(12, 10), "0.9       ");
}

TEST_F(PropertyReport, NoListedPseudocomponentPrintsTheHeadingsOnly) {
  host::summary::set_on(true);
  run(args({{.id = "PCA", .methods = 0}}));
  const Lines s = section();
  EXPECT_EQ(s, (Lines{" COMPONENT    NBP         API         SG       MW        TC         PC"}));
  EXPECT_TRUE(host::summary::tokens().empty());
  // nor does the store keep anything
  const Args a = args({{.id = "PCA", .methods = 0}});
  PCLSTO(a.count, a.record_span(), a.values, a.list);
  EXPECT_EQ(IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(pclsav::kOptblkWord), 0);
}

TEST_F(PropertyReport, PagesHoldFiftyThenFiftyOneRowsAtSixtyLines) {
  run(args(numbered(120)));
  const Lines& r = report();
  std::vector<int> rows;
  for (const std::string& l : r) {
    if (page_heading(l)) rows.push_back(0);
    if (l.rfind(" PC", 0) == 0 && !rows.empty()) ++rows.back();
  }
  EXPECT_EQ(rows, (std::vector<int>{50, 51, 19}));
  // every page repeats the section title, the column heading and the units line
  EXPECT_EQ(find_all(r, kSummaryTitle).size(), 3u);
  EXPECT_EQ(find_all(r, std::string(14, ' ') + "K" + std::string(42, ' ') + "K" + std::string(10, ' ') + "PA").size(),
            3u);
  for (const auto& call : host::vantry::header_calls()) {
    EXPECT_EQ(call.lines, 2);
    EXPECT_EQ(call.page_switch, 1);
    EXPECT_EQ(call.kind, 10);
  }
}

TEST_F(PropertyReport, StoreKeepsListedRecordsCompactedAndPositionsAsListed) {
  const Args a = args({{.id = "SKIPPED", .methods = 0}, {.id = "PCB"}, {.id = "PCC", .nbp = 600.0}});
  PCLSTO(a.count, a.record_span(), a.values, a.list);
  const Word store = IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(pclsav::kOptblkWord);
  ASSERT_GT(store, 0);
  const MixedBlock m(store);
  Word ilen = 0, rlen = 0;
  MKR_LENTHM(&store, &ilen, &rlen);
  EXPECT_EQ(ilen, 6 * 2 + 10);
  EXPECT_EQ(rlen, 6 * 2 + 10);
  EXPECT_EQ(m.i(1), 2);
  EXPECT_EQ(name_trimmed(&m.i(2)), "PCB");
  EXPECT_EQ(m.i(4), 2);  // its sequence number
  EXPECT_EQ(name_trimmed(&m.i(7)), "PCC");
  EXPECT_EQ(m.i(12), 2);  // list entries: positions in PCCLST
  EXPECT_EQ(m.i(13), 3);
  EXPECT_EQ(plex_r(m.real_location()), 500.0);
  EXPECT_EQ(plex_r(m.real_location() + 6), 600.0);
}

TEST_F(PropertyReport, StoreGrowsForALaterRunWithMorePseudocomponents) {
  const Args small = args(numbered(2));
  PCLSTO(small.count, small.record_span(), small.values, small.list);
  const Args large = args(numbered(5));
  PCLSTO(large.count, large.record_span(), large.values, large.list);
  const Word store = IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(pclsav::kOptblkWord);
  Word ilen = 0, rlen = 0;
  MKR_LENTHM(&store, &ilen, &rlen);
  EXPECT_GE(ilen, 6 * 5 + 10);
  EXPECT_GE(rlen, 6 * 5 + 10);
  const MixedBlock m(store);
  EXPECT_EQ(m.i(1), 5);
  EXPECT_EQ(name_trimmed(&m.i(pclsav::record(5))), "PC005");
  EXPECT_EQ(plex_r(m.real_location() + 6 * 4), 404.0);
  EXPECT_EQ(host::pool_faults(), 0);
}

TEST_F(PropertyReport, ListPositionOutsideTheRecordsLeavesItsRowOut) {
  Args a = args({{.id = "PCA"}, {.id = "PCB"}});
  plex_i(a.list + 1) = 99;
  run(a);
  const Lines s = section();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[2].substr(0, 9), " PCA     ");
}

// The engine's report pass prints from PCLSAV what the report pass itself would have printed: the same lines on
// both units and the same summary tokens.
TEST_F(PropertyReport, StoredThenReplayedRunEqualsTheReportPassRun) {
  const std::vector<Pc> pcs = {{.id = "SKIPPED", .methods = 0}, {.id = "PCB"}, {.id = "PCC", .nbp = 600.0}};
  listing_on();
  host::summary::set_on(true);
  global_word(glob::kRunType) = glob::kReportPass;
  run(args(pcs));
  const Lines direct = report(), direct23 = unit23();
  const std::vector<std::string> direct_tokens = host::summary::notation();
  EXPECT_TRUE(statement_faults(host::summary::tokens()).empty());

  host::vantry::reset();
  host::summary::reset();
  listing_on();
  host::summary::set_on(true);
  global_word(glob::kRunType) = 0;
  const Args a = args(pcs);
  PCLSTO(a.count, a.record_span(), a.values, a.list);
  EXPECT_TRUE(report().empty());
  ASSERT_EQ(host::pc_report::replay_pc_report(), 1);
  EXPECT_EQ(global_word(glob::kRunType), 0);
  EXPECT_EQ(report(), direct);
  EXPECT_EQ(unit23(), direct23);
  EXPECT_EQ(host::summary::notation(), direct_tokens);
}

TEST_F(PropertyReport, ReplayWithoutStoreOrWithEmptyStorePrintsNothing) {
  EXPECT_EQ(host::pc_report::replay_pc_report(), 0);
  Word store = 0, iloc = 0, rloc = 0, third = 0;
  const Word len = 10;
  MKR_ALLOCM(&len, &len, &store, &iloc, &rloc, &third);
  IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(pclsav::kOptblkWord) = store;
  EXPECT_EQ(host::pc_report::replay_pc_report(), 0);  // count 0
  plex_i(iloc) = 3;                                   // a count the block cannot hold
  EXPECT_EQ(host::pc_report::replay_pc_report(), 0);
  EXPECT_TRUE(report().empty());
}

}  // namespace
}  // namespace vok::test

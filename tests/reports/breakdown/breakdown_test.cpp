// The pseudocomponent breakdown report: the section against golden files, its pages, the unit-23 listing, the
// PSEUDO COMPONENTS summary tokens, and the PCGSAV store replayed in the report pass.
//
// The record of most cases: assay CRUDE1 with two light ends, named through its index list (3, 2) in the light-end
// ID table (C2, C3, NC4), and three pseudocomponents. Light-end analysis: mole fractions 0.4, 0.6; weight percents
// 1.5, 2.5 (total 4.0); volume percents 2.0, 3.0 (total 5.0); MW 50; SG 0.55. Pseudocomponent volume percents 30,
// 40, 25 (95 = 100 - 5) and weight percents 28.8, 38.4, 28.8 (96 = 100 - 4); mole fractions of the five
// components 0.10, 0.15, 0.35, 0.25, 0.15 (sum 1), so mole percents 10, 15, 35, 25, 15.
#include "exports/breakdown.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "breakdown_replay/breakdown_replay.h"
#include "common/records/breakdown_store.h"
#include "common/records/report_store.h"
#include "exports/commons.h"
#include "mekora/summary.h"
#include "platform/pool_lengths.h"
#include "platform/summary.h"
#include "reports/breakdown_report.h"
#include "support/engine_fixture.h"
#include "vantry/report.h"

namespace vok::test {
namespace {

std::vector<std::string> golden(const std::string& file) {
  std::ifstream in(std::string(VOK_TEST_DATA) + "/breakdown/" + file);
  EXPECT_TRUE(in.good()) << file;
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

struct Breakdown {
  std::vector<Word> le_index{3, 2};
  std::vector<double> mole{0.10, 0.15, 0.35, 0.25, 0.15};
  std::vector<double> percents{30.0, 40.0, 25.0, 28.8, 38.4, 28.8};
  Word npc = 3, nle = 2;
  std::vector<Word> pc;
  std::vector<Word> le_ids;
  Word id[2];
  std::vector<double> light_ends{0.4, 0.6, 1.5, 2.5, 4.0, 2.0, 3.0, 5.0, 50.0, 0.55};
  std::vector<double> work;
  Word blend = 0;

  Breakdown(const std::string& record = "CRUDE1", std::vector<std::string> names = {"PC311K", "PC366K", "PC422K"}) {
    pack_name(record, id);
    le_ids.resize(6);
    pack_name("C2", &le_ids[0]);
    pack_name("C3", &le_ids[2]);
    pack_name("NC4", &le_ids[4]);
    set_names(names);
  }
  void set_names(const std::vector<std::string>& names) {
    npc = static_cast<Word>(names.size());
    pc.assign(5 * names.size(), 0);
    for (std::size_t j = 0; j < names.size(); ++j) {
      pack_name(names[j], &pc[5 * j]);
      pc[5 * j + 3] = -7;  // the set's method word
    }
    work.assign(static_cast<std::size_t>(nle + npc), 0.0);
  }
  // No light ends: the pseudocomponents alone.
  void without_light_ends() {
    nle = 0;
    le_index.clear();
    light_ends.clear();
    work.assign(static_cast<std::size_t>(npc), 0.0);
  }
  void report() {
    VOK_PCGRPT(le_index.data(), mole.data(), percents.data(), &npc, &nle, pc.data(), le_ids.data(), id,
               light_ends.data(), work.data(), &blend);
  }
  void store(Word members, Word j, Word& ipos, Word& rpos) const {
    PCGSTO(le_index.data(), mole.data(), percents.data(), npc, nle, pc.data(), le_ids.data(), id, light_ends.data(),
           work.data(), blend, members, j, ipos, rpos);
  }
};

// Fifty pseudocomponents beside the two light ends: volume 1.9 % each (95), weight 1.92 % each (96), mole
// fraction 0.015 each (0.75 with the light ends' 0.25).
Breakdown fifty(Word n = 50) {
  std::vector<std::string> names;
  for (Word j = 1; j <= n; ++j) names.push_back("P" + std::to_string(j));
  Breakdown b("WIDE", names);
  b.mole = {0.10, 0.15};
  b.percents.clear();
  for (Word j = 0; j < n; ++j) b.mole.push_back(0.015);
  for (Word j = 0; j < n; ++j) b.percents.push_back(1.9);
  for (Word j = 0; j < n; ++j) b.percents.push_back(1.92);
  return b;
}

class BreakdownTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::vantry::reset();
    host::summary::reset();
  }
  static const std::vector<std::string>& report() { return host::vantry::report_lines(); }
  static void unit23(bool on) {
    Word block = 0;
    alloc_int(listing::kUnit23Switch, block);
    IntBlock further(block);
    further(listing::kUnit23Switch) = on ? 1 : 0;
    IntBlock options(IntBlock(runblk::kHandle)(runblk::kReportOptions));
    options(listing::kOptionBlock) = block;
  }
  // The breakdown store as the run makes it, for `sets` sets of `records` records of up to `u` light ends.
  static Word make_store(Word u, Word records, Word sets) {
    Word ni = pcgsav::store_ints(u, records, sets), nr = pcgsav::store_reals(u, records, sets);
    Word handle = 0, iloc = 0, rloc = 0, third = 0;
    MKR_ALLOCM(&ni, &nr, &handle, &iloc, &rloc, &third);
    plex_i(iloc) = sets;
    IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kPcgsav) = handle;
    return handle;
  }
  static void lengths(Word store, Word& ni, Word& nr) { MKR_LENTHM(&store, &ni, &nr); }
  // Names of the rows on each page of the section (a page begins with its ASSAY ID line).
  static std::vector<std::vector<std::string>> rows_by_page() {
    std::vector<std::vector<std::string>> pages;
    bool in_rows = false;
    for (const std::string& l : report()) {
      if (l.rfind(" ASSAY ID:", 0) == 0) {
        pages.emplace_back();
        in_rows = false;
      } else if (l.rfind(" ---------", 0) == 0) {
        in_rows = true;
      } else if (l.empty() || l.rfind(" PSEUDOCOMPONENT BREAKDOWN", 0) == 0) {
        in_rows = false;
      } else if (in_rows && !pages.empty()) {
        std::istringstream s(l);
        std::string name;
        s >> name;
        pages.back().push_back(name);
      }
    }
    return pages;
  }
};

TEST_F(BreakdownTest, SectionAgainstGoldenFile) {
  Breakdown b;
  b.report();
  EXPECT_EQ(report(), golden("one_page.txt"));
  // The work array receives the mole percents.
  const double expected[] = {10.0, 15.0, 35.0, 25.0, 15.0};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(b.work[static_cast<std::size_t>(k)], expected[k], 1e-12);
  // Nothing on unit 23 unless the option asks for it.
  EXPECT_TRUE(host::vantry::lines(listing::kUnit).empty());
}

TEST_F(BreakdownTest, ContinuedPageAgainstGoldenFile) {
  // 5 rows + 8 > 16 - 4: pages of 16 - 12 = 4 rows.
  host::vantry::set_lines_per_page(16);
  Breakdown b;
  b.report();
  EXPECT_EQ(report(), golden("continued.txt"));
}

TEST_F(BreakdownTest, RowsPerPage) {
  struct Case {
    Word rows, lines_per_page, per_page;
  };
  const Case cases[] = {
      {5, 17, 5},    // 5 + 8 = 17 - 4: one page
      {5, 16, 4},    // one row more than fits: L - 12
      {52, 60, 48},  // 52 + 8 = 60 > 56
      {48, 60, 48},  // 48 + 8 = 56: one page
      {5, 5, 1},     // few lines per page: still one row per page
      {0, 60, 1},    // no rows: one page of headings
      {70, 0, 70},   // a writer without a page length: one page
  };
  for (const Case& c : cases)
    EXPECT_EQ(breakdown_rows_per_page(c.rows, c.lines_per_page), c.per_page) << c.rows << " " << c.lines_per_page;
}

TEST_F(BreakdownTest, PagesRunOnFromLightEndsToPseudocomponents) {
  using Pages = std::vector<std::vector<std::string>>;
  struct Case {
    Word lines_per_page;
    Pages pages;
  };
  const Case cases[] = {
      {17, {{"NC4", "C3", "PC311K", "PC366K", "PC422K"}}},
      // the light ends fill the first page exactly; the pseudocomponents follow on the next ones
      {14, {{"NC4", "C3"}, {"PC311K", "PC366K"}, {"PC422K"}}},
      {5, {{"NC4"}, {"C3"}, {"PC311K"}, {"PC366K"}, {"PC422K"}}},
  };
  for (const Case& c : cases) {
    host::vantry::reset();
    host::vantry::set_lines_per_page(c.lines_per_page);
    Breakdown b;
    b.report();
    EXPECT_EQ(rows_by_page(), c.pages) << c.lines_per_page;
    Word continued = 0;
    for (const std::string& l : report()) continued += l.find("(CONTINUED)") != std::string::npos;
    EXPECT_EQ(continued, static_cast<Word>(c.pages.size()) - 1) << c.lines_per_page;
  }
}

TEST_F(BreakdownTest, ListingOnUnit23) {
  unit23(true);
  Breakdown b;
  b.report();
  const std::vector<std::string> expected = {
      " PSEUDOCOMPONENT BREAKDOWN",
      "",
      " ASSAY ID:  CRUDE1",
      "",
      " NUMBER OF COMPONENTS =    5",
      "",
      "                       VOLUME",
      " COMPONENT             PERCENT",
      " NC4               2.0",
      " C3                3.0",
      " PC311K            30.0",
      " PC366K            40.0",
      " PC422K            25.0",
  };
  EXPECT_EQ(host::vantry::lines(listing::kUnit), expected);
  EXPECT_EQ(report(), golden("one_page.txt"));

  host::vantry::clear_lines();
  unit23(false);
  b.report();
  EXPECT_TRUE(host::vantry::lines(listing::kUnit).empty());
}

// The light ends of the summary rows are named through the index list, as the report rows are.
TEST_F(BreakdownTest, SummarySectionTokens) {
  host::summary::set_on(true);
  Breakdown b;
  b.report();
  const std::vector<std::string> expected = {
      "START",
      "0:\"IDSET\"",
      "7:\"ID_\"",
      "0:1",
      "3:\"NPOINT\"",
      "0:\"(\"",
      "7:\"#\"",
      "2:5",
      "START",
      "0:\"IDSET\"",
      "7:\"ID_\"",
      "0:2",
      "3:\"PROPERTIES\"",
      "1:339",
      "0:\"*5\"",
      "0:8002",
      "0:\"*2\"",
      "0:8004",
      "0:\"*2\"",
      "0:21002",
      "2:\"*2\"",
      "START",
      "0:\"LSET\"",
      "7:\"L_\"",
      "0:1",
      "0:\"(\"",
      "7:\"%ID_\"",
      "0:2",
      "0:\"&\"",
      "7:\"%ID_\"",
      "2:1",
      "START",
      "0:\"DSET\"",
      "0:\"COMPONENTS\"",
      "0:\"VOK/PCS\"",
      "0:\"ASSAY-BLEND\"",
      "0:\"ASSAY\"",
      "0:\"CRUDE1  \"",
      "0:\"PSEUDO\"",
      "7:\"@\"",
      "7:\"L_\"",
      "0:1",
      "0:\"(\"",
      "0:\"NC4     \"",
      "0:10",
      "0:1.5",
      "0:2",
      "0:\"C3      \"",
      "0:15",
      "0:2.5",
      "0:3",
      "0:\"PC311K  \"",
      "0:35",
      "0:28.8",
      "0:30",
      "0:\"PC366K  \"",
      "0:25",
      "0:38.4",
      "0:40",
      "0:\"PC422K  \"",
      "0:15",
      "0:28.8",
      "0:25",
      "0:\")\"",
      "START",
  };
  EXPECT_EQ(host::summary::notation(), expected);
  EXPECT_EQ(MKR_SUMGLB[sumglb::kNextIdset - 1], 3);
  EXPECT_EQ(MKR_SUMGLB[sumglb::kNextLset - 1], 2);
  EXPECT_EQ(MKR_SUMGLB[sumglb::kLastLset - 1], 1);
}

TEST_F(BreakdownTest, SummaryHeaderOfABlendAndTheBlockHeaderForm) {
  host::summary::set_on(true);
  Breakdown b("BLEND1");
  b.blend = 1;
  b.report();
  const auto tokens = host::summary::notation();
  EXPECT_NE(std::find(tokens.begin(), tokens.end(), "0:\"BLEND\""), tokens.end());

  // With the header switch set, the report writer's summary block header stands in place of the DSET header.
  host::summary::clear();
  const Word header = 7;
  VOK_VOKPB(b.id, b.le_ids.data(), b.pc.data(), &b.npc, &b.nle, b.percents.data(), b.work.data(), b.light_ends.data(),
            &b.blend, &header);
  const auto with_header = host::summary::notation();
  EXPECT_EQ(std::find(with_header.begin(), with_header.end(), "0:\"DSET\""), with_header.end());
  EXPECT_NE(std::find(with_header.begin(), with_header.end(), "BLOCK-HEADER 7 \"PSEUDO  COMPONENTS  \""),
            with_header.end());
  // Light end i is entry i of the table handed to it.
  EXPECT_NE(std::find(with_header.begin(), with_header.end(), "0:\"C2      \""), with_header.end());

  // Summary file off: no token at all.
  host::summary::set_on(false);
  host::summary::clear();
  b.report();
  EXPECT_TRUE(host::summary::tokens().empty());
}

TEST_F(BreakdownTest, StoreLayout) {
  const Word store = make_store(2, 2, 2);
  Breakdown b;
  b.work = {9.0, 9.5, 10.0, 10.5, 11.0};
  Word ipos = 0, rpos = 0;
  b.store(2, 1, ipos, rpos);
  // 2 (pair) + 3 + NLE + 5 NPC + 2 NLE + 2 = 28 integers; (NLE + NPC) + 2 NPC + (3 NLE + 4) + (NLE + NPC) = 26 reals.
  EXPECT_EQ(ipos, 28);
  EXPECT_EQ(rpos, 26);
  Word iloc = 0, rloc = 0, third = 0;
  MKR_LOCATM(&store, &iloc, &rloc, &third);
  EXPECT_EQ(plex_i(iloc), 2);      // the pair's first word: the run's number of sets, left as it was
  EXPECT_EQ(plex_i(iloc + 1), 2);  // the set's members
  EXPECT_EQ(plex_i(iloc + 2), 3);
  EXPECT_EQ(plex_i(iloc + 3), 2);
  EXPECT_EQ(plex_i(iloc + 4), 0);
  EXPECT_EQ(plex_i(iloc + 5), 1);
  EXPECT_EQ(plex_i(iloc + 6), 2);
  EXPECT_EQ(name_at(&plex_i(iloc + 7)), "PC311K");
  EXPECT_EQ(plex_i(iloc + 10), -7);
  EXPECT_EQ(name_at(&plex_i(iloc + 17)), "PC422K");
  EXPECT_EQ(name_at(&plex_i(iloc + 22)), "NC4");  // the light-end IDs in the order of the index list
  EXPECT_EQ(name_at(&plex_i(iloc + 24)), "C3");
  EXPECT_EQ(name_at(&plex_i(iloc + 26)), "CRUDE1");
  EXPECT_EQ(plex_i(iloc + 28), imiss());  // the closing words
  EXPECT_EQ(plex_i(iloc + 29), imiss());
  EXPECT_EQ(plex_r(rloc), 0.10);
  EXPECT_EQ(plex_r(rloc + 5), 30.0);
  EXPECT_EQ(plex_r(rloc + 10), 28.8);
  EXPECT_EQ(plex_r(rloc + 11), 0.4);
  EXPECT_EQ(plex_r(rloc + 20), 0.55);
  EXPECT_EQ(plex_r(rloc + 21), 9.0);
  EXPECT_EQ(plex_r(rloc + 25), 11.0);

  // The second member: no pair; the next entry starts where the closing words were.
  Breakdown b2("CRUDE2", {"PC311K", "PC366K"});
  b2.without_light_ends();
  b2.mole = {0.6, 0.4};
  b2.percents = {55.0, 45.0, 52.0, 48.0};
  b2.store(2, 2, ipos, rpos);
  MKR_LOCATM(&store, &iloc, &rloc, &third);
  EXPECT_EQ(plex_i(iloc + 28), 2);
  EXPECT_EQ(plex_i(iloc + 29), 0);
  EXPECT_EQ(ipos, 28 + 3 + 10 + 2);
  EXPECT_EQ(rpos, 26 + 4 * 2);  // no light-end analysis without light ends
}

// The report pass replays the store through VOK_PCGRPT: the same report lines, listing and summary tokens as
// reporting at once.
TEST_F(BreakdownTest, StoreThenReplayGivesTheSameLines) {
  Breakdown a;
  Breakdown b("BLEND1", {"PC311K", "PC366K"});
  b.without_light_ends();
  b.blend = 1;
  b.mole = {0.6, 0.4};
  b.percents = {55.0, 45.0, 52.0, 48.0};
  Breakdown c("CRUDE1", {"PC311K2", "PC366K2", "PC422K2"});
  std::vector<Breakdown*> entries{&a, &b, &c};

  auto direct = [&] {
    host::vantry::reset();
    host::vantry::set_lines_per_page(16);
    host::summary::reset();
    host::summary::set_on(true);
    unit23(true);
  };
  direct();
  for (Breakdown* e : entries) e->report();
  const auto lines = report();
  const auto listing = host::vantry::lines(listing::kUnit);
  const auto tokens = host::summary::notation();
  ASSERT_FALSE(lines.empty());

  host::reset();
  make_store(2, 2, 2);
  Word ipos = 0, rpos = 0;
  a.store(2, 1, ipos, rpos);  // set 1: two members
  b.store(2, 2, ipos, rpos);
  c.store(1, 1, ipos, rpos);  // set 2: one member
  direct();
  EXPECT_EQ(host::breakdown::replay_breakdowns(), 3);
  EXPECT_EQ(global_word(glob::kRunType), 0);  // the pass is the replay's own
  EXPECT_EQ(report(), lines);
  EXPECT_EQ(host::vantry::lines(listing::kUnit), listing);
  EXPECT_EQ(host::summary::notation(), tokens);
}

// A set whose first member failed stores no pair for its later members, and a store whose first entry is not the
// first member still opens with a pair: every entry is replayed.
TEST_F(BreakdownTest, ReplayWithoutLeadingPairs) {
  Breakdown a, c("CRUDE1", {"PC311K2", "PC366K2", "PC422K2"});
  make_store(2, 2, 2);
  Word ipos = 0, rpos = 0;
  a.store(2, 2, ipos, rpos);
  c.store(2, 2, ipos, rpos);
  host::vantry::clear_lines();
  EXPECT_EQ(host::breakdown::replay_breakdowns(), 2);
  EXPECT_EQ(rows_by_page(), (std::vector<std::vector<std::string>>{{"NC4", "C3", "PC311K", "PC366K", "PC422K"},
                                                                   {"NC4", "C3", "PC311K2", "PC366K2", "PC422K2"}}));
}

TEST_F(BreakdownTest, EmptyOrAbsentStoreReplaysNothing) {
  EXPECT_EQ(host::breakdown::replay_breakdowns(), 0);  // no store
  make_store(2, 2, 2);
  EXPECT_EQ(host::breakdown::replay_breakdowns(), 0);  // a store without entries
  EXPECT_TRUE(report().empty());
}

TEST_F(BreakdownTest, StoreGrowsPast49Pseudocomponents) {
  VOK_VOKTOT[0] = 3;
  struct Case {
    Word npc;
    Word ints, reals;  // lengths after the store call
  };
  // A store for 1 record of up to 2 light ends in one set: 3*2 + 257 = 263 integers, 5*2 + 204 = 214 reals. An
  // entry of 49 pseudocomponents fits (2 + 260 + 2 integers, 210 reals); one of 50 does not (2 + 261 + 2
  // integers), and the store grows by room for such an entry per record of the run: 3*(5*50 + 3*2 + 7) = 789
  // integers and 3*(4*50 + 5*2 + 4) = 642 reals.
  const Case cases[] = {{49, 263, 214}, {50, 263 + 789, 214 + 642}};
  for (const Case& c : cases) {
    host::reset();
    host::vantry::reset();
    const Word store = make_store(2, 1, 1);
    Breakdown big = fifty(c.npc);
    Word ipos = 0, rpos = 0;
    big.store(1, 1, ipos, rpos);
    Word ni = 0, nr = 0;
    lengths(store, ni, nr);
    EXPECT_EQ(ni, c.ints) << c.npc;
    EXPECT_EQ(nr, c.reals) << c.npc;
    EXPECT_EQ(ipos, 2 + pcgsav::entry_ints(c.npc, 2));
    EXPECT_EQ(plex_i(locate_int(store)), 1);  // the run's set count survives the growth

    // The entry reads back whole after the block (and its real part) moved.
    host::vantry::clear_lines();
    EXPECT_EQ(host::breakdown::replay_breakdowns(), 1);
    const auto replayed = report();
    host::vantry::reset();
    big.report();
    EXPECT_EQ(replayed, report()) << c.npc;
    const std::string last = "P" + std::to_string(c.npc);
    EXPECT_EQ(rows_by_page().back().back(), last);
    EXPECT_NE(std::find(replayed.begin(), replayed.end(),
                        " " + last + std::string(18 - last.size(), ' ') + "1.5             1.92            1.9"),
              replayed.end());
  }
}

TEST_F(BreakdownTest, StoreTooSmallGrowsToTheEntry) {
  Word ni = 4, nr = 4, handle = 0, iloc = 0, rloc = 0, third = 0;
  MKR_ALLOCM(&ni, &nr, &handle, &iloc, &rloc, &third);
  IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kPcgsav) = handle;
  Breakdown a;
  Word ipos = 0, rpos = 0;
  a.store(1, 1, ipos, rpos);
  lengths(handle, ni, nr);
  EXPECT_EQ(ni, 2 + 26 + 2);  // pair, entry, closing words
  EXPECT_EQ(nr, 26);
  host::vantry::clear_lines();
  EXPECT_EQ(host::breakdown::replay_breakdowns(), 1);
  EXPECT_EQ(report(), golden("one_page.txt"));
}

TEST_F(BreakdownTest, WithoutAStoreNothingIsStored) {
  Breakdown a;
  Word ipos = 0, rpos = 0;
  a.store(1, 1, ipos, rpos);
  EXPECT_EQ(ipos, 0);
  EXPECT_EQ(rpos, 0);
}

}  // namespace
}  // namespace vok::test

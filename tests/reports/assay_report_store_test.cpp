// RPTSAV: the stored report arguments, their layout and sizes, the store's growth and runs, and the engine's report
// pass that replays them through VOK_ASARPT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pool.h"
#include "common/records/areas.h"
#include "exports/commons.h"
#include "platform/mekora.h"
#include "platform/vantry.h"
#include "reports/report_fixture.h"
#include "vantry/report_pass.h"

namespace vok::test {
namespace {

class StoreTest : public ReportTest {
 protected:
  static Word store_handle() { return IntBlock(runblk(runblk::kOptblk))(optblk::kRptsav); }
  // The store block's integer and real words, where they stand and how many.
  struct MixedWords {
    Word iloc, rloc, ilen, rlen;
    Word i(Word k) const { return MKR_PLEX[iloc + k - 1].i; }
    double r(Word k) const { return MKR_PLEX[rloc + k - 1].r; }
  };
  static MixedWords mixed_words() {
    Word h = store_handle(), iloc = 0, rloc = 0, total = 0;
    MKR_LOCATM(&h, &iloc, &rloc, &total);
    return {iloc, rloc, rloc - iloc, total - (rloc - iloc)};
  }
};

// Three records of one run: an assay without light ends, an assay with light ends named through its index list,
// and a blend of both.
std::vector<Record> three_records() {
  std::vector<Record> rs(3);
  for (std::size_t k = 0; k < rs.size(); ++k) {
    Record& r = rs[k];
    r.ids({"CRUDE-1", "CRUDE-2", "MIX"});
    r.na = 2;
    r.nb = 1;
    r.index = static_cast<Word>(k + 1);
    r.light_end_ids({"C1", "C2", "C3", "NC4"});
    r.marked_curves();
    for (double& t : r.curves) t += 10.0 * static_cast<double>(k);
    for (double& t : r.work) t = -1.0;  // the work array's content on entry is not the report's
  }
  rs[0].asyrec[0] = asyrec::kD86;
  rs[0].asyrec[asyrec::kReport2 - 1] = 1;
  rs[1].asyrec[0] = asyrec::kTbpLv;
  rs[1].asyrec[asyrec::kReport4 - 1] = 1;
  rs[1].le_index = {4, 2, 3};
  rs[1].set_light_ends({0.5, 0.3, 0.2}, {0.01, 0.02, 0.03}, {0.02, 0.03, 0.04}, 45.0, 0.52);
  Record& b = rs[2];
  b.blend = 1;
  b.asyrec[0] = asyrec::kTbpLv;
  b.asyrec[asyrec::kReport1 - 1] = 1;
  b.bldrec = {3, 1, 0, 0, 2, 0, 0};
  b.members = {1, 2};
  b.fractions = {70.0, 30.0};
  b.le_index = {4, 2};
  b.set_light_ends({0.6, 0.4}, {0.004, 0.006}, {0.005, 0.008}, 52.0, 0.56);
  return rs;
}

TEST_F(StoreTest, AnAssayWithoutLightEndsTakes21PlusNIntegersAnd167PlusNReals) {
  std::vector<Record> rs = three_records();
  const Word n = 3;
  ASSERT_GT(prepare_report_store(2, 1, 4), 0);
  rs[0].store();
  MixedWords p = mixed_words();
  EXPECT_EQ(p.i(1), 2);
  EXPECT_EQ(p.i(2), 1);
  for (Word k = 1; k <= 4 * n; ++k) EXPECT_EQ(p.i(2 + k), rs[0].idt[k - 1]) << k;
  Word at = 4 * n + 3;
  EXPECT_EQ(p.i(at), 1);  // the record's own index
  for (Word k = 1; k <= 13; ++k) EXPECT_EQ(p.i(at + k), rs[0].asyrec[k - 1]) << k;
  for (Word k = 1; k <= 7 + n; ++k) EXPECT_EQ(p.i(at + 13 + k), imiss()) << k;  // no BLDREC, no members
  EXPECT_EQ(p.i(at + 21 + n), 0);                                               // the store ends after the record
  for (Word k = 1; k <= 81; ++k) EXPECT_EQ(p.r(k), rs[0].curves[k - 1]) << k;
  for (Word k = 1; k <= 5; ++k) EXPECT_EQ(p.r(81 + k), rs[0].bulrec[k - 1]) << k;
  for (Word k = 1; k <= 81; ++k) EXPECT_EQ(p.r(86 + k), -1.0) << k;
  for (Word k = 1; k <= n; ++k) EXPECT_EQ(p.r(167 + k), rmiss()) << k;

  // the next record follows at 21 + N integers and 167 + N reals
  rs[1].store();
  p = mixed_words();
  EXPECT_EQ(p.i(at + 21 + n), 2);
  EXPECT_EQ(p.r(167 + n + 1), rs[1].curves[0]);
}

TEST_F(StoreTest, LightEndIdsInListOrderAndTheListReadsOneToC) {
  std::vector<Record> rs = three_records();
  prepare_report_store(2, 1, 4);
  rs[1].index = 1;  // first of the run
  rs[1].store();
  MixedWords p = mixed_words();
  const Word n = 3, c = 3, at = 4 * n + 3;
  const Word ids = at + 21 + n;
  EXPECT_EQ(name_trimmed(&MKR_PLEX[p.iloc + ids - 1].i), "NC4");
  EXPECT_EQ(name_trimmed(&MKR_PLEX[p.iloc + ids + 1].i), "C2");
  EXPECT_EQ(name_trimmed(&MKR_PLEX[p.iloc + ids + 3].i), "C3");
  for (Word k = 1; k <= c; ++k) EXPECT_EQ(p.i(ids + 2 * c + k - 1), k);
  EXPECT_EQ(p.i(ids + 3 * c), 0);
  // reals: curves, the 3c + 4 light-end reals, BULREC
  for (Word k = 1; k <= 3 * c + 4; ++k) EXPECT_EQ(p.r(81 + k), rs[1].light_ends[k - 1]) << k;
  EXPECT_EQ(p.r(81 + 3 * c + 4 + 1), rs[1].bulrec[0]);
}

TEST_F(StoreTest, ABlendStoresItsMembersThenMissingMarkers) {
  std::vector<Record> rs = three_records();
  prepare_report_store(2, 1, 4);
  rs[2].index = 3;
  rs[2].store();
  MixedWords p = mixed_words();
  const Word n = 3, at = 4 * n + 3;
  EXPECT_EQ(p.i(at), 3);
  for (Word k = 1; k <= 7; ++k) EXPECT_EQ(p.i(at + 13 + k), rs[2].bldrec[k - 1]) << k;
  EXPECT_EQ(p.i(at + 21), 1);
  EXPECT_EQ(p.i(at + 22), 2);
  EXPECT_EQ(p.i(at + 23), imiss());  // N = 3 member words
  // its two light ends follow the member words: NC4 and C2 through the index list
  EXPECT_EQ(name_trimmed(&MKR_PLEX[p.iloc + at + 24 - 1].i), "NC4");
  EXPECT_EQ(name_trimmed(&MKR_PLEX[p.iloc + at + 26 - 1].i), "C2");
  EXPECT_EQ(p.i(at + 28), 1);
  EXPECT_EQ(p.i(at + 29), 2);
  EXPECT_EQ(p.i(at + 30), 0);  // 21 + 3 member words + 3 x 2 light-end words, then the end
  const Word fr = 81 + 3 * 2 + 4 + 5 + 81;
  EXPECT_EQ(p.r(fr + 1), 70.0);
  EXPECT_EQ(p.r(fr + 2), 30.0);
  EXPECT_EQ(p.r(fr + 3), rmiss());
}

// The direct report in the engine's report pass, and the same records stored outside it and replayed: the report
// file and the summary record are the same.
TEST_F(StoreTest, ReplayGivesTheLinesOfADirectReportPass) {
  english_units();
  host::summary::set_on(true);
  global_word(glob::kRunType) = glob::kReportPass;
  VNTR_APREPT();
  for (Record& r : three_records()) r.report();
  const Lines direct = report();
  const std::vector<std::string> direct_tokens = host::summary::notation();
  ASSERT_GT(direct.size(), 100u);

  host::vantry::reset();
  host::summary::reset();
  english_units();
  host::summary::set_on(true);
  global_word(glob::kRunType) = 0;
  prepare_report_store(2, 1, 4);
  for (Record& r : three_records()) r.store();
  EXPECT_TRUE(report().empty());
  EXPECT_EQ(host::vantry::replay_assay_reports(), 3);
  EXPECT_EQ(report(), direct);
  EXPECT_EQ(host::summary::notation(), direct_tokens);
  EXPECT_EQ(global_word(glob::kRunType), 0);
}

TEST_F(StoreTest, ARunWhoseFirstRecordFailedStillHasItsHeader) {
  std::vector<Record> rs = three_records();
  prepare_report_store(2, 1, 4);
  // record 1 failed and was never stored
  rs[1].store();
  rs[2].store();
  MixedWords p = mixed_words();
  EXPECT_EQ(p.i(1), 2);
  EXPECT_EQ(p.i(2), 1);
  EXPECT_EQ(p.i(4 * 3 + 3), 2);
  EXPECT_EQ(host::vantry::replay_assay_reports(), 2);
  std::vector<std::string> ids;
  for (const auto& l : report())
    if (l.rfind(" ASSAY ID:", 0) == 0 || l.rfind(" BLEND ID:", 0) == 0) ids.push_back(l);
  EXPECT_EQ(ids, (std::vector<std::string>{" ASSAY ID:  CRUDE-2", " BLEND ID:  MIX"}));
}

TEST_F(StoreTest, ASecondRunStartsAgainAndHidesTheFirstRunsRecords) {
  std::vector<Record> rs = three_records();
  prepare_report_store(2, 1, 4);
  for (Record& r : rs) r.store();
  // the next run reuses the store; its driver starts the run, or RPTSTO sees the record index fall
  for (bool driver_starts : {true, false}) {
    if (driver_starts) report_store_new_run();
    rs[0].store();
    host::vantry::clear_lines();
    EXPECT_EQ(host::vantry::replay_assay_reports(), 1) << driver_starts;
  }
}

TEST_F(StoreTest, AShortStoreGrowsInsteadOfOverflowing) {
  // a store far smaller than the run needs, as an earlier smaller run left it
  Word h = 0, iloc = 0, rloc = 0, third = 0, ni = 4, nr = 2;
  MKR_ALLOCM(&ni, &nr, &h, &iloc, &rloc, &third);
  IntBlock(runblk(runblk::kOptblk))(optblk::kRptsav) = h;
  std::vector<Record> rs = three_records();
  for (Record& r : rs) r.store();
  MixedWords p = mixed_words();
  // header 4 x 3 + 2; records of 21 + 3, 21 + 3 + 3 x 3 and 21 + 3 + 3 x 2 integers; the closing word
  EXPECT_GE(p.ilen, 14 + 24 + 33 + 30 + 1);
  // records of 167 + 3, 167 + 3 + 13 and 167 + 3 + 10 reals
  EXPECT_GE(p.rlen, 170 + 183 + 180);
  EXPECT_EQ(host::vantry::replay_assay_reports(), 3);
  EXPECT_EQ(host::pool_faults(), 0);
}

TEST_F(StoreTest, PrepareSizesTheStoreForTheRunsRecordsAndNeverShrinksIt) {
  ASSERT_GT(prepare_report_store(3, 1, 5), 0);
  MixedWords p = mixed_words();
  // the header (4N + 2), N records of up to U light ends (21 + N + 3U each) and the closing word;
  // N x (167 + N + 3U + 4) reals
  EXPECT_EQ(p.ilen, (16 + 2) + 4 * (21 + 4 + 15) + 1);
  EXPECT_EQ(p.rlen, 4 * (167 + 4 + 15 + 4));
  EXPECT_EQ(VOK_VOKTOT[0], 4);
  const Word h = store_handle();
  prepare_report_store(6, 0, 5);
  p = mixed_words();
  EXPECT_EQ(store_handle(), h);
  EXPECT_EQ(p.ilen, (24 + 2) + 6 * (21 + 6 + 15) + 1);
  EXPECT_EQ(VOK_VOKTOT[0], 6);
  prepare_report_store(1, 0, 0);
  p = mixed_words();
  EXPECT_EQ(p.ilen, 26 + 252 + 1);
  EXPECT_EQ(VOK_VOKTOT[0], 6);
}

// The engine started afresh makes a new store, and the record count is the new run's, not the largest of the
// runs before it: the breakdown store sizes its growth for entries of many pseudocomponents by that count.
TEST_F(StoreTest, ANewEngineCountsTheRecordsOfItsOwnRun) {
  ASSERT_GT(prepare_report_store(3000, 0, 0), 0);
  EXPECT_EQ(VOK_VOKTOT[0], 3000);
  host::reset();
  ASSERT_GT(prepare_report_store(1, 0, 0), 0);
  EXPECT_EQ(VOK_VOKTOT[0], 1);
}

// A run of many assays without light ends: the store is made once at the size of the records written (each with
// its N member words, as the engine reads them) and never grows.
TEST_F(StoreTest, ManyAssaysTakeTheRoomOfTheRecordsWritten) {
  const Word n = 400;
  Record r;
  std::vector<std::string> names;
  for (Word k = 1; k <= n; ++k) names.push_back("A" + std::to_string(k));
  r.ids(names);
  r.na = n;
  r.asyrec[asyrec::kCurveType - 1] = asyrec::kTbpLv;
  ASSERT_GT(prepare_report_store(n, 0, 0), 0);
  const Word before = host::pool_peak_words();
  for (Word k = 1; k <= n; ++k) {
    r.index = k;
    r.store();
  }
  const MixedWords p = mixed_words();
  // written: header 4N + 2, N records of 21 + N, the closing word; N records of 167 + N reals
  const Word ints = 4 * n + 2 + (21 + n) * n + 1, reals = (167 + n) * n;
  EXPECT_EQ(p.ilen, ints);
  EXPECT_EQ(p.rlen, reals);
  EXPECT_EQ(host::pool_peak_words(), before);  // nothing grew
  EXPECT_EQ(host::vantry::replay_assay_reports(), n);
}

TEST_F(StoreTest, NoStoreInTheReportPass) {
  VOK_VOKTOT[0] = 0;
  global_word(glob::kRunType) = glob::kReportPass;
  EXPECT_EQ(prepare_report_store(3, 1, 5), 0);
  EXPECT_EQ(store_handle(), 0);
  EXPECT_EQ(VOK_VOKTOT[0], 0);
  // without a store RPTSTO writes nothing and touches no block
  three_records()[0].store();
  EXPECT_EQ(host::pool_faults(), 0);
}

}  // namespace
}  // namespace vok::test

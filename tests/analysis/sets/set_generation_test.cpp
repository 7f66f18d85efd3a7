// Pseudocomponent set generation over hand-made member cut tables: the pseudocomponent records, the list entries
// and names, the members' component lists and breakdowns, the report or its store, empty cuts kept and dropped,
// and what the set builder does with members and areas it cannot use.
//
// The main case (two_assays in set_fixture.h), worked by hand. Cut sums with weights 1 (CRUDE-A) and 0.5 (CRUDE-B):
//   cut 1: A 20 % at 320 K, SG 0.70, MW 90                      V = 20, mass 14
//   cut 2: A 30 % at 375 K, 0.75, 110; B 15 % at 380 K, 0.76, 115  V = 45, mass 22.5 + 11.4 = 33.9
//   cut 3: A 40 % at 425 K, 0.80, 140; B 15 % at 420 K, 0.82, 145  V = 55, mass 32 + 12.3 = 44.3
//   cut 4: B 20 % at 470 K, 0.88, 190                           V = 20, mass 17.6
// NBP = sum(v t)/V: 320, 16950/45 = 376.6667, 23300/55 = 423.6364, 470.
// SG = mass/V: 0.70, 0.753333, 0.805455, 0.88; API = 141.5/SG - 131.5.
// MW = mass/moles: 90, 33.9/(22.5/110 + 11.4/115) = 111.632175, 44.3/(32/140 + 12.3/145) = 141.353348, 190.
#include <algorithm>
#include <cmath>

#include "breakdown_replay/breakdown_replay.h"
#include "platform/pool_lengths.h"
#include "platform/vantry.h"
#include "set_fixture.h"

namespace vok::test {
namespace {

constexpr double kTol = 1e-6;

double api(double sg) { return 141.5 / sg - 131.5; }

TEST_F(SetTest, CutSumsGiveBoilingPointGravityAndMolecularWeight) {
  two_assays(*this);
  ASSERT_EQ(run(), SetStatus::kMade);
  ASSERT_EQ(made, 4);
  const double nbp[] = {320.0, 376.6666667, 423.6363636, 470.0};
  const double sg[] = {0.70, 0.7533333333, 0.8054545455, 0.88};
  const double mw[] = {90.0, 111.6321749, 141.353348, 190.0};
  for (Word p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(rec(p, pcrec::kNbp), nbp[p - 1], kTol);
    EXPECT_NEAR(rec(p, pcrec::kSg), sg[p - 1], kTol);
    EXPECT_NEAR(rec(p, pcrec::kMw), mw[p - 1], kTol);
    EXPECT_NEAR(rec(p, pcrec::kApi), api(rec(p, pcrec::kSg)), 1e-12);
  }
  const double v[] = {20, 45, 55, 20, 0}, mass[] = {14, 33.9, 44.3, 17.6, 0};
  const Word idx[] = {1, 2, 3, 4, 0};
  for (Word k = 1; k <= 5; ++k) {
    EXPECT_NEAR(cut_volume[k - 1], v[k - 1], 1e-12) << k;
    EXPECT_NEAR(cut_mass[k - 1], mass[k - 1], 1e-12) << k;
    EXPECT_EQ(pc_index[k - 1], idx[k - 1]) << k;
  }
}

TEST_F(SetTest, PseudocomponentsGoIntoTheThreeListsAfterTheComponentsBefore) {
  two_assays(*this);
  ASSERT_EQ(run(), SetStatus::kMade);
  EXPECT_EQ(list1_before, 3);
  const char* names[] = {"LIGHT", "MID1", "MID2", "HEAVY"};
  for (Word p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(pc_name(p), names[p - 1]);
    EXPECT_EQ(pc_entries[static_cast<std::size_t>(5 * (p - 1) + pcentry::kMethod - 1)], method_word);
    EXPECT_EQ(list1_name(3 + p), names[p - 1]);
    EXPECT_EQ(list1_word(3 + p, complist::kTemplate), tmpl);
    EXPECT_EQ(list1_word(3 + p, complist::kTemplateAgain), tmpl);
    EXPECT_EQ(names_name(3 + p), names[p - 1]);
  }
  // the components before the set stay; the stage advanced both counts
  EXPECT_EQ(list1_name(1), "WATER");
  EXPECT_EQ(names_name(3), "CO2");
  EXPECT_EQ(IntBlock(HB_PPINTR[ppintr::kComponents - 1])(1), 7);
  EXPECT_EQ(IntBlock(HB_PPINTR[ppintr::kComponentNames - 1])(1), 7);
  // the template block: the missing name, then blanks
  IntBlock t(tmpl);
  EXPECT_TRUE(is_nmiss(&t(1)));
  EXPECT_EQ(unpack_words(&t(3), 6), std::string(24, ' '));
  // the set's options end here
  EXPECT_EQ(pcsopt_after, 0);
  EXPECT_FALSE(host::is_live(pcsopt));
  EXPECT_FALSE(host::is_live(names_block));
}

TEST_F(SetTest, TemperatureNamesFromTheBoilingPointInTheReportUnit) {
  two_assays(*this);
  style = naming::kBoiling;
  user_names.clear();
  ASSERT_EQ(run(), SetStatus::kMade);
  // 320, 376.67 -> 377, 423.64 -> 424, 470 K
  EXPECT_EQ(pc_name(1), "PC320K");
  EXPECT_EQ(pc_name(2), "PC377K");
  EXPECT_EQ(pc_name(3), "PC424K");
  EXPECT_EQ(pc_name(4), "PC470K");
}

TEST_F(SetTest, SecondSetContinuesTheListsWithUniqueNames) {
  two_assays(*this);
  ASSERT_EQ(run(1), SetStatus::kMade);
  const Word first_node_count = asc_count;
  ASSERT_EQ(run(2), SetStatus::kMade);
  ASSERT_EQ(made, 4);
  EXPECT_EQ(list1_before, 7);
  const char* names[] = {"LIGHT2", "MID12", "MID22", "HEAVY2"};
  for (Word p = 1; p <= 4; ++p) {
    EXPECT_EQ(pc_name(p), names[p - 1]);
    EXPECT_EQ(list1_name(7 + p), names[p - 1]);
    EXPECT_EQ(names_name(7 + p), names[p - 1]);
  }
  // the second set's nodes number its pseudocomponents after the first set's four
  ASSERT_EQ(asc_count, first_node_count + 2);
  const std::vector<Word> chain = nodes();
  ASSERT_EQ(chain.size(), 4u);
  const Word a2 = chain[2];
  EXPECT_EQ(node_int(a2, ascrec::kFirst + 2), 5);
  EXPECT_EQ(node_int(a2, ascrec::kFirst + 4), 7);
  EXPECT_EQ(asc_last, chain[3]);
}

// Mole amounts of CRUDE-A: light ends by volume over molar volume (4/0.09 for LELIST 2, 6/0.08 for LELIST 1),
// pseudocomponents 997.4806 SG v / MW; normalised they are 0.0631402, 0.1065491, 0.2204339, 0.2868877, 0.3229891.
// CRUDE-B (no light ends): 0.3623869, 0.3059917, 0.3316214.
TEST_F(SetTest, EachMemberGetsItsComponentListWithMoleFractions) {
  two_assays(*this);
  ASSERT_EQ(run(), SetStatus::kMade);
  ASSERT_EQ(asc_count, 2);
  const std::vector<Word> chain = nodes();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain.front(), asc_first);
  EXPECT_EQ(chain.back(), asc_last);

  const Word a = chain[0], b = chain[1];
  Word ia = 0, ra = 0;
  MKR_LENTHM(&a, &ia, &ra);
  EXPECT_EQ(ia, 8 + 2 + 3);
  EXPECT_EQ(ra, 2 + 3);
  EXPECT_EQ(name_trimmed(&MixedBlock(a).i(ascrec::kId)), "CRUDE-A");
  EXPECT_EQ(node_int(a, ascrec::kMethod), method_word);
  EXPECT_EQ(node_int(a, ascrec::kLightEnds), 2);
  EXPECT_EQ(node_int(a, ascrec::kPseudos), 3);
  EXPECT_EQ(node_int(a, ascrec::kComponents), 5);
  const Word comps_a[] = {2, 1, 1, 2, 3};
  const double mole_a[] = {0.06314019669, 0.1065490819, 0.2204339245, 0.2868877202, 0.3229890767};
  for (Word k = 1; k <= 5; ++k) {
    EXPECT_EQ(node_int(a, ascrec::kFirst + k - 1), comps_a[k - 1]) << k;
    EXPECT_NEAR(node_real(a, k), mole_a[k - 1], 1e-9) << k;
  }

  Word ib = 0, rb = 0;
  MKR_LENTHM(&b, &ib, &rb);
  EXPECT_EQ(ib, 8 + 3);
  EXPECT_EQ(rb, 3);
  EXPECT_EQ(node_int(b, ascrec::kLightEnds), 0);
  EXPECT_EQ(node_int(b, ascrec::kPseudos), 3);
  const double mole_b[] = {0.362386918, 0.3059917029, 0.3316213791};
  double sum = 0.0;
  for (Word k = 1; k <= 3; ++k) {
    EXPECT_EQ(node_int(b, ascrec::kFirst + k - 1), k + 1) << k;
    EXPECT_NEAR(node_real(b, k), mole_b[k - 1], 1e-9) << k;
    sum += node_real(b, k);
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
  // the breakdown work holds the last member's percents: its volumes and its weights (v SG_p normalised to 100)
  const double vol_b[] = {30, 30, 40}, wt_b[] = {27.57320319, 29.4809228, 42.945874};
  for (Word c = 1; c <= 3; ++c) {
    EXPECT_NEAR(breakdown[static_cast<std::size_t>(c - 1)], vol_b[c - 1], 1e-12);
    EXPECT_NEAR(breakdown[static_cast<std::size_t>(3 + c - 1)], wt_b[c - 1], 1e-7);
  }
}

// The store of the breakdowns: entry 1 (CRUDE-A) after the set's leading pair, entry 2 (CRUDE-B, a blend in the
// record list) right after it.
TEST_F(SetTest, BreakdownStoredOutsideTheReportPassAndReplayedAsPrinted) {
  two_assays(*this);
  kinds = {0, 1};
  report_switches(true, true);
  const Word store = make_store(2, 1);
  ASSERT_EQ(run(), SetStatus::kMade);
  EXPECT_TRUE(host::vantry::report_lines().empty());

  Word ilen = 0, rlen = 0, iloc = 0, rloc = 0, third = 0;
  MKR_LENTHM(&store, &ilen, &rlen);
  MKR_LOCATM(&store, &iloc, &rloc, &third);
  auto si = [&](Word k) { return plex_i(iloc + k - 1); };
  auto sr = [&](Word k) { return plex_r(rloc + k - 1); };
  EXPECT_EQ(si(2), 2);  // members stored for the set
  EXPECT_EQ(si(3), 3);  // NPC
  EXPECT_EQ(si(4), 2);  // NLE
  EXPECT_EQ(si(5), 0);  // an assay
  const Word second = 2 + pcgsav::entry_ints(3, 2);
  EXPECT_EQ(si(second + 1), 3);
  EXPECT_EQ(si(second + 2), 0);
  EXPECT_EQ(si(second + 3), 1);  // a blend
  // CRUDE-A's percents: volumes 20, 30, 40; weights v SG_p scaled to 100 - 4 = 96 with its light ends
  const double vol_a[] = {20, 30, 40}, wt_a[] = {19.52972259, 31.52655218, 44.94372523};
  double total = 4.0;
  for (Word c = 1; c <= 3; ++c) {
    EXPECT_NEAR(sr(5 + c), vol_a[c - 1], 1e-12);
    EXPECT_NEAR(sr(8 + c), wt_a[c - 1], 1e-7);
    total += sr(8 + c);
  }
  EXPECT_NEAR(total, 100.0, 1e-9);

  ASSERT_EQ(host::breakdown::replay_breakdowns(), 2);
  const std::vector<std::string> replayed = host::vantry::report_lines();
  ASSERT_FALSE(replayed.empty());

  // The same set run in the report pass prints the same lines at once.
  host::vantry::reset();
  host::tr::set_components({"WATER", "N2", "CO2"});
  lists_.reset();
  global_word(glob::kRunType) = glob::kReportPass;
  ASSERT_EQ(run(), SetStatus::kMade);
  EXPECT_EQ(host::vantry::report_lines(), replayed);
  EXPECT_EQ(si(second + pcgsav::entry_ints(3, 0) + 1), imiss());  // nothing more stored
}

// A run's store opens with the first breakdown stored in it, whichever set that is: after a run that stored set
// 1, a run whose first set to reach the builder is set 2 writes set 2's leading pair at the start of its store.
TEST_F(SetTest, StoreOfANewRunOpensWithItsFirstStoredSet) {
  two_assays(*this);
  report_switches(true, true);
  make_store(2, 2);
  ASSERT_EQ(run(1), SetStatus::kMade);
  fresh();
  two_assays(*this);
  report_switches(true, true);
  const Word store = make_store(2, 2);
  ASSERT_EQ(run(2), SetStatus::kMade);
  Word iloc = 0, rloc = 0, third = 0;
  MKR_LOCATM(&store, &iloc, &rloc, &third);
  EXPECT_EQ(plex_i(iloc), 2);      // the number of sets, as the run made it
  EXPECT_EQ(plex_i(iloc + 1), 2);  // members stored for the set
  EXPECT_EQ(plex_i(iloc + 2), 3);  // NPC of CRUDE-A
  EXPECT_EQ(plex_i(iloc + 3), 2);  // NLE
  ASSERT_EQ(host::breakdown::replay_breakdowns(), 2);
}

TEST_F(SetTest, BreakdownPrintedAtOnceWithoutStoreAndNotAtAllWithoutComps) {
  struct Case {
    bool report, comps;
    bool printed;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.report << c.comps);
    fresh();
    two_assays(*this);
    report_switches(c.report, c.comps);
    ASSERT_EQ(run(), SetStatus::kMade);
    const auto& lines = host::vantry::report_lines();
    const bool has_section = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("PSEUDOCOMPONENT BREAKDOWN") != std::string::npos;
    });
    EXPECT_EQ(has_section, c.printed);
    if (c.printed) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), " ASSAY ID:  CRUDE-A"), lines.end());
      EXPECT_NE(std::find(lines.begin(), lines.end(), " ASSAY ID:  CRUDE-B"), lines.end());
    }
    EXPECT_EQ(asc_count, 2);  // the nodes are made whatever is reported
  }
}

TEST_F(SetTest, EmptyCutsKeptOrDropped) {
  struct Case {
    Word keep_flag;
    bool allowed;
    bool kept;
  } cases[] = {{1, true, true}, {1, false, false}, {0, true, false}};
  const double lo[] = {330.0, api(0.70), 0.70, 100.0}, hi[] = {480.0, api(0.85), 0.85, 220.0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keep_flag << c.allowed);
    fresh();
    wide_member(*this);
    keep_flag = c.keep_flag;
    ASSERT_EQ(run(1, c.allowed), SetStatus::kMade);
    const std::vector<Word> chain = nodes();
    ASSERT_EQ(chain.size(), 1u);
    if (c.kept) {
      // six pseudocomponents, p = K; before the first and after the last non-empty cut the records are copied,
      // cuts 3 and 4 lie at 1/3 and 2/3 between cuts 2 and 5, word by word
      ASSERT_EQ(made, 6);
      for (Word k = 1; k <= 6; ++k) EXPECT_EQ(pc_index[static_cast<std::size_t>(k - 1)], k);
      EXPECT_EQ(pc_index[6], 0);
      const double f[] = {0.0, 0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0, 1.0};
      for (Word p = 1; p <= 6; ++p)
        for (int w = 1; w <= 4; ++w)
          EXPECT_NEAR(rec(p, w), lo[w - 1] + f[p - 1] * (hi[w - 1] - lo[w - 1]), 1e-9) << p << " " << w;
      EXPECT_EQ(pc_name(1), "C1");
      EXPECT_EQ(pc_name(6), "C6");
      // the member's list runs over its own cuts 2-6, empty ones with no moles
      EXPECT_EQ(node_int(chain[0], ascrec::kPseudos), 5);
      for (Word c2 = 1; c2 <= 5; ++c2) EXPECT_EQ(node_int(chain[0], ascrec::kFirst + c2), c2 + 1);
      EXPECT_EQ(node_real(chain[0], 3), 0.0);
      EXPECT_GT(node_real(chain[0], 2), 0.0);
    } else {
      // two pseudocomponents closing up; names follow the cuts
      ASSERT_EQ(made, 2);
      const Word idx[] = {0, 1, 0, 0, 2, 0, 0};
      for (Word k = 1; k <= 7; ++k) EXPECT_EQ(pc_index[static_cast<std::size_t>(k - 1)], idx[k - 1]) << k;
      for (int w = 1; w <= 4; ++w) {
        EXPECT_NEAR(rec(1, w), lo[w - 1], 1e-9);
        EXPECT_NEAR(rec(2, w), hi[w - 1], 1e-9);
      }
      EXPECT_EQ(pc_name(1), "C2");
      EXPECT_EQ(pc_name(2), "C5");
      EXPECT_EQ(node_int(chain[0], ascrec::kPseudos), 2);
      EXPECT_EQ(node_int(chain[0], ascrec::kFirst + 1), 1);
      EXPECT_EQ(node_int(chain[0], ascrec::kFirst + 2), 2);
      // light end and two pseudocomponents share the moles
      EXPECT_NEAR(node_real(chain[0], 1) + node_real(chain[0], 2) + node_real(chain[0], 3), 1.0, 1e-12);
    }
  }
}

TEST_F(SetTest, SetWithEveryCutEmptyMakesNothing) {
  for (Word keep : {0, 1}) {
    SCOPED_TRACE(keep);
    fresh();
    two_assays(*this);
    for (Record& r : recs) std::fill(r.vol.begin(), r.vol.end(), 0.0);
    keep_flag = keep;
    EXPECT_EQ(run(), SetStatus::kNoneMade);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(asc_count, 0);
    EXPECT_EQ(asc_first, 0);
    EXPECT_EQ(IntBlock(HB_PPINTR[ppintr::kComponents - 1])(1), 3);
    for (Word k : pc_index) EXPECT_EQ(k, 0);
    EXPECT_EQ(pcsopt_after, 0);
    EXPECT_FALSE(host::is_live(pcsopt));
  }
}

// A weight-basis member's percents are its cut weights v sg / SG (not scaled with the light ends) and their
// volumes at the pseudocomponent's gravity; a volume-basis member's weights make 100: one member with cuts of
// 40 % at SG 0.7 and 60 % at SG 0.9, bulk SG 0.8.
TEST_F(SetTest, WeightBasisMemberKeepsItsCutWeights) {
  struct Case {
    Word type;
    double wt1, wt2;
  } cases[] = {{asyrec::kTbpWt, 35.0, 67.5},
               {asyrec::kVacWt, 35.0, 67.5},
               {asyrec::kTbpLv, 100.0 * 28.0 / 82.0, 100.0 * 54.0 / 82.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    fresh();
    Record r;
    r.id = "WT";
    r.type = c.type;
    r.sg = 0.8;
    r.sg_c = {0.7, 0.9};
    r.tb = {350, 420};
    r.mw_c = {110, 160};
    r.vol = {40, 60};
    recs = {r};
    members = {1};
    weights = {1.0};
    cut_temps = {300, 400, 450};
    user_names = {"W1", "W2"};
    ASSERT_EQ(run(), SetStatus::kMade);
    EXPECT_NEAR(breakdown[0], 40.0, 1e-12);
    EXPECT_NEAR(breakdown[1], 60.0, 1e-12);
    EXPECT_NEAR(breakdown[2], c.wt1, 1e-9);
    EXPECT_NEAR(breakdown[3], c.wt2, 1e-9);
  }
}

TEST_F(SetTest, FailedMemberTakesNoPartAndHasNoNode) {
  two_assays(*this);
  recs[1].failed = true;
  ASSERT_EQ(run(), SetStatus::kMade);
  EXPECT_EQ(made, 3);  // cut 4 was B's alone
  EXPECT_NEAR(rec(2, pcrec::kNbp), 375.0, 1e-12);
  EXPECT_NEAR(rec(2, pcrec::kMw), 110.0, 1e-9);
  EXPECT_EQ(asc_count, 1);
  EXPECT_EQ(name_trimmed(&MixedBlock(asc_first).i(ascrec::kId)), "CRUDE-A");
  EXPECT_EQ(pc_name(3), "MID2");
}

TEST_F(SetTest, RefusedSetsMakeNothingAndStillEndTheirOptions) {
  struct Case {
    const char* what;
    std::vector<double> temps;
    Word records_room;
    SetStatus status;
  } cases[] = {
      {"descending cut temperature", {300, 350, 340, 450, 500}, -1, SetStatus::kBadCutTemperatures},
      {"duplicate cut temperature", {300, 350, 350, 450, 500}, -1, SetStatus::kBadCutTemperatures},
      {"one cut temperature", {300}, -1, SetStatus::kBadCutTemperatures},
      {"records area short of m - 1 records", {300, 350, 400, 450, 500}, 15, SetStatus::kAreaTooShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    two_assays(*this);
    cut_temps = c.temps;
    records_room = c.records_room;
    EXPECT_EQ(run(), c.status);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(asc_count, 0);
    EXPECT_EQ(IntBlock(HB_PPINTR[ppintr::kComponents - 1])(1), 3);
    EXPECT_EQ(pcsopt_after, 0);
    EXPECT_FALSE(host::is_live(pcsopt));
    EXPECT_FALSE(host::is_live(names_block));
  }
}

TEST_F(SetTest, MemberWhoseCutsLieOutsideTheSetIsSkipped) {
  two_assays(*this);
  recs[1].first = 3;  // cuts 3-5 of a set of four cuts
  EXPECT_EQ(run(), SetStatus::kMembersSkipped);
  ASSERT_EQ(made, 3);  // CRUDE-A alone
  EXPECT_NEAR(rec(3, pcrec::kNbp), 425.0, 1e-12);
  EXPECT_EQ(asc_count, 1);
}

TEST_F(SetTest, ReportWriterCachesTheComponentListLocation) {
  two_assays(*this);
  Word list = 0;
  const Word loc = alloc_int(4, list);
  IntBlock(runblk::kHandle)(runblk_set::kComponentList) = list;
  VNTR_HEAD[runblk_set::kHeaderCache - 1] = 0;
  ASSERT_EQ(run(), SetStatus::kMade);
  EXPECT_EQ(VNTR_HEAD[runblk_set::kHeaderCache - 1], loc);
  VNTR_HEAD[runblk_set::kHeaderCache - 1] = 12345;  // a cached location stays
  ASSERT_EQ(run(2), SetStatus::kMade);
  EXPECT_EQ(VNTR_HEAD[runblk_set::kHeaderCache - 1], 12345);
}

}  // namespace
}  // namespace vok::test

// Whole runs of the input phase through the stand-in translator, checked right after the end of the assay group and
// after the engine's report pass: the generated pseudocomponent list, the translator's component lists, the ASCREC
// chain and the printed breakdowns, with checks that hold whatever the curve routines compute.
#include <algorithm>
#include <map>
#include <set>

#include "set_stage_fixture.h"

namespace vok::test {
namespace {

const char kComponents[] =
    "COMPONENTS\n  C2 ETHANE\n  C3 PROPANE\n  IC4 ISOBUTANE\n  NC4 N-BUTANE\n  IC5 ISOPENTANE\n"
    "  NC5 N-PENTANE\n  H2O WATER\n";
constexpr Word kComponentCount = 7;

// A light crude with a D86 curve, a gravity curve and light ends; a heavy one as a TBP curve (both in K).
const char kAssays[] =
    "ASSAY LIGHT\n  ASSAY-DATA API=36.2 MW=210 LE-FRAC=0.026\n"
    "  DIST-CURVE D86 PCT TEMP\n     0 309\n     5 360\n    10 390\n    30 475\n    50 544\n    70 628\n"
    "    90 744\n    95 789\n   100 839\n"
    "  GRAV-CURVE API PCT VALUE\n     5 62.0\n    30 42.5\n    50 33.0\n    70 25.6\n    90 18.9\n"
    "  LIGHT-ENDS MASS CID FRAC\n     C2 0.0005\n     C3 0.0040\n     IC4 0.0035\n     NC4 0.0090\n"
    "     IC5 0.0060\n     NC5 0.0030\n"
    "ASSAY HEAVY\n  ASSAY-DATA SPGR=0.9213\n"
    "  DIST-CURVE TBPLV PCT TEMP\n     0 333\n    10 478\n    30 603\n    50 703\n    70 808\n    90 933\n"
    "   100 1013\n";

std::string slate(const std::string& procedure, const std::string& sets) {
  return std::string("IN-UNITS SI\n") + kComponents + "VOK-SETUP\n  OPTIONS VOK-PROC=" + procedure +
         "\nVOK-REPORT\n  OPTIONS ALL\n" + kAssays + sets;
}

// Cut ranges that take in both crudes from below the light crude's light ends to above the heavy one's end point.
const char kCutRanges[] = "  CUT-RANGE LOWER=250 UPPER=700 INCR=25\n  CUT-RANGE UPPER=1050 INCR=50\n";

// The lower cut temperature a LOWER-style name gives (PC700K: 700).
int lower_of(const std::string& name) { return std::atoi(name.substr(2).c_str()); }

// Checks that hold for every set whatever the stand-ins compute.
void check_records(const Results& r) {
  ASSERT_EQ(r.declared, static_cast<Word>(r.pcs.size()));
  for (std::size_t p = 0; p < r.pcs.size(); ++p) {
    const Pseudo& q = r.pcs[p];
    EXPECT_GT(q.sg, 0.0) << q.name;
    EXPECT_NEAR(q.api, 141.5 / q.sg - 131.5, 1e-9) << q.name;
    EXPECT_GT(q.mw, 0.0) << q.name;
    EXPECT_LT(q.mw, rmiss()) << q.name;
  }
}

void check_nodes(const Results& r) {
  EXPECT_TRUE(r.chain_ok);
  EXPECT_EQ(r.node_count, static_cast<Word>(r.nodes.size()));
  for (const Node& n : r.nodes) {
    EXPECT_EQ(n.total, n.nle + n.npc) << n.id;
    double sum = 0.0;
    for (double x : n.mole) {
      EXPECT_GE(x, 0.0) << n.id;
      sum += x;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12) << n.id;
    for (std::size_t k = 0; k < n.pcs.size(); ++k) {
      EXPECT_GE(n.pcs[k], 1) << n.id;
      EXPECT_LE(n.pcs[k], r.declared) << n.id;
      if (k > 0) {
        EXPECT_GT(n.pcs[k], n.pcs[k - 1]) << n.id;
      }
    }
  }
}

// A volume-basis member's breakdown: light ends and pseudocomponents make 100 by mole, weight and volume, and the
// rows name the node's components.
void check_section(const Section& s, const Node& n, const Results& r, bool weight_basis = false) {
  ASSERT_EQ(s.rows.size(), n.mole.size()) << s.id;
  for (std::size_t k = 0; k < s.rows.size(); ++k) {
    EXPECT_NEAR(s.rows[k].mole, 100.0 * n.mole[k], 2e-6) << s.id << " " << s.rows[k].name;
    if (k >= static_cast<std::size_t>(n.nle)) {
      EXPECT_EQ(s.rows[k].name, r.pcs[static_cast<std::size_t>(n.pcs[k - n.nle] - 1)].name) << s.id;
    }
  }
  EXPECT_NEAR(s.sum_mole(), 100.0, 1e-5) << s.id;
  EXPECT_NEAR(s.sum_volume(), 100.0, 1e-5) << s.id;
  if (!weight_basis) {
    EXPECT_NEAR(s.sum_weight(), 100.0, 1e-5) << s.id;
  }
}

class Slate : public SetStageTest {};

TEST_F(Slate, SetWithUserCutRanges) {
  for (const char* procedure : {"CURRENT", "PRE-REL9"}) {
    SCOPED_TRACE(procedure);
    fresh();
    Results r =
        run(slate(procedure, std::string("PC-CALC\n  MEMBERS LIGHT HEAVY\n") + kCutRanges + "  NAMING STYLE=LOWER\n"));
    ASSERT_GT(r.pcs.size(), 20u);
    check_records(r);
    // 250 .. 700 by 25, 750 .. 1050 by 50
    ASSERT_EQ(r.cut_temps.size(), 26u);
    std::map<int, std::size_t> cut_of;  // lower cut temperature -> K
    for (std::size_t k = 0; k < r.cut_temps.size(); ++k) cut_of[static_cast<int>(r.cut_temps[k] + 0.5)] = k + 1;

    // Boiling points rise, and each lies within its cut: the cut ranges take in both crudes whole.
    for (std::size_t p = 0; p < r.pcs.size(); ++p) {
      const Pseudo& q = r.pcs[p];
      ASSERT_TRUE(cut_of.count(lower_of(q.name))) << q.name;
      const std::size_t k = cut_of[lower_of(q.name)];
      ASSERT_LT(k, r.cut_temps.size());
      EXPECT_GE(q.nbp, r.cut_temps[k - 1] - 0.5) << q.name;
      EXPECT_LE(q.nbp, r.cut_temps[k] + 0.5) << q.name;
      if (p > 0) {
        EXPECT_GT(q.nbp, r.pcs[p - 1].nbp) << q.name;
      }
    }

    // The translator's lists: the components, then the pseudocomponents with the template block in words 3 and 4.
    EXPECT_EQ(r.list1_count, kComponentCount + r.declared);
    EXPECT_EQ(r.names23_count, kComponentCount + r.declared);
    ASSERT_EQ(r.list1.size(), static_cast<std::size_t>(r.list1_count));
    for (std::size_t p = 0; p < r.pcs.size(); ++p) {
      const Entry& e = r.list1[kComponentCount + p];
      EXPECT_EQ(e.name, r.pcs[p].name);
      EXPECT_EQ(e.w3, r.template_handle);
      EXPECT_EQ(e.w4, r.template_handle);
      EXPECT_EQ(r.names23[kComponentCount + p], r.pcs[p].name);
    }
    ASSERT_EQ(r.template_words.size(), 8u);
    EXPECT_EQ(r.template_words[0], MKR_GLOBAL[glob::kMissingName - 1]);
    EXPECT_EQ(r.template_words[1], MKR_GLOBAL[glob::kMissingName]);
    for (std::size_t w = 2; w < 8; ++w) EXPECT_EQ(unpack4(r.template_words[w]), "    ");

    // One node per member, in set order, with the set's method word; the heavy crude has no light ends.
    check_nodes(r);
    ASSERT_EQ(r.nodes.size(), 2u);
    EXPECT_EQ(r.nodes[0].id, "LIGHT");
    EXPECT_EQ(r.nodes[1].id, "HEAVY");
    EXPECT_EQ(r.nodes[0].nle, 6);
    EXPECT_EQ(r.nodes[1].nle, 0);
    ASSERT_EQ(r.pcsrec.size(), 4u);
    for (const Node& n : r.nodes) EXPECT_EQ(n.method, r.pcsrec[2]);
    for (const Pseudo& q : r.pcs) EXPECT_EQ(q.method, r.pcsrec[2]);
    // the set's option block ends with the set builder, and its handle with it
    EXPECT_EQ(r.pcsrec[3], 0);

    // The printed breakdowns.
    const std::vector<Section> s = report_pass();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].id, "LIGHT");
    EXPECT_EQ(s[1].id, "HEAVY");
    for (std::size_t k = 0; k < 2; ++k) check_section(s[k], r.nodes[k], r);
    // the light ends by their IDs
    const std::vector<std::string> le = {"C2", "C3", "IC4", "NC4", "IC5", "NC5"};
    for (std::size_t k = 0; k < le.size(); ++k) EXPECT_EQ(s[0].rows[k].name, le[k]);
  }
}

// Without a PC-CALC paragraph, one set over every assay and blend at weight 1, cut at the engine's default cuts
// and named by boiling point.
TEST_F(Slate, DefaultSetOverAllAssays) {
  Results r = run(slate("CURRENT", "BLEND MIX\n  MEMBERS STDVOL LIGHT=60 HEAVY=40\n"));
  check_records(r);
  check_nodes(r);
  ASSERT_FALSE(r.pcs.empty());
  ASSERT_EQ(r.pcsrec.size(), 4u);
  EXPECT_EQ(r.pcsrec[0], 3);
  for (std::size_t p = 0; p < r.pcs.size(); ++p) {
    // PC<boiling point in K>K
    const Pseudo& q = r.pcs[p];
    EXPECT_EQ(q.name, "PC" + std::to_string(static_cast<int>(q.nbp + 0.5)) + "K");
    if (p > 0) {
      EXPECT_GT(q.nbp, r.pcs[p - 1].nbp);
    }
  }
  ASSERT_EQ(r.nodes.size(), 3u);
  EXPECT_EQ(r.nodes[0].id, "LIGHT");
  EXPECT_EQ(r.nodes[1].id, "HEAVY");
  EXPECT_EQ(r.nodes[2].id, "MIX");
  const std::vector<Section> s = report_pass();
  ASSERT_EQ(s.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) check_section(s[k], r.nodes[k], r);
}

// Two sets: the second set's pseudocomponents follow the first set's in the generated list and in list 1, its
// names are unique against the first set's, and its members' components are numbered after them.
TEST_F(Slate, TwoSetsContinueTheLists) {
  const std::string sets =
      std::string("PC-CALC\n  MEMBERS LIGHT\n") + kCutRanges + "PC-CALC\n  MEMBERS LIGHT\n" + kCutRanges;
  Results r = run(slate("CURRENT", sets));
  check_records(r);
  check_nodes(r);
  ASSERT_EQ(r.nodes.size(), 2u);
  const Word first = static_cast<Word>(r.nodes[0].pcs.size());
  EXPECT_EQ(r.declared, 2 * first);
  EXPECT_EQ(r.nodes[0].pcs.front(), 1);
  EXPECT_EQ(r.nodes[1].pcs.front(), first + 1);
  EXPECT_EQ(r.nodes[1].pcs.back(), 2 * first);
  std::set<std::string> names;
  for (const Entry& e : r.list1) EXPECT_TRUE(names.insert(e.name).second) << e.name;
  EXPECT_EQ(r.list1_count, kComponentCount + r.declared);
  // the same cuts of the same crude: equal records, the second set's names carrying a suffix
  for (Word p = 1; p <= first; ++p) {
    const Pseudo& a = r.pcs[static_cast<std::size_t>(p - 1)];
    const Pseudo& b = r.pcs[static_cast<std::size_t>(first + p - 1)];
    EXPECT_DOUBLE_EQ(a.nbp, b.nbp);
    EXPECT_DOUBLE_EQ(a.mw, b.mw);
    EXPECT_NE(a.name, b.name);
  }
  ASSERT_EQ(r.pcsrec.size(), 8u);
  EXPECT_EQ(r.pcsrec[3], 0);
  EXPECT_EQ(r.pcsrec[7], 0);
}

// A member whose analysis failed is left out of its set with message 4; a set left without members gets message
// 5; the next set still reads its own members and cut temperatures.
TEST_F(Slate, FailedMembers) {
  const std::string bad =
      "ASSAY BAD\n  ASSAY-DATA SPGR=0.85\n"
      "  DIST-CURVE D86 PCT TEMP\n     0 400\n    10 380\n    50 500\n    90 600\n   100 650\n";
  const std::string sets =
      bad + "PC-CALC\n  MEMBERS BAD\n  CUT-LIST 300 400 500\n" + "PC-CALC\n  MEMBERS BAD HEAVY\n" + kCutRanges;
  Results r = run(slate("CURRENT", sets));
  EXPECT_EQ(count_gate("VOKNR9", 1, 3), 1);  // the curve is not monotonic
  EXPECT_EQ(count_gate("VOKNR9", 1, 4), 2);
  EXPECT_EQ(count_gate("VOKNR9", 1, 5), 1);
  EXPECT_TRUE(has_line(r.messages, "      NO PSUEDOCOMPONENTS GENERATED FOR BAD     DUE TO ERROR IN ASSAY DATA"));
  EXPECT_TRUE(has_line(r.messages, "      PSEUDOCOMPONENTS NOT INCLUDED IN PSEUDOCOMPONENT SET   1"));
  EXPECT_TRUE(has_line(r.messages, "      PSEUDOCOMPONENTS NOT INCLUDED IN PSEUDOCOMPONENT SET   2"));
  EXPECT_TRUE(has_line(r.messages, "      NO PSEUDOCOMPONENTS GENERATED FOR PSEUDOCOMPONENT SET   1"));
  EXPECT_TRUE(has_line(r.messages, "      DUE TO ERRORS IN ASSAY DATA"));
  check_records(r);
  check_nodes(r);
  ASSERT_EQ(r.nodes.size(), 1u);
  EXPECT_EQ(r.nodes[0].id, "HEAVY");
  EXPECT_EQ(r.nodes[0].pcs.front(), 1);
  // the set without pseudocomponents does not keep its option block either
  ASSERT_EQ(r.pcsrec.size(), 8u);
  EXPECT_EQ(r.pcsrec[3], 0);
  EXPECT_EQ(r.pcsrec[7], 0);
  const std::vector<Section> s = report_pass();
  ASSERT_EQ(s.size(), 1u);
  check_section(s[0], r.nodes[0], r);
}

// Cut temperatures that reach the stage out of order (whatever made them) refuse their set with a message.
TEST_F(Slate, DescendingCutTemperaturesRefuseTheSet) {
  const std::string sets =
      "PC-CALC\n  MEMBERS LIGHT\n  CUT-LIST 300 400 500 600\n"
      "PC-CALC\n  MEMBERS HEAVY\n  CUT-LIST 300 500 700 900 1100\n";
  Results r = run(slate("PRE-REL9", sets), [] {
    RealBlock ct(HB_VOKBDS[vokbds::kCutTemps - 1]);
    std::swap(ct(2), ct(3));  // 300 500 400 600
  });
  EXPECT_EQ(count_gate("VOKNAL", 1, 8), 1);
  EXPECT_TRUE(has_line(r.messages, "      CUT TEMPERATURES OF PSEUDOCOMPONENT SET   1 ARE NOT IN ASCENDING ORDER"));
  EXPECT_TRUE(has_line(r.messages, "      NO PSEUDOCOMPONENTS GENERATED FOR PSEUDOCOMPONENT SET   1"));
  check_records(r);
  check_nodes(r);
  ASSERT_EQ(r.nodes.size(), 1u);
  EXPECT_EQ(r.nodes[0].id, "HEAVY");
  EXPECT_EQ(r.declared, 4);
  ASSERT_EQ(r.pcsrec.size(), 8u);
  EXPECT_EQ(r.pcsrec[3], 0);
  // the second set's breakdown opens the store
  const std::vector<Section> s = report_pass();
  ASSERT_EQ(s.size(), 1u);
  check_section(s[0], r.nodes[0], r);
}

// A ready-made member hands its set to the empty hook: message 6 for a set of several members, no pseudocomponent
// for the set; a set without one is built as usual.
TEST_F(Slate, ReadyMadeMember) {
  const std::string sets =
      "PC-CALC\n  MEMBERS LIGHT HEAVY\n  CUT-LIST 300 400 500 600\n"
      "PC-CALC\n  MEMBERS HEAVY\n  CUT-LIST 300 500 700 900 1100\n";
  Results r = run(slate("CURRENT", sets), [] {
    // the table the input side never fills: assay 1 stands for 3 ready-made pseudocomponents
    Word& table = HB_VOKBDS[vokbds::kExtTable - 1];
    free_block(table);
    const Word loc = alloc_int(1 + 8 * 2, table);
    plex_i(loc) = 1;
    plex_i(loc + 1 + 4) = 3;
  });
  EXPECT_EQ(count_gate("VOKNR9", 1, 6), 1);
  EXPECT_TRUE(has_line(r.messages, "      MORE THAN ONE ASSAYS SUPPLIED FOR PC SET  1"));
  check_nodes(r);
  ASSERT_EQ(r.nodes.size(), 1u);
  EXPECT_EQ(r.nodes[0].id, "HEAVY");
  EXPECT_EQ(r.declared, 4);
  const std::vector<Section> s = report_pass();
  ASSERT_EQ(s.size(), 1u);
  check_section(s[0], r.nodes[0], r);
}

// A weight-basis crude in two sets: the first set uses the cuts its weight-to-volume conversion made for it, the
// second cuts it afresh at its own temperatures; both breakdowns cover the whole crude.
TEST_F(Slate, WeightBasisMemberInTwoSets) {
  const std::string wt =
      "ASSAY WT\n  ASSAY-DATA SPGR=0.88\n"
      "  DIST-CURVE TBPWT PCT TEMP\n     0 350\n    10 450\n    30 550\n    50 640\n    70 730\n    90 850\n"
      "   100 950\n";
  const std::string sets = wt + "PC-CALC\n  MEMBERS WT\n  CUT-RANGE LOWER=300 UPPER=1000 INCR=50\n" +
                           "  NAMING STYLE=LOWER\n" + "PC-CALC\n  MEMBERS WT\n" +
                           "  CUT-RANGE LOWER=325 UPPER=975 INCR=100\n  NAMING STYLE=LOWER\n";
  for (const char* procedure : {"CURRENT", "PRE-REL9"}) {
    SCOPED_TRACE(procedure);
    fresh();
    Results r = run(slate(procedure, sets));
    check_records(r);
    check_nodes(r);
    ASSERT_EQ(r.nodes.size(), 2u);
    // every name of the second set is one of its own cut temperatures (325, 425, ..., 925)
    for (Word c : r.nodes[1].pcs) {
      const int t = lower_of(r.pcs[static_cast<std::size_t>(c - 1)].name);
      EXPECT_EQ((t - 325) % 100, 0) << t;
      EXPECT_GE(r.pcs[static_cast<std::size_t>(c - 1)].nbp, t - 0.5);
      EXPECT_LE(r.pcs[static_cast<std::size_t>(c - 1)].nbp, t + 100.5);
    }
    for (Word c : r.nodes[0].pcs) EXPECT_EQ(lower_of(r.pcs[static_cast<std::size_t>(c - 1)].name) % 50, 0);
    const std::vector<Section> s = report_pass();
    ASSERT_EQ(s.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) check_section(s[k], r.nodes[k], r, true);
  }
}

// A weight-basis crude without a gravity curve whose light ends (25 % by mass, mostly ethane) take far more of its
// volume than of its weight (some 53 % by volume): the heavy part's gravity stays positive, 0.8 x 75 / 47 = 1.27 by
// hand, so every pseudocomponent of the crude has a positive gravity and a normal boiling point inside the cut
// range, in both procedures.
TEST_F(Slate, WeightBasisCrudeWithLightEndsLargeByVolume) {
  const std::string wt =
      "ASSAY WTLE\n  ASSAY-DATA SPGR=0.80 LE-FRAC=0.25\n"
      "  DIST-CURVE TBPWT PCT TEMP\n     0 250\n    10 330\n    30 450\n    50 560\n    70 660\n    90 800\n"
      "   100 900\n"
      "  LIGHT-ENDS MASS CID FRAC\n     C2 0.20\n     C3 0.05\n";
  const std::string sets = wt + "PC-CALC\n  MEMBERS WTLE\n  CUT-RANGE LOWER=300 UPPER=950 INCR=50\n";
  for (const char* procedure : {"CURRENT", "PRE-REL9"}) {
    SCOPED_TRACE(procedure);
    fresh();
    Results r = run(slate(procedure, sets));
    check_records(r);
    check_nodes(r);
    ASSERT_EQ(r.nodes.size(), 1u);
    EXPECT_EQ(r.nodes[0].nle, 2);
    ASSERT_GE(r.nodes[0].npc, 5);
    for (Word c : r.nodes[0].pcs) {
      const Pseudo& pc = r.pcs[static_cast<std::size_t>(c - 1)];
      EXPECT_GT(pc.sg, 0.0) << pc.name;
      EXPECT_LT(pc.sg, 2.0) << pc.name;
      EXPECT_GT(pc.nbp, 300.0 - 0.5) << pc.name;
      EXPECT_LT(pc.nbp, 950.0 + 0.5) << pc.name;
    }
  }
}

// Every run starts its breakdown store afresh, also when its first set never reaches the set builder: after a run
// that stored breakdowns, a run whose first set is refused, has no member with cuts or stands for ready-made
// pseudocomponents stores its second set's breakdown from the start of the new store.
TEST_F(Slate, BreakdownStoreStartsAfreshWhateverSetComesFirst) {
  const std::string sets =
      "PC-CALC\n  MEMBERS LIGHT\n  CUT-LIST 300 400 500 600\n"
      "PC-CALC\n  MEMBERS HEAVY\n  CUT-LIST 300 500 700 900 1100\n";
  const std::string bad =
      "ASSAY BAD\n  ASSAY-DATA SPGR=0.85\n"
      "  DIST-CURVE D86 PCT TEMP\n     0 400\n    10 380\n    50 500\n    90 600\n   100 650\n";
  struct Case {
    const char* name;
    std::string procedure, sets;
    std::function<void()> before_end;
  };
  const Case cases[] = {
      {"cut temperatures refused", "PRE-REL9", sets,
       [] {
         RealBlock ct(HB_VOKBDS[vokbds::kCutTemps - 1]);
         std::swap(ct(2), ct(3));
       }},
      {"no member with cuts",
       "CURRENT",
       bad + "PC-CALC\n  MEMBERS BAD\n  CUT-LIST 300 400 500\n" +
           "PC-CALC\n  MEMBERS HEAVY\n  CUT-LIST 300 500 700 900 1100\n",
       {}},
      {"ready-made member", "CURRENT", sets,
       [] {
         Word& table = HB_VOKBDS[vokbds::kExtTable - 1];
         free_block(table);
         const Word loc = alloc_int(1 + 8 * 2, table);
         plex_i(loc) = 1;
         plex_i(loc + 1 + 4) = 3;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    // an earlier run leaves breakdowns in its store: two sets' worth
    const Results first = run(slate(c.procedure, sets));
    ASSERT_EQ(first.nodes.size(), 2u);
    ASSERT_EQ(report_pass().size(), 2u);
    fresh();
    const Results r = run(slate(c.procedure, c.sets), c.before_end);
    check_nodes(r);
    ASSERT_EQ(r.nodes.size(), 1u);
    EXPECT_EQ(r.nodes[0].id, "HEAVY");
    const std::vector<Section> s = report_pass();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].id, "HEAVY");
    check_section(s[0], r.nodes[0], r);
  }
}

// The breakdowns stored outside the report pass and replayed in it give the lines a run in the report pass prints.
TEST_F(Slate, StoredBreakdownsReplayAsPrinted) {
  const std::string text = slate("CURRENT", std::string("PC-CALC\n  MEMBERS LIGHT HEAVY\n") + kCutRanges);
  run(text);
  host::breakdown::replay_breakdowns();
  // the estimation's property tables of the input phase come before the replayed breakdowns
  std::vector<std::string> replayed = host::vantry::report_lines();
  const auto first = std::find_if(replayed.begin(), replayed.end(),
                                  [](const std::string& l) { return l.rfind(" PSEUDOCOMPONENT BREAKDOWN", 0) == 0; });
  replayed.erase(replayed.begin(), first);
  fresh();
  MKR_GLOBAL[glob::kRunType - 1] = glob::kReportPass;
  run(text);
  // the direct run also printed the assay reports ahead of the breakdowns
  std::vector<std::string> direct = host::vantry::report_lines();
  std::size_t k = 0;
  while (k < direct.size() && direct[k].rfind(" PSEUDOCOMPONENT BREAKDOWN", 0) != 0) ++k;
  ASSERT_LT(k, direct.size());
  direct.erase(direct.begin(), direct.begin() + static_cast<std::ptrdiff_t>(k));
  // and the estimation wrote its property report and the end of the input its status section after them
  const auto status = std::find_if(direct.begin(), direct.end(), [](const std::string& l) {
    return l.rfind(" VOK STATUS", 0) == 0 || l.rfind(" PSEUDOCOMPONENT PHYSICAL PROPERTIES", 0) == 0;
  });
  direct.erase(status, direct.end());
  ASSERT_FALSE(replayed.empty());
  ASSERT_EQ(direct.size(), replayed.size());
  for (std::size_t i = 0; i < direct.size(); ++i) {
    // the page numbers run on from the assay reports in the direct run
    if (direct[i].rfind(" PSEUDOCOMPONENT BREAKDOWN", 0) == 0) continue;
    EXPECT_EQ(direct[i], replayed[i]) << i;
  }
}

}  // namespace
}  // namespace vok::test

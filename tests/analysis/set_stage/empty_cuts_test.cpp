// Empty cuts: two crudes with straight TBP lines far apart, 300-400 K and 600-700 K, cut every 25 K from 250 to
// 750 K. The light one fills set cuts 3-6, the heavy one cuts 15-18; cuts 1-2, 7-14 and 19-20 are empty. Dropped,
// they make no pseudocomponent; kept (current procedure only), the leading ones copy cut 3, the trailing ones cut
// 18 and the run between interpolates linearly between cuts 6 and 15.
#include <set>

#include "set_stage_fixture.h"

namespace vok::test {
namespace {

std::string input(const std::string& procedure, const std::string& set_lines) {
  return "IN-UNITS SI\n"
         "VOK-SETUP\n  OPTIONS VOK-PROC=" +
         procedure +
         "\nVOK-REPORT\n  OPTIONS ALL\n"
         "ASSAY LOW\n  ASSAY-DATA SPGR=0.75 MW=120\n"
         "  DIST-CURVE TBPLV PCT TEMP\n     0 300\n    25 325\n    50 350\n    75 375\n   100 400\n"
         "ASSAY HIGH\n  ASSAY-DATA SPGR=0.92 MW=420\n"
         "  DIST-CURVE TBPLV PCT TEMP\n     0 600\n    25 625\n    50 650\n    75 675\n   100 700\n"
         "PC-CALC\n  CUT-RANGE LOWER=250 UPPER=750 INCR=25\n" +
         set_lines;
}

// Boiling point of the cut that starts at set cut temperature K: the mid temperature of a straight line.
double mid(Word k) { return 237.5 + 25.0 * static_cast<double>(k); }

TEST_F(SetStageTest, EmptyCutsDropped) {
  struct Case {
    const char* procedure;
    const char* lines;
  };
  // the PRE-REL9 procedure drops them whatever the set asks
  for (const Case& c :
       {Case{"CURRENT", "  MEMBERS LOW HIGH\n"}, Case{"CURRENT", "  MEMBERS LOW HIGH\n  EMPTY-CUTS KEEP=NO\n"},
        Case{"PRE-REL9", "  MEMBERS LOW HIGH\n  EMPTY-CUTS KEEP=YES\n"}}) {
    SCOPED_TRACE(std::string(c.procedure) + " " + c.lines);
    fresh();
    Results r = run(input(c.procedure, std::string(c.lines) + "  NAMING STYLE=LOWER\n"));
    const std::vector<Word> cuts = {3, 4, 5, 6, 15, 16, 17, 18};
    ASSERT_EQ(r.pcs.size(), cuts.size());
    for (std::size_t p = 0; p < cuts.size(); ++p) {
      EXPECT_NEAR(r.pcs[p].nbp, mid(cuts[p]), 1e-6) << p;
      EXPECT_EQ(r.pcs[p].name, "PC" + std::to_string(225 + 25 * cuts[p]) + "K");
    }
    ASSERT_EQ(r.nodes.size(), 2u);
    EXPECT_EQ(r.nodes[0].pcs, (std::vector<Word>{1, 2, 3, 4}));
    EXPECT_EQ(r.nodes[1].pcs, (std::vector<Word>{5, 6, 7, 8}));
  }
}

TEST_F(SetStageTest, EmptyCutsKept) {
  Results r = run(input("CURRENT", "  MEMBERS LOW HIGH\n  EMPTY-CUTS KEEP=YES\n  NAMING STYLE=LOWER\n"));
  ASSERT_EQ(r.pcs.size(), 20u);  // every cut of the set
  auto pc = [&](Word k) -> const Pseudo& { return r.pcs[static_cast<std::size_t>(k - 1)]; };
  for (Word k = 1; k <= 20; ++k) EXPECT_EQ(pc(k).name, "PC" + std::to_string(225 + 25 * k) + "K");
  // made cuts and the interior run, linear in the cut index: the boiling points continue the straight line
  for (Word k = 3; k <= 18; ++k) EXPECT_NEAR(pc(k).nbp, mid(k), 1e-6) << k;
  // the run between cuts 6 and 15, word by word (the API gravity too)
  for (Word k = 7; k <= 14; ++k) {
    const double f = static_cast<double>(k - 6) / 9.0;
    EXPECT_NEAR(pc(k).sg, pc(6).sg + f * (pc(15).sg - pc(6).sg), 1e-12) << k;
    EXPECT_NEAR(pc(k).api, pc(6).api + f * (pc(15).api - pc(6).api), 1e-12) << k;
    EXPECT_NEAR(pc(k).mw, pc(6).mw + f * (pc(15).mw - pc(6).mw), 1e-9) << k;
  }
  // leading and trailing ones copy the nearest made cut
  for (Word k : {1, 2}) {
    EXPECT_EQ(pc(k).nbp, pc(3).nbp);
    EXPECT_EQ(pc(k).sg, pc(3).sg);
    EXPECT_EQ(pc(k).mw, pc(3).mw);
  }
  for (Word k : {19, 20}) {
    EXPECT_EQ(pc(k).nbp, pc(18).nbp);
    EXPECT_EQ(pc(k).sg, pc(18).sg);
    EXPECT_EQ(pc(k).mw, pc(18).mw);
  }
  // the members' components are the cuts they fill, numbered by cut
  ASSERT_EQ(r.nodes.size(), 2u);
  EXPECT_EQ(r.nodes[0].pcs, (std::vector<Word>{3, 4, 5, 6}));
  EXPECT_EQ(r.nodes[1].pcs, (std::vector<Word>{15, 16, 17, 18}));
  const std::vector<Section> s = report_pass();
  ASSERT_EQ(s.size(), 2u);
  for (const Section& sec : s) {
    EXPECT_EQ(sec.rows.size(), 4u);
    EXPECT_NEAR(sec.sum_volume(), 100.0, 1e-5);
    EXPECT_NEAR(sec.sum_weight(), 100.0, 1e-5);
    EXPECT_NEAR(sec.sum_mole(), 100.0, 1e-5);
  }
}

// Kept cuts named by boiling point: the copies of one record get suffixes, every name stays unique.
TEST_F(SetStageTest, KeptCopiesGetUniqueNames) {
  Results r = run(input("CURRENT", "  MEMBERS LOW HIGH\n  EMPTY-CUTS KEEP=YES\n"));
  ASSERT_EQ(r.pcs.size(), 20u);
  std::set<std::string> names;
  for (const Pseudo& p : r.pcs) EXPECT_TRUE(names.insert(p.name).second) << p.name;
  // cuts 1 to 3 all at 312.5 K, rounded half up: the first keeps the name, the next take the suffixes in turn
  EXPECT_EQ(r.pcs[0].name, "PC313K");
  EXPECT_EQ(r.pcs[1].name, "PC313K2");
  EXPECT_EQ(r.pcs[2].name, "PC313K3");
}

// A set whose every cut is empty (its one member at weight 0) makes nothing, kept cuts or not.
TEST_F(SetStageTest, AllCutsEmpty) {
  for (const char* keep : {"NO", "YES"}) {
    SCOPED_TRACE(keep);
    fresh();
    Results r = run(input("CURRENT", std::string("  MEMBERS LOW=0\n  EMPTY-CUTS KEEP=") + keep + "\n"));
    EXPECT_TRUE(r.pcs.empty());
    EXPECT_EQ(r.declared, 0);
    EXPECT_TRUE(r.nodes.empty());
    EXPECT_EQ(count_gate("VOKNR9", 1, 5), 1);
    EXPECT_TRUE(has_line(r.messages, "      NO PSEUDOCOMPONENTS GENERATED FOR PSEUDOCOMPONENT SET   1"));
    EXPECT_TRUE(report_pass().empty());
  }
}

}  // namespace
}  // namespace vok::test

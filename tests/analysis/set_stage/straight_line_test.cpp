// A TBPLV assay whose TBP curve is a straight line, 400 K at 0 % to 800 K at 100 %, without light ends, cut at
// 400, 450, ..., 800 K: the cut boundaries fall at 12.5 % steps, each cut's boiling point is its mid temperature,
// the gravities follow the Watson rule scaled to the bulk gravity, and the names follow from the cut temperatures.
#include "set_stage_fixture.h"

namespace vok::test {
namespace {

std::string input(const std::string& procedure, const std::string& naming) {
  return "IN-UNITS SI\n"
         "VOK-SETUP\n  OPTIONS VOK-PROC=" +
         procedure +
         "\n"
         "VOK-REPORT\n  OPTIONS ALL\n"
         "ASSAY LINE\n  ASSAY-DATA SPGR=0.85 MW=250\n"
         "  DIST-CURVE TBPLV PCT TEMP\n     0 400\n    25 500\n    50 600\n    75 700\n   100 800\n"
         "PC-CALC\n  MEMBERS LINE\n  CUT-RANGE LOWER=400 UPPER=800 INCR=50\n" +
         naming;
}

constexpr double kSg = 0.85, kMw = 250.0;
constexpr int kCuts = 8;
constexpr double kWatsonExp = 0.33333333;  // the cube root as the gravity rule writes it

// Cut j (1-based): 12.5 % of the assay between 400 + 50 (j - 1) and 450 + 50 (j - 1) K.
double mid_temperature(int j) { return 425.0 + 50.0 * (j - 1); }

// The gravities: one Watson factor for the whole assay, then all scaled so that the equal-volume cuts give back
// the bulk gravity, so SG_j = SG * Tb_j^(1/3) / mean(Tb^(1/3)) whatever the factor was.
double gravity(int j) {
  double mean = 0.0;
  for (int k = 1; k <= kCuts; ++k) mean += std::pow(1.8 * mid_temperature(k), kWatsonExp) / kCuts;
  return kSg * std::pow(1.8 * mid_temperature(j), kWatsonExp) / mean;
}

TEST_F(SetStageTest, StraightLineCutsAreComputableByHand) {
  for (const char* procedure : {"CURRENT", "PRE-REL9"}) {
    SCOPED_TRACE(procedure);
    fresh();
    Results r = run(input(procedure, ""));
    ASSERT_EQ(r.declared, kCuts);
    ASSERT_EQ(r.pcs.size(), static_cast<std::size_t>(kCuts));
    double moles = 0.0;
    for (int j = 1; j <= kCuts; ++j) {
      const Pseudo& p = r.pcs[static_cast<std::size_t>(j - 1)];
      EXPECT_NEAR(p.nbp, mid_temperature(j), 1e-6) << j;
      EXPECT_NEAR(p.sg, gravity(j), 1e-9) << j;
      EXPECT_NEAR(p.api, 141.5 / p.sg - 131.5, 1e-9) << j;
      EXPECT_EQ(p.name, "PC" + std::to_string(425 + 50 * (j - 1)) + "K");
      // the weight fractions over the molecular weights give back the bulk molecular weight
      moles += 12.5 * p.sg / kSg / p.mw;
    }
    EXPECT_NEAR(moles, 100.0 / kMw, 1e-12);

    // One node: no light ends, the eight pseudocomponents as components 1 to 8.
    ASSERT_EQ(r.nodes.size(), 1u);
    const Node& n = r.nodes[0];
    EXPECT_EQ(n.id, "LINE");
    EXPECT_EQ(n.nle, 0);
    EXPECT_EQ(n.pcs, (std::vector<Word>{1, 2, 3, 4, 5, 6, 7, 8}));
    double total = 0.0;
    for (int j = 1; j <= kCuts; ++j) total += gravity(j) * 12.5 / r.pcs[static_cast<std::size_t>(j - 1)].mw;
    for (int j = 1; j <= kCuts; ++j) {
      const double x = gravity(j) * 12.5 / r.pcs[static_cast<std::size_t>(j - 1)].mw / total;
      EXPECT_NEAR(n.mole[static_cast<std::size_t>(j - 1)], x, 1e-9) << j;
    }

    // The breakdown: 12.5 volume percent per cut, weight percents 12.5 SG_j / SG, mole percents from the node.
    const std::vector<Section> s = report_pass();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].id, "LINE");
    ASSERT_EQ(s[0].rows.size(), static_cast<std::size_t>(kCuts));
    for (int j = 1; j <= kCuts; ++j) {
      const Row& row = s[0].rows[static_cast<std::size_t>(j - 1)];
      EXPECT_EQ(row.name, r.pcs[static_cast<std::size_t>(j - 1)].name);
      EXPECT_NEAR(row.volume, 12.5, 1e-6);
      EXPECT_NEAR(row.weight, 12.5 * gravity(j) / kSg, 1e-6);
      EXPECT_NEAR(row.mole, 100.0 * n.mole[static_cast<std::size_t>(j - 1)], 1e-6);
    }
  }
}

// The section as the report prints it: heading, ID, column heads and rows of the layout.
TEST_F(SetStageTest, BreakdownSectionLayout) {
  run(input("CURRENT", ""));
  report_pass();
  const std::vector<std::string>& l = host::vantry::report_lines();
  std::size_t k = 0;
  while (k < l.size() && l[k].rfind(" PSEUDOCOMPONENT BREAKDOWN", 0) != 0) ++k;
  ASSERT_LT(k + 7, l.size());
  EXPECT_EQ(l[k + 1], "");
  EXPECT_EQ(l[k + 2], " ASSAY ID:  LINE");
  EXPECT_EQ(l[k + 3], "");
  EXPECT_EQ(l[k + 4], "                       MOLE           WEIGHT          VOLUME");
  EXPECT_EQ(l[k + 5], " COMPONENT           PERCENT         PERCENT         PERCENT");
  EXPECT_EQ(l[k + 6], " ---------         ------------    ------------    ------------");
  // 1X, the name in 8, 10 blanks, then three numbers of 10 characters 6 apart
  EXPECT_EQ(l[k + 7].substr(0, 19), " PC425K            ");
  ASSERT_GE(l[k + 7].size(), 52u);
  EXPECT_EQ(l[k + 7].substr(29, 6), "      ");
  EXPECT_EQ(l[k + 7].substr(45, 6), "      ");
  EXPECT_NEAR(std::strtod(l[k + 7].substr(35, 10).c_str(), nullptr), 12.5 * gravity(1) / kSg, 1e-6);
  EXPECT_NEAR(std::strtod(l[k + 7].substr(51, 10).c_str(), nullptr), 12.5, 1e-9);
}

// Names by each naming style; the numbered and user names follow the cut, not the running count.
TEST_F(SetStageTest, NamingStyles) {
  struct Case {
    const char* what;
    std::string naming;
    host::TempUnit unit;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"default",
       "",
       host::TempUnit::K,
       {"PC425K", "PC475K", "PC525K", "PC575K", "PC625K", "PC675K", "PC725K", "PC775K"}},
      {"boiling point",
       "  NAMING STYLE=NBP\n",
       host::TempUnit::K,
       {"PC425K", "PC475K", "PC525K", "PC575K", "PC625K", "PC675K", "PC725K", "PC775K"}},
      // 425 K = 305.33 F, 475 K = 395.33 F, ...: rounded half up
      {"boiling point in F",
       "  NAMING STYLE=NBP\n",
       host::TempUnit::F,
       {"PC305F", "PC395F", "PC485F", "PC575F", "PC665F", "PC755F", "PC845F", "PC935F"}},
      // 425 K = 151.85 C
      {"boiling point in C",
       "",
       host::TempUnit::C,
       {"PC152C", "PC202C", "PC252C", "PC302C", "PC352C", "PC402C", "PC452C", "PC502C"}},
      {"user",
       "  NAMING STYLE=USER NAMES=(A1 A2 A3 A4 A5 A6 A7 A8)\n",
       host::TempUnit::K,
       {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"}},
      {"numbered",
       "  NAMING STYLE=NUMBER BASE=10\n",
       host::TempUnit::K,
       {"PC10", "PC11", "PC12", "PC13", "PC14", "PC15", "PC16", "PC17"}},
      {"lower cut",
       "  NAMING STYLE=LOWER\n",
       host::TempUnit::K,
       {"PC400K", "PC450K", "PC500K", "PC550K", "PC600K", "PC650K", "PC700K", "PC750K"}},
      {"upper cut",
       "  NAMING STYLE=UPPER\n",
       host::TempUnit::K,
       {"PC450K", "PC500K", "PC550K", "PC600K", "PC650K", "PC700K", "PC750K", "PC800K"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    host::vantry::ReportUnits u;
    u.temperature = c.unit;
    host::vantry::set_report_units(u);
    Results r = run(input("CURRENT", c.naming));
    std::vector<std::string> got;
    for (const Pseudo& p : r.pcs) got.push_back(p.name);
    EXPECT_EQ(got, c.names);
    // the same names at the end of the translator's list 1 and name block
    ASSERT_GE(r.list1.size(), got.size());
    ASSERT_GE(r.names23.size(), got.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(r.list1[r.list1.size() - got.size() + k].name, got[k]);
      EXPECT_EQ(r.names23[r.names23.size() - got.size() + k], got[k]);
    }
  }
}

// More user names than the assay has cuts: message 7, the names of the missing cuts dropped.
TEST_F(SetStageTest, UserNamesBeyondTheCuts) {
  Results r = run(input("CURRENT", "  NAMING STYLE=USER NAMES=(A1 A2 A3 A4 A5 A6 A7 A8 A9 A10)\n"));
  EXPECT_EQ(count_gate("VOKNR9", 3, 7), 1);
  EXPECT_TRUE(has_line(r.messages, "      ASSAY LINE    DOES NOT COVER THE ENTIRE RANGE OF CUTS SPECIFIED IN THE"));
  EXPECT_TRUE(has_line(r.messages, "      PC-CALC PARAGRAPH."));
  EXPECT_TRUE(has_line(r.messages, "      PSEUDOCOMPONENT ID`S CORRESPONDING TO THE MISSING CUTS WILL BE IGNORED"));
  ASSERT_EQ(r.pcs.size(), 8u);
  EXPECT_EQ(r.pcs.front().name, "A1");
  EXPECT_EQ(r.pcs.back().name, "A8");
}

}  // namespace
}  // namespace vok::test

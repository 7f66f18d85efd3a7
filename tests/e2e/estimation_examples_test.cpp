// The estimation examples through vok-run as a user runs them: user pseudocomponents known by boiling point and
// gravity get their molecular weight and critical constants from the default method set's correlations, and
// measured vapour pressures and viscosities are reproduced by the fitted coefficients.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/globals.h"
#include "e2e_support.h"
#include "mekora/components.h"
#include "pcprops/critical_temperature.h"

namespace vok::test::e2e {
namespace {

namespace hc = host::components;

class EstimationExamples : public EngineTest {};

TEST_F(EstimationExamples, UserPseudocomponentsByBoilingPointAndGravity) {
  const CommandRun r = run_command({example_path("pc_user.vok")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" PSEUDOCOMPONENT PHYSICAL PROPERTIES"), std::string::npos);
  EXPECT_NE(r.out.find("* Assay Data Analysis was completed normally"), std::string::npos) << r.out;
  struct Case {
    const char* id;
    double tb, sg;
  } cases[] = {{"NAP1", 380, 0.74}, {"KER1", 480, 0.80}, {"GO1", 600, 0.87}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Word n = hc::number(c.id);
    ASSERT_GT(n, 0);
    EXPECT_DOUBLE_EQ(hc::value("TB", n), c.tb);
    EXPECT_DOUBLE_EQ(hc::value("SG", n), c.sg);
    // the default set's molecular weight: 219.059 exp(0.003924 Tb - 3.07 SG) Tb^0.118 SG^1.88 (Tb in K)
    const double mw = 219.059 * std::exp(0.003924 * c.tb - 3.07 * c.sg) * std::pow(c.tb, 0.118) * std::pow(c.sg, 1.88);
    EXPECT_NEAR(hc::value("MW", n), mw, 1e-9 * mw);
    // API from SG, the standard-liquid volume from MW and SG
    EXPECT_NEAR(hc::value("API", n), 141.5 / c.sg - 131.5, 1e-9);
    EXPECT_NEAR(hc::value("VLSTD", n), mw / (997.94803 * c.sg), 1e-9);
    // Tc by the default set's Twu method, called directly; ZC from Pc, Vc and Tc
    double api = 141.5 / c.sg - 131.5, tc = rmiss();
    PCTCE(c.tb, api, c.sg, mw, tc, 13, nullptr);
    EXPECT_NEAR(hc::value("TC", n), tc, 1e-9 * tc);
    EXPECT_GT(hc::value("TC", n), c.tb);
    const double pc = hc::value("PC", n), vc = hc::value("VC", n);
    if (rpresent(vc)) {
      EXPECT_NEAR(hc::value("ZC", n), pc * vc / (8314.43 * hc::value("TC", n)), 1e-9);
    }
    EXPECT_EQ(hc::status("TC", n), -5);
  }
}

TEST_F(EstimationExamples, MeasuredVapourPressureAndViscosityAreReproduced) {
  const CommandRun r = run_command({example_path("pc_prop_data.vok")});
  ASSERT_EQ(r.status, 0) << r.err;
  struct Point {
    const char* id;
    double t, value;
  };
  // PL-DATA rows of the example: the extended-Antoine fit goes through each within 1 %
  const Point pl[] = {{"KER1", 350, 2100}, {"KER1", 400, 10500}, {"KER1", 450, 36000}, {"KER1", 480, 80000},
                      {"GO1", 450, 1500},  {"GO1", 520, 9500},   {"GO1", 600, 60000}};
  for (const Point& p : pl) {
    const Word n = hc::number(p.id);
    const double c1 = hc::value("PLXANT", n, 1), c2 = hc::value("PLXANT", n, 2), c3 = hc::value("PLXANT", n, 3),
                 c4 = hc::value("PLXANT", n, 4), c5 = hc::value("PLXANT", n, 5), c6 = hc::value("PLXANT", n, 6),
                 c7 = hc::value("PLXANT", n, 7);
    const double ln_p = c1 + c2 / (c3 + p.t) + c4 * p.t + c5 * std::log(p.t) + c6 * std::pow(p.t, c7);
    EXPECT_NEAR(std::exp(ln_p), p.value, 0.01 * p.value) << p.id << " at " << p.t << " K";
  }
  // MUL-DATA rows: three points fix ln mu = C1 + C2/T + C3 ln T exactly
  const Point mul[] = {{"KER1", 300, 0.0018}, {"KER1", 350, 0.00085}, {"KER1", 400, 0.00047},
                       {"GO1", 320, 0.0085},  {"GO1", 370, 0.0029},   {"GO1", 420, 0.0013}};
  for (const Point& p : mul) {
    const Word n = hc::number(p.id);
    const double ln_mu =
        hc::value("MULAND", n, 1) + hc::value("MULAND", n, 2) / p.t + hc::value("MULAND", n, 3) * std::log(p.t);
    EXPECT_NEAR(std::exp(ln_mu), p.value, 1e-6 * p.value) << p.id << " at " << p.t << " K";
  }
}

// The example that shows every pseudocomponent section: each heading is printed, and the RKS rows of hydrogen
// sulfide and nitrogen are the built-in correlations of each cut's solubility parameter
// (delta' = delta / 2045.5879 in (cal/cm3)^0.5): H2S 0.0178 + 0.0244 |delta' - 8.8|; N2 with g = delta' - 4.44,
// (0.1055 - 0.01 g) g - 0.0836.
TEST_F(EstimationExamples, EveryPseudocomponentSectionOfTheFullReport) {
  const CommandRun r = run_command({example_path("full_report.vok")});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* heading :
       {" PSEUDOCOMPONENT PHYSICAL PROPERTIES", "PSEUDOCOMPONENT PROPERTY SUMMARY",
        " REDLICH-KWONG-SOAVE BINARY INTERACTION PARAMETERS", " LIGHT-ENDS/PSEUDOCOMP. PETROLEUM PROPS.",
        " COMPONENT   SULFUR", " COMPONENT     VISC         VISC", " VOK STATUS"})
    EXPECT_NE(r.out.find(heading), std::string::npos) << heading;
  const std::vector<std::string> lines = split_lines(r.out);
  const auto rks = std::find(lines.begin(), lines.end(), " REDLICH-KWONG-SOAVE BINARY INTERACTION PARAMETERS");
  ASSERT_NE(rks, lines.end());
  ASSERT_EQ(*(rks + 3), " COMPONENT       H2S              N2");
  int rows = 0;
  for (auto l = rks + 5; l != lines.end() && l->rfind(" PC", 0) == 0; ++l, ++rows) {
    const std::string id = l->substr(1, 8);
    const Word n = hc::number(id.substr(0, id.find(' ')));
    ASSERT_GT(n, 0) << *l;
    const double d = hc::value("DELTA", n) / 2045.5879, g = d - 4.44;
    EXPECT_NEAR(std::stod(l->substr(13, 14)), 0.0178 + 0.0244 * std::fabs(d - 8.8), 2e-8) << *l;
    EXPECT_NEAR(std::stod(l->substr(29, 14)), (0.1055 - 0.01 * g) * g - 0.0836, 2e-8) << *l;
  }
  EXPECT_EQ(rows, 7) << "one row per pseudocomponent";
}

}  // namespace
}  // namespace vok::test::e2e

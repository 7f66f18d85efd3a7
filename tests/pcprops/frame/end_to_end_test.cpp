// A whole input phase of an example, the run laid out before the end of the pseudocomponent input: the estimated
// Tc, Pc and omega of a cut are those of the correlations its method set names, called directly; a later
// simulation-time re-estimation with a new boiling point follows the same correlations.
#include <map>
#include <string>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "e2e/e2e_support.h"
#include "exports/pcprops.h"
#include "mekora/components.h"
#include "pcprops/acentric_factor.h"
#include "pcprops/critical_pressure.h"
#include "pcprops/critical_temperature.h"
#include "platform/hunbel.h"
#include "support/engine_fixture.h"
#include "translator/model.h"
#include "translator/run_driver.h"

namespace vok::test {
namespace {

namespace hc = host::components;

// Parses an example input, runs its input phase through the translator and checks one
// pseudocomponent of the finished run against correlations called directly. The component run is
// laid out from a callback just before the first VOK_PCCSEM call. SetUp then follows the run's
// handles to the pseudocomponent list and keeps one entry's component number and method block,
// which both cases share. The method block gives each direct call its code, so the expected values
// follow the example's own method choices.
Word method_code(Word block, const char* property) {
  Word name[2], index = 0;
  pack_name(property, name);
  HB_FIPCPR(name, &index);
  return low32(IntBlock(block)(index + 3));
}

struct Cut {
  Word c, methods;
  std::string id;
};

class ExampleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    host::reset();
    e2e::routines_beside_the_engine();
    const std::string path = e2e::example_path("d86_crude.vok");
    host::translator::Input in = host::translator::parse(e2e::read_text(path), path);
    ASSERT_TRUE(in.ok());
    host::translator::RunOptions ro;
    bool laid_out = false;
    // The hook sees each translated call. The laid_out flag stops a second VOK_PCCSEM call from
    // laying the run out again over values already there.
    ro.before_call = [&](const host::translator::Call& call, Word) {
      if (std::string(call.entry) != "VOK_PCCSEM" || laid_out) return;
      hc::complete_run(hc::full_parameters());
      laid_out = true;
    };
    ASSERT_EQ(host::translator::run_input(in, ro).input_errors(), 0);
    ASSERT_TRUE(laid_out);
    const IntBlock l(IntBlock{IntBlock{runblk::kHandle}(runblk::kAsyblk)}(asyblk::kPcComponents));
    // With more than three entries, entry 3 is neither the first nor the last. A failed assertion
    // here leaves cut_ unset, and the test body is then not run.
    ASSERT_GT(l(pcclst::kCount), 3);
    const Word e = pcclst::entry(3);  // a middle cut
    cut_ = {l(e + pcclst::kSequence - 1), l(e + pcclst::kMethods - 1), name_trimmed(&l(e))};
  }
  void TearDown() override { EXPECT_EQ(host::pool_faults(), 0); }
  Cut cut_;
};

TEST_F(ExampleRun, CriticalsOfACutAreItsMethodSetsCorrelations) {
  const Word c = cut_.c;
  SCOPED_TRACE(cut_.id);
  const double tb = hc::value("TB", c), sg = hc::value("SG", c), mw = hc::value("MW", c);
  double api = hc::value("API", c);
  ASSERT_TRUE(rpresent(tb) && rpresent(sg) && rpresent(mw));
  double tc = rmiss(), pc = rmiss(), omega = rmiss();
  PCTCE(tb, api, sg, mw, tc, method_code(cut_.methods, "TC"), nullptr);
  PCPCE(tb, api, sg, mw, pc, method_code(cut_.methods, "PC"), nullptr);
  double coefficients[9];
  for (int k = 1; k <= 9; ++k) coefficients[k - 1] = hc::value("PLXANT", c, k);
  // Omega comes last because it takes the Tc and Pc just computed, together with the nine PLXANT
  // coefficients the run stored.
  PCOMGE(c, tc, pc, coefficients, tb, sg, mw, method_code(cut_.methods, "OMEGA"), omega);
  EXPECT_NEAR(hc::value("TC", c), tc, 1e-9 * tc);
  EXPECT_NEAR(hc::value("PC", c), pc, 1e-9 * pc);
  EXPECT_NEAR(hc::value("OMEGA", c), omega, 1e-9);
  EXPECT_EQ(hc::status("TC", c), -5);
  EXPECT_EQ(hc::status("OMEGA", c), -5);
  // physically sound: Tc above Tb, a crude cut's Pc between 0.5 and 6 MPa
  EXPECT_GT(tc, tb);
  EXPECT_GT(pc, 5e5);
  EXPECT_LT(pc, 6e6);
}

TEST_F(ExampleRun, SimulationTimeReestimationFollowsTheNewBoilingPoint) {
  const Word c = cut_.c;
  const double tb = hc::value("TB", c) + 15.0, sg = hc::value("SG", c), mw = hc::value("MW", c);
  // The order is TB, API, SG, MW. API is left missing, so the driver has to derive it from SG; at
  // SG 0.8 that gives 141.5/0.8 - 131.5 = 45.375.
  std::vector<double> v = {tb, rmiss(), sg, mw};
  const Word one = 1, zero = 0;
  VOK_PCORUP(&one, &c, v.data(), &zero);
  double api = 141.5 / sg - 131.5, tc = rmiss();
  PCTCE(tb, api, sg, mw, tc, method_code(cut_.methods, "TC"), nullptr);
  EXPECT_EQ(hc::value("TB", c), tb);
  EXPECT_NEAR(hc::value("TC", c), tc, 1e-9 * tc);
  // All four values are read back from the run, so this checks that ZC was renewed together with
  // PC, VC and TC.
  EXPECT_NEAR(hc::value("ZC", c), hc::value("PC", c) * hc::value("VC", c) / (8314.43 * hc::value("TC", c)), 1e-12);
}

}  // namespace
}  // namespace vok::test

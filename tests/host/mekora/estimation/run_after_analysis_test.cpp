// A whole input phase with the run laid out right before the estimation: the pseudocomponents of PCCLST are the
// engine's components of the same numbers, and what the estimation wrote is what the engine's property vectors
// show.
#include <map>
#include <string>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "e2e/e2e_support.h"
#include "mekora/components.h"
#include "platform/component_vectors.h"
#include "support/engine_fixture.h"
#include "translator/model.h"
#include "translator/run_driver.h"

namespace vok::test {
namespace {

namespace hc = host::components;

TEST(RunAfterAnalysis, PseudocomponentsAreTheEnginesComponents) {
  host::reset();
  e2e::routines_beside_the_engine();
  const std::string path = e2e::example_path("d86_crude.vok");
  host::translator::Input in = host::translator::parse(e2e::read_text(path), path);
  ASSERT_TRUE(in.ok());
  host::translator::RunOptions ro;
  std::map<std::string, double> generated_tb;  // the analysis run's boiling points, by ID
  bool laid_out = false;
  ro.before_call = [&](const host::translator::Call& c, Word) {
    if (std::string(c.entry) != "VOK_PCCSEM" || laid_out) return;
    hc::complete_run(hc::full_parameters());
    laid_out = true;
    const Word master = IntBlock{runblk::kHandle}(runblk::kAsyblk);
    const Word list = IntBlock{master}(asyblk::kResult5), reals = IntBlock{master}(asyblk::kResult6);
    for (Word i = 1; i <= IntBlock{list}(pcclst::kGenerated); ++i)
      generated_tb[name_trimmed(&IntBlock{list}(pcclst::entry(i)))] = RealBlock{reals}(pccreal::word(i, pccreal::kTb));
  };
  const host::translator::RunResult r = host::translator::run_input(in, ro);
  ASSERT_EQ(r.input_errors(), 0);
  ASSERT_TRUE(laid_out);

  const Word master = IntBlock{runblk::kHandle}(runblk::kAsyblk);
  const Word list = IntBlock{master}(asyblk::kPcComponents);
  ASSERT_GT(list, 0);
  const IntBlock l(list);
  const Word n = l(pcclst::kCount);
  ASSERT_GT(n, 5);
  EXPECT_EQ(IntBlock{master}(asyblk::kPcmset), n) << "the number of pseudocomponents in the method-set word";
  EXPECT_EQ(hc::count(), 7 + n) << "seven light ends, then the pseudocomponents";
  for (Word i = 1; i <= n; ++i) {
    const std::string id = name_trimmed(&l(pcclst::entry(i)));
    SCOPED_TRACE(id);
    const Word c = l(pcclst::entry(i) + pcclst::kSequence - 1);
    EXPECT_EQ(c, hc::number(id));
    EXPECT_EQ(c, 7 + i);
    EXPECT_TRUE(rpresent(hc::vector_value(ipoff1::kPseudo, c)));
    // the analysis run's boiling point, written by the estimation, read through the engine's NBP vector
    EXPECT_DOUBLE_EQ(hc::vector_value(ipoff1::kNbp, c), generated_tb[id]);
    EXPECT_EQ(hc::vector_value(ipoff1::kMw, c), hc::value("MW", c));
    EXPECT_TRUE(rpresent(hc::value("MW", c)));
    // standard liquid volume MW / (997.94803 SG), m3/kmol
    EXPECT_NEAR(hc::vector_value(ipoff1::kVl, c), hc::value("MW", c) / (997.94803 * hc::value("SG", c)), 1e-12);
  }
  // the light ends keep the databank's values and carry no pseudocomponent marker
  EXPECT_FALSE(rpresent(hc::vector_value(ipoff1::kPseudo, 1)));
  EXPECT_NEAR(hc::vector_value(ipoff1::kMw, 1), 16.04246, 1e-9);
}

}  // namespace
}  // namespace vok::test

// The databank-estimation step: availability and layout once per driver call, characterization in the value
// block (valid layout) or in scratch arrays once per pseudocomponent, and the path's value.
#include "pcprops/databank_step.h"

#include <vector>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/estimation.h"
#include "mekora/components.h"
#include "support/engine_fixture.h"
#include "zanvo/zanvo.h"

namespace vok::test {
namespace {

namespace hc = host::components;
namespace hz = host::zanvo;

// A test must call lay_out before request: requests point into entry_words_, and a second lay_out
// could move that storage.
class DatabankStepTest : public EngineTest {
 protected:
  // Passing true adds the characterization parameters with 10 elements apiece, which the step
  // accepts as a valid layout; false leaves them out, so the step has to work in scratch arrays.
  void lay_out(bool characterization) {
    std::vector<hc::Parameter> p = hc::fixed_parameters();
    if (characterization)
      for (const char* n : hz::kCharacterization) p.push_back({n, 10});
    hc::lay_out({{"H2O", ""}, {"PC1", "", true}, {"PC2", "", true}}, p);
    // two PCCLST-form entries for components 2 and 3
    for (Word n : {Word{2}, Word{3}}) {
      Word id[2];
      pack_name("PC" + std::to_string(n - 1), id);
      entry_words_.insert(entry_words_.end(), {id[0], id[1], n, 1, 0});
    }
  }
  // which counts pseudocomponents from 1, so which = 2 reads the entry words from index 5 and asks
  // for component 3. The name buffer and status word are shared by all requests, so use one
  // request before building the next.
  DatabankRequest request(Word which, double tb, double sg, double mw) {
    name3_[0] = entry_words_[5 * (which - 1)];
    name3_[1] = entry_words_[5 * (which - 1) + 1];
    name3_[2] = pack4("    ");
    return {.entry = &entry_words_[5 * (which - 1)],
            .component = which + 1,
            .name3 = name3_,
            .mw = mw,
            .tb = tb,
            .sg = sg,
            .status = &status_};
  }
  Word& list_word() { return HB_PPINTR[ppintr_est::kParameters - 1]; }

  std::vector<Word> entry_words_;
  Word name3_[3] = {};
  Word status_ = 0;
};

TEST_F(DatabankStepTest, UnavailablePathEndsTheDriverAndWritesNothing) {
  lay_out(false);
  hz::set_available(false);
  DatabankStep step(list_word());
  EXPECT_FALSE(step.prepare());
  double result = 123.0;
  EXPECT_FALSE(step.estimate(request(1, 400.0, 0.75, rmiss()), databank::kMw, result));
  EXPECT_EQ(result, 123.0);
  EXPECT_TRUE(hz::characterizations().empty());
  EXPECT_TRUE(hz::pure_calls().empty());
}

TEST_F(DatabankStepTest, AvailabilityAndLayoutAreAskedOncePerCall) {
  lay_out(true);
  {
    DatabankStep step(list_word());
    double tc = 0, pc = 0;
    // prepare is not called here: the first estimate makes the availability check and fetches the
    // layout itself, and the second reuses both for another entry and property.
    ASSERT_TRUE(step.estimate(request(1, 400.0, 0.75, rmiss()), databank::kTc, tc));
    ASSERT_TRUE(step.estimate(request(2, 450.0, 0.80, rmiss()), databank::kPc, pc));
    EXPECT_EQ(hz::availability_checks(), 1);
    EXPECT_EQ(hz::layout_fetches(), 1);
    EXPECT_TRUE(step.layout_valid());
    // Riazi-Daubert at Tb = 400 K, SG = 0.75 by hand: Tc = 584.128 K
    EXPECT_NEAR(tc, 584.128, 1e-3);
  }
  DatabankStep next(list_word());  // the next driver call checks again
  ASSERT_TRUE(next.prepare());
  // The host's counts run on across step objects, so one check from each of the two steps gives 2.
  EXPECT_EQ(hz::availability_checks(), 2);
  EXPECT_EQ(hz::layout_fetches(), 2);
}

TEST_F(DatabankStepTest, ValidLayoutCharacterizesInTheValueBlockUntilElement8IsPresent) {
  lay_out(true);
  DatabankStep step(list_word());
  double mw = 0, tc = 0, vc = 0;
  ASSERT_TRUE(step.estimate(request(1, 400.0, 0.75, rmiss()), databank::kMw, mw));
  ASSERT_EQ(hz::characterizations().size(), 1u);
  EXPECT_TRUE(hz::characterizations()[0].in_value_block);
  EXPECT_EQ(hz::characterizations()[0].component, 2);
  // the characterization stays in component 2's elements of the fourth parameter
  EXPECT_TRUE(rpresent(hc::value("ZNVCH4", 2, 8)));
  // Element 8 is kept per component, so work on component 2 must leave component 3 missing, or its
  // own characterization would be skipped.
  EXPECT_FALSE(rpresent(hc::value("ZNVCH4", 3, 8)));
  // Moving to the next entry discards nothing with a valid layout: element 8 of component 2 is
  // still present, so the count stays at 1.
  step.next_entry();
  ASSERT_TRUE(step.estimate(request(1, 400.0, 0.75, mw), databank::kTc, tc));
  EXPECT_EQ(hz::characterizations().size(), 1u) << "already characterized";
  // a later driver call finds the characterization kept
  DatabankStep later(list_word());
  ASSERT_TRUE(later.estimate(request(1, 400.0, 0.75, mw), databank::kVc, vc));
  EXPECT_EQ(hz::characterizations().size(), 1u);
  EXPECT_NEAR(mw, 115.325, 1e-3);
  EXPECT_NEAR(mw / vc, 0.45380, 1e-4) << "VC = MW / r, m3/kmol";
  // the call carries the property's name and number, for the component N
  ASSERT_EQ(hz::pure_calls().size(), 3u);
  // Index 2 is the last of three property calls, MW, TC and VC; reusing a characterization does
  // not save the property call itself.
  EXPECT_EQ(hz::pure_calls()[2].name, "VC");
  EXPECT_EQ(hz::pure_calls()[2].number, 39);
  EXPECT_EQ(hz::pure_calls()[2].component, 2);
}

TEST_F(DatabankStepTest, InvalidLayoutUsesFreshScratchOncePerPseudocomponent) {
  lay_out(false);
  DatabankStep step(list_word());
  double a = 0, b = 0, c = 0;
  step.next_entry();
  ASSERT_TRUE(step.estimate(request(1, 400.0, 0.75, rmiss()), databank::kSg, a));
  ASSERT_TRUE(step.estimate(request(1, 400.0, 0.75, rmiss()), databank::kMw, b));
  // next_entry ends the reuse of the scratch arrays. SG and MW of the first entry share one
  // characterization and TB of the second needs its own, so three estimates give two.
  step.next_entry();
  ASSERT_TRUE(step.estimate(request(2, 450.0, 0.80, rmiss()), databank::kTb, c));
  EXPECT_FALSE(step.layout_valid());
  const auto& ch = hz::characterizations();
  ASSERT_EQ(ch.size(), 2u) << "once for each pseudocomponent";
  for (const auto& x : ch) {
    EXPECT_FALSE(x.in_value_block);
    EXPECT_EQ(x.a1_first, 1.0) << "S1 element 1 set before the call";
    EXPECT_EQ(x.a4_eighth, rmiss()) << "S4 element 8 marked missing before the call";
  }
  EXPECT_EQ(ch[0].component, 2);
  EXPECT_EQ(ch[1].component, 3);
  // A property the request already supplies comes back unchanged: SG 0.75 for entry 1 and, below,
  // TB 450 for entry 2.
  EXPECT_EQ(a, 0.75);
  EXPECT_EQ(c, 450.0);
}

}  // namespace
}  // namespace vok::test

// The simulation-time drivers against the input-time driver, one case per difference between them, on one run:
// what the input-time driver keeps, the simulation-time driver estimates again from the caller's values.
#include <algorithm>

#include "common/records/analysis.h"
#include "common/records/pc_report_store.h"
#include "driver_fixture.h"
#include "mekora/host.h"
#include "pcprops/critical_temperature.h"
#include "pcprops/molecular_weight.h"
#include "platform/databanks.h"
#include "platform/debug_area.h"
#include "vantry/report.h"

namespace vok::test {
namespace {

// Starts each case from a completed input-time run of two pseudocomponents, then changes stored
// values or the caller's values and calls a simulation-time driver. The caller passes four values
// per component in the order TB, API, SG, MW, taken as a rule from the store after the input-time
// run. The simulation-time drivers rely on what that earlier run left behind, such as water's
// component number and the list held on ASYBLK. Input first, simulation second is therefore a
// fixed order here.
class SimulationDriver : public DriverRun {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    // The second entry has MW code 4, so an MW estimated by its own code can be told from one made
    // with the default code 1.
    lay_out({{"PC420K", 420.0, miss(), 0.78, miss()}, {"PC520K", 520.0, miss(), 0.84, miss(), {{"MW", 4}}}});
    ASSERT_EQ(run_input(), 0);
  }
  // Follows the handles from the run block to the user-routine block and returns its list, or 0
  // when there is no such block. The returned word is meant for comparing before and after a call.
  static Word urtblk_list() {
    const Word u = IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk_run::kUserRoutines);
    return has_block(u) ? IntBlock(u)(urtblk::kPcList) : 0;
  }
};

// A value the input-time driver keeps once present and the simulation-time driver always replaces.
struct Recomputed {
  const char* name;
  const char* parameter;
  // For a pair this must not be 1, because put() writes 1.0 there after the value to mark the pair
  // as given.
  Word element;
  bool pair;  // with water: element of the pair (pseudocomponent, water)
};
class Replaced : public SimulationDriver, public ::testing::WithParamInterface<Recomputed> {
 protected:
  // A pair is read in the order pseudocomponent, water; the reverse pair is not looked at.
  double get() {
    const Recomputed& k = GetParam();
    return k.pair ? hc::pair_value(k.parameter, n(1), hc::number("H2O"), k.element)
                  : hc::value(k.parameter, n(1), k.element);
  }
  void put(double v) {
    const Recomputed& k = GetParam();
    if (k.pair) {
      // a pair counts as given when element 1 of both ordered pairs is present
      const Word w = hc::number("H2O");
      hc::set_pair_value(k.parameter, n(1), w, v, k.element);
      hc::set_pair_value(k.parameter, n(1), w, 1.0, 1);
      hc::set_pair_value(k.parameter, w, n(1), 1.0, 1);
    } else
      hc::set_value(k.parameter, n(1), v, k.element);
  }
};

TEST_P(Replaced, KeptAtInputTimeEstimatedAgainAtSimulationTime) {
  // Taken before put() overwrites it, this is the input-time estimate that the simulation-time
  // driver has to reproduce.
  const double estimated = get();
  ASSERT_TRUE(rpresent(estimated)) << "estimated at input time";
  constexpr double kSentinel = 12345.678;
  put(kSentinel);
  run_input();
  EXPECT_EQ(get(), kSentinel) << "the input-time driver keeps a present value";
  // The caller's four values are not among the replaced parameters, so they are still those of the
  // first run. The comparison is relative above 1 and absolute below it, so an estimate of zero
  // can be compared too.
  run_simulation({1}, caller_values({1}));
  // the same inputs give the same estimate (MUP and CHI: zero)
  EXPECT_TRUE(near_rel(get(), estimated, 1e-9));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Replaced,
    ::testing::Values(Recomputed{"Tc", "TC", 1, false}, Recomputed{"Pc", "PC", 1, false},
                      Recomputed{"Omega", "OMEGA", 1, false}, Recomputed{"Vc", "VC", 1, false},
                      Recomputed{"Zc", "ZC", 1, false}, Recomputed{"Vlstd", "VLSTD", 1, false},
                      Recomputed{"Plxant", "PLXANT", 1, false}, Recomputed{"Plcavt", "PLCAVT", 1, false},
                      Recomputed{"Dhvlb", "DHVLB", 1, false}, Recomputed{"Dhvlwt", "DHVLWT", 1, false},
                      Recomputed{"Dhlcvt", "DHLCVT", 1, false}, Recomputed{"Vb", "VB", 1, false},
                      Recomputed{"Vlcvt1", "VLCVT1", 1, false}, Recomputed{"Delta", "DELTA", 1, false},
                      Recomputed{"Cpig", "CPIG", 1, false}, Recomputed{"Tcbwr", "TCBWR", 1, false},
                      Recomputed{"Vcbwr", "VCBWR", 1, false}, Recomputed{"Bwrgma", "BWRGMA", 1, false},
                      Recomputed{"Muland", "MULAND", 1, false}, Recomputed{"Watsol", "WATSOL", 1, false},
                      Recomputed{"Dhform", "DHFORM", 1, false}, Recomputed{"Dgform", "DGFORM", 1, false},
                      Recomputed{"Mup", "MUP", 1, false}, Recomputed{"Chi", "CHI", 1, false},
                      Recomputed{"Ufgrp", "UFGRP", 1, false}, Recomputed{"Gmuqr", "GMUQR", 1, false},
                      Recomputed{"Gmuqq", "GMUQQ", 1, false}, Recomputed{"Atomno", "ATOMNO", 1, false},
                      Recomputed{"Noatom", "NOATOM", 1, false}, Recomputed{"Nrtl", "NRTL", 2, true},
                      Recomputed{"Uniq", "UNIQ", 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulationDriver, FixedParameterEighteenIsNotCleared) {
  // Any value other than zero would do, since zero is what the input-time driver writes; the later
  // run_input shows that difference on the same component.
  hc::set_value("CHARGE", n(1), 7.0);
  run_simulation({1}, caller_values({1}));
  EXPECT_EQ(hc::value("CHARGE", n(1)), 7.0);
  run_input();
  EXPECT_EQ(hc::value("CHARGE", n(1)), 0.0);
}

TEST_F(SimulationDriver, GravityAndBoilingPointComeFromTheCaller) {
  // Remembered before the call, because the comparison is with the earlier status and not with a
  // fixed number.
  const Word st = hc::status("SG", n(1));
  std::vector<double> v = caller_values({1});
  v[0] = 440.0;  // TB
  // With API missing, the driver derives it from the caller's SG of 0.80: 141.5/0.8 - 131.5 =
  // 45.375.
  v[1] = miss();
  v[2] = 0.80;  // SG; API derived
  run_simulation({1}, v);
  EXPECT_EQ(hc::value("TB", n(1)), 440.0);
  EXPECT_EQ(hc::value("SG", n(1)), 0.80);
  EXPECT_NEAR(hc::value("API", n(1)), 141.5 / 0.8 - 131.5, 1e-12);
  EXPECT_EQ(hc::status("SG", n(1)), st) << "no status change for the caller's values";
  // and Tc follows the new boiling point: PCTCE method 1 called directly
  double api = 141.5 / 0.8 - 131.5, tc = miss();
  const Word one = 1;
  // v[3] is still the molecular weight from input time. The caller gives it, so it is not
  // estimated again for the new boiling point.
  PCTCE(440.0, api, 0.80, v[3], tc, one, nullptr);
  EXPECT_TRUE(near_rel(hc::value("TC", n(1)), tc));
  // the caller's API alone gives SG
  v[1] = 30.0;
  v[2] = miss();
  // Now SG is the missing one, and the driver solves for it: 141.5/161.5 = 0.87616.
  run_simulation({1}, v);
  EXPECT_NEAR(hc::value("SG", n(1)), 141.5 / (30.0 + 131.5), 1e-12);
}

TEST_F(SimulationDriver, MissingMolecularWeightIsEstimatedByItsCode) {
  std::vector<double> v = caller_values({2});
  v[3] = miss();
  // A stored value is present but the caller's is missing. The caller's decides: the 1.0 is
  // replaced by an estimate instead of being taken as given.
  hc::set_value("MW", n(2), 1.0);
  run_simulation({2}, v);
  double mw = miss();
  const Word four = 4;
  PCMWE(v[0], v[1], v[2], mw, four, nullptr);
  EXPECT_TRUE(near_rel(hc::value("MW", n(2)), mw));
  EXPECT_EQ(hc::status("MW", n(2)), -5);
}

TEST_F(SimulationDriver, HydrocarbonSolubilityOnlyWhenMissing) {
  // Unlike the parameters in the table above, a present HCSOL survives the simulation-time call;
  // the second half clears it to show that it is then estimated.
  hc::set_value("HCSOL", n(1), -3.5);
  run_simulation({1}, caller_values({1}));
  EXPECT_EQ(hc::value("HCSOL", n(1)), -3.5);
  hc::set_value("HCSOL", n(1), miss());
  run_simulation({1}, caller_values({1}));
  EXPECT_TRUE(rpresent(hc::value("HCSOL", n(1))));
  EXPECT_EQ(hc::status("HCSOL", n(1)), -5);
}

TEST_F(SimulationDriver, NonRandomnessIsAlwaysPointTwo) {
  // Set after the input-time run of SetUp, so the simulation-time driver is the one that meets the
  // switch. At input time the same switch gives 0.1.
  MKR_DBGOUT[71] = 1;
  run_simulation({1}, caller_values({1}));
  EXPECT_EQ(hc::pair_value("NRTL", n(1), hc::number("H2O"), 3), 0.2);
  EXPECT_EQ(hc::pair_value("NRTL", hc::number("H2O"), n(1), 3), 0.2);
}

TEST_F(SimulationDriver, NoWaterAtInputTimeNoPairsAtSimulationTime) {
  // H2O is still a component of the run; only the number left by the input-time driver is taken
  // away. The simulation-time driver goes by that number and does not look for water itself.
  MKR_NCOMP[ncomp::kWater - 1] = 0;
  const Word w = hc::number("H2O");
  // Cleared first, because SetUp has already estimated this pair and its old value would hide the
  // result.
  hc::set_pair_value("NRTL", n(1), w, miss(), 2);
  run_simulation({1}, caller_values({1}));
  EXPECT_FALSE(rpresent(hc::pair_value("NRTL", n(1), w, 2)));
}

TEST_F(SimulationDriver, NoReportsAtSimulationTime) {
  // The options are switched on after the input-time run, so a table or a new store could come
  // only from the call below.
  set_report_options(1, 1);
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  const Word store = IntBlock(opt)(pclsav::kOptblkWord);
  const std::size_t lines = host::vantry::report_lines().size();
  run_simulation({1, 2}, caller_values({1, 2}));
  EXPECT_EQ(IntBlock(opt)(pclsav::kOptblkWord), store);
  EXPECT_EQ(host::vantry::report_lines().size(), lines);
}

TEST_F(SimulationDriver, UnknownComponentsAndEntriesWithoutMethodsAreSkipped) {
  const double tc = hc::value("TC", n(1));
  std::vector<double> v = caller_values({1});
  // The boiling point differs from the stored 420, so the first entry's TC would change if the
  // call reached it by mistake.
  v[0] = 480.0;
  const Word ch4 = hc::number("CH4"), zero = 0, one = 1;
  // Methane is a component of the run but not an entry of PCCLST. The call leaves it without
  // estimates and raises no message.
  VOK_PCORUP(&one, &ch4, v.data(), &zero);
  EXPECT_EQ(hc::value("TC", n(1)), tc);
  EXPECT_FALSE(rpresent(hc::value("TC", ch4)));
  EXPECT_TRUE(host::message_lines().empty());
}

TEST_F(SimulationDriver, NoComponentsRunsOnlyTheSetUp) {
  const Word before = urtblk_list();
  const double tc = hc::value("TC", n(1));
  // A count of zero still goes through the set-up: the list handle changes while the estimates
  // stay.
  run_simulation({}, {});
  EXPECT_NE(urtblk_list(), before) << "the user-routine list is handed to the engine again";
  EXPECT_EQ(hc::value("TC", n(1)), tc);
  // an empty PCCLST: the wrapper returns at once
  const IntBlock list(pcclst_);
  list(pcclst::kCount) = 0;
  // Read again after the first call, which has already changed the handle; this time it has to
  // stay the same.
  const Word kept = urtblk_list();
  run_simulation({}, {});
  EXPECT_EQ(urtblk_list(), kept);
}

// The two drivers differ only in the routine name their messages carry.
struct Instance {
  const char* name;
  bool third;
  // The name expected in the messages, which differs from the entry point called: VOK_PCORUP
  // reports as PCORU2 and VOK_PCORP3 as PCORU3.
  const char* routine;
};
class Instances : public SimulationDriver, public ::testing::WithParamInterface<Instance> {};
TEST_P(Instances, SameEstimatesUnderTheirOwnName) {
  const Instance& k = GetParam();
  std::vector<double> v = caller_values({1});
  v[0] = 150.0;  // a light cut: Tc below 288.7 K draws message 3
  v[2] = 0.45;
  // API is set to agree with the new SG, 141.5/0.45 - 131.5 = 182.94, so the driver and the direct
  // call below work from the same gravity.
  v[1] = 141.5 / 0.45 - 131.5;
  v[3] = 40.0;
  run_simulation({1}, v, k.third);
  const double tc = hc::value("TC", n(1));
  EXPECT_LE(tc, 288.7);
  EXPECT_TRUE(host::gate_called(k.routine, 3, 3));
  // The other driver's name must be absent, which would catch a routine name shared between the
  // two.
  EXPECT_FALSE(host::gate_called(k.third ? "PCORU2" : "PCORU3", 3, 3));
  double api = v[1], expect = miss();
  const Word one = 1;
  // Code 1 is the first entry's TC method, so both drivers are held to the same directly computed
  // value.
  PCTCE(150.0, api, 0.45, 40.0, expect, one, nullptr);
  EXPECT_TRUE(near_rel(tc, expect));
}
INSTANTIATE_TEST_SUITE_P(Drivers, Instances,
                         ::testing::Values(Instance{"Pcoru2", false, "PCORU2"}, Instance{"Pcoru3", true, "PCORU3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vok::test

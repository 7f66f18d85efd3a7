// The input-time estimation driver PCCORR on a small run: what stays as given, what is estimated with which status,
// the databank estimation, the water pairs, the messages and the property tables.
#include <algorithm>

#include "common/records/pc_report_store.h"
#include "common/records/pcpnac.h"
#include "driver_fixture.h"
#include "exports/commons.h"
#include "mekora/host.h"
#include "pcprops/critical_pressure.h"
#include "pcprops/critical_temperature.h"
#include "pcprops/critical_volume.h"
#include "pcprops/molecular_weight.h"
#include "platform/databanks.h"
#include "platform/debug_area.h"
#include "reports/pc_property_report.h"
#include "vantry/report.h"
#include "zanvo/zanvo.h"

namespace vok::test {
namespace {

// Runs the input-time driver on lists of one to six pseudocomponents and reads back values,
// statuses, messages and reports. A case lays out its list first, then overwrites single stored
// values to make them count as given, and then calls run_input, which fills the store the checks
// read. Status tells the origin of a value: 0 for a given one, -5 for a correlation and -8 for the
// databank path. Expected numbers come from calling the same correlation or databank path directly
// with the list's inputs.
class InputDriver : public DriverRun {};

TEST_F(InputDriver, GivenValuesStayAndMissingOnesAreEstimated) {
  // The first entry lacks API and MW, the second only API, so one run shows MW both estimated and
  // kept.
  lay_out({{"PC400K", 400.0, miss(), 0.75, miss()}, {"PC500K", 500.0, miss(), 0.82, 180.0}});
  const Word a = n(1), b = n(2);
  hc::set_value("TC", a, 650.0);  // given: kept, no status written
  EXPECT_EQ(run_input(), 0);
  EXPECT_EQ(hc::value("TC", a), 650.0);
  EXPECT_EQ(hc::status("TC", a), 0);
  // SG from the list is written, API derived from it, neither marked
  EXPECT_EQ(hc::value("SG", a), 0.75);
  EXPECT_NEAR(hc::value("API", a), 141.5 / 0.75 - 131.5, 1e-12);
  EXPECT_EQ(hc::status("SG", a), 0);
  // MW missing: PCMWE method 1 with the same inputs, status -5; VLSTD = MW/(997.94803 SG)
  double mw = miss();
  // 141.5/0.75 - 131.5 = 57.1667, the same gravity relation the driver applies when the list has
  // SG alone.
  const double api = 141.5 / 0.75 - 131.5;
  const Word one = 1;
  PCMWE(400.0, api, 0.75, mw, one, nullptr);
  EXPECT_TRUE(near_rel(hc::value("MW", a), mw));
  EXPECT_EQ(hc::status("MW", a), -5);
  EXPECT_TRUE(near_rel(hc::value("VLSTD", a), mw / (997.94803 * 0.75)));
  EXPECT_EQ(hc::status("VLSTD", a), -5);
  // the list's MW is kept; TC of the second by PCTCE method 1
  EXPECT_EQ(hc::value("MW", b), 180.0);
  EXPECT_EQ(hc::status("MW", b), 0);
  double api_b = 141.5 / 0.82 - 131.5, tc = miss();
  // The arguments are the second entry's list values with its given MW of 180, not an estimated
  // one.
  PCTCE(500.0, api_b, 0.82, 180.0, tc, one, nullptr);
  EXPECT_TRUE(near_rel(hc::value("TC", b), tc));
  EXPECT_EQ(hc::status("TC", b), -5);
  // the fixed parameter 18 is cleared for every estimated pseudocomponent
  EXPECT_EQ(hc::value("CHARGE", a), 0.0);
  // and the light gases and water are left alone
  EXPECT_FALSE(rpresent(hc::value("TC", hc::number("CH4"))));
}

TEST_F(InputDriver, GravityGivenAsApiOnly) {
  lay_out({{"PC450K", 450.0, 40.0, miss(), 150.0}});
  run_input();
  // The relation is solved for SG: 141.5/171.5 = 0.82507. A converted gravity still counts as
  // given, hence status 0 below.
  EXPECT_NEAR(hc::value("SG", n(1)), 141.5 / (40.0 + 131.5), 1e-12);
  EXPECT_EQ(hc::status("SG", n(1)), 0);
}

TEST_F(InputDriver, CompressibilityFromGivenCriticals) {
  // ZC = PC VC/(8314.43 TC) = 2.5e6 x 0.5/(8314.43 x 600) = 0.250568
  lay_out({{"PC450K", 450.0, miss(), 0.8, 150.0}});
  // These must follow lay_out, which sets up the components they are stored on. ZC itself stays
  // missing, so it is estimated from the three given values.
  hc::set_value("TC", n(1), 600.0);
  hc::set_value("PC", n(1), 2.5e6);
  hc::set_value("VC", n(1), 0.5);
  run_input();
  EXPECT_NEAR(hc::value("ZC", n(1)), 0.250568, 1e-6);
  EXPECT_EQ(hc::status("ZC", n(1)), -5);
}

TEST_F(InputDriver, CriticalVolumeWithoutItsParameterStillGivesZc) {
  // These names replace the full auxiliary set, and VC is not among them. The run then has no
  // critical volume to read back, yet ZC still depends on one.
  const std::vector<std::string> no_vc = {"PLCAVT", "DHVLB", "RKTZRA", "VB"};
  lay_out({{"PC450K", 450.0, miss(), 0.8, 150.0}}, true, &no_vc);
  run_input();
  const Word c = n(1);
  const double tc = hc::value("TC", c), pc = hc::value("PC", c), om = hc::value("OMEGA", c);
  ASSERT_TRUE(rpresent(tc) && rpresent(pc) && rpresent(om));
  double vc = miss();
  const Word one = 1;
  // The critical volume is rebuilt from the omega, Tc and Pc the driver stored, with method code 1
  // as in the entry's block. ZC agrees only if the driver used that same volume internally.
  PCVCE(450.0, 0.8, 150.0, om, tc, pc, one, vc);
  EXPECT_TRUE(near_rel(hc::value("ZC", c), pc * vc / (8314.43 * tc)));
}

// Each databank code gives status -8 and the path's value; code 1 gives -5.
struct BankCase {
  // Suffix of the generated test name, so it has to be unique and alphanumeric.
  const char* name;
  const char* property;  // method table name
  // The method code that sends this property to the databank path; the number differs from
  // property to property.
  int code;
  // Name under which the estimated value and its status are stored; the method table is searched
  // by the property name instead.
  const char* parameter;
  Word number;  // the path's property number
};
class DatabankCodes : public DriverRun, public ::testing::WithParamInterface<BankCase> {};

TEST_P(DatabankCodes, StatusMinusEightAgainstMinusFive) {
  const BankCase& k = GetParam();
  // Both entries have identical inputs and differ in one method code, so a difference in status
  // can come only from that code.
  lay_out({{"PCBANK", 450.0, miss(), 0.8, 150.0, {{k.property, k.code}}}, {"PCCORR", 450.0, miss(), 0.8, 150.0}});
  run_input();
  EXPECT_EQ(hc::status(k.parameter, n(1)), -8) << k.parameter;
  EXPECT_EQ(hc::status(k.parameter, n(2)), -5) << k.parameter;
  // The path is completed from the same boiling point, gravity and molecular weight as the
  // entries, which makes its properties directly comparable.
  const auto f = host::zanvo::complete(450.0, 0.8, 150.0);
  const double r = host::zanvo::property(f, k.number);
  // For VC the path's number is divided into the molecular weight, turning a mass density into a
  // molar volume: a density of 300 would give 150/300 = 0.5. The other properties are compared as
  // they come.
  const double expect = std::string(k.parameter) == "VC" ? 150.0 / r : r;
  EXPECT_TRUE(near_rel(hc::value(k.parameter, n(1)), expect)) << k.parameter;
}

INSTANTIATE_TEST_SUITE_P(Codes, DatabankCodes,
                         ::testing::Values(BankCase{"Tc", "TC", 15, "TC", 37}, BankCase{"Pc", "PC", 13, "PC", 38},
                                           BankCase{"Omega", "OMEGA", 11, "OMEGA", 41},
                                           BankCase{"Vc", "VC", 9, "VC", 39},
                                           BankCase{"Dhform", "DHFORM", 7, "DHFORM", 42},
                                           BankCase{"Dgform", "DGFORM", 5, "DGFORM", 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputDriver, DatabankMolecularWeightCodeCoversGravityAndBoilingPoint) {
  // SG and TB missing, MW code 14: all three from the path, -8
  lay_out({{"PCBANK", miss(), miss(), miss(), 150.0, {{"MW", 14}}}});
  // The list's TB is missing already; this makes the stored one missing too, so a TB found after
  // the run was put there by the driver.
  hc::set_value("TB", n(1), miss());
  run_input();
  EXPECT_EQ(hc::status("SG", n(1)), -8);
  EXPECT_EQ(hc::status("API", n(1)), -8);
  EXPECT_EQ(hc::status("TB", n(1)), -8);
  // The given molecular weight is kept even though its own method code is what triggers the
  // databank path.
  EXPECT_EQ(hc::value("MW", n(1)), 150.0);
  EXPECT_TRUE(rpresent(hc::value("TB", n(1))));
}

TEST_F(InputDriver, UnavailableDatabankEndsTheDriverWithoutReport) {
  host::zanvo::set_available(false);
  // PCLATER uses code 1 throughout and needs no databank. Its missing TC therefore shows that the
  // driver stops at the failure instead of passing on to the next entry.
  lay_out({{"PCBANK", 450.0, miss(), 0.8, miss(), {{"MW", 14}}}, {"PCLATER", 500.0, miss(), 0.85, miss()}});
  run_input();
  EXPECT_FALSE(rpresent(hc::value("MW", n(1))));
  EXPECT_FALSE(rpresent(hc::value("TC", n(2)))) << "no later pseudocomponent is estimated";
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  EXPECT_EQ(IntBlock(opt)(pclsav::kOptblkWord), 0) << "no report store";
}

TEST_F(InputDriver, UnavailableDatabankKeepsWhatWasEstimated) {
  host::zanvo::set_available(false);
  // Here the databank is first needed at the TC step of the second entry. The first entry is
  // finished by then, and the second already has its molecular weight.
  lay_out({{"PCFIRST", 450.0, miss(), 0.8, miss()}, {"PCBANK", 500.0, miss(), 0.85, miss(), {{"TC", 15}}}});
  run_input();
  EXPECT_TRUE(rpresent(hc::value("TC", n(1))));
  EXPECT_TRUE(rpresent(hc::value("MW", n(2)))) << "estimated before the databank step";
  EXPECT_FALSE(rpresent(hc::value("TC", n(2))));
}

TEST_F(InputDriver, WaterPairsOnlyWithWater) {
  lay_out({{"PC450K", 450.0, miss(), 0.8, 150.0}});
  run_input();
  const Word w = hc::number("H2O"), c = n(1);
  // The ncomp positions count from 1 while the array counts from 0, hence the -1. The driver
  // leaves water's component number here.
  EXPECT_EQ(MKR_NCOMP[ncomp::kWater - 1], w);
  // Pairs are ordered, so (c, w) and (w, c) are separate places and both have to be filled.
  EXPECT_TRUE(rpresent(hc::pair_value("NRTL", c, w, 2)));
  EXPECT_TRUE(rpresent(hc::pair_value("NRTL", w, c, 2)));
  EXPECT_EQ(hc::pair_value("NRTL", c, w, 3), 0.2);
  EXPECT_EQ(hc::pair_status("NRTL", c, w), -5);
  EXPECT_TRUE(rpresent(hc::pair_value("UNIQ", c, w, 2)));
}

TEST_F(InputDriver, EngineSwitchGivesNonRandomnessPointOne) {
  // This has to be set before run_input, since the driver reads it while estimating. Element 3 of
  // the NRTL pair then becomes 0.1 instead of 0.2.
  MKR_DBGOUT[71] = 1;
  lay_out({{"PC450K", 450.0, miss(), 0.8, 150.0}});
  run_input();
  EXPECT_EQ(hc::pair_value("NRTL", n(1), hc::number("H2O"), 3), 0.1);
}

TEST_F(InputDriver, NoWaterNoPairParameters) {
  lay_out({{"PC450K", 450.0, miss(), 0.8, 150.0}}, false);
  run_input();
  // Zero is the mark for a run without water.
  EXPECT_EQ(MKR_NCOMP[ncomp::kWater - 1], 0);
  const Word c = n(1);
  // The loop covers each component of the run, the pseudocomponent itself included, so a pair
  // written under a wrong partner number would show up as well.
  for (Word j = 1; j <= hc::count(); ++j) {
    EXPECT_FALSE(rpresent(hc::pair_value("NRTL", c, j, 2)));
    EXPECT_FALSE(rpresent(hc::pair_value("UNIQ", j, c, 2)));
  }
}

TEST_F(InputDriver, AtomCountsKeepTheMassAndTheHydrogenCap) {
  lay_out({{"PC400K", 400.0, miss(), 0.75, miss()}, {"PC700K", 700.0, miss(), 0.98, miss()}});
  run_input();
  for (int i : {1, 2}) {
    const Word c = n(i);
    const double nc = hc::value("NOATOM", c, 1), nh = hc::value("NOATOM", c, 2);
    // Element 1 counts carbon atoms and element 2 hydrogen atoms. Weighted with the atomic masses
    // they must give back the molecular weight, whether that was reached by the cap or not.
    EXPECT_NEAR(12.011 * nc + 1.00794 * nh, hc::value("MW", c), 1e-9 * hc::value("MW", c));
    // The cap is the hydrogen count of a saturated chain, for example 16 for 7 carbons; the small
    // allowance covers rounding.
    EXPECT_LE(nh, 2 * nc + 2 + 1e-12);
    EXPECT_EQ(hc::value("ATOMNO", c, 1), 6.0);
    EXPECT_EQ(hc::value("ATOMNO", c, 2), 1.0);
    EXPECT_EQ(hc::status("NOATOM", c), -5);
  }
}

// Carbon number and hydrogen deficiency given through CARBNO and HDEFCY, within their bounds.
struct GivenCase {
  const char* name;
  double carbno, hdefcy;
  // Expected flags after the run: -1 when the value was accepted as given, 0 when it was not.
  Word carbon_given, hdef_given;
};
class GivenFlags : public DriverRun, public ::testing::WithParamInterface<GivenCase> {};
// Carbon numbers are accepted from 7.0, and 25.9 still passes although the highest carbon number
// reads 25; 6.9 is refused. For the hydrogen deficiency 1e-5 and 8.0 pass and 8.001 does not. The
// flags sit in a shared area, and with a single pseudocomponent in the list they can belong to no
// other.
TEST_P(GivenFlags, BoundsOfTheSplit) {
  const GivenCase& k = GetParam();
  lay_out({{"PC450K", 450.0, miss(), 0.8, 150.0}});
  hc::set_value("CARBNO", n(1), k.carbno);
  hc::set_value("HDEFCY", n(1), k.hdefcy);
  run_input();
  EXPECT_EQ(VOK_PCPNAC[pcpnac::kCarbonGiven].i, k.carbon_given);
  EXPECT_EQ(VOK_PCPNAC[pcpnac::kHdefGiven].i, k.hdef_given);
  EXPECT_EQ(VOK_PCPNAC[pcpnac::kLowestCarbon].i, 7);
  EXPECT_EQ(VOK_PCPNAC[pcpnac::kHighestCarbon].i, 25);
}
INSTANTIATE_TEST_SUITE_P(Cases, GivenFlags,
                         ::testing::Values(GivenCase{"Below", 6.9, 8.001, 0, 0}, GivenCase{"Upper", 25.9, 8.0, -1, -1},
                                           GivenCase{"Lower", 7.0, 1e-5, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputDriver, MessageTextsWithDelimitersAndValueFormat) {
  lay_out({{"PCLOW", 300.0, miss(), 0.7, 90.0}});
  hc::set_value("TC", n(1), 250.0);  // given and too low: message 3, class 3
  hc::set_value("ZC", n(1), -0.1);   // given and negative: message 2
  // Opens the message gate so that the texts are written and can be compared, beyond the record of
  // the gate call itself.
  host::force_gate(1);
  run_input();
  // values in G12.5: F8.2 or F8.5 and four blanks (trimmed here)
  EXPECT_TRUE(host::gate_called("PCCORR", 3, 3));
  EXPECT_TRUE(host::gate_called("PCCORR", 2, 2));
  const std::vector<std::string> l = lines();
  // Whole lines are compared, so the leading blanks and the name padded to eight characters inside
  // the quotes both count. With five significant digits 250 prints as 250.00 and -0.1 as -0.10000,
  // each in a field of eight.
  auto has = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
  EXPECT_TRUE(has("      ESTIMATED TC FOR COMPONENT \"PCLOW   \" IS TOO LOW; VALUE =   250.00"));
  EXPECT_TRUE(has("      ESTIMATED ZC FOR COMPONENT \"PCLOW   \" IS NEGATIVE; VALUE = -0.10000"));
  EXPECT_TRUE(has("      YOUR INPUT VALUES FOR MW, TB, OR SG MAY BE INCORRECT OR INCONSISTENT."));
  EXPECT_TRUE(has("      PLEASE CHECK THEIR VALUES AND RUN AGAIN."));
}

TEST_F(InputDriver, MissingInputsSkipTheirStepsWithAWarning) {
  // a PC-USER entry with its boiling point only: no gravity, no molecular weight can be had
  lay_out({{"PCONLYTB", 450.0, miss(), miss(), miss(), {{"MW", 7}}}});
  host::force_gate(1);
  // run_input starts its status at 99, so -1 was written by the driver; a run without trouble
  // gives 0.
  const Word status = run_input();
  EXPECT_EQ(status, -1);
  EXPECT_FALSE(rpresent(hc::value("TC", n(1))));
  const std::vector<std::string> l = lines();
  EXPECT_NE(std::find(l.begin(), l.end(), "      SG OF COMPONENT \"PCONLYTB\" IS MISSING;"), l.end());
}

TEST_F(InputDriver, PropertyTablesInGroupsOfFour) {
  // The options are read during the run, so they have to be in place before run_input.
  set_report_options(1, 1);
  std::vector<Pseudo> six;
  for (int i = 0; i < 6; ++i)
    six.push_back({"PC" + std::to_string(400 + 20 * i) + "K", 400.0 + 20 * i, miss(), 0.8, miss()});
  // Five entries remain for the tables, which gives one full group of four and a second table with
  // a single column.
  six[5].estimated = false;  // the sixth has no method block
  lay_out(six);
  run_input();
  // the heading line of each table names its columns: 4, then entry 5 alone
  std::vector<std::string> heads;
  // A heading can be repeated within one table, so a heading equal to the one before it is
  // dropped. The two tables name different components and stay distinct.
  for (const std::string& s : host::vantry::report_lines())
    if (s.rfind(" PROPERTY", 0) == 0 && (heads.empty() || heads.back() != s)) heads.push_back(s);  // once per table
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_NE(heads[0].find("PC460K"), std::string::npos);
  EXPECT_EQ(heads[1].find("PC400K"), std::string::npos);
  // PC480K is the fifth entry and stands alone in the second table; PC500K, the sixth, must not
  // appear there.
  EXPECT_NE(heads[1].find("PC480K"), std::string::npos);
  EXPECT_EQ(heads[1].find("PC500K"), std::string::npos);
}

TEST_F(InputDriver, ReportStoreHoldsTheProcessedEntries) {
  lay_out({{"PC400K", 400.0, miss(), 0.75, miss()},
           {"PCSKIP", 450.0, miss(), 0.8, miss(), {}, false},
           {"PC500K", 500.0, miss(), 0.82, 180.0}});
  run_input();
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  const Word store = IntBlock(opt)(pclsav::kOptblkWord);
  // Checked as fatal because the handle is used to open the block on the next line.
  ASSERT_GT(store, 0);
  const MixedBlock s(store);
  EXPECT_EQ(s.i(pclsav::kCount), 2);
  // The store lists positions in PCCLST, not component numbers: the skipped second entry leaves 1
  // and 3.
  EXPECT_EQ(s.i(pclsav::list_entry(2, 1)), 1);
  EXPECT_EQ(s.i(pclsav::list_entry(2, 2)), 3);
}

}  // namespace
}  // namespace vok::test

namespace vok::test {
namespace {

TEST_F(InputDriver, GivenAntoineCoefficientsKeepValuesAndStatusWhenOnlyTheReducedSetIsMade) {
  lay_out({{"PC450K", 450.0, miss(), 0.8, 150.0}});
  const Word c = n(1);
  const double given[9] = {60.0, -7000.0, 0.0, 0.0, -6.0, 1e-17, 6.0, 300.0, 700.0};
  // All nine elements are filled, so the set counts as given. Exact equality afterwards shows that
  // none of them was rewritten while the reduced set was made.
  for (int k = 1; k <= 9; ++k) hc::set_value("PLXANT", c, given[k - 1], k);
  run_input();
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(hc::value("PLXANT", c, k), given[k - 1]) << k;
  EXPECT_EQ(hc::status("PLXANT", c), 0);
  // the reduced set is made: Tc in element 4, 0.4 Tc in element 3
  EXPECT_EQ(hc::status("PLCAVT", c), -5);
  EXPECT_NEAR(hc::value("PLCAVT", c, 4), hc::value("TC", c), 1e-9);
  EXPECT_NEAR(hc::value("PLCAVT", c, 3), 0.4 * hc::value("TC", c), 1e-9);
}

}  // namespace
}  // namespace vok::test

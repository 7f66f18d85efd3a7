// Critical temperature, pressure and volume and acentric factor: each method against its published form in the
// original units (R, F, psia; evaluated independently), n-alkanes against measured critical constants, and the
// thresholds and fall-backs of every method table.
#include <cmath>
#include <string>

#include "common/records/pcpnac.h"
#include "exports/commons.h"
#include "mekora/host.h"
#include "pcprops/acentric_factor.h"
#include "pcprops/critical_pressure.h"
#include "pcprops/critical_temperature.h"
#include "pcprops/critical_volume.h"
#include "pcprops/molecular_weight.h"
#include "support/engine_fixture.h"
#include "support/published.h"

namespace vok::test {
namespace {

class CriticalTest : public EngineTest {
 protected:
  double tc(double tb, double sg, Word code, double mw = 100.0) {
    double api = api_of(sg), result = -1.0;
    PCTCE(tb, api, sg, mw, result, code, id_.w);
    return result;
  }
  double pc(double tb, double sg, Word code, double mw = 100.0) {
    double api = api_of(sg), result = -1.0;
    PCPCE(tb, api, sg, mw, result, code, id_.w);
    return result;
  }
  double vc(double tb, double sg, double mw, double omega, double tcv, double pcv, Word code) {
    double result = -1.0;
    PCVCE(tb, sg, mw, omega, tcv, pcv, code, result);
    return result;
  }
  double omega(double tb, double sg, double tcv, double pcv, Word code, const double* coef = nullptr) {
    static const double kNone[7] = {};
    double result = -1.0;
    PCOMGE(1, tcv, pcv, coef ? coef : kNone, tb, sg, 100.0, code, result);
    return result;
  }
  Name id_ = Name::of("PC1");
};

// ---- published forms at three (Tb, SG) points ----

struct FormCase {
  double tb, sg;
  int code;
  double expected;
  double rel;  // the conversion of the published constants to K and Pa
};

std::string form_name(const ::testing::TestParamInfo<FormCase>& i) {
  return "Tb" + std::to_string(static_cast<int>(i.param.tb)) + "_code" + std::to_string(i.param.code);
}

// Tc (K): 1 Riazi-Daubert 1980, 4 Cavett, 5 Kesler-Lee, 9 and 10 Winn (Sim-Daubert 3.9934718 against the
// method's 3.9935), 7 Riazi-Daubert 1987 (in the API procedure's range), 8, 11 and 13 Twu.
const FormCase kTcForms[] = {
    {350, 0.70, 1, 526.75189347645585, 2e-6},  {350, 0.70, 4, 521.48408871718084, 1e-7},
    {350, 0.70, 5, 522.32151851851847, 1e-6},  {350, 0.70, 9, 521.70686410328528, 1e-4},
    {350, 0.70, 10, 521.70686410328528, 1e-4}, {350, 0.70, 7, 524.63934495791466, 1e-9},
    {350, 0.70, 8, 524.68778599984569, 1e-9},  {350, 0.70, 11, 524.68778599984569, 1e-9},
    {350, 0.70, 13, 524.68778599984569, 1e-9}, {450, 0.80, 1, 640.75108005928007, 2e-6},
    {450, 0.80, 4, 637.82791197983363, 1e-7},  {450, 0.80, 5, 636.54372565157735, 1e-6},
    {450, 0.80, 9, 632.79540164029618, 1e-4},  {450, 0.80, 7, 642.30259352590269, 1e-9},
    {450, 0.80, 8, 641.9766321625425, 1e-9},   {450, 0.80, 12, 637.82791197983363, 1e-7},
    {600, 0.90, 1, 791.78586000862981, 2e-6},  {600, 0.90, 4, 791.8838535148243, 1e-7},
    {600, 0.90, 5, 786.35441563786003, 1e-6},  {600, 0.90, 9, 785.30142994561209, 1e-4},
    {600, 0.90, 7, 799.49200920009662, 1e-9},  {600, 0.90, 8, 796.8855420235775, 1e-9},
};

class TcForms : public CriticalTest, public ::testing::WithParamInterface<FormCase> {};
TEST_P(TcForms, MatchPublishedRankineForm) {
  const FormCase& c = GetParam();
  EXPECT_NEAR(tc(c.tb, c.sg, c.code), c.expected, c.rel * c.expected);
}
INSTANTIATE_TEST_SUITE_P(Primary, TcForms, ::testing::ValuesIn(kTcForms), form_name);

// Pc (Pa): 1 Riazi-Daubert 1980, 3 Cavett, 4 Kesler-Lee (R form), 9 Winn (3.48242e9 against 3.48241e9),
// 6 Riazi-Daubert 1987, 7 and 10 Twu.
const FormCase kPcForms[] = {
    {350, 0.70, 1, 3163745.108988062, 2e-6},   {350, 0.70, 3, 3144688.1111375634, 1e-9},
    {350, 0.70, 4, 3144907.3353996165, 1e-6},  {350, 0.70, 9, 3216552.9058949198, 4e-6},
    {350, 0.70, 6, 3153511.9414390968, 1e-9},  {350, 0.70, 7, 3124031.1414790503, 1e-9},
    {350, 0.70, 10, 3124031.1414790503, 1e-9}, {450, 0.80, 1, 2411859.5694539505, 2e-6},
    {450, 0.80, 3, 2622175.4561851481, 1e-9},  {450, 0.80, 4, 2538144.4099776447, 1e-6},
    {450, 0.80, 9, 2503536.6186858453, 4e-6},  {450, 0.80, 6, 2466252.1523963134, 1e-9},
    {450, 0.80, 7, 2486059.1546304757, 1e-9},  {600, 0.90, 1, 1629709.34673504, 2e-6},
    {600, 0.90, 3, 1710522.9696112883, 1e-9},  {600, 0.90, 4, 1734889.9595093522, 1e-6},
    {600, 0.90, 9, 1722315.8659233872, 4e-6},  {600, 0.90, 6, 1687716.8557869976, 1e-9},
    {600, 0.90, 7, 1804530.0844318254, 1e-9},
};

class PcForms : public CriticalTest, public ::testing::WithParamInterface<FormCase> {};
TEST_P(PcForms, MatchPublishedPsiaForm) {
  const FormCase& c = GetParam();
  EXPECT_NEAR(pc(c.tb, c.sg, c.code), c.expected, c.rel * c.expected);
}
INSTANTIATE_TEST_SUITE_P(Primary, PcForms, ::testing::ValuesIn(kPcForms), form_name);

TEST_F(CriticalTest, TwuVolumeMatchesPublishedForm) {
  // Twu (1984) Vc in ft3/lbmol times 0.06242796.
  EXPECT_NEAR(vc(350, 0.70, 0, 0, 0, 0, 4), 0.37142723377724124, 1e-9);
  EXPECT_NEAR(vc(450, 0.80, 0, 0, 0, 0, 4), 0.54262518106438828, 1e-9);
  EXPECT_NEAR(vc(600, 0.90, 0, 0, 0, 0, 7), 0.85497791266002376, 1e-9);
}

// ---- n-alkanes against measured constants (Tb K, SG, Tc K, Pc Pa, Vc m3/kmol, omega) ----

struct Alkane {
  const char* name;
  double tb, sg, tc, pc, vc, omega;
};
const Alkane kAlkanes[] = {
    {"hexane", 341.88, 0.664, 507.6, 3.025e6, 0.368, 0.300}, {"heptane", 371.58, 0.688, 540.2, 2.74e6, 0.428, 0.350},
    {"octane", 398.83, 0.707, 568.7, 2.49e6, 0.492, 0.399},  {"nonane", 423.97, 0.722, 594.6, 2.29e6, 0.555, 0.445},
    {"decane", 447.30, 0.734, 617.7, 2.11e6, 0.624, 0.490},
};

class Alkanes : public CriticalTest, public ::testing::WithParamInterface<Alkane> {};

TEST_P(Alkanes, CriticalTemperatureWithinOnePercent) {
  const Alkane& a = GetParam();
  for (int code : {1, 4, 5, 7, 8, 9, 11, 13, 14}) {
    EXPECT_NEAR(tc(a.tb, a.sg, code), a.tc, 0.01 * a.tc) << "code " << code;
  }
}

TEST_P(Alkanes, CriticalPressureWithinEachCorrelationsReach) {
  const Alkane& a = GetParam();
  // Riazi-Daubert 1980 underestimates the heavier alkanes by up to 5 %; the others reach 4 %.
  EXPECT_NEAR(pc(a.tb, a.sg, 1), a.pc, 0.06 * a.pc);
  for (int code : {3, 4, 6, 7, 9, 10, 11, 12}) {
    EXPECT_NEAR(pc(a.tb, a.sg, code), a.pc, 0.04 * a.pc) << "code " << code;
  }
}

TEST_P(Alkanes, CriticalVolumeAndAcentricFactorFromMeasuredConstants) {
  const Alkane& a = GetParam();
  // Twu's volume within 3 % up to nonane, 4.5 % for decane.
  const double vtol = a.tb > 440 ? 0.045 : 0.03;
  for (int code : {4, 7, 8}) EXPECT_NEAR(vc(a.tb, a.sg, 0, 0, 0, 0, code), a.vc, vtol * a.vc) << "code " << code;
  // From the measured Tb, Tc, Pc: Lee-Kesler (code 2, Tbr below 0.8), Edmister, the refit and both tau forms.
  for (int code : {2, 6, 7, 8, 9, 10}) {
    EXPECT_NEAR(omega(a.tb, a.sg, a.tc, a.pc, code), a.omega, 0.01) << "code " << code;
  }
  // The critical-volume forms in omega, Tc and Pc.
  for (int code : {1, 5, 6}) EXPECT_NEAR(vc(a.tb, a.sg, 0, a.omega, a.tc, a.pc, code), a.vc, 0.05 * a.vc);
}

INSTANTIATE_TEST_SUITE_P(Measured, Alkanes, ::testing::ValuesIn(kAlkanes),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- method tables: fall-backs and thresholds ----

TEST_F(CriticalTest, TemperatureCodesOutsideTheTableTakeRiaziDaubertWithFloor) {
  for (Word code : {Word{0}, Word{15}, Word{-3}, (Word{1} << 32) + 1})
    EXPECT_DOUBLE_EQ(tc(450, 0.8, code), tc(450, 0.8, 1));
  // The floor Tb/0.95 of method 1 at a light gravity.
  EXPECT_DOUBLE_EQ(tc(450, 0.3, 1), 450 / 0.95);
}

TEST_F(CriticalTest, TemperatureThresholds) {
  // Codes 9 and 10 alike, without floor: below Tb/0.95 the value stands.
  EXPECT_DOUBLE_EQ(tc(450, 0.3, 9), tc(450, 0.3, 10));
  EXPECT_LT(tc(450, 0.3, 9), 450 / 0.95);
  // Code 8 above 2000 R: evaluated at 2000 R, floored at 1111.111/0.95.
  EXPECT_DOUBLE_EQ(tc(1200, 0.95, 8), tc(2000 / 1.8, 0.95, 8));
  // Code 11 at t = 1340.33 F is the direct Twu value; above it, a straight line in F through 1340.33 F.
  const double tb11 = (1340.33 + 459.67) / 1.8;
  EXPECT_DOUBLE_EQ(tc(tb11, 1.0, 11), tc(tb11, 1.0, 13));
  const double t1 = tc(tb11 + 10, 1.0, 11), t2 = tc(tb11 + 20, 1.0, 11);
  EXPECT_NEAR(t2 - t1, t1 - tc(tb11, 1.0, 11), 1e-6);
  // Code 12 at 650 F is Cavett; above, a straight line continuing it.
  const double tb12 = (650 + 459.67) / 1.8;
  EXPECT_DOUBLE_EQ(tc(tb12, 0.85, 12), tc(tb12, 0.85, 4));
  EXPECT_NEAR(tc(tb12 + 1e-6, 0.85, 12), tc(tb12, 0.85, 4), 1e-4);
}

TEST_F(CriticalTest, TemperatureAboveThousandKelvinAlongTheWatsonFactor) {
  for (int code : {13, 14}) {
    const double at = tc(1000, 1.0, code), above = tc(1000 + 1e-7, 1.0, code);
    EXPECT_NEAR(above, at, 1e-4) << code;  // the extrapolation starts from the direct value
    EXPECT_GT(tc(1100, 1.0, code), at);
  }
  double api = 0.0, result = 0.0;
  PCTCE(1100.0, api, 1.05, 500.0, result, 13, id_.w);
  EXPECT_DOUBLE_EQ(api, 141.5 / 1.05 - 131.5);
  api = 0.0;
  PCTCE(900.0, api, 1.05, 500.0, result, 13, id_.w);
  EXPECT_EQ(api, 0.0);  // the direct branch leaves API alone
}

TEST_F(CriticalTest, ApiProcedureFallsBackOutsideItsRangeAndReportsMolecularWeight) {
  // In range (t 350 F, API 45): the API procedure; MW 300 alone does not switch but is reported.
  const double tb = (350 + 459.67) / 1.8;
  EXPECT_NEAR(tc(tb, 0.8, 7),
              (10.6443 * std::exp(-5.1747e-4 * 809.67 - 0.54444 * 0.8 + 3.5995e-4 * 809.67 * 0.8) *
               std::pow(809.67, 0.81067) * std::pow(0.8, 0.53691)) /
                  1.8,
              1e-9);
  EXPECT_FALSE(host::gate_called("APIERR", 3, 11));  // all in range: no report
  // Above 694 F the extended form extrapolates from 1153.67 R to first order.
  const double t_hi = 800 + 459.67, ts = 1153.67, s = 0.95;
  const double tcr = 10.6443 * std::exp(-5.1747e-4 * ts - 0.54444 * s + 3.5995e-4 * ts * s) * std::pow(ts, 0.81067) *
                     std::pow(s, 0.53691);
  const double expected = tcr * (1 + (t_hi - ts) * (0.81067 / ts - 5.1747e-4 + 3.5995e-4 * s)) / 1.8;
  EXPECT_NEAR(tc(t_hi / 1.8, s, 7), expected, 1e-9 * expected);
  EXPECT_TRUE(host::gate_called("APIERR", 3, 11));
  host::reset();
  // t 690 F, SG 0.85 (API 35): in the procedure's range but MW above 295 (310); the violation is reported.
  double mw = 0.0;
  Word record[3];
  PCMWRD(690.0, 0.85, mw, record);
  ASSERT_GT(mw, 295.0);
  const double tr = 1149.67, sgh = 0.85;
  EXPECT_NEAR(tc(tr / 1.8, sgh, 7),
              (10.6443 * std::exp(-5.1747e-4 * tr - 0.54444 * sgh + 3.5995e-4 * tr * sgh) * std::pow(tr, 0.81067) *
               std::pow(sgh, 0.53691)) /
                  1.8,
              1e-9);
  EXPECT_TRUE(host::gate_called("APIERR", 3, 11));
  pc(tr / 1.8, sgh, 6);
  EXPECT_TRUE(host::gate_called("APIERR", 3, 12));
  // Input failing the checks leaves the result untouched.
  double api = 10.0, result = 123.0;
  PCTCE(450.0, api, 0.0, 100.0, result, 7, id_.w);
  EXPECT_EQ(result, 123.0);
}

TEST_F(CriticalTest, ExtendedRiaziDaubertFormsStayPositiveAndNeedTheirFlag) {
  // Far below the range the first-order extrapolation would go below 0 F / 0 psia: the small positive value.
  Word record[7] = {1, 0, 0, 1, 0, 0, 0};
  double tc_f = -1.0, pc_psia = -1.0;
  PCTCRD(-450.0, 0.8, tc_f, record);
  EXPECT_EQ(tc_f, zero_tolerance());
  record[3] = 0;
  record[4] = 1;  // above 694 F, from 1153.67 R
  PCPCRD(5000.0, 0.8, pc_psia, record);
  EXPECT_EQ(pc_psia, zero_tolerance());
  // Without word 1 nothing is written.
  record[0] = 0;
  tc_f = pc_psia = 7.0;
  PCTCRD(900.0, 0.8, tc_f, record);
  PCPCRD(900.0, 0.8, pc_psia, record);
  EXPECT_EQ(tc_f, 7.0);
  EXPECT_EQ(pc_psia, 7.0);
}

TEST_F(CriticalTest, PressureCodesAndThresholds) {
  for (Word code : {Word{0}, Word{13}}) EXPECT_DOUBLE_EQ(pc(450, 0.8, code), pc(450, 0.8, 1));
  // Code 10 and 12 above 1000 K: at least 1 atm, API written.
  for (int code : {10, 12}) {
    double api = 0.0, result = 0.0;
    PCPCE(1500.0, api, 1.1, 900.0, result, code, id_.w);
    EXPECT_GE(result, 101325.0) << code;
    EXPECT_DOUBLE_EQ(api, 141.5 / 1.1 - 131.5);
  }
  // Code 12 below 1000 K: the Twu variant with 6894.759 Pa per psia and the converted, capped gravity.
  const double sg12 = 997.94806 * 0.8 / 998.9993;
  EXPECT_NEAR(pc(450, 0.8, 12) / 6894.759, pc(450, sg12 / 0.9979879, 7) / 6894.7573, 1e-3);
}

TEST_F(CriticalTest, CavettHeavyEndCorrection) {
  // Hand-computed from the correction pairs and 10 F blending windows (API 10).
  struct {
    double t, pc;
  } const kCases[] = {
      {1020.99, 953777.29349527985}, {1021, 953276.87800859264}, {1025, 946813.48481894354}, {1050, 916216.55740659987},
      {1075, 883811.78065134271},    {1100, 854898.53810069198}, {1250, 713759.38854727626}, {1300, 678904.09561256936},
      {1510, 545397.24394669279},    {1600, 501880.701006983},   {1713, 451555.60750922898}, {1750, 432719.6139814881},
      {1800, 425131.56989420665},    {1900, 425131.56989420665}, {2500, 425131.56989420665},
  };
  const double sg = 141.5 / (10.0 + 131.5);
  for (const auto& c : kCases) {
    EXPECT_NEAR(pc((c.t + 459.67) / 1.8, sg, 11), c.pc, 1e-9 * c.pc) << c.t;
  }
  // Below 1021 F no 60 psia floor: plain Cavett.
  EXPECT_DOUBLE_EQ(pc((1000 + 459.67) / 1.8, sg, 11), pc((1000 + 459.67) / 1.8, sg, 3));
}

TEST_F(CriticalTest, PnaWeightingReadsTheCommon) {
  PoolWord* c = VOK_PCPNAC;
  for (int k = 0; k < pcpnac::kWords; ++k) c[k].r = 0.0;
  EXPECT_EQ(pc(450, 0.8, 8), 0.0);  // every fraction 0
  const double pcs[3] = {20.0, 30.0, 35.0}, ws[3] = {0.5, 0.4, 0.3};
  for (int cls = 0; cls < 3; ++cls) {
    for (int k = 0; k < 3; ++k) {
      c[pcpnac::kFractions + k].r = k == cls ? 1.0 : 0.0;
      c[pcpnac::kPc + k].r = pcs[k];
      c[pcpnac::kOmega + k].r = ws[k];
    }
    EXPECT_DOUBLE_EQ(pc(450, 0.8, 8), 101325.0 * pcs[cls]);
    EXPECT_NEAR(omega(450, 0.8, 600, 2e6, 4), ws[cls], 1e-12);
  }
  // A half/half split by Kay's rule and the mixed reduced vapour pressure.
  c[pcpnac::kFractions].r = 0.5;
  c[pcpnac::kFractions + 1].r = 0.5;
  c[pcpnac::kFractions + 2].r = 0.0;
  EXPECT_DOUBLE_EQ(pc(450, 0.8, 8), 101325.0 * 25.0);
  const double m = (0.5 * 20 * std::pow(10, -1.5) + 0.5 * 30 * std::pow(10, -1.4)) / 25.0;
  EXPECT_NEAR(omega(450, 0.8, 600, 2e6, 4), -std::log10(m) - 1, 1e-12);
}

TEST_F(CriticalTest, VolumeCodesAndThresholds) {
  const double w = 0.4, t = 600, p = 2.5e6;
  for (Word code : {Word{0}, Word{9}})
    EXPECT_DOUBLE_EQ(vc(450, 0.8, 130, w, t, p, code), vc(450, 0.8, 130, w, t, p, 1));
  EXPECT_DOUBLE_EQ(vc(450, 0.8, 130, w, t, p, 1), 8314.43 * t / (p * (3.72 + 0.26 * (4.919 * w - 1.189))));
  EXPECT_DOUBLE_EQ(vc(450, 0.8, 130, w, t, p, 5), 8314.33 * t / ((3.41 + 1.28 * w) * p));
  EXPECT_DOUBLE_EQ(vc(450, 0.8, 130, w, t, p, 6), (0.2901 - 0.0879 * w) * 8314.33 * t / p);
  EXPECT_DOUBLE_EQ(vc(450, 0.8, 130, w, t, p, 2), 0.00301514 * std::pow(130, 1.02247) * std::pow(0.8, -0.054476));
  // Code 7 at exactly 1000 K is the plain Twu volume; just above, the extrapolation meets it.
  EXPECT_DOUBLE_EQ(vc(1000, 1.0, 0, 0, 0, 0, 7), vc(1000, 1.0, 0, 0, 0, 0, 4));
  EXPECT_NEAR(vc(1000 + 1e-7, 1.0, 0, 0, 0, 0, 7), vc(1000, 1.0, 0, 0, 0, 0, 4), 1e-6);
  // Code 8 is code 7 with the converted gravity.
  EXPECT_DOUBLE_EQ(vc(1100, 1.0, 0, 0, 0, 0, 8), vc(1100, 997.94806 / 998.9993, 0, 0, 0, 0, 7));
}

TEST_F(CriticalTest, AcentricCodesAndThresholds) {
  // Method 1 from vapour-pressure coefficients: ln P = c1 + c2/(T + c3), Pc 10^... at Tr 0.7.
  const double coef[7] = {22.0, -4000.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const double tcv = 600, pcv = 2.5e6, l = 22.0 - 4000.0 / 420.0;
  for (Word code : {Word{0}, Word{1}, Word{11}}) {
    EXPECT_NEAR(omega(450, 0.8, tcv, pcv, code, coef), std::log10(pcv) - 1 - l / 2.302585, 1e-12);
  }
  // Code 2 at Tbr exactly 0.8 takes Kesler-Lee.
  const double k = std::pow(1.8 * 480, 0.33333333) / 0.8;
  EXPECT_NEAR(omega(480, 0.8, 600, pcv, 2),
              -7.904 + 0.1352 * k - 0.007465 * k * k + 8.359 * 0.8 + (1.408 - 0.01063 * k) / 0.8, 1e-12);
  // Code 10 at Tbr exactly 0.93 takes the tau form (set A, code 8).
  EXPECT_DOUBLE_EQ(omega(558, 0.8, 600, pcv, 10), omega(558, 0.8, 600, pcv, 8));
  EXPECT_NE(omega(559, 0.8, 600, pcv, 10), omega(559, 0.8, 600, pcv, 8));
  // Tau forms at Tbr of 1 or more use tau = 1e-6 (set B by hand at Tbr 1.02).
  const double tau = 1e-6, t15 = 1e-9, tbr = 612.0 / 600.0;
  const double f0 = (-5.56224 * tau + 0.23565 * t15 + 0.755265 * 1e-18 - 3.08853 * 1e-36) / tbr;
  const double f1 = (-5.85307 * tau + 2.95089 * t15 - 12.6823 * 1e-18 + 2.27024 * 1e-36) / tbr;
  const double expected = (std::log(101325.0 / pcv) - f0) / f1;
  EXPECT_NEAR(omega(612, 0.8, 600, pcv, 9), expected, 1e-9 * std::fabs(expected));
}

TEST_F(CriticalTest, NonFiniteResultsGiveTheMissingMarker) {
  EXPECT_EQ(tc(450, -0.5, 1), rmiss());
  EXPECT_EQ(pc(-10, 0.8, 1), rmiss());
  EXPECT_EQ(vc(450, 0.8, 130, 0.4, 600, 0.0, 1), rmiss());
  EXPECT_EQ(omega(450, 0.8, 450, 2e6, 6), rmiss());  // Tc = Tb
}

}  // namespace
}  // namespace vok::test

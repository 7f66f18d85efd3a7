// RKS kij with the light gases and the water-pair NRTL and UNIQUAC parameters.
#include "pcprops/pair_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/globals.h"
#include "common/pool.h"
#include "fendri/fendri.h"
#include "platform/databanks.h"
#include "platform/debug_area.h"
#include "support/engine_fixture.h"

namespace vok {
namespace {

// Checks the binary parameters computed for a pseudocomponent against light gases and water. The
// RKS tests build a pool block of pair values with a parallel status block, call PCRKIE or PCRKI6
// through one argument record, then inspect the kij work array, the gas list and both triangles of
// the stored matrix. The water tests give two mutual solubilities to PCNRTE or PCUNQE and put the
// returned parameters into activity models coded separately here, so they test equal activities in
// both phases rather than tabulated numbers. Several tests make two calls, and the second starts
// from what the first left behind.
constexpr Word kNcomp = 9, kPc = 9, kOffset = 3, kPerPair = 1;
constexpr double kDelta8 = 8.0 * 2045.5879;  // delta' = 8 (cal/cm3)^0.5

// A parameter block with RKSKBV after three other words, nine components (gases at 1..7), all missing.
class RksTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MKR_NCOMP[0] = kNcomp;
    // Three leading words, 81 pairs and two trailing words make 86; the last pair, (9, 9), falls
    // on word 84.
    const Word len = kOffset + kPerPair * kNcomp * kNcomp + 2;
    alloc_real(len, values_);
    // The allocation yields two handles: status_ is the base that IntBlock reads through, while
    // the returned location is what the argument record carries.
    const Word sloc = alloc_int(len, status_);
    status_loc_ = sloc;
    const RealBlock v(values_);
    // The missing value marks a slot as open: without the overwrite bit a call fills only slots
    // that hold it.
    for (Word k = 1; k <= len; ++k) v(k) = rmiss();
    for (Word k = 0; k < 7; ++k) gases_[k] = k + 1;
  }
  void TearDown() override {
    // Clears a directory set by a test so that it does not carry over into the next one.
    host::set_routine_directory("");
    EngineTest::TearDown();
  }
  // One-based and column by column: pos(1, 9) = 3 + 1 + 72 + 0 = 76, and its mirror pos(9, 1) = 3
  // + 1 + 0 + 8 = 12. Values and statuses share this numbering.
  Word pos(Word i, Word j) const { return kOffset + 1 + kPerPair * (kNcomp * (j - 1) + i - 1); }
  double value(Word i, Word j) const { return RealBlock(values_)(pos(i, j)); }
  Word status(Word i, Word j) const { return IntBlock(status_)(pos(i, j)); }
  // The spans refer to the fixture's own arrays, so changes a call makes to the gas list or to
  // kij_ stay visible here and feed the next call.
  RksGasArgs args(Word code, Word overwrite = 0) {
    return {.tb = 450,
            .api = 45,
            .sg = 0.8,
            .mw = 150,
            .offset = kOffset,
            .per_pair = kPerPair,
            .delta = kDelta8,
            .pc = kPc,
            .gases = Span1<Word>(gases_, 7),
            .kij = Span1<double>(kij_, 7),
            .block = values_,
            .code = code,
            .ngas = 7,
            .overwrite = overwrite,
            .status_location = status_loc_};
  }
  Word values_ = 0, status_ = 0, status_loc_ = 0;
  Word gases_[7];
  // Must start at zero: the built-in set leaves the CO, H2 and methane entries alone, and the
  // zeros stored for them come from here.
  double kij_[7] = {0, 0, 0, 0, 0, 0, 0};
};

TEST_F(RksTest, BuiltInSetStoresBothPairsAndDropsWaterWhenNitrogenIsPresent) {
  PCRKIE(args(1));
  // delta' = 8: H2S 0.0178 + 0.0244 * 0.8; CO2 with h = 0.88; N2 with g = 3.56.
  const double h2s = 0.03732, co2 = 0.1294 + 0.0292 * 0.88 - 0.0222 * 0.88 * 0.88,
               n2 = (0.1055 - 0.0356) * 3.56 - 0.0836;
  // Same order as the gas list, so N2 precedes CO2 although the formulas above give CO2 first. N2
  // works out as 0.0699 * 3.56 - 0.0836 = 0.165244.
  const double expected[7] = {h2s, n2, co2, 0, 0, 0, 0};  // CO, H2, methane: zeros of the work array
  for (Word g = 1; g <= 6; ++g) {
    EXPECT_NEAR(value(g, kPc), expected[g - 1], 1e-12) << "gas " << g;
    EXPECT_NEAR(value(kPc, g), expected[g - 1], 1e-12) << "gas " << g;
    EXPECT_EQ(status(g, kPc), -5);
    EXPECT_EQ(status(kPc, g), -5);
  }
  // Dropping water is done in the caller's gas list: its entry turns from 7 to -1, and the pair
  // keeps its missing value and zero status.
  EXPECT_EQ(gases_[6], -1);
  EXPECT_EQ(value(7, kPc), rmiss());
  EXPECT_EQ(status(7, kPc), 0);
}

TEST_F(RksTest, WithoutNitrogenTheWaterPairIsStored) {
  // A zero component number means the gas is absent. With N2 gone, water keeps its number and its
  // work-array zero is stored, which differs from the missing value it started with.
  gases_[1] = 0;
  PCRKIE(args(1));
  EXPECT_EQ(gases_[6], 7);
  EXPECT_EQ(value(7, kPc), 0.0);
  EXPECT_EQ(value(2, kPc), rmiss());  // absent gas: nothing stored
}

TEST_F(RksTest, PresentValuesStayUnlessTheOverwriteBitIsSet) {
  const RealBlock v(values_);
  v(pos(1, kPc)) = 0.5;
  // 2 is binary 10, so the low bit is off and the 0.5 survives. Each triangle is judged by itself,
  // which is why the mirror is filled in the same call.
  PCRKIE(args(1, 2));  // bit 1 clear
  EXPECT_EQ(value(1, kPc), 0.5);
  EXPECT_EQ(status(1, kPc), 0);
  EXPECT_NEAR(value(kPc, 1), 0.03732, 1e-12);  // its mirror was missing
  PCRKIE(args(1, 3));
  EXPECT_NEAR(value(1, kPc), 0.03732, 1e-12);
  EXPECT_EQ(status(1, kPc), -5);
}

TEST_F(RksTest, CodeTwoStoresNothingAndANegativeOffsetComputesWithoutStoring) {
  PCRKIE(args(2));
  for (Word g = 1; g <= 7; ++g) EXPECT_EQ(value(g, kPc), rmiss());
  EXPECT_EQ(kij_[0], 0.0);
  RksGasArgs a = args(1);
  // Separates computing from storing: kij_ gets its value, and the block stays missing throughout.
  a.offset = -1;
  PCRKIE(a);
  EXPECT_NEAR(kij_[0], 0.03732, 1e-12);
  for (Word g = 1; g <= 7; ++g) EXPECT_EQ(value(g, kPc), rmiss());
}

TEST_F(RksTest, UserRoutinesGetTheGasFlags) {
  host::set_routine_directory(VOK_USER_ROUTINES);
  gases_[2] = 0;  // no CO2
  PCRKIE(args(3));
  // kij(k) = k/100 + 8e-6 delta'... (delta in J/m3 scaled 1e-6); kij 7 encodes the flags: -100 - 0 - 1.
  EXPECT_NEAR(kij_[0], 0.01 + kDelta8 * 1e-6, 1e-12);
  EXPECT_EQ(kij_[6], -101.0);
  // PCRKIU takes nine arguments, so slots 10 to 80 are spare: 71 slots, all naming the dummy word.
  EXPECT_EQ(dummy_word(), 71);
  EXPECT_NEAR(value(1, kPc), kij_[0], 1e-15);

  // Stands in for the routine behind code 4 and echoes its inputs through kij, so the checks below
  // can see what the caller passed.
  host::fendri::set_pcrkiu2([](double*, double*, double*, double*, double* delta, double* kij, Word* h2s, Word* co2,
                               Word* n2, Word* water, Word* ngas) {
    kij[0] = *delta;
    kij[1] = static_cast<double>(*h2s + *co2 + *n2 + *water);
    kij[2] = static_cast<double>(*ngas);
  });
  // The overwrite bit is needed because the code 3 call has already filled these pairs.
  PCRKIE(args(4, 1));
  EXPECT_EQ(host::fendri::calls_pcrkiu2(), 1);
  // Delta arrives exactly as given in the argument record, with no conversion of units.
  EXPECT_EQ(kij_[0], kDelta8);
  EXPECT_EQ(kij_[1], -3.0);  // H2S, N2 and water present, CO2 not
  EXPECT_EQ(kij_[2], 7.0);
  EXPECT_EQ(value(kPc, 1), kDelta8);
}

TEST_F(RksTest, MethodTwoSetsSixGasesComputesMethaneOnlyOnItsSentinelAndNeverStoresWater) {
  // The sentinel asks for methane to be computed, giving 0.0931712 - 0.03512 = 0.0580512. The 0.25
  // for water is a value that would show up if the water pair were stored.
  kij_[5] = kMethaneKijSentinel;
  kij_[6] = 0.25;
  PCRKI6(args(2));
  const double expected[6] = {0.02843 + 0.01827 * 0.8,
                              (0.07122 - 0.01028 * 3.56) * 3.56 - 0.02133,
                              (0.03515 * 0.88 - 0.0715) * 0.88 + 0.11316,
                              0.0,
                              -1.1111e-6,
                              0.04016 * 2.32 - 0.03512};
  for (Word g = 1; g <= 6; ++g) {
    EXPECT_NEAR(kij_[g - 1], expected[g - 1], 1e-12) << g;
    EXPECT_NEAR(value(g, kPc), expected[g - 1], 1e-12) << g;
  }
  EXPECT_EQ(value(7, kPc), rmiss());
  EXPECT_EQ(value(1, 1), 1.0);  // pair (1, 1) was missing

  kij_[5] = 0.125;  // no sentinel: methane kept as given
  // Overwriting lets 0.125 replace the 0.0580512 stored by the first call.
  PCRKI6(args(2, 1));
  EXPECT_EQ(kij_[5], 0.125);
  EXPECT_EQ(value(6, kPc), 0.125);
}

// ---- water pairs through the engine's regression ----

struct Activity {
  // Natural logarithms of the activity coefficients, not the coefficients themselves;
  // isoactivity_error adds them to ln x.
  double g1, g2;
};
// NRTL and UNIQUAC (z = 10) of a binary, 1 the pseudocomponent and 2 water, written out from the published forms.
Activity nrtl(double x1, double t12, double t21, double a) {
  // Here t12 and t21 are the dimensionless taus, so callers divide the fitted parameters by
  // temperature first. As x1 goes to 0 the first result tends to t21 + t12 * G12, a handy check on
  // the index order.
  const double x2 = 1 - x1, G12 = std::exp(-a * t12), G21 = std::exp(-a * t21);
  return {x2 * x2 * (t21 * std::pow(G21 / (x1 + x2 * G21), 2) + t12 * G12 / std::pow(x2 + x1 * G12, 2)),
          x1 * x1 * (t12 * std::pow(G12 / (x2 + x1 * G12), 2) + t21 * G21 / std::pow(x1 + x2 * G21, 2))};
}
// Takes the taus already exponentiated. x1 must lie strictly between 0 and 1, since phi / x and
// its logarithm are formed for both components. Water's r = 0.92 and q = 1.4 are fixed in the
// second place, and the factor 5 is z / 2.
Activity uniquac(double x1, double t12, double t21, double r1, double q1) {
  const double r[2] = {r1, 0.92}, q[2] = {q1, 1.4}, x[2] = {x1, 1 - x1};
  const double t[2][2] = {{1, t12}, {t21, 1}};
  double phi[2], th[2], l[2], rs = x[0] * r[0] + x[1] * r[1], qs = x[0] * q[0] + x[1] * q[1];
  for (int i = 0; i < 2; ++i) {
    phi[i] = x[i] * r[i] / rs;
    th[i] = x[i] * q[i] / qs;
    l[i] = 5 * (r[i] - q[i]) - (r[i] - 1);
  }
  double g[2];
  for (int i = 0; i < 2; ++i) {
    double comb = std::log(phi[i] / x[i]) + 5 * q[i] * std::log(th[i] / phi[i]) + l[i] -
                  phi[i] / x[i] * (x[0] * l[0] + x[1] * l[1]);
    double s = 0, u = 0;
    for (int j = 0; j < 2; ++j) {
      s += th[j] * t[j][i];
      u += th[j] * t[i][j] / (th[0] * t[0][j] + th[1] * t[1][j]);
    }
    g[i] = comb + q[i] * (1 - std::log(s) - u);
  }
  return {g[0], g[1]};
}

// Isoactivity residuals of both components between the hydrocarbon phase (water x1) and the water phase
// (hydrocarbon x2).
template <class F>
double isoactivity_error(double x1, double x2, F gamma) {
  // Both models take the hydrocarbon mole fraction, so the water content has to be turned round:
  // x1 = 5e-4 and x2 = 2e-5 give compositions 0.9995 and 2e-5.
  const double hc_in_hc = 1 - x1, hc_in_water = x2;
  const Activity a = gamma(hc_in_hc), b = gamma(hc_in_water);
  // The larger of the two log differences, so a limit of 1e-8 binds both components at once.
  return std::max(std::abs(std::log(hc_in_hc) + a.g1 - std::log(hc_in_water) - b.g1),
                  std::abs(std::log(x1) + a.g2 - std::log(1 - x2) - b.g2));
}

struct Solubility {
  double x1, x2;
};
// Water in hydrocarbon and hydrocarbon in water, from a light naphtha to a heavy fraction.
constexpr Solubility kSolubilities[] = {{5e-4, 2e-5}, {3e-4, 2.2e-6}, {1e-4, 1e-8}};

class WaterPairTest : public test::EngineTest {};

TEST_F(WaterPairTest, NrtlParametersReproduceBothSolubilities) {
  for (Word debug : {0, 1}) {
    // This word selects the non-randomness used by PCNRTE: 0.2 when zero, 0.1 when set.
    MKR_DBGOUT[71] = debug;
    const double alpha = debug ? 0.1 : 0.2;
    for (const Solubility& s : kSolubilities) {
      // Starting from the missing value lets the assertion below tell a solved pair from one that
      // was never written.
      double p[2] = {rmiss(), rmiss()};
      PCNRTE(s.x1, s.x2, Span1<double>(p, 2));
      ASSERT_LT(p[0], rmiss());
      const double t12 = p[0] / 298.15, t21 = p[1] / 298.15;
      EXPECT_LT(isoactivity_error(s.x1, s.x2, [&](double x) { return nrtl(x, t12, t21, alpha); }), 1e-8)
          << s.x1 << " " << s.x2 << " alpha " << alpha;
      // The same parameters do not hold with the other non-randomness.
      EXPECT_GT(isoactivity_error(s.x1, s.x2, [&](double x) { return nrtl(x, t12, t21, 0.3 - alpha); }), 1e-4);
    }
  }
}

TEST_F(WaterPairTest, UniquacParametersReproduceBothSolubilities) {
  for (const Solubility& s : kSolubilities) {
    for (double r : {4.4997, 8.0}) {
      // Keeps q in step with r: 4.4997 gives 3.856 and 8.0 gives 6.856.
      const double q = r * 0.857;
      double p[2] = {rmiss(), rmiss()};
      PCUNQE(s.x1, s.x2, r, q, Span1<double>(p, 2));
      ASSERT_LT(p[0], rmiss()) << s.x1 << " " << s.x2 << " r " << r;
      // The UNIQUAC taus are exp(p / T) with a plus sign, whereas the NRTL taus above are p / T.
      const double t12 = std::exp(p[0] / 298.15), t21 = std::exp(p[1] / 298.15);
      EXPECT_LT(isoactivity_error(s.x1, s.x2, [&](double x) { return uniquac(x, t12, t21, r, q); }), 1e-8)
          << s.x1 << " " << s.x2 << " r " << r;
    }
  }
}

// Far from the usual water pairs: a nearly miscible light cut and a very heavy one, small and large UNIQUAC
// sizes. The regression must still land on parameters that reproduce both solubilities.
struct WidePair {
  double x1, x2, r;
};
// The fourth row reverses the usual order, with more hydrocarbon in water (1e-3) than water in
// hydrocarbon (5e-5). With r = 1.5, q is 1.2855, below water's 1.4.
constexpr WidePair kWidePairs[] = {{1e-2, 1e-3, 1.5},  {2e-3, 1e-4, 3.0},  {5e-5, 1e-10, 30.0},
                                   {5e-5, 1e-3, 15.0}, {1e-2, 1e-10, 8.0}, {2e-3, 2.2e-6, 1.5}};

TEST_F(WaterPairTest, WideRangeOfSolubilitiesAndSizesIsSolved) {
  for (const WidePair& s : kWidePairs) {
    MKR_DBGOUT[71] = 0;
    double n[2] = {rmiss(), rmiss()};
    PCNRTE(s.x1, s.x2, Span1<double>(n, 2));
    ASSERT_LT(n[0], rmiss()) << s.x1 << " " << s.x2;
    EXPECT_LT(isoactivity_error(s.x1, s.x2, [&](double x) { return nrtl(x, n[0] / 298.15, n[1] / 298.15, 0.2); }), 1e-8)
        << s.x1 << " " << s.x2;
    const double q = s.r * 0.857;
    double u[2] = {rmiss(), rmiss()};
    PCUNQE(s.x1, s.x2, s.r, q, Span1<double>(u, 2));
    ASSERT_LT(u[0], rmiss()) << s.x1 << " " << s.x2 << " r " << s.r;
    const double t12 = std::exp(u[0] / 298.15), t21 = std::exp(u[1] / 298.15);
    EXPECT_LT(isoactivity_error(s.x1, s.x2, [&](double x) { return uniquac(x, t12, t21, s.r, q); }), 1e-8)
        << s.x1 << " " << s.x2 << " r " << s.r;
  }
}

TEST_F(WaterPairTest, SolubilitiesOutsideZeroToOneLeaveTheParameters) {
  // Covers zero on either side, exactly one, and a negative value. Both routines share p, so a
  // write by either one breaks the 7 and 8.
  for (Solubility s : {Solubility{0.0, 1e-6}, {1e-4, 0.0}, {1.0, 1e-6}, {1e-4, -1.0}}) {
    double p[2] = {7.0, 8.0};
    PCNRTE(s.x1, s.x2, Span1<double>(p, 2));
    PCUNQE(s.x1, s.x2, 4.5, 3.8, Span1<double>(p, 2));
    EXPECT_EQ(p[0], 7.0);
    EXPECT_EQ(p[1], 8.0);
  }
}

}  // namespace
}  // namespace vok

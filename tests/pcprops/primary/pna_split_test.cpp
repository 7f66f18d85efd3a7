// PNA split by homologous series: the homologues against measured pure-component data, the carbon-number search
// at its edges, the worked cases, the three equation choices, and the failures with their messages.
#include "pcprops/pna_split.h"

#include <cmath>
#include <string>

#include "common/records/pcpnac.h"
#include "exports/commons.h"
#include "mekora/host.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

class PnaSplitTest : public EngineTest {
 protected:
  struct Given {
    Word sg = 0, mw = 0, carbon = 0, hdef = 0;
  };
  // Runs the split into the common with the drivers' carbon bounds 7..25.
  Word split(double tb, double sg, double mw, Given given, Word carbon = 0, double hdef = 0.0) {
    PoolWord* c = VOK_PCPNAC;
    for (int k = 0; k < pcpnac::kWords; ++k) c[k].i = 0;
    c[pcpnac::kSgGiven].i = given.sg;
    c[pcpnac::kMwGiven].i = given.mw;
    c[pcpnac::kCarbonGiven].i = given.carbon;
    c[pcpnac::kHdefGiven].i = given.hdef;
    c[pcpnac::kLowestCarbon].i = 7;
    c[pcpnac::kHighestCarbon].i = 25;
    carbon_ = carbon;
    status_ = 0;
    PCPNA_common(tb, sg, mw, carbon_, hdef, status_);
    return carbon_;
  }
  static double at(int word) { return VOK_PCPNAC[word].r; }
  Word carbon_ = 0, status_ = 0;
};

TEST_F(PnaSplitTest, HomologuesAgainstMeasuredPureComponents) {
  // Carbon number 7 given: n-heptane (Tb 371.6 K, Pc 27.0 atm), benzene at m = 6 (353.2 K), cyclohexane at m = 6
  // (353.9 K); the series reaches these within 4 K and 1 atm.
  split(371.6, 0.0, 100.0, {.mw = 1, .carbon = 1}, 7);
  EXPECT_NEAR(at(pcpnac::kTb + 0), 371.6, 1.5);
  EXPECT_NEAR(at(pcpnac::kPc + 0), 27.0, 0.3);
  EXPECT_NEAR(at(pcpnac::kTb + 2), 353.2, 0.5);
  EXPECT_NEAR(at(pcpnac::kTb + 1), 353.9, 4.0);
  // Molecular weights rise by 12 per carbon; Lydersen's Pc and the class volumes and acentric factors.
  EXPECT_DOUBLE_EQ(at(pcpnac::kMw + 0), 98.0);
  EXPECT_DOUBLE_EQ(at(pcpnac::kMw + 1), 84.0);
  EXPECT_DOUBLE_EQ(at(pcpnac::kMw + 2), 78.0);
  EXPECT_NEAR(at(pcpnac::kPc + 0), (14.026 * 7 + 2.016) / std::pow(0.227 * 7 + 0.34, 2), 1e-6);
  EXPECT_NEAR(at(pcpnac::kVolume + 2), 16.4383 * 6 - 9.3314, 1e-4);
  EXPECT_NEAR(at(pcpnac::kOmega + 0), 0.0432 * 7 + 0.0457, 1e-7);
  // Tc from Edmister's equation solved for Tc/Tb: ω = 3/7 log10 Pc(atm) / (Tc/Tb - 1) - 1 at the class's values.
  for (int cls = 0; cls < 3; ++cls) {
    const double k = cls == 0 ? 7 : 6;
    const double tb = at(pcpnac::kTb + cls), pc = at(pcpnac::kPc + cls), w = at(pcpnac::kOmega + cls);
    EXPECT_NEAR(at(pcpnac::kTc + cls), (0.996704 + 4.3155e-4 * k) * tb * (1 + 3 * std::log10(pc) / (7 * (1 + w))),
                1e-9);
  }
  // n-heptane's measured Tc 540.2 K within 2 %.
  EXPECT_NEAR(at(pcpnac::kTc + 0), 540.2, 0.02 * 540.2);
}

TEST_F(PnaSplitTest, WorkedCaseFromMolecularWeight) {
  EXPECT_EQ(split(450.0, 0.0, 130.0, {.mw = 1}), 10);
  EXPECT_EQ(status_, 0);
  EXPECT_NEAR(at(pcpnac::kFractions + 0), 0.5905, 5e-4);
  EXPECT_EQ(at(pcpnac::kFractions + 1), 0.0);
  EXPECT_NEAR(at(pcpnac::kFractions + 2), 0.4095, 5e-4);
  EXPECT_NEAR(at(pcpnac::kTb + 0), 447, 1.0);
  EXPECT_NEAR(at(pcpnac::kTb + 1), 429, 1.0);
  EXPECT_NEAR(at(pcpnac::kTb + 2), 433, 1.0);
  EXPECT_DOUBLE_EQ(at(pcpnac::kMw + 0), 134.0);
  EXPECT_DOUBLE_EQ(at(pcpnac::kMw + 1), 120.0);
  EXPECT_DOUBLE_EQ(at(pcpnac::kMw + 2), 114.0);
}

// The drivers write a given-flag as true (-1): the split reads any flag that is not 0 as set, so the worked
// case above comes out the same, and a carbon number flagged -1 is taken as given, not searched.
TEST_F(PnaSplitTest, FlagsAsTheDriversWriteThem) {
  EXPECT_EQ(split(450.0, 0.0, 130.0, {.mw = -1}), 10);
  EXPECT_EQ(status_, 0);
  EXPECT_NEAR(at(pcpnac::kFractions + 0), 0.5905, 5e-4);
  EXPECT_NEAR(at(pcpnac::kFractions + 2), 0.4095, 5e-4);
  // carbon number 12 given with -1 (the search finds 10): the paraffin homologue's MW, 98 at 7 and 12 more per
  // carbon, is 158
  EXPECT_EQ(split(450.0, 0.0, 130.0, {.mw = -1, .carbon = -1}, 12), 12);
  EXPECT_DOUBLE_EQ(at(pcpnac::kMw + 0), 158.0);
}

TEST_F(PnaSplitTest, CarbonNumberSearchEdges) {
  struct {
    double tb;
    Word n;
  } const kCases[] = {
      {360.0, 6},  // below the C7 paraffin, above the aromatic at 7 (m = 6)
      {373.0, 6},  // above all three at 7, below all three at 8: S of 6 counts as 0, so k - 2
      {450.0, 10},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(split(c.tb, 0.0, 130.0, {.mw = 1}), c.n) << c.tb;
    EXPECT_EQ(status_, 0) << c.tb;
  }
}

TEST_F(PnaSplitTest, FailuresPostTheirMessageAndStatus) {
  split(300.0, 0.0, 100.0, {.mw = 1});
  EXPECT_EQ(status_, -3);
  ASSERT_FALSE(lines().empty());
  EXPECT_EQ(lines().back().substr(0, 42), "      ABP IS LESS THAN THE LOWER LIMIT OF ");
  EXPECT_EQ(lines().back().substr(lines().back().size() - 19), ", PNA NOT ESTIMATED");
  host::reset();
  split(700.0, 0.0, 300.0, {.mw = 1});
  EXPECT_EQ(status_, -3);
  EXPECT_TRUE(host::gate_called("PCPNA", 3, 3));
  host::reset();
  split(450.0, 0.8, 130.0, {});
  EXPECT_EQ(status_, -3);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0], "      ONE OUT OF SG, XMW AND HDEFCY SHOULD BE SPECIFIED, PNA NOT ESTIMATED");
  // The status is -3 even when the gate prints nothing.
  host::reset();
  host::force_gate(0);
  split(300.0, 0.0, 100.0, {.mw = 1});
  EXPECT_EQ(status_, -3);
  EXPECT_TRUE(lines().empty());
  host::force_gate(-1);
  // Fractions that are no numbers (an MW that is none) end in message 4, never in NaN fractions.
  host::reset();
  split(450.0, 0.0, std::nan(""), {.mw = 1, .carbon = 1}, 10);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(at(pcpnac::kFractions + c), 0.0);
  EXPECT_EQ(status_, -3);
  ASSERT_FALSE(lines().empty());
  EXPECT_EQ(lines().back(), "      FEASIBLE PNA REGION FOR THIS COMPONENT CANNOT BE FOUND");
}

TEST_F(PnaSplitTest, GravityAndHydrogenDeficiencyEquations) {
  // Gravity given (it wins over MW): sum x (M - SG V) = 0 and sum x V (Tb - T) = 0 hold when nothing is clipped.
  split(450.0, 0.80, 130.0, {.sg = 1, .mw = 1});
  ASSERT_EQ(status_, 0);
  double s1 = 0, s2 = 0, sum = 0;
  for (int c = 0; c < 3; ++c) {
    const double x = at(pcpnac::kFractions + c), v = at(pcpnac::kVolume + c);
    EXPECT_GE(x, 0.0);
    sum += x;
    s1 += x * (at(pcpnac::kMw + c) - 0.80 * v);
    s2 += x * v * (at(pcpnac::kTb + c) - 450.0);
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
  if (at(pcpnac::kFractions + 0) * at(pcpnac::kFractions + 1) * at(pcpnac::kFractions + 2) > 0) {
    EXPECT_NEAR(s1, 0.0, 1e-9);
    EXPECT_NEAR(s2, 0.0, 1e-6);
  }
  // Hydrogen deficiency: xN = H/2 - 4 xA and sum x Tb = T, by hand at n = 10.
  split(440.0, 0.0, 0.0, {.hdef = 1}, 0, 0.3);
  ASSERT_EQ(status_, 0);
  const double tp = at(pcpnac::kTb), tn = at(pcpnac::kTb + 1), ta = at(pcpnac::kTb + 2);
  const double xa = (440.0 - tp - (tn - tp) * 0.15) / (ta - tp - 4 * (tn - tp));
  const double xn = 0.15 - 4 * xa;
  if (xa > 0 && xn > 0 && 1 - xa - xn > 0 && 1 - xa - xn <= 0.9) {
    EXPECT_NEAR(at(pcpnac::kFractions + 2), xa, 1e-12);
    EXPECT_NEAR(at(pcpnac::kFractions + 1), xn, 1e-12);
  }
}

TEST_F(PnaSplitTest, ParaffinCappedAtNinetyPercent) {
  // A light MW near the paraffin's: xP above 0.9 after normalisation is cut to 0.9, the rest scaled to 0.1.
  split(447.3, 0.0, 133.5, {.mw = 1}, 10);
  ASSERT_EQ(status_, 0);
  EXPECT_DOUBLE_EQ(at(pcpnac::kFractions), 0.9);
  EXPECT_NEAR(at(pcpnac::kFractions + 1) + at(pcpnac::kFractions + 2), 0.1, 1e-15);
}

}  // namespace
}  // namespace vok::test

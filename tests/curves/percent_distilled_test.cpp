// Percent distilled at a temperature on 9-point and N-point curves, through the exported entry too.
#include "curves/percent_distilled.h"

#include <cmath>

#include "common/globals.h"
#include "curves_fixture.h"
#include "exports/curves.h"

namespace vok::test {
namespace {

class PercentDistilledTest : public CurveTest {
 protected:
  void build(const std::vector<double>& pct, const std::vector<double>& tbp) {
    px = pct;
    tx = tbp;
    ty = smooth_fit(tbp, pct);  // fit A: temperature against percent
    py = smooth_fit(pct, tbp);  // fit B: percent against temperature
  }
  double tcalvh(double t) {
    Word n = static_cast<Word>(px.size());
    double pct = -1;
    VOK_TCALVH(&n, &t, tx.data(), py.data(), px.data(), ty.data(), &pct);
    return pct;
  }
  std::vector<double> px, tx, ty, py;
};

const std::vector<double> kPct9 = {0, 5, 10, 30, 50, 70, 90, 95, 100};
const std::vector<double> kTbp9 = {405.5, 427.0, 436.1, 461.0, 483.3, 507.2, 535.2, 547.3, 559.4};

TEST_F(PercentDistilledTest, EndsGiveZeroAndHundredWithoutSearch) {
  build(kPct9, kTbp9);
  EXPECT_EQ(tcalvh(405.5), 0.0);
  EXPECT_EQ(tcalvh(559.4), 100.0);
  EXPECT_EQ(tcalvh(300.0), 0.0);
  EXPECT_EQ(tcalvh(800.0), 100.0);
  // a curve whose two ends coincide: the second test wins
  std::vector<double> flat(9, 450.0);
  build(kPct9, flat);
  EXPECT_EQ(tcalvh(450.0), 100.0);
}

TEST_F(PercentDistilledTest, InsideTheCurveTheSearchInvertsFitA) {
  build(kPct9, kTbp9);
  for (double p : {1.0, 5.0, 20.0, 37.0, 50.0, 64.5, 90.0, 99.0}) {
    SCOPED_TRACE(p);
    const double t = eval_fit(px, ty, p);
    const double got = tcalvh(t);
    EXPECT_NEAR(got, p, 0.01);
    // the temperature of the curve at the answer is the one asked for, within the search tolerance
    EXPECT_NEAR(eval_fit(px, ty, got), t, 0.002);
  }
  // the nine-point member gives the same
  double pct = -1;
  const double t = eval_fit(px, ty, 42.0);
  TCALVP(t, in(tx), in(py), in(px), in(ty), pct);
  EXPECT_NEAR(pct, 42.0, 0.01);
}

TEST_F(PercentDistilledTest, FineGridCurve) {
  std::vector<double> pct(101), tbp(101);
  for (int i = 0; i <= 100; ++i) {
    pct[i] = i;
    tbp[i] = 350.0 + 3.0 * i + 0.01 * i * i;  // rising, curved
  }
  build(pct, tbp);
  for (double p : {0.5, 12.25, 50.0, 87.9}) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(tcalvh(350.0 + 3.0 * p + 0.01 * p * p), p, 0.01);
  }
}

TEST_F(PercentDistilledTest, NoPointsGiveTheMissingMarker) {
  Word n = 0;
  double t = 400, pct = 1, dummy = 0;
  VOK_TCALVH(&n, &t, &dummy, &dummy, &dummy, &dummy, &pct);
  EXPECT_EQ(pct, rmiss());
  // a single point: at or below it 0, above it 100
  build({50}, {450});
  Word one = 1;
  t = 460;
  VOK_TCALVH(&one, &t, tx.data(), &dummy, px.data(), &dummy, &pct);
  EXPECT_EQ(pct, 100.0);
}

}  // namespace
}  // namespace vok::test

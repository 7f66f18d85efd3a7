// The BK10 helper: matching a component's boiling point to a chart entry, the K-value by both paths of the
// chart (entry coefficients and class 6), and the modes that compute nothing.
#include "pcprops/bk10.h"

#include <cmath>

#include "pcprops/secondary_a/secondary_fixture.h"
#include "platform/bk10_chart.h"

namespace vok::test {
namespace {

class Bk10Test : public SecondaryTest {
 protected:
  void SetUp() override {
    SecondaryTest::SetUp();
    const Word one = 1;
    OSTRAN_BK10IN(&one);
  }
  static double ln_k(double t, double p, Word n, Word mode = 1) {
    double lnk = -99.0;
    PCBK10(t, p, n, mode, 0, 2, lnk);
    return lnk;
  }
  static double tb_of_f(double f) { return (f + 459.67) / 1.8; }
};

TEST_F(Bk10Test, BoilingPointOnAChartEntryCopiesTheEntry) {
  // the stand-in chart has entries every 15 F from 100 F: 400 F is entry 21
  vec(414, 2) = tb_of_f(400.0 + 0.004);
  BK10FN(2);
  EXPECT_EQ(vec(5, 2), 1.0);
  EXPECT_EQ(vec(4, 2), 400.0);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(vec(6, 12 + k), OSTRAN_COMA[114 * (k - 1) + 20].r);
}

TEST_F(Bk10Test, NoEntryWithinFiveThousandthsOfADegreeGivesClassSix) {
  vec(414, 1) = tb_of_f(400.0 + 0.006);
  vec(4, 1) = -5.0;
  BK10FN(1);
  EXPECT_EQ(vec(5, 1), 6.0);
  EXPECT_EQ(vec(4, 1), -5.0);  // nothing else written
}

TEST_F(Bk10Test, BothPathsAgreeAndGiveTheVapourPressureOverTenPsia) {
  // at T = Tb the chart is the vapour pressure at 10 psia: K P = about one atmosphere
  vec(414, 1) = tb_of_f(400.0);
  vec(414, 3) = tb_of_f(400.0 + 0.01);  // off the entry: computed from its own boiling point
  for (double t : {tb_of_f(400.0), 420.0, 500.0, 380.0, 300.0}) {
    const double a = ln_k(t, 2e5, 1), b = ln_k(t, 2e5, 3);
    EXPECT_EQ(vec(5, 1), 1.0);
    EXPECT_EQ(vec(5, 3), 6.0);
    EXPECT_NEAR(a, b, 5e-4) << t;  // 0.01 F apart in boiling point: about 2e-4 in ln K
  }
  EXPECT_NEAR(std::exp(ln_k(tb_of_f(400.0), 101325.0, 1)), 1.0, 5e-3);
  // K scales as 1/P
  EXPECT_NEAR(ln_k(450, 1e5, 1) - ln_k(450, 2e5, 1), std::log(2.0), 1e-12);
}

TEST_F(Bk10Test, OtherModesLeaveLnKUntouched) {
  vec(414, 1) = 480.0;
  for (Word mode : {0, 2, 4}) EXPECT_EQ(ln_k(450, 1e5, 1, mode), -99.0);
  EXPECT_NE(ln_k(450, 1e5, 1, 3), -99.0);
}

}  // namespace
}  // namespace vok::test

// The petroleum-methods library, reached only by name as the assay library reaches it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/names.h"
#include "platform/ostran.h"
#include "platform/tirgo.h"
#include "support/engine_fixture.h"

namespace {

using vok::Word;

// Each test runs with the routine directory set to the build folder. Tests get a handle by name,
// then call through it, so no test names a routine's symbol directly.
class MethodsByNameTest : public vok::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::set_routine_directory(VOK_BUILD_DIR);
  }
  void TearDown() override {
    // The directory is set through a free function and not held by the fixture, so it is cleared
    // here.
    host::set_routine_directory("");
    EngineTest::TearDown();
  }
  static Word handle_of(const char* routine) {
    // The handle starts at -1, so a lookup that writes nothing fails the callers' check for a
    // positive handle.
    Word lib[4], name[4], h = -1;
    vok::pack_words("TIRGO", lib, 4);
    vok::pack_words(routine, name, 4);
    MKR_GETFNC(lib, name, &h);
    return h;
  }
  // Takes nine temperatures in K but returns the routine's own output in R; callers divide by 1.8
  // to compare in K.
  std::vector<double> d86(const double* tbp_k, Word pass, Word method) {
    const Word h = handle_of("DMO_D86");
    EXPECT_GT(h, 0);
    double tbp_r[9], out[9], std9[9] = {0, 5, 10, 30, 50, 70, 90, 95, 100};
    for (int k = 0; k < 9; ++k) tbp_r[k] = 1.8 * tbp_k[k];
    // Status starts at 7, so reading 0 afterwards shows that the routine wrote it.
    Word n = 9, status = 7;
    vok::tirgo::call_d86(&h, tbp_r, std9, &n, out, &pass, &method, &status);
    EXPECT_EQ(status, 0);
    return std::vector<double>(out, out + 9);
  }
};

const double kTbp[9] = {300, 320, 335, 370, 400, 430, 470, 490, 520};  // K
// Slots of 0, 10, 30, 50, 70, 90 and 100 % in a nine-point curve; slots 1 and 7 (5 and 95 %) are
// left out.
const int kSeven[7] = {0, 2, 3, 4, 5, 6, 8};

TEST_F(MethodsByNameTest, ChartMethodGivesTheWorkedD86) {
  // the chart polynomials of D86 on TBP, worked in R for this curve
  const double want[9] = {615.4377814462558, 636.0615656647846, 651.5294038286811, 689.4701764294874, 725.0840917248603,
                          764.594830477763,  826.4747328521437, 857.7761504813836, 904.7282769252437};
  std::vector<double> out = d86(kTbp, 0, 1);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(out[k], want[k], 1e-9) << k;
  // each interval difference solves its chart residual e - d + sum c_j x^j at the TBP difference x
  const double c30_50[7] = {0.460071, 0.00432446, -3.13862e-5, 5.52272e-7, -3.94395e-9, 8.48952e-12, 0};
  // 1.8 * (400 - 370) = 54 R. The polynomial at 54 gives about 35.614, the D86 step from 689.470
  // to 725.084.
  const double x = 1.8 * (kTbp[4] - kTbp[3]);
  double r = 0.00657979 - (out[4] - out[3]);
  for (int j = 0; j < 7; ++j) r += c30_50[j] * std::pow(x, j + 1);
  EXPECT_NEAR(r, 0, 1e-9);
}

TEST_F(MethodsByNameTest, ChartMethodsFiftyPercentLinesJoinThePolynomial) {
  // below 550.17 R and where the polynomial passes 1359.67 R the D86 50 % point follows a line
  auto d86_50 = [&](double tbp50_r) {
    double t[9];
    // Points lie 10 R apart around slot 4: a 50 % point of 500 R gives 460 to 540 R, divided by
    // 1.8 because d86 takes K.
    for (int k = 0; k < 9; ++k) t[k] = (tbp50_r + 10.0 * (k - 4)) / 1.8;
    return d86(t, 0, 1)[4];
  };
  EXPECT_NEAR(d86_50(500), 0.9821977 * 500 + 19.294283241, 1e-9);
  EXPECT_NEAR(d86_50(1500), 0.78125 * 1500 + 250.5528125, 1e-9);
  EXPECT_NEAR(d86_50(550.17 - 1e-7), d86_50(550.17 + 1e-7), 2e-4);  // the chart pieces meet to 1.3e-4 R
  EXPECT_NEAR(d86_50(1419.7), 1359.67, 0.1);
}

TEST_F(MethodsByNameTest, PowerLawMethodRoundTripsAllNinePoints) {
  std::vector<double> out = d86(kTbp, 0, 2);
  // the forward power laws in R, 5 and 95 % by the interval's own proportion
  const double a[6] = {7.4012, 4.9004, 3.0305, 2.5282, 3.0419, 0.11798};
  const double b[6] = {0.60244, 0.71644, 0.80076, 0.82002, 0.75497, 1.6606};
  double t[9];
  // The 50 % law works in F, hence the 459.67 on both sides. This point comes first because the
  // others are built outward from it.
  t[4] = 459.67 + 0.8718 * std::pow(out[4] - 459.67, 1.0258);
  double dd[6];
  for (int k = 0; k < 6; ++k) {
    const double d = out[kSeven[k + 1]] - out[kSeven[k]];
    dd[k] = a[k] * std::pow(d, b[k]);
  }
  // Below 50 % the steps are subtracted going down, above it they are added going up, so each line
  // needs the one before.
  t[3] = t[4] - dd[2];
  t[2] = t[3] - dd[1];
  t[0] = t[2] - dd[0];
  t[5] = t[4] + dd[3];
  t[6] = t[5] + dd[4];
  t[8] = t[6] + dd[5];
  // 5 % takes the same share of the TBP step as of the D86 step from 0 to 10 %, so it needs the
  // finished 0 % point.
  t[1] = t[0] + (out[1] - out[0]) * dd[0] / (out[2] - out[0]);
  t[7] = t[6] + (out[7] - out[6]) * dd[5] / (out[8] - out[6]);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(t[k], 1.8 * kTbp[k], 1e-9) << k;
  // the same laws as the curve library's interval inverse, there in K
  double k_out[9];
  Word id[2] = {0, 0}, zero = 0, code = 4;
  const double grid7[7] = {0, 10, 30, 50, 70, 90, 100};
  OSTRAN_TOD86(kTbp, k_out, grid7, &zero, id, &code, &zero);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(out[k] / 1.8, k_out[k], 1e-9) << k;
}

TEST_F(MethodsByNameTest, SecondPassTakesTheCrackingLiftOff) {
  const double heavy[9] = {450, 480, 500, 560, 610, 660, 760, 800, 880};
  for (Word method : {1, 2}) {
    std::vector<double> plain = d86(heavy, 0, method), observed = d86(heavy, 1, method);
    for (int k = 0; k < 9; ++k) {
      const double p = plain[k] / 1.8, o = observed[k] / 1.8;
      // The lift formula takes 519.26 K to about 521.8 K (10^0.6597 / 1.8 is about 2.5), so plain
      // points between 519.26 and 522 are left unchecked.
      if (p < 519.26) {
        EXPECT_NEAR(o, p, 1e-12);
      } else if (p > 522) {
        // Checks the inverse by going forward: lifting the observed value must give back the plain
        // one.
        const double lifted =
            o < 755.382 ? o + std::pow(10.0, 0.008514 * o - 3.76124) / 1.8 : (o - 3588.299426) + 5.094209833 * o;
        EXPECT_NEAR(lifted, p, 1e-9) << method << " " << k;
      }
    }
  }
}

TEST_F(MethodsByNameTest, D1160ChartGivesTheWorkedCurve) {
  const Word h = handle_of("DMO_D1160");
  ASSERT_GT(h, 0);
  const double tbp_k[9] = {380, 392, 400, 425, 450, 475, 510, 525, 550};
  double tbp_r[9], out[9], std9[9] = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  for (int k = 0; k < 9; ++k) tbp_r[k] = 1.8 * tbp_k[k];
  Word n = 9, method = 1, status = 5;
  vok::tirgo::call_d1160(&h, tbp_r, std9, &n, out, &method, &status);
  EXPECT_EQ(status, 0);
  const double want[4] = {719.8872418938862, 729.8030531345429, 736.4260547861867, 773.1718711005219};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(out[k], want[k], 1e-9) << k;
  // From 50 % up the input must come back bit for bit, hence the exact comparison.
  for (int k = 4; k < 9; ++k) EXPECT_EQ(out[k], tbp_r[k]);
  // a count other than 9 is refused and leaves the output
  Word eight = 8;
  double untouched[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Status still holds 0 from the good call, so the 1 below can only come from this one.
  vok::tirgo::call_d1160(&h, tbp_r, std9, &eight, untouched, &method, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(untouched[0], 1);
}

}  // namespace

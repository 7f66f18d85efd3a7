// PNA split by the API procedure: the molecular-type method of Riazi and Daubert (API 2B4.1) worked by hand from
// the same density, viscosity, Saybolt and refractive-index values, the Saybolt options, the normalisation rules
// and the zero-input message under the engine's message switch.
#include <cmath>

#include "mekora/host.h"
#include "pcprops/pna_split.h"
#include "platform/mekora.h"
#include "platform/petroleum_api.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

class PnaApiTest : public EngineTest {
 protected:
  void split(double tb, double mw, double sg, Word visc, Word saybolt) {
    const double api = 141.5 / sg - 131.5;
    const Word comp = 0, level = 6;
    PCXPNA({.component = comp,
            .print_level = level,
            .tb = tb,
            .mw = mw,
            .sg = sg,
            .api = api,
            .watson_k = k_,
            .x = Span1<double>(x_, 3),
            .viscosity_method = visc,
            .saybolt_option = saybolt});
  }
  double k_ = 0.0, x_[3] = {-1, -1, -1};
};

TEST_F(PnaApiTest, LightCutByViscosityGravityFunction) {
  const double tb = 420.0, mw = 130.0, sg = 0.78, api = 141.5 / sg - 131.5;
  split(tb, mw, sg, 1, 1);
  const double k = std::cbrt(1.8 * tb) / sg;
  EXPECT_NEAR(k_, k, 1e-12);
  // Hand: d20 = SG - 4.5e-3 (2.34 - 1.9 SG); n from Riazi-Daubert's I; Ri = n - d/2; VGF from nu(100 F).
  const double d20 = sg - 4.5e-3 * (2.34 - 1.9 * sg), t = 1.8 * tb;
  const double i =
      2.266e-2 * std::exp(3.905e-4 * t + 2.468 * sg - 5.704e-4 * t * sg) * std::pow(t, 0.0572) * std::pow(sg, -0.720);
  const double ri = std::sqrt((1 + 2 * i) / (1 - i)) - d20 / 2;
  double nu1 = 0, nu2 = 0;
  const double t1 = 310.928, t2 = 372.039;
  const Word none = 0;
  OSTRAN_VISAPI(&t1, &t2, &k, &api, &none, &none, &nu1, &nu2);
  const double vgf = -1.816 + 3.484 * sg - 0.1156 * std::log(nu1);
  double x[3] = {-23.94 + 24.21 * ri - 1.092 * vgf, 41.14 - 39.43 * ri + 0.627 * vgf, -16.2 + 15.22 * ri + 0.465 * vgf};
  double sum = 0;
  for (double& v : x) sum += v = std::max(v, 0.0);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(x_[c], x[c] / sum, 1e-12) << c;
  EXPECT_NEAR(x_[0] + x_[1] + x_[2], 1.0, 1e-12);
}

TEST_F(PnaApiTest, HeavyCutUsesSayboltViscosityGravityConstant) {
  // MW 400: Saybolt option 1 gives SUS at 100 F above 38, so the VGC of the 100 F value decides.
  for (Word visc : {Word{1}, Word{2}, Word{3}}) {
    split(700.0, 400.0, 0.92, visc, 1);
    double sum = 0;
    for (double v : x_) {
      EXPECT_GE(v, 0.0);
      sum += v;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12) << visc;
    EXPECT_GT(x_[2], 0.0) << visc;  // a heavy cut of this gravity carries aromatics
  }
}

TEST_F(PnaApiTest, SayboltOptionsOutsideOneAndTwoGiveNoSayboltValues) {
  // With no Saybolt values a heavy cut falls back to the viscosity-gravity function: same as a light MW.
  split(700.0, 400.0, 0.92, 1, 7);
  const double a[3] = {x_[0], x_[1], x_[2]};
  split(700.0, 190.0, 0.92, 1, 7);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(x_[c], a[c], 1e-12);
}

TEST_F(PnaApiTest, ZeroInputGivesParaffinAndTheMessageOnlyWithTheSwitch) {
  host::force_gate(1);
  MKR_ERRTWO[56] = 0;
  split(450.0, 0.0, 0.8, 1, 1);  // MW 0: status 1 from the split
  EXPECT_EQ(x_[0], 1.0);
  EXPECT_EQ(x_[1], 0.0);
  EXPECT_EQ(x_[2], 0.0);
  EXPECT_FALSE(host::gate_called("PCXPNA", 2, 2));
  MKR_ERRTWO[56] = 1;
  split(450.0, 0.0, 0.8, 1, 1);
  EXPECT_TRUE(host::gate_called("PCXPNA", 2, 2));
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1], "      THERE IS NO CALCULATED PNA.");
  host::force_gate(-1);
}

}  // namespace
}  // namespace vok::test

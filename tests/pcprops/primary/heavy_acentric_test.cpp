// Heavy-cut acentric factor: the omega found makes the Soave-Redlich-Kwong vapour pressure at 0.64 Tc equal to
// the BK10 chart's; light cuts keep the Lee-Kesler value and leave the engine's vectors alone.
#include <cmath>

#include "mekora/host.h"
#include "pcprops/acentric_factor.h"
#include "pcprops/bk10.h"
#include "pcprops/critical_pressure.h"
#include "pcprops/critical_temperature.h"
#include "platform/component_vectors.h"
#include "platform/mekora.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

class HeavyAcentricTest : public EngineTest {
 protected:
  static constexpr Word kComponents = 3;
  void SetUp() override {
    EngineTest::SetUp();
    for (int word : {4, 5, 14, 314, 322, 326, 414, 416}) vector_base(word, kComponents);
    vector_base(6, 12 * kComponents);
  }

  // ln phi(liquid) - ln phi(vapour) of Soave-Redlich-Kwong (1972) for a pure component, by the textbook cubic.
  struct Gap {
    double lnphi, dz;  // ln phi(L) - ln phi(V), and Z(V) - Z(L): both phases exist when dz is well above 0
  };
  static Gap srk_gap(double t, double p, double tc, double pc, double w) {
    const double r = 8314.33, m = 0.480 + 1.574 * w - 0.176 * w * w;
    const double al = std::pow(1 + m * (1 - std::sqrt(t / tc)), 2);
    const double a = 0.42748 * r * r * tc * tc / pc * al * p / (r * r * t * t), b = 0.08664 * r * tc / pc * p / (r * t);
    // Roots by Newton from both ends of the physical range.
    auto f = [&](double z) { return z * z * z - z * z + (a - b - b * b) * z - a * b; };
    auto df = [&](double z) { return 3 * z * z - 2 * z + (a - b - b * b); };
    double zl = b * 1.0001, zv = 1.0;
    for (int k = 0; k < 200; ++k) {
      zl -= f(zl) / df(zl);
      zv -= f(zv) / df(zv);
    }
    auto lnphi = [&](double z) { return z - 1 - std::log(z - b) - a / b * std::log(1 + b / z); };
    return {lnphi(zl) - lnphi(zv), zv - zl};
  }
};

TEST_F(HeavyAcentricTest, OmegaReproducesTheChartVapourPressure) {
  struct {
    double tb, sg;
  } const kCuts[] = {{780.0, 0.92}, {850.0, 0.95}, {950.0, 1.0}};
  const double none[7] = {};
  for (const auto& c : kCuts) {
    double api = 141.5 / c.sg - 131.5, tc = 0, pc = 0;
    PCTCE(c.tb, api, c.sg, 0.0, tc, 8, nullptr);
    PCPCE(c.tb, api, c.sg, 0.0, pc, 7, nullptr);
    double w0 = 0, w = 0;
    PCOMGE(2, tc, pc, none, c.tb, c.sg, 0.0, 2, w0);
    PCOMGE(2, tc, pc, none, c.tb, c.sg, 0.0, 5, w);
    ASSERT_GE(w, 0.5 * w0);
    ASSERT_LE(w, 1.5 * w0);
    // The chart's vapour pressure at 0.64 Tc, and the equation of state's saturation there at the omega found.
    EXPECT_EQ(vec(414, 2), c.tb);
    double lnk = 0.0;
    PCBK10(0.64 * tc, 101325.0, 2, 1, 0, 2, lnk);
    const double pt = 101325.0 * std::exp(lnk);
    const Gap g = srk_gap(0.64 * tc, pt, tc, pc, w);
    EXPECT_GT(g.dz, 0.5) << c.tb;
    EXPECT_NEAR(g.lnphi, 0.0, 1e-4) << c.tb;
    // Tc, Pc, the parameter word 14 and the omega returned are left in the component's vectors.
    EXPECT_EQ(vec(416, 2), tc);
    EXPECT_EQ(vec(326, 2), pc);
    EXPECT_EQ(vec(14, 2), 0.0);
    EXPECT_EQ(vec(314, 2), w);
    EXPECT_EQ(vec(322, 2), w);
  }
}

TEST_F(HeavyAcentricTest, LightCutKeepsTheCorrelationValue) {
  const double none[7] = {};
  const double tb = 727.5944444, sg = 0.9, tc = 950.0, pc = 1.4e6;
  vec(414, 1) = -7.0;
  double w2 = 0, w5 = 0;
  PCOMGE(1, tc, pc, none, tb, sg, 0.0, 2, w2);
  PCOMGE(1, tc, pc, none, tb, sg, 0.0, 5, w5);
  EXPECT_EQ(w5, w2);
  EXPECT_EQ(vec(414, 1), -7.0);
  EXPECT_EQ(vec(314, 1), 0.0);
}

}  // namespace
}  // namespace vok::test

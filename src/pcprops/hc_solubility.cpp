// Hydrocarbon/water solubilities: class constants log10 x = -(a + b n^2) by carbon number, solubility records
// ln x = A + B/T + C T with a tangent-in-1/T extrapolation, HCSOL and the mutual-solubility pair at 298.15 K.
#include "pcprops/hc_solubility.h"

#include <algorithm>
#include <cmath>

#include "common/globals.h"
#include "pcprops/user_call.h"

namespace vok {

namespace {

struct ClassConstant {
  double a, b;
};
constexpr ClassConstant kClasses[14] = {
    {3.81, 0.0511}, {3.91, 0.0476}, {4.02, 0.0409}, {5.23, 0.0186}, {3.45, 0.0378}, {3.48, 0.0441}, {4.75, 0.0228},
    {3.25, 0.0479}, {2.79, 0.046},  {2.69, 0.046},  {2.32, 0.0469}, {1.51, 0.0391}, {1.91, 0.0418}, {2.99, 0.0264},
};

// Classes of the paraffinic, naphthenic and aromatic parts.
constexpr Word kParaffin = 1, kNaphthene = 5, kAromatic = 13;

// R = sum over the three parts of x_part s/(1 - s), the ratio of dissolved hydrocarbon to water.
double dissolved_ratio(Word nc, Span1<const double> fr) {
  const Word classes[3] = {kParaffin, kNaphthene, kAromatic};
  double r = 0;
  for (int i = 0; i < 3; ++i) {
    double s = 0;
    PCSLKT(classes[i], static_cast<double>(nc), s);
    r += fr(i + 1) * s / (1.0 - s);
  }
  return r;
}

}  // namespace

void PCSLKT(const Word& k, const double& n, double& x) {
  if (k < 1 || k > 14) {
    x = rmiss();
    return;
  }
  const ClassConstant& c = kClasses[k - 1];
  x = std::max(1e-20, std::pow(10.0, -(c.a + c.b * n * n)));
}

void PCSLEV(const double& t, Span1<const double> record, double& x) {
  const double a = record(1), b = record(2), c = record(3), lo = record(4), hi = record(5);
  if (t >= lo && t <= hi) {
    x = std::exp(a + b / t + c * t);
    return;
  }
  const double tb = t < lo ? lo : hi;
  const double lnx = a + 2.0 * c * tb + (b - c * tb * tb) / t;
  x = std::min(0.95, std::exp(lnx));
}

void PCHWSL(const Word& nc, Span1<const double> fractions, Span1<const double> watsol, double& x1, double& x2) {
  PCSLEV(298.15, watsol, x1);
  const double r = dissolved_ratio(nc, fractions);
  x2 = r / (1.0 + r);
}

void PCHSLE(const Word& nc, Span1<const double> fractions, const double& tb, const double& api, const double& sg,
            const double& mw, const Word& code, Span1<double> hcsol) {
  if (low32(code) == 2) {
    double t = tb, a = api, s = sg, m = mw;
    call_pc_user("PCHSLU", {&t, &a, &s, &m, hcsol.data()});
    return;
  }
  // No split (all fractions 0) gives no solubility to take the logarithm of: HCSOL stays as it was.
  const double r = dissolved_ratio(nc, fractions);
  if (!(r > 0.0)) return;
  hcsol(1) = std::log(r / (1.0 + r));
  hcsol(2) = 0.0;
  hcsol(3) = 0.0;
}

}  // namespace vok

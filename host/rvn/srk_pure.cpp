// Stand-in of the engine's equation of state for one pure component: Soave-Redlich-Kwong (Soave 1972) with the
// component's Tc, Pc and acentric factor from the engine's property vectors; the fugacity coefficient of the
// liquid (smallest) or vapour (largest) root of the compressibility cubic.
#include <algorithm>
#include <cmath>
#include <map>

#include "mekora/host.h"
#include "platform/component_vectors.h"
#include "platform/mekora.h"
#include "platform/rvn.h"

using vok::Word;

namespace {

constexpr double kR = 8314.33;  // J/(kmol K)

struct Parameters {
  double tc, pc, omega;
};
std::map<Word, Parameters> g_components;
void clear() { g_components.clear(); }
const host::ResetHook hook{clear};

double vec(int word, Word n) { return MKR_PLEX[MKR_IPOFF1[word - 1] + n].r; }

// Real roots of z^3 - z^2 + q z - r = 0: the smallest and the largest.
void roots(double q, double r, double& zmin, double& zmax) {
  // Depressed cubic z = y + 1/3.
  const double p = q - 1.0 / 3.0, s = -2.0 / 27.0 + q / 3.0 - r;
  const double d = s * s / 4.0 + p * p * p / 27.0;
  if (d > 0.0) {
    const double u = std::cbrt(-s / 2.0 + std::sqrt(d)), v = std::cbrt(-s / 2.0 - std::sqrt(d));
    zmin = zmax = u + v + 1.0 / 3.0;
    return;
  }
  const double m = 2.0 * std::sqrt(-p / 3.0);
  const double th = std::acos(std::clamp(3.0 * s / (p * m), -1.0, 1.0)) / 3.0;
  double z[3];
  for (int k = 0; k < 3; ++k) z[k] = m * std::cos(th - 2.0 * M_PI * k / 3.0) + 1.0 / 3.0;
  zmin = std::min({z[0], z[1], z[2]});
  zmax = std::max({z[0], z[1], z[2]});
}

}  // namespace

extern "C" {

void RVN_ES04AD(const Word* n) { g_components[*n] = {vec(416, *n), vec(326, *n), vec(314, *n)}; }

void RVN_ES03AD(const double* t, const double* p, const double*, const Word* n, const Word*, const Word*,
                const Word* phase, const Word*, const Word*, const Word*, const Word*, const Word*, const Word*,
                const Word*, double* result, double*, double*, double*, double*, double*, double*, double*, double*,
                double*, double*, const Word*, double*) {
  const auto it = g_components.find(*n);
  if (it == g_components.end()) {
    *result = 0.0;
    return;
  }
  const Parameters& c = it->second;
  const double m = 0.480 + 1.574 * c.omega - 0.176 * c.omega * c.omega;
  const double sa = 1.0 + m * (1.0 - std::sqrt(*t / c.tc));
  const double a = 0.42748 * kR * kR * c.tc * c.tc / c.pc * sa * sa, b = 0.08664 * kR * c.tc / c.pc;
  const double aa = a * *p / (kR * kR * *t * *t), bb = b * *p / (kR * *t);
  double zl = 0.0, zv = 0.0;
  roots(aa - bb - bb * bb, aa * bb, zl, zv);
  const double z = *phase == 1 ? zl : zv;
  *result = z - 1.0 - std::log(z - bb) - aa / bb * std::log(1.0 + bb / z);
}

}  // extern "C"

// User routines of the secondary property methods, as a user would supply them, each a simple closed form a
// test can check against:
//   PCPLU   ln PL = ln 101325 + 10 (1 - TB/T)                 (a Clausius line through 1 atm at Tb)
//   PCVOLU  V = VC (1 + TR)
//   PCDHVU  DHVL = 1000 TB + MW
//   PCMULU  ln MU = -5 + 1000/T; 0 at 323.15 K when API is negative (a viscosity the caller must refuse)
//   PCWSLU  WATSOL = (1, 2, 3, 4, 5)
#include <cmath>

#include "common/word.h"

#define SLOTS10(b)                                                                                         \
  void *s##b##0, void *s##b##1, void *s##b##2, void *s##b##3, void *s##b##4, void *s##b##5, void *s##b##6, \
      void *s##b##7, void *s##b##8, void *s##b##9
#define SLOTS80 SLOTS10(0), SLOTS10(1), SLOTS10(2), SLOTS10(3), SLOTS10(4), SLOTS10(5), SLOTS10(6), SLOTS10(7)

namespace {
double &r(void *p) { return *static_cast<double *>(p); }
}  // namespace

extern "C" void PCPLU(SLOTS80) { r(s07) = 101325.0 * std::exp(10.0 * (1.0 - r(s00) / r(s06))); }

extern "C" void PCVOLU(SLOTS80) { r(s09) = r(s06) * (1.0 + r(s08)); }

extern "C" void PCDHVU(SLOTS80) { r(s06) = 1000.0 * r(s00) + r(s03); }

extern "C" void PCMULU(SLOTS80) {
  const double t = r(s05);
  r(s06) = (r(s01) < 0.0 && t == 323.15) ? 0.0 : std::exp(-5.0 + 1000.0 / t);
}

extern "C" void PCWSLU(SLOTS80) {
  for (int k = 0; k < 5; ++k) static_cast<double *>(s05)[k] = k + 1.0;
}

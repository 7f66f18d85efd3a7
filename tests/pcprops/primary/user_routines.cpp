// User routines of the gravity, boiling-point and critical-property methods, as a user would supply them. Each
// sets its result to a simple formula of its inputs, overwrites its inputs, and leaves in the word of its first
// spare slot how many of the spare slots name that same word, so a test sees exactly what the caller handed over.
#include "common/word.h"

#define SLOTS10(b)                                                                                         \
  void *s##b##0, void *s##b##1, void *s##b##2, void *s##b##3, void *s##b##4, void *s##b##5, void *s##b##6, \
      void *s##b##7, void *s##b##8, void *s##b##9
#define NAMES10(b) s##b##0, s##b##1, s##b##2, s##b##3, s##b##4, s##b##5, s##b##6, s##b##7, s##b##8, s##b##9
#define ROUTINE(name)                                                                                      \
  extern "C" void name(SLOTS10(0), SLOTS10(1), SLOTS10(2), SLOTS10(3), SLOTS10(4), SLOTS10(5), SLOTS10(6), \
                       SLOTS10(7)) {                                                                       \
    void* const slot[80] = {NAMES10(0), NAMES10(1), NAMES10(2), NAMES10(3),                                \
                            NAMES10(4), NAMES10(5), NAMES10(6), NAMES10(7)};                               \
    name##_body(slot);                                                                                     \
  }

namespace {

double& r(void* const* slot, int k) { return *static_cast<double*>(slot[k]); }

// Marks the n leading argument slots as spoiled and counts the spare slots equal to the first spare one.
void finish(void* const* slot, int n, int result) {
  for (int k = 0; k < n; ++k) {
    if (k != result) r(slot, k) = -1.0;
  }
  vok::Word same = 0;
  for (int k = n; k < 80; ++k) same += slot[k] == slot[n] ? 1 : 0;
  *static_cast<vok::Word*>(slot[n]) = same;
}

// PCSGU(Tb, work, SG, MW): SG = MW / Tb.
void PCSGU_body(void* const* s) {
  r(s, 2) = r(s, 3) / r(s, 0);
  finish(s, 4, 2);
}
// PCABPU(MW, SG, Tb): Tb = 3 MW + 100 SG.
void PCABPU_body(void* const* s) {
  r(s, 2) = 3.0 * r(s, 0) + 100.0 * r(s, 1);
  finish(s, 3, 2);
}
// PCTCU(Tb, API, SG, MW, Tc): Tc = 1.5 Tb + API + 10 SG + MW / 100.
void PCTCU_body(void* const* s) {
  r(s, 4) = 1.5 * r(s, 0) + r(s, 1) + 10.0 * r(s, 2) + r(s, 3) / 100.0;
  finish(s, 5, 4);
}
// PCPCU(Tb, API, SG, MW, Pc): Pc = 1e4 (Tb + API + SG + MW).
void PCPCU_body(void* const* s) {
  r(s, 4) = 1e4 * (r(s, 0) + r(s, 1) + r(s, 2) + r(s, 3));
  finish(s, 5, 4);
}
// PCVCU(Tb, SG, MW, omega, Tc, Pc, Vc): Vc = Tb + SG + MW + omega + Tc + Pc / 1e6.
void PCVCU_body(void* const* s) {
  r(s, 6) = r(s, 0) + r(s, 1) + r(s, 2) + r(s, 3) + r(s, 4) + r(s, 5) / 1e6;
  finish(s, 7, 6);
}
// PCOMGU(Tc, Pc, coefficients(7), Tb, SG, MW, omega): omega = Tb / Tc + c1 + c7 + SG + MW / 1000 + Pc / 1e8.
void PCOMGU_body(void* const* s) {
  const double* c = static_cast<const double*>(s[2]);
  r(s, 6) = r(s, 3) / r(s, 0) + c[0] + c[6] + r(s, 4) + r(s, 5) / 1000.0 + r(s, 1) / 1e8;
  static_cast<double*>(s[2])[0] = -1.0;
  finish(s, 7, 6);
}

}  // namespace

ROUTINE(PCSGU)
ROUTINE(PCABPU)
ROUTINE(PCTCU)
ROUTINE(PCPCU)
ROUTINE(PCVCU)
ROUTINE(PCOMGU)

// User property routines as a user would supply them, each with a result a test can recognise. Every routine
// leaves in the word of its first spare slot how many of the spare slots name that same word, so a test sees
// that the caller filled the rest of the 80 with one dummy word.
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
    body_##name(slot);                                                                                     \
  }

namespace {

double& r(void* const* s, int k) { return *static_cast<double*>(s[k - 1]); }
vok::Word& w(void* const* s, int k) { return *static_cast<vok::Word*>(s[k - 1]); }

void mark_spare(void* const* s, int first) {
  vok::Word same = 0;
  for (int k = first; k <= 80; ++k) same += s[k - 1] == s[first - 1] ? 1 : 0;
  w(s, first) = same;
}

// TB, API, SG, MW, TC, PC, CPIG: C1 = 100 TB, C2 = API, C3 = SG, and 99 in C4..C11, which the caller replaces.
void body_PCCPGU(void* const* s) {
  double* c = static_cast<double*>(s[6]);
  c[0] = 100.0 * r(s, 1);
  c[1] = r(s, 2);
  c[2] = r(s, 3);
  for (int k = 3; k < 11; ++k) c[k] = 99.0;
  mark_spare(s, 8);
}

// TB, API, SG, MW, BWRGMA, TCBWR, VCBWR: (TB + 1, TB + 2, MW / 1000).
void body_PCBWRU(void* const* s) {
  r(s, 5) = r(s, 1) + 1.0;
  r(s, 6) = r(s, 1) + 2.0;
  r(s, 7) = r(s, 4) / 1000.0;
  mark_spare(s, 8);
}

// TB, API, SG, MW, DHFORM: -1000 TB - MW.
void body_PCDHFU(void* const* s) {
  r(s, 5) = -1000.0 * r(s, 1) - r(s, 4);
  mark_spare(s, 6);
}

// TB, API, SG, MW, DGFORM: 1000 SG + API.
void body_PCDGFU(void* const* s) {
  r(s, 5) = 1000.0 * r(s, 3) + r(s, 2);
  mark_spare(s, 6);
}

// NBP, API, SG, MW, delta, kij, H2S, CO2, N2 flags: kij(k) = k/100 + delta 1e-6, and flag words -1 or 0 copied
// into kij 7 as 100 h2s + 10 co2 + n2 (in units of -1).
void body_PCRKIU(void* const* s) {
  double* kij = static_cast<double*>(s[5]);
  for (int k = 0; k < 6; ++k) kij[k] = (k + 1) / 100.0 + r(s, 5) * 1e-6;
  kij[6] = 100.0 * w(s, 7) + 10.0 * w(s, 8) + w(s, 9);
  mark_spare(s, 10);
}

// NBP, API, SG, MW, HCSOL: (-TB / 100, API, SG).
void body_PCHSLU(void* const* s) {
  double* h = static_cast<double*>(s[4]);
  h[0] = -r(s, 1) / 100.0;
  h[1] = r(s, 2);
  h[2] = r(s, 3);
  mark_spare(s, 6);
}

}  // namespace

ROUTINE(PCCPGU)
ROUTINE(PCBWRU)
ROUTINE(PCDHFU)
ROUTINE(PCDGFU)
ROUTINE(PCRKIU)
ROUTINE(PCHSLU)

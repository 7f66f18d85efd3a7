// A user molecular-weight routine, as a user would supply one: MW = 2 Tb + 100 SG.
// It also overwrites its inputs and leaves in the word of its first spare slot how many of the 77 spare slots
// name that same word, so a test can see exactly what the caller handed over.
#include "common/word.h"

#define SLOTS10(b)                                                                                         \
  void *s##b##0, void *s##b##1, void *s##b##2, void *s##b##3, void *s##b##4, void *s##b##5, void *s##b##6, \
      void *s##b##7, void *s##b##8, void *s##b##9
#define NAMES10(b) s##b##0, s##b##1, s##b##2, s##b##3, s##b##4, s##b##5, s##b##6, s##b##7, s##b##8, s##b##9

extern "C" void PCMWU(SLOTS10(0), SLOTS10(1), SLOTS10(2), SLOTS10(3), SLOTS10(4), SLOTS10(5), SLOTS10(6), SLOTS10(7)) {
  void *const slot[80] = {NAMES10(0), NAMES10(1), NAMES10(2), NAMES10(3),
                          NAMES10(4), NAMES10(5), NAMES10(6), NAMES10(7)};
  double &tb = *static_cast<double *>(slot[0]);
  double &sg = *static_cast<double *>(slot[1]);
  *static_cast<double *>(slot[2]) = 2.0 * tb + 100.0 * sg;
  tb = -1.0;
  sg = -1.0;
  vok::Word same = 0;
  for (int k = 3; k < 80; ++k) same += slot[k] == slot[3] ? 1 : 0;
  *static_cast<vok::Word *>(slot[3]) = same;
}

// The petroleum-methods library (tirgo), loaded by name only: its routines are reached through MKR_GETFNC with
// the library name "TIRGO" and MKR_DOCALL with 80 slots. The slot order of each routine is below; the slots after
// its arguments hold the engine's dummy word.
#pragma once
#include "common/word.h"
#include "platform/args80.h"
#include "platform/mekora.h"

extern "C" {

// DMO_D86: slot 1 TBP 9 points in R (double[9]), 2 the standard percents (double[9]), 3 the count 9 (Word),
// 4 D86 out 9 points in R (double[9]), 5 pass flag (Word; 1: observed D86 of a cracking crude),
// 6 method (Word; 1 the TRG polynomials, 2 the API92 power laws), 7 status out (Word, 0).
void DMO_D86(VOK_SLOTS80(void*));

// DMO_D1160: slot 1 TBP 9 points in R at 10 mmHg, 2 the standard percents, 3 the count 9, 4 D1160 out in R at
// 10 mmHg, 5 method (Word; 1 TRG), 6 status out (Word, 0).
void DMO_D1160(VOK_SLOTS80(void*));

}  // extern "C"

namespace vok::tirgo {

// Typed calls through a handle from MKR_GETFNC; the remaining slots get the dummy word. A handle not above 0 (the
// routine was not found) makes no call and leaves the output as it was.
inline void call_d86(const Word* handle, double* tbp9_r, double* std9, Word* n, double* d86_r, Word* pass, Word* method,
                     Word* status) {
  if (*handle <= 0) return;
  void* s[kCallSlots];
  for (auto& p : s) p = &MKR_INITV[1];
  s[0] = tbp9_r;
  s[1] = std9;
  s[2] = n;
  s[3] = d86_r;
  s[4] = pass;
  s[5] = method;
  s[6] = status;
#define VOK_S10(b) s[b], s[b + 1], s[b + 2], s[b + 3], s[b + 4], s[b + 5], s[b + 6], s[b + 7], s[b + 8], s[b + 9]
  MKR_DOCALL(handle, VOK_S10(0), VOK_S10(10), VOK_S10(20), VOK_S10(30), VOK_S10(40), VOK_S10(50), VOK_S10(60),
             VOK_S10(70));
}

inline void call_d1160(const Word* handle, double* tbp9_r, double* std9, Word* n, double* d1160_r, Word* method,
                       Word* status) {
  if (*handle <= 0) return;
  void* s[kCallSlots];
  for (auto& p : s) p = &MKR_INITV[1];
  s[0] = tbp9_r;
  s[1] = std9;
  s[2] = n;
  s[3] = d1160_r;
  s[4] = method;
  s[5] = status;
  MKR_DOCALL(handle, VOK_S10(0), VOK_S10(10), VOK_S10(20), VOK_S10(30), VOK_S10(40), VOK_S10(50), VOK_S10(60),
             VOK_S10(70));
#undef VOK_S10
}

}  // namespace vok::tirgo

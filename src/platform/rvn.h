// The engine's equation-of-state routines for one pure component (rvn). Declarations only; every argument by
// reference.
#pragma once
#include "common/word.h"

extern "C" {

// Sets up the equation of state of component n after its parameters changed: reads its critical temperature
// (MKR_IPOFF1 vector 416), critical pressure (326) and acentric factor (314).
void RVN_ES04AD(const vok::Word* n);

// The fugacity result of component n at t (K) and p (Pa) for the phase selected by `phase` (1 liquid, 2 vapour):
// ln phi into result. one: the constant 1; the flag words (w5, w6, w8, w9-w12, w13, w14, w26) hold 1, 1, 1, 0,
// 1, 2, 0 as callers pass them; f16-f25 are words the routine fills or uses; work: 20 words.
void RVN_ES03AD(const double* t, const double* p, const double* one, const vok::Word* n, const vok::Word* w5,
                const vok::Word* w6, const vok::Word* phase, const vok::Word* w8, const vok::Word* w9,
                const vok::Word* w10, const vok::Word* w11, const vok::Word* w12, const vok::Word* w13,
                const vok::Word* w14, double* result, double* f16, double* f17, double* f18, double* f19, double* f20,
                double* f21, double* f22, double* f23, double* f24, double* f25, const vok::Word* w26, double* work);

}  // extern "C"

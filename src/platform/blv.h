// The engine's binary-parameter regression routines for liquid-liquid pairs. Every argument by reference.
// Declarations only; the engine provides the definitions.
#pragma once
#include "common/word.h"

extern "C" {

// NRTL parameters of a binary from liquid-liquid data: t (npoints temperatures, K), l (two reals per point: ln of
// the inverse mutual solubilities, ln(1/x2), ln(1/x1)), params (2 reals out: tau12, tau21 as b/T form values),
// alpha1, alpha2 the non-randomness.
void BLV_PCRENB(double* t, double* l, vok::Word* npoints, double* params, double* alpha1, double* alpha2);

// UNIQUAC parameters of a binary from the same data: comps the two component numbers, m1 and m2 two reals each
// (missing markers: nothing given), r and q two reals each, params (2 reals out), status (0 solved).
void BLV_PCUNQB(double* t, double* l, vok::Word* npoints, vok::Word* comps, double* m1, double* m2, double* r,
                double* q, double* params, vok::Word* status);

}  // extern "C"

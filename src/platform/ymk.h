// The engine's saturated-liquid density terms (ymk), for the corresponding-states liquid volume
// Vc/V = a(Tr, Zc) + c(Tr) p. Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// a(Tr, Zc), the first reduced-density term, into first; its derivative in Tr into second. zero: a word holding 0.
void YMK_VL002(const double* tr, const double* zc, const vok::Word* zero, double* first, double* second);

// c(Tr), the term multiplying the fitted parameter, into first; its derivative in Tr into second.
void YMK_VL003(const double* tr, const vok::Word* zero, double* first, double* second);

}  // extern "C"

// The engine's BK10 chart (K-values at 10 psia by normal boiling point) and its table in the curve library's
// common. Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// The chart table, words numbered from 0: coefficient k (1..12) of entry i (1..114) in word 114(k - 1) + (i - 1)
// (reals); the entry's class (an integer) in word 1367 + i; words 1482-1595 unused; the entry's normal boiling
// point in F (a real) in word 1595 + i.
inline constexpr int kBk10Entries = 114;
inline constexpr int kBk10Coefficients = 12;
inline constexpr int kBk10ClassWord = 1367;  // + i
inline constexpr int kBk10NbpWord = 1595;    // + i
inline constexpr int kBk10TableWords = 1710;
extern vok::PoolWord OSTRAN_COMA[kBk10TableWords];

// Chart set-up: with mode 1, fills OSTRAN_COMA on its first call; later calls do nothing.
void OSTRAN_BK10IN(const vok::Word* mode);

// K := the chart value of component n at t (K) and p (Pa), from the component's BK10 class (MKR_IPOFF1 vector 5),
// matched boiling point (vector 4, F) and coefficients (vector 6, 12 per component), or, for class 6, from its
// normal boiling point (vector 414). one, work, one_i, a5 and a6 are the caller's pass-through words.
void OSTRAN_BK10MN(const double* t, const double* p, const double* one, double* work, const vok::Word* one_i,
                   const vok::Word* a5, const vok::Word* n, const vok::Word* a6, double* k);

}  // extern "C"

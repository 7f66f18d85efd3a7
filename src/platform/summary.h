// The engine's summary-file token writer and its global areas. Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// Summary-file counters (1-based words): 1 handle of the summary unit table (word k the unit code of unit type k),
// 2 number of the last LSET, 3 number the next IDSET takes, 4 number the next LSET takes.
extern vok::Word MKR_SUMGLB[10];
// Report globals: word 12 is the summary-file switch (2 on).
extern vok::Word MKR_RPTGLB[20];

// One token of a summary-file statement: control code; kind (n > 0 a text of n characters read from consecutive
// 4-character words of `item`, 0 the integer *item, -1 the real *value); for a real and for the statement start
// `item` is the engine's dummy word, for every other kind `value` points at word 1 of MKR_INITV and is not read.
void MKR_SUMOUT(const vok::Word* code, const vok::Word* kind, const vok::Word* item, const double* value);

}  // extern "C"

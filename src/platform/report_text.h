// The engine's report-file unit and its number-to-text conversion for report lines.
// Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// File units of the engine (1-based words): word 14 the report unit.
extern vok::Word MKR_FLES[20];

// Turns a real into left-justified text of 16 characters in four 4-character words; `digits` is the number of
// significant digits (the report writers pass 9), `mode` 0. Callers print the first 10 or 12 characters.
void MKR_FMTCNV(const double* value, const vok::Word* digits, const vok::Word* mode, vok::Word* text);

}  // extern "C"

// The engine's formatted-text writer: fixed-layout lines onto its Fortran units (the debug unit of MKR_GLOBAL
// word 5, the report unit, unit 23). Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// Writes one line of `length` characters (trailing blanks may be dropped) to `unit`.
void MKR_WRTLIN(const vok::Word* unit, const char* text, const vok::Word* length);

}  // extern "C"

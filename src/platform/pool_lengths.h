// The engine's length query of a mixed pool block. Declaration only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// The lengths of the integer and the real part of the mixed block `handle` (both 0 when it is no block).
void MKR_LENTHM(const vok::Word* handle, vok::Word* ilength, vok::Word* rlength);

}  // extern "C"

// Engine words and services that the pseudocomponent property estimation uses besides those of mekora.h:
// the message counts, the value-block length, the debug switches. Declarations only; the engine provides them.
#pragma once
#include "common/word.h"
#include "platform/debug_area.h"  // MKR_DBGOUT

extern "C" {

// Sixteen message counts of the run (their meaning is the engine's).
void MKR_GETERRORS(vok::Word* counts);
// Length in words of the real block `handle`.
vok::Word MKR_LENTHR(const vok::Word* handle);

}  // extern "C"

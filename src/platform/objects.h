// The engine's flowsheet objects: one per assay and per blend, with a status the engine shows for it.
// Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// Creates a flowsheet object of `kind` (-10 assay, -11 blend, -18 the pseudocomponent sets) and returns the handle of
// its block (above 0), or 0 when none is made. Words 1 and 2 of the block take the object's ID; the address of word 5
// is what MKR_MBUFL receives to direct messages to the object.
void MKR_PSOBJI(const vok::Word* kind, vok::Word* handle);
// Posts the object's status (0 correct, 1 failed, 2 failed in the PNA split); `one` is 1 and `value` the real
// missing marker.
void MKR_MSTAS(const vok::Word* handle, const vok::Word* status, const vok::Word* one, const double* value);

}  // extern "C"

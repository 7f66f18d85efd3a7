// The pure-component databank library: one request fills the values of several properties for every component of
// the engine's component table. Declarations only; the engine provides the definitions.
#pragma once
#include "common/word.h"

extern "C" {

// request: HB_PPINTR word 18 (a 3-word block: 1, the property-list handle, the databank-list handle);
// work: HB_PPINTR word 17 (a one-word block); area: the HB_PPINTR area; descriptor: the descriptor-block handle
// (word 1 the property count, word 3 the result block, property p's name in words 11p - 7 and 11p - 6 and its row
// offset in word 11p). Fills result word (row offset + s) for component s of MKR_PPCTBL where the databanks know
// the value and the word still holds the real missing marker. CLDO_CLDOAF also sets its status word (0).
void CLDO_CLDOAF(const vok::Word* request, const vok::Word* work, vok::Word* area, const vok::Word* descriptor,
                 const vok::Word* zero, vok::Word* status);
// The same request against the databanks of the simulation's databank list.
void CLDO_CLDOAFAPED(const vok::Word* request, const vok::Word* work, vok::Word* area, const vok::Word* descriptor,
                     const vok::Word* zero);

}  // extern "C"

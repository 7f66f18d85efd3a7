// The petroleum-property library's IDs of new assay entries (wexlo). Declarations only; every argument by
// reference.
#pragma once
#include "common/word.h"

extern "C" {

// The two-word ID of new entry k of the given kind (2: a pseudocomponent set) into `id`; `other` receives a
// further word of the library's own.
void WXLO_ASSYID(const vok::Word* k, vok::Word* id, vok::Word* other, const vok::Word* kind);

}  // extern "C"

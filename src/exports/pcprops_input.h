// Exported semantic entry of the pseudocomponent property input (paragraph codes 3168 and 3169). An internal failure
// stops it with an engine message; the status word then reads 99.
#pragma once
#include "common/word.h"

extern "C" {
void VOK_PCCSEM(vok::Word* code, vok::Word* pass, vok::Word* translator, vok::Word* chain, vok::Word* work,
                vok::Word* status);
}

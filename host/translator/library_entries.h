// Semantic entries of the library that the translator calls and that no library header declares yet. Declared
// weak: the driver calls an entry only when the library defines it.
#pragma once
#include "common/word.h"

extern "C" {
// Pseudocomponent property estimation (codes 3168 and 3169).
__attribute__((weak)) void VOK_PCCSEM(vok::Word* code, vok::Word* pass, vok::Word* translator, vok::Word* chain,
                                      vok::Word* work, vok::Word* status);
}

// Exported entry points of the input phase and the data-model accessor. An internal failure stops an entry with an
// engine message: VOKSEM's status word and VOKINF's error word then read 99, GETAID and GETPID answer 99, GETNAB
// and GETNPP give 0.
#pragma once
#include "common/word.h"

extern "C" {
// Semantic entry of the assay paragraph group (codes 3052-3062).
void VOK_VOKSEM(vok::Word* code, vok::Word* pass, vok::Word* translator, vok::Word* chain, vok::Word* work,
                vok::Word* status);
// The data-model accessor, operations 1-10, and its wrappers.
void VOK_VOKINF(vok::Word* operation, vok::Word* n, vok::Word* i, vok::Word* id, vok::Word* error);
void VOK_GETNAB(vok::Word* n);
void VOK_GETNPP(vok::Word* n);
vok::Word VOK_GETAID(vok::Word* i, vok::Word* id);
vok::Word VOK_GETPID(vok::Word* i, vok::Word* name);
}

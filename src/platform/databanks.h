// Engine words and services around a databank request: which databanks exist, the in-house petroleum databank,
// the databank names, the component count and table of the request. Declarations only; the engine provides them.
#pragma once
#include "common/word.h"
#include "platform/component_table.h"

extern "C" {

// Presence flag of databank number d in word d (1-based): not 0 when the databank is available.
extern vok::Word MKR_EXIST[50];
// The in-house petroleum-component databank: word 3 not 0 when it is defined; its databank number is
// word 1 + word 2 + 1.
extern vok::Word MKR_DFMS[10];
// Word 1: the number of components of the request in progress (0 outside a request).
extern vok::Word MKR_NCOMP[20];
// The engine's databank table: the 12-character name of databank number d in words 3d - 2 to 3d (1-based),
// blank when the engine has no databank of that number.
extern vok::Word MKR_DBNAME[150];

// The translator's step after a databank request of its own databanks.
void HB_CLDFMS();

}  // extern "C"

// Exported commons of the library: 8-byte words, 1-based word n is element n - 1.
#pragma once
#include "common/word.h"

extern "C" {
// Number of assays and blends of the run (at least the current run's), set with the assay report store.
extern vok::Word VOK_VOKTOT[1];
// Paraffin/naphthene/aromatic split of the current pseudocomponent: 28 words, reals and given-flags.
extern vok::PoolWord VOK_PCPNAC[28];
// Recharacterization error codes and levels: TBP/gravity/MW code, property/viscosity code, their two levels.
extern vok::Word VOK_RECHERR[4];
// Eight words; words 5 to 7 hold intermediate values of the formation-property routine.
extern vok::PoolWord VOK_RECHAR[8];
}

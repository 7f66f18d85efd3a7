// The engine's dynamic-link area of the block being run (drvo). Declarations only.
#pragma once
#include "common/word.h"

extern "C" {
// Pool location b of the dynamic-link block of kind k (1: the current block's routines): word 5 of the block,
// pool word b + 4, holds the handle of the block's PETRO-CHAR user routine for MKR_DOCALL (0 or the integer
// missing marker: none).
vok::Word DRVO_DYNLNK(const vok::Word* k);
}

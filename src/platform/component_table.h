// The engine's component table: word 1 holds the handle of a block of two-word component IDs that the current
// request works on (a databank request, or the PC-USER check of candidate components); 0 when none is in use.
// Declaration only; the engine provides the definition.
#pragma once
#include "common/word.h"

extern "C" {
extern vok::Word MKR_PPCTBL[];
}

// The engine's debug switch area. 1-based word n is element n - 1.
#pragma once
#include "common/word.h"

extern "C" {
// word 72: non-zero switches the non-randomness of the water pairs from 0.2 to 0.1
extern vok::Word MKR_DBGOUT[100];
}

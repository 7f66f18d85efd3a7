// The engine's component property vectors. Word k of MKR_IPOFF1 holds the base b of property vector k: the value of
// component number c is pool word b + c (306 molecular weight, 361 a value present only for petroleum
// pseudocomponents, 400 specific gravity, 414 normal boiling point in K, 457 standard liquid volume, ...).
// MKR_IPOFF4: word 1, the location of the property-interface block minus 1; word 2, the base of the component-ID
// vector (two words per component: words b + 2c - 1 and b + 2c). Declarations only; the engine provides them.
#pragma once
#include "common/word.h"

extern "C" {
extern vok::Word MKR_IPOFF1[1000];
extern vok::Word MKR_IPOFF4[10];
}

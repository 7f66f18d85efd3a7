// The engine's flowsheet streams, named engine areas and the petroleum-property library's entry IDs and light-end
// values, as the simulation-time accessors reach them. Every argument by reference. Declarations only; the engine
// provides the definitions.
//
// A stream block is a mixed block (layout in common/records/streams.h): integer word 1 the next stream of the
// chain, word 3 0 for a feed stream, words 6-7 the ID, word 20 the property-set word; real word c the flow of
// component c, real word nc + 1 the total flow.
#pragma once
#include "common/word.h"

extern "C" {

// Handle of the block of the stream with the two-word ID, 0 when there is none.
vok::Word MKR_FISTRM(const vok::Word* id);

// Locations of a stream's vectors: out[2] (the third word) is the pool location L of its flow vector, element k
// (k = 1 .. nc + 1, nc + 1 the total) being pool word L + k - 1. The other words are the engine's own.
void TLB_LOCATS(const vok::Word* stream, vok::Word* out);

// Pool location b of the named engine area (name in n 4-character words, blank-padded), word k of the area
// being pool word b + k; 0 when the area does not exist. offsets and values are the caller's and not used here.
vok::Word MKR_IFCMN(const vok::Word* name, const vok::Word* n, const vok::Word* offsets, vok::Word* values);
// Number of words of the named area (0 when it does not exist), so that a reader stays inside it.
vok::Word MKR_IFCLEN(const vok::Word* name, const vok::Word* n);
// The same lookup with the name alone ("IDSCC" is the component-ID area of MKR_IPOFF4 word 2).
vok::Word MKR_IFCMNC(const vok::Word* name, const vok::Word* n);

// Appends one 4-word entry with a generated unique ID to ASYIDT (n entries so far), counts it in header word 5,
// grows the block keeping the handle valid, updates location, and returns the new entry's number in entry.
void WXLO_GENAID(const vok::Word* n, const vok::Word* handle, vok::Word* location, vok::Word* entry);

}  // extern "C"

// Character services that the pseudocomponent naming uses: the engine's integer and character utilities
// (MKR_NUM2CH, MKR_MVBYT, MKR_INT2CS) and the report writer's name-closing operation (VNTR_DEFLD1).
// Names are 4-character words, blank padded; character positions count from 1 across the words.
// Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// Writes the integer *value into the 4-character word *field. Format 0: the digits from the first character on,
// blank padded ("250 ", "-40 "); any other format: right-justified as I4 ("  40"). A value that does not fit in
// four characters is written "****".
void MKR_NUM2CH(const vok::Word* value, vok::Word* field, const vok::Word* format);

// Moves character *from_pos of the words `from` into character *to_pos of the words `to`.
void MKR_MVBYT(const vok::Word* from, const vok::Word* from_pos, vok::Word* to, const vok::Word* to_pos);

// Copies the first *nchars characters of the words `words` into `text` (not terminated) and returns in *length
// the position of the last non-blank character (0 for an all-blank text).
void MKR_INT2CS(const vok::Word* words, const vok::Word* nchars, char* text, vok::Word* length);

// Closes the blanks inside the field of *field_length characters that starts at character *start of `name`: the
// non-blank characters move left in order and the rest of the field becomes blank. *length receives the number of
// non-blank characters of the field.
void VNTR_DEFLD1(vok::Word* name, const vok::Word* start, const vok::Word* field_length, vok::Word* length);

}  // extern "C"

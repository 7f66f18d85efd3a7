// Reading the translator's sentence records.
#pragma once
#include "common/pool.h"
#include "common/records/translator.h"
#include "common/word.h"

namespace vok {

// The given values of keyword slot m (1-based) of a keyword sentence at `sentence_location`.
struct Given {
  Word index = 0;
  Word integer = 0;
  double real = 0;
  Word name[2] = {0, 0};
};
Given keyword_given(Word sentence_location, Word m);
// Keyword m of the sentence resolved by GETDEF with the schema default.
Word keyword_int(Word schema, Word sentence_index, Word sentence_location, Word m);
double keyword_real(Word schema, Word sentence_index, Word sentence_location, Word m);
void keyword_name(Word schema, Word sentence_index, Word sentence_location, Word m, Word* out);

// The location of field f's block of a list sentence (0 when none).
Word field_location(Word sentence_location, Word f);

}  // namespace vok

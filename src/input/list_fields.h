// Elements of list sentences (one field block per field, one element per entry; names take two words) and
// values resolved through the schema defaults.
#pragma once
#include "common/word.h"

namespace vok {

// The number of entries of a list sentence (word 6); 0 when there is no sentence.
Word list_entries(Word sentence_location);

// Element e (1-based) of field f as the translator stored it; the missing marker of its kind when the sentence
// has no block for the field.
Word list_int(Word sentence_location, Word f, Word e);
double list_real(Word sentence_location, Word f, Word e);
void list_name(Word sentence_location, Word f, Word e, Word* out);

// A given value, or the default of keyword `keyword` of the sentence with chain index `sentence_index`.
Word resolve_int(Word schema, Word sentence_index, Word keyword, Word given);
double resolve_real(Word schema, Word sentence_index, Word keyword, double given);
void resolve_name(Word schema, Word sentence_index, Word keyword, const Word* given, Word* out);

// Element e of field f resolved with keyword f's default.
inline Word list_int_or_default(Word schema, Word sentence_index, Word sentence_location, Word f, Word e) {
  return resolve_int(schema, sentence_index, f, list_int(sentence_location, f, e));
}
inline double list_real_or_default(Word schema, Word sentence_index, Word sentence_location, Word f, Word e) {
  return resolve_real(schema, sentence_index, f, list_real(sentence_location, f, e));
}
void list_name_or_default(Word schema, Word sentence_index, Word sentence_location, Word f, Word e, Word* out);

// The location of a list value (word 1 its count, then the elements), 0 when the handle names none; a keyword
// slot or a list field holds such a handle, the missing marker or 0.
Word list_value_location(Word handle);

}  // namespace vok

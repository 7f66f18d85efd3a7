/*
 * Reads keyword values and list fields out of a parsed sentence record. keyword_given copies one
 * slot into a Given, and the three typed readers pass that to GETDEF, which settles it against the
 * schema, and return the output of their own kind. Locations of zero or less count as no sentence.
 */
#include "input/sentence.h"

#include "common/globals.h"
#include "input/value_resolution.h"

namespace vok {

Given keyword_given(Word sentence_location, Word m) {
  Given g;
  // The missing markers replace Given's zeros at once, because GETDEF would take a zero as a value
  // really given and never reach the default.
  g.index = imiss();
  g.integer = imiss();
  g.real = rmiss();
  set_nmiss(g.name);
  if (sentence_location <= 0) return g;
  Word vh = plex_i(sentence_location + sent::kValueBlock - 1);
  Word count = plex_i(sentence_location + sent::kValueCount - 1);
  if (vh <= 0 || m < 1 || m > count) return g;
  Word p = plex_i(sentence_location + sent::kValuePos - 1);
  // Position p and slot m both count from 1: p = 1 and m = 2 lead to the block's start plus
  // slot::kWords.
  Word base = locate_int(vh) + p - 1 + slot::kWords * (m - 1);
  g.index = plex_i(base + slot::kIndex);
  g.integer = plex_i(base + slot::kInt);
  g.real = plex_r(base + slot::kReal);
  g.name[0] = plex_i(base + slot::kName);
  g.name[1] = plex_i(base + slot::kName + 1);
  return g;
}

Word keyword_int(Word schema, Word sentence_index, Word sentence_location, Word m) {
  // GETDEF copies the given integer out before any early return, so a keyword with neither value
  // nor default yields the missing marker, not this 0.
  Given g = keyword_given(sentence_location, m);
  Word i = 0;
  double r = 0;
  Word n[2] = {0, 0};
  GETDEF(schema, sentence_index, m, kKindInt, g.index, g.integer, g.real, g.name, i, r, n);
  return i;
}

double keyword_real(Word schema, Word sentence_index, Word sentence_location, Word m) {
  Given g = keyword_given(sentence_location, m);
  Word i = 0;
  double r = 0;
  Word n[2] = {0, 0};
  GETDEF(schema, sentence_index, m, kKindReal, g.index, g.integer, g.real, g.name, i, r, n);
  return r;
}

void keyword_name(Word schema, Word sentence_index, Word sentence_location, Word m, Word* out) {
  Given g = keyword_given(sentence_location, m);
  Word i = 0;
  double r = 0;
  GETDEF(schema, sentence_index, m, kKindName, g.index, g.integer, g.real, g.name, i, r, out);
}

Word field_location(Word sentence_location, Word f) {
  if (sentence_location <= 0 || f < 1 || f > 10) return 0;
  if (f > plex_i(sentence_location + sent::kFieldCount - 1)) return 0;
  // The - 2 takes off one for the 1-based word and one for the 1-based field, so f = 1 reads word
  // kField1 itself.
  Word h = plex_i(sentence_location + sent::kField1 + f - 2);
  return h > 0 ? locate_int(h) : 0;
}

}  // namespace vok

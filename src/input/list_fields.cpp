/*
 * Reads single elements of a translated list sentence from the pool and fills gaps from the schema
 * defaults. The list readers share one bounds check and answer the missing marker of their kind
 * when no element is found. The resolvers pass that marker or a given value to GETDEF, so reading
 * and defaulting stay separate steps.
 */
#include "input/list_fields.h"

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/translator.h"
#include "input/sentence.h"
#include "input/value_resolution.h"

namespace vok {

namespace {
// Location of element e of field f, 0 when the sentence has no such element.
Word element_location(Word sentence_location, Word f, Word e, Word per) {
  if (sentence_location <= 0 || e < 1 || e > list_entries(sentence_location)) return 0;
  Word loc = field_location(sentence_location, f);
  // Entries count from 1 and each takes `per` words: name 3 of a block at 100 starts at 100 + 2 *
  // 2 = 104.
  return loc > 0 ? loc + per * (e - 1) : 0;
}
}  // namespace

Word list_entries(Word sentence_location) {
  if (sentence_location <= 0) return 0;
  Word c = plex_i(sentence_location + sent::kEntryCount - 1);
  return c > 0 ? c : 0;
}

Word list_int(Word sentence_location, Word f, Word e) {
  Word loc = element_location(sentence_location, f, e, 1);
  return loc > 0 ? plex_i(loc) : imiss();
}

double list_real(Word sentence_location, Word f, Word e) {
  Word loc = element_location(sentence_location, f, e, 1);
  return loc > 0 ? plex_r(loc) : rmiss();
}

void list_name(Word sentence_location, Word f, Word e, Word* out) {
  Word loc = element_location(sentence_location, f, e, 2);
  if (loc <= 0) {
    set_nmiss(out);
    return;
  }
  out[0] = plex_i(loc);
  out[1] = plex_i(loc + 1);
}

Word resolve_int(Word schema, Word sentence_index, Word keyword, Word given) {
  Word i = 0, n[2] = {0, 0};
  double r = 0;
  // Only the argument of the requested kind carries the given value; the other kinds go in as
  // missing, and r and n just receive outputs that are dropped.
  GETDEF(schema, sentence_index, keyword, kKindInt, imiss(), given, rmiss(), nmiss(), i, r, n);
  return i;
}

double resolve_real(Word schema, Word sentence_index, Word keyword, double given) {
  Word i = 0, n[2] = {0, 0};
  double r = 0;
  GETDEF(schema, sentence_index, keyword, kKindReal, imiss(), imiss(), given, nmiss(), i, r, n);
  return r;
}

void resolve_name(Word schema, Word sentence_index, Word keyword, const Word* given, Word* out) {
  Word i = 0;
  double r = 0;
  GETDEF(schema, sentence_index, keyword, kKindName, imiss(), imiss(), rmiss(), given, i, r, out);
}

void list_name_or_default(Word schema, Word sentence_index, Word sentence_location, Word f, Word e, Word* out) {
  Word given[2];
  list_name(sentence_location, f, e, given);
  resolve_name(schema, sentence_index, f, given, out);
}

Word list_value_location(Word handle) {
  // The marker is not covered by the sign test, so it is checked before the handle is located.
  if (handle <= 0 || is_imiss(handle)) return 0;
  return locate_int(handle);
}

}  // namespace vok

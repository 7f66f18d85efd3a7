// The PC-USER paragraph: components of the simulation's component list made user pseudocomponents, with their
// property-method set and basic data (boiling point, gravity, molecular weight), recorded in the pseudocomponent
// input area for the pseudocomponent property input to take over.
#include <string>

#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/pc_input.h"
#include "common/records/translator.h"
#include "input/handlers.h"
#include "input/list_fields.h"
#include "platform/component_table.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

// The translator's component lists: a count word, then 6-word entries beginning with the two-word ID; in the
// second list entry word 4 is the component's type, 2 for a pseudocomponent.
constexpr int kListEntryWords = 6;
constexpr int kTypeWord = 4;
constexpr Word kPseudoType = 2;
constexpr int list_id(Word i) { return static_cast<int>(2 + kListEntryWords * (i - 1)); }

Word list_count(Word handle) {
  if (handle <= 0) return 0;
  Word n = plex_i(locate_int(handle));
  return n > 0 ? n : 0;
}

// Position (1-based) of `id` among the n two-word IDs from location `loc` (word 1 the first ID), 0 when absent.
Word find_id(Word loc, Word n, const Word* id) {
  for (Word j = 1; j <= n; ++j)
    if (plex_i(loc + 2 * j - 2) == id[0] && plex_i(loc + 2 * j - 1) == id[1]) return j;
  return 0;
}

// The candidates: the component list less the pseudocomponents of the second list, in order, built in the block of
// the engine's component table. Returns their number.
Word build_candidates(Word& scratch) {
  const Word components = area_word(HB_PPINTR, ppintr::kComponents);
  const Word second = area_word(HB_PPINTR, ppintr::kSecondList);
  const Word nc = list_count(components), n2 = list_count(second);

  Word pseudo = 0;
  Word sloc = alloc_int(2 * n2 + 1, scratch);
  if (n2 > 0) {
    Word l2 = locate_int(second);
    for (Word i = 1; i <= n2; ++i) {
      Word e = l2 + list_id(i) - 1;
      if (plex_i(e + kTypeWord - 1) != kPseudoType) continue;
      ++pseudo;
      plex_i(sloc + 2 * pseudo - 2) = plex_i(e);
      plex_i(sloc + 2 * pseudo - 1) = plex_i(e + 1);
    }
  }
  Word cloc = alloc_int(2 * nc + 1, MKR_PPCTBL[0]);
  Word n = 0;
  if (nc > 0) {
    Word l1 = locate_int(components);
    for (Word i = 1; i <= nc; ++i) {
      const Word* id = &plex_i(l1 + list_id(i) - 1);
      if (pseudo > 0 && find_id(sloc, pseudo, id) > 0) continue;
      ++n;
      plex_i(cloc + 2 * n - 2) = id[0];
      plex_i(cloc + 2 * n - 1) = id[1];
    }
  }
  return n;
}

void not_a_candidate(const Word* id) {
  Message m("PCUSR1", 1, 1, glob::kPrintInput, Message::Opens::kOnPositive);
  if (!m) return;
  m.line(msg_line({"\"", name_text(id), "\" HAS NOT BEEN DEFINED AS A VALID CONVENTIONAL"}));
  m.line(msg_line({"COMPONENT ID. PROBABLE SPELLING ERROR. SENTENCE IGNORED."}));
}

void no_candidate() {
  Message m("PCUSR1", 1, 2, glob::kPrintInput, Message::Opens::kOnPositive);
  if (!m) return;
  m.line(msg_line({"NO CONVENTIONAL COMPONENT IN COMPONENT LIST. SENTENCE IGNORED."}));
}

}  // namespace

void PCUSR1(Word pass, Word chain, Word& /*status*/, Word& entries, Word& values, Word& errors) {
  if (pass != 2) return;
  if (chain <= 0) return;
  const Word ploc = locate_int(chain);
  if (plex_i(ploc + para::kSentenceCount - 1) == 0 || plex_i(ploc + para::kFirstSentence - 1) <= 0) {
    HB_FCFI(&chain);
    return;
  }
  // the pseudocomponent input opens these blocks; make them as it would when it has not
  if (entries <= 0) alloc_int(3, entries);
  if (values <= 0) alloc_real(1, values);

  Word scratch = 0;
  const Word candidates = build_candidates(scratch);
  if (candidates == 0) {
    no_candidate();
    errors = 1;
  } else {
    const Word sloc = locate_int(plex_i(ploc + para::kFirstSentence - 1));
    const Word schema = plex_i(ploc + para::kSchema - 1);
    const Word index = 1;  // the first sentence of the chain
    IntBlock head(entries);
    const Word g = head(pcusr::kPreceding) > 0 ? head(pcusr::kPreceding) : 0;
    Word n = head(pcusr::kRecorded) > 0 ? head(pcusr::kRecorded) : 0;
    for (Word i = 1, c = list_entries(sloc); i <= c; ++i) {
      Word id[2];
      list_name_or_default(schema, index, sloc, pcusr::kIdField, i, id);
      const Word j = find_id(locate_int(MKR_PPCTBL[0]), candidates, id);
      if (j == 0) {
        not_a_candidate(id);
        errors = 1;
        continue;
      }
      Word m = 0;
      Word eloc = locate_int(entries);
      for (Word k = g + 1; k <= g + n; ++k)
        if (plex_i(eloc + pcusr::id(static_cast<int>(k)) - 1) == id[0] &&
            plex_i(eloc + pcusr::id(static_cast<int>(k))) == id[1]) {
          m = k;
          break;
        }
      if (m == 0) {
        ++n;
        m = g + n;
        eloc = ensure_length(entries, pcusr::entry_words(static_cast<int>(m)), 1);
        ensure_length(values, pcusr::mw(static_cast<int>(m)), 2);
        plex_i(eloc + pcusr::id(static_cast<int>(m)) - 1) = id[0];
        plex_i(eloc + pcusr::id(static_cast<int>(m))) = id[1];
        plex_i(eloc + pcusr::position(static_cast<int>(m)) - 1) = j;
      }
      // no method set: 0, never the missing marker, which a reader would take for a block handle
      Word methods = list_int_or_default(schema, index, sloc, pcusr::kMethodField, i);
      plex_i(eloc + pcusr::methods(static_cast<int>(m)) - 1) = is_imiss(methods) ? 0 : methods;

      const double tb = list_real_or_default(schema, index, sloc, pcusr::kTbField, i);
      const double api = list_real_or_default(schema, index, sloc, pcusr::kApiField, i);
      double sg = list_real_or_default(schema, index, sloc, pcusr::kSgField, i);
      const double density = list_real_or_default(schema, index, sloc, pcusr::kDensityField, i);
      const double mw = list_real_or_default(schema, index, sloc, pcusr::kMwField, i);
      if (is_rmiss(sg) && rpresent(density)) sg = density / pcusr::kWaterDensity;
      RealBlock v(values);
      v(pcusr::tb(static_cast<int>(m))) = tb;
      v(pcusr::api(static_cast<int>(m))) = api;
      v(pcusr::sg(static_cast<int>(m))) = sg;
      v(pcusr::mw(static_cast<int>(m))) = mw;
    }
    IntBlock h(entries);
    h(pcusr::kRecorded) = n;
    h(pcusr::kTotal) = g + n;
  }

  free_block(MKR_PPCTBL[0]);
  free_block(scratch);
  HB_FCFI(&chain);
}

}  // namespace vok

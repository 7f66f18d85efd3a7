/*
 * Settles the value of one keyword and finds sentences by their number. GETDEF is a cascade that
 * stops at the first stage to yield a value: the value given, then the given index, then the
 * schema default, which an inherit character can hand on to a translator finder. FNDSUB walks the
 * linked chain itself, while ALTSEN asks MKR_FINSEN about three numbers in turn; both let a later
 * match overwrite an earlier one.
 */
#include "input/value_resolution.h"

#include "common/common_block.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/translator.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

void GETDEF(Word schema, Word sentence, Word keyword, Word kind, Word given_index, Word given_int, double given_real,
            const Word* given_name, Word& out_int, double& out_real, Word* out_name) {
  // 1. the given value
  switch (low32(kind)) {
    case kKindReal:
      // The output is written before the test, so each return further down leaves it holding the
      // missing marker when no default is found.
      out_real = given_real;
      if (!is_rmiss(given_real)) return;
      break;
    case kKindName:
      if (!is_nmiss(given_name)) {
        copy_name(given_name, out_name);
        return;
      }
      set_nmiss(out_name);
      break;
    default:
      out_int = given_int;
      if (!is_imiss(given_int)) return;
      break;
  }
  // 2. the sentence's keyword descriptor
  if (schema <= 0 || sentence < 1 || keyword < 1) return;
  Word sloc = locate_int(schema);
  // The schema block is indexed by sentence, one descriptor handle to a word, so this bound keeps
  // the next read inside the block.
  if (sloc <= 0 || sentence > block_length(schema)) return;
  Word descriptor = plex_i(sloc + sentence - 1);
  if (descriptor <= 0) return;
  Word area1[decode::kAreaWords] = {}, area2[decode::kAreaWords] = {}, count = 0;
  MKR_DECODE(&descriptor, area1, area2, &count);
  const Span1<const Word> decoded = common_block(area1);
  if (keyword > count) return;
  const Word m = keyword;
  // 3. the default kind
  switch (low32(plex_i(decoded(decode::kDefaultKinds) + m - 1))) {
    // Kind 3 returns the given index itself and kind 4 the index plus one, so an index of 2 gives
    // 2 or 3. Both write out_int whatever kind was asked for, and a missing index drops to the
    // schema default.
    case 3:
      if (!is_imiss(given_index)) {
        out_int = given_index;
        return;
      }
      break;
    case 4:
      if (!is_imiss(given_index)) {
        out_int = given_index + 1;
        return;
      }
      break;
    case 2:
      break;
    default:
      return;
  }
  // 4. the schema default, all three outputs
  out_int = plex_i(decoded(decode::kIntDefaults) + m - 1);
  out_real = plex_r(decoded(decode::kRealDefaults) + m - 1);
  // Names take two words per keyword, so keyword 3 has its default at offsets 4 and 5.
  out_name[0] = plex_i(decoded(decode::kNameDefaults) + 2 * m - 2);
  out_name[1] = plex_i(decoded(decode::kNameDefaults) + 2 * m - 1);
  // 5. an inherited default
  const Word ch = plex_i(decoded(decode::kInheritChars) + m - 1) & 0xff;
  // The finders run last because they start from the default name just loaded; any other character
  // leaves the schema default as it stands.
  switch (ch) {
    case ')':
      HB_FIDCVT(out_name, &out_int);
      break;
    case '*':
      HB_FIASSY(out_name, &out_int);
      break;
    case '+':
      HB_FIPCPR(out_name, &out_int);
      break;
    case ',':
      HB_FIPCOP(out_name, &out_int);
      break;
    case '.':
      HB_FISUBS(out_name, &out_int);
      break;
    default:
      break;
  }
}

void FNDSUB(Word paragraph_location, Word number, Word& handle, Word& location, Word& chain_length, Word& count) {
  handle = 0;
  location = 0;
  count = 0;
  chain_length = 0;
  if (paragraph_location <= 0 || plex_i(paragraph_location + para::kSentenceCount - 1) == 0) return;
  Word walked = 0;
  for (Word h = plex_i(paragraph_location + para::kFirstSentence - 1); h > 0;) {
    Word loc = locate_int(h);
    if (loc <= 0) break;
    ++walked;
    if (plex_i(loc + sent::kNumber - 1) == number) {
      handle = h;
      location = loc;
      ++count;
    }
    h = plex_i(loc + sent::kNext - 1);
  }
  // The walk goes on past a match, so five linked blocks with matches at the second and fourth
  // give count 2, chain length 5 and the fourth block's handle.
  chain_length = count > 0 ? walked : 0;
}

void ALTSEN(Word paragraph_location, Word number1, Word number2, Word number3, Word& location, Word& choice,
            Word& count, Word& sentence_index) {
  location = 0;
  choice = 0;
  count = 0;
  const Word numbers[3] = {number1, number2, number3};
  for (Word k = 1; k <= 3; ++k) {
    Word present = 0, loc = 0, index = 0;
    MKR_FINSEN(&paragraph_location, &numbers[k - 1], &present, &loc, &index);
    // sentence_index is set only on a match and is not cleared above like the other outputs, so
    // with no sentence present the caller's value survives.
    if (index != 0) {
      ++count;
      choice = k;
      location = loc;
      sentence_index = index;
    }
  }
}

}  // namespace vok

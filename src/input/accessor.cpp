// The data-model accessor: counts, IDs by position and positions by ID, reached through ASYBLK at each call.
#include "common/entry_guard.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "exports/input.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {
namespace {

// A handle of 0 means the list does not exist; copy_entry and find_entry both test for that before
// they open a block.
struct Lists {
  Word asyidt = 0, lelist = 0, pplist = 0, leplst = 0;
};

// Without an ASYBLK all four handles stay 0, so the count operations answer 0 and the lookups in
// these lists end with error 1.
Lists lists() {
  Lists l;
  Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (master <= 0) return l;
  IntBlock m(master);
  l.asyidt = m(asyblk::kAsyidt);
  l.lelist = m(asyblk::kLelist);
  l.pplist = m(asyblk::kPplist);
  l.leplst = m(asyblk::kLeplst);
  return l;
}

// Positions are 1-based: with stride 2, entry 3 starts 4 words after first_word. When it returns
// false, id keeps what the caller had in it.
bool copy_entry(Word handle, Word count_word, Word i, Word first_word, Word stride, Word* id) {
  if (handle <= 0) return false;
  IntBlock b(handle);
  if (i < 1 || i > b(count_word)) return false;
  Word k = first_word + stride * (i - 1);
  id[0] = b(k);
  id[1] = b(k + 1);
  return true;
}

// First entry whose two words at first_word + stride*(i-1) equal id.
Word find_entry(Word handle, Word count_word, Word first_word, Word stride, const Word* id) {
  // An absent list gives 0, the same answer as no match, so callers need only test the result for
  // nonzero.
  if (handle <= 0) return 0;
  IntBlock b(handle);
  Word n = b(count_word);
  for (Word i = 1; i <= n; ++i) {
    Word k = first_word + stride * (i - 1);
    if (b(k) == id[0] && b(k + 1) == id[1]) return i;
  }
  return 0;
}

constexpr Word kPplistFirst = pplist::entry(1);
constexpr Word kPplistStride = pplist::kEntryWords;
constexpr Word kLeplstFirst = leplst::entry(1);
constexpr Word kLeplstStride = leplst::kEntryWords;
constexpr Word kUserCount = pcuser::kCount;
constexpr Word kUserFirst = pcuser::entry(1);
constexpr Word kUserStride = pcuser::kEntryWords;

}  // namespace
}  // namespace vok

using namespace vok;

// Operations 1 and 2 return counts in n; 3, 4, 8 and 9 turn the number i into an ID; 5, 6, 7 and
// 10 turn an ID into i. Error 1 means not found and 2 an unknown operation; in both cases n, i and
// id are left unwritten.
extern "C" void VOK_VOKINF(Word* operation, Word* n, Word* i, Word* id, Word* error) try {
  *error = 0;
  Lists l = lists();
  switch (low32(*operation)) {
    case 1:
      *n = l.asyidt > 0 ? IntBlock(l.asyidt)(asyidt::kIds) : 0;
      return;
    case 2:
      *n = l.pplist > 0 ? IntBlock(l.pplist)(1) : 0;
      return;
    case 3:
      if (!copy_entry(l.asyidt, asyidt::kIds, *i, asyidt::id(1), asyidt::kEntryWords, id)) *error = 1;
      return;
    case 4:
      if (!copy_entry(l.pplist, 1, *i, kPplistFirst, kPplistStride, id)) *error = 1;
      return;
    case 5:
      if (Word k = find_entry(l.lelist, 1, lelist::id(1), 2, id))
        *i = k;
      else
        *error = 1;
      return;
    case 6:
      // The name table is a 0-based array of word pairs: k = 1 compares elements 0 and 1, k = 33
      // elements 64 and 65.
      for (Word k = 1; k <= 33; ++k)
        if (MKR_DEFPP[2 * k - 2] == id[0] && MKR_DEFPP[2 * k - 1] == id[1]) {
          *i = k;
          return;
        }
      *error = 1;
      return;
    case 7:
      if (Word k = find_entry(l.leplst, 1, kLeplstFirst, kLeplstStride, id))
        *i = k;
      else
        *error = 1;
      return;
    case 8:
      if (!copy_entry(l.lelist, 1, *i, lelist::id(1), 2, id)) *error = 1;
      return;
    case 9:
    case 10: {
      // This list hangs on HB_PCCBDS rather than ASYBLK, so operations 9 and 10 can succeed
      // without an ASYBLK.
      Word h = area_word(HB_PCCBDS, pccbds::kUserEntries);
      if (h <= 0) {
        *error = 1;
        return;
      }
      IntBlock b(h);
      Word count = b(kUserCount);
      for (Word m = 1; m <= count; ++m) {
        Word k = kUserFirst + kUserStride * (m - 1);
        // Here i is matched against the entry's third word, not its place in the list; operation
        // 10 hands back that same word.
        if (low32(*operation) == 9 && b(k + 2) == *i) {
          id[0] = b(k);
          id[1] = b(k + 1);
          return;
        }
        if (low32(*operation) == 10 && b(k) == id[0] && b(k + 1) == id[1]) {
          *i = b(k + 2);
          return;
        }
      }
      *error = 1;
      return;
    }
    default:
      *error = 2;
      return;
  }
} catch (...) {
  vok::entry_failed("VOK_VOKINF");
  *error = vok::kEntryStopped;
}

extern "C" void VOK_GETNAB(Word* n) try {
  // Operation 1 writes only n and the error word, so i and id are mere placeholders.
  Word op = 1, i = 0, id[2] = {0, 0}, err = 0;
  VOK_VOKINF(&op, n, &i, id, &err);
} catch (...) {
  vok::entry_failed("VOK_GETNAB");
  *n = 0;
}

extern "C" void VOK_GETNPP(Word* n) try {
  Word op = 2, i = 0, id[2] = {0, 0}, err = 0;
  VOK_VOKINF(&op, n, &i, id, &err);
} catch (...) {
  vok::entry_failed("VOK_GETNPP");
  *n = 0;
}

extern "C" Word VOK_GETAID(Word* i, Word* id) try {
  // The bound on i is the count VOK_GETNAB reports, so positions 1 to that count are accepted.
  Word op = 3, n = 0, err = 0;
  VOK_VOKINF(&op, &n, i, id, &err);
  return err;
} catch (...) {
  vok::entry_failed("VOK_GETAID");
  return vok::kEntryStopped;
}

extern "C" Word VOK_GETPID(Word* i, Word* name) try {
  // The error code becomes the function result: 1 when i lies outside PPLIST or there is no
  // PPLIST, with name left unchanged.
  Word op = 4, n = 0, err = 0;
  VOK_VOKINF(&op, &n, i, name, &err);
  return err;
} catch (...) {
  vok::entry_failed("VOK_GETPID");
  return vok::kEntryStopped;
}

// A stream's petroleum-property set: borrowed from another stream, a private copy of another stream's set (its
// ranges widened down to a given component), or a new empty set of its own. A stream of negligible flow borrows
// the first pseudocomponent set.
#include <algorithm>

#include "analysis/set_property_values.h"
#include "common/entry_guard.h"
#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/pc_input.h"
#include "common/records/property_values.h"
#include "common/records/streams.h"
#include "exports/store.h"
#include "platform/streams.h"
#include "rechar/alloc_area.h"
#include "rechar/store_access.h"

namespace vok {

namespace {

enum : Word { kBorrow = 1, kCopy = 2, kNew = 3 };

// Copies one range group (LEN, word 6, FIRST, handle at pool locations from..from+3) into the group at `to`,
// widened down to klow: H = FIRST - klow copies of the first value lead the LEN source values.
void copy_group(Word from, Word to, Word klow) {
  const Word len = plex_i(from), second = plex_i(from + 1), first = plex_i(from + 2), src = plex_i(from + 3);
  const Word h = (klow > 0 && klow < first) ? first - klow : 0;
  Word copy = 0;
  if (has_block(src)) {
    const Word n = std::max<Word>(len, 0) + h;
    const Word loc = alloc_real(std::max<Word>(n, 1), copy);
    const Word sloc = locate_real(src), have = std::min(std::max<Word>(len, 0), block_length(src));
    const double lead = have > 0 ? plex_r(sloc) : rmiss();
    for (Word k = 0; k < n; ++k) plex_r(loc + k) = rmiss();
    for (Word k = 0; k < h; ++k) plex_r(loc + k) = lead;
    for (Word k = 0; k < have; ++k) plex_r(loc + h + k) = plex_r(sloc + k);
  }
  // The allocation moved nothing but the new block; `to` stays valid.
  plex_i(to) = len + h;
  plex_i(to + 1) = second - h;
  plex_i(to + 2) = first - h;
  plex_i(to + 3) = copy;
}

// Number of user-pseudocomponent values of PPLIST entry `property` (sum of the pairs' m, or u), 0 when none.
Word user_value_count(Word pplist, Word property, bool& dependent) {
  const IntBlock p(pplist);
  const Word np = std::min<Word>(p(1), (block_length(pplist) - 1) / pplist::kEntryWords);
  dependent = false;
  if (property < 1 || property > np) return 0;
  const Word w = pplist::entry(static_cast<int>(property));
  dependent = p(w + ppentry::kDependent - 1) > 0;
  const Word u = p(w + ppentry::kGroups - 1), pairs = p(w + ppentry::kGroupBlock - 1);
  if (u < 1 || !has_block(pairs)) return 0;
  if (!dependent) return u;
  const IntBlock pr(pairs);
  const Word n = std::min<Word>(u, block_length(pairs) / 2);
  Word sum = 0;
  for (Word a = 1; a <= n; ++a) sum += std::max<Word>(pr(2 * a - 1), 0);
  return sum;
}

// Entry e of ASYIDT becomes a private copy of entry s, ranges widened down to klow.
void copy_set(Word asyidt, Word pplist, Word s, Word e, Word klow) {
  const int si = static_cast<int>(s), ei = static_cast<int>(e);
  const Word r = IntBlock(asyidt)(asyidt::records(si));
  const Word src = IntBlock(asyidt)(asyidt::table(si));
  IntBlock{asyidt}(asyidt::records(ei)) = r;
  if (!has_block(src)) {
    IntBlock{asyidt}(asyidt::records(ei)) = 0;
    IntBlock{asyidt}(asyidt::table(ei)) = 0;
    return;
  }
  const Word have = std::min<Word>(std::max<Word>(r, 0), (block_length(src) - 1) / ppvtab::kRecordWords);
  Word dst = 0;
  alloc_int(ppvtab::words(have), dst);
  IntBlock{asyidt}(asyidt::table(ei)) = dst;
  IntBlock{asyidt}(asyidt::records(ei)) = have;
  IntBlock{dst}(ppvtab::kCount) = have;
  for (Word k = 1; k <= have; ++k) {
    const Word sloc = locate_int(src), dloc = locate_int(dst);
    const auto sw = [&](int w) { return plex_i(sloc + ppvtab::word(k, w) - 1); };
    plex_i(dloc + ppvtab::word(k, ppvtab::kName) - 1) = sw(ppvtab::kName);
    plex_i(dloc + ppvtab::word(k, ppvtab::kName)) = sw(ppvtab::kName + 1);
    plex_i(dloc + ppvtab::word(k, ppvtab::kProperty) - 1) = sw(ppvtab::kProperty);
    bool dependent = false;
    const Word nuser = user_value_count(pplist, sw(ppvtab::kProperty), dependent);
    const Word tset = sw(ppvtab::kTemperatures), user = sw(ppvtab::kUserValues);
    if (dependent) {
      Word siloc = 0, srloc = 0, slen = 0;
      if (has_block(tset)) MKR_LOCATM(&tset, &siloc, &srloc, &slen);
      const Word nt = has_block(tset) ? std::clamp<Word>(
                                            plex_i(siloc), 0,
                                            std::min((srloc - siloc - 1) / pptset::kGroupWords, slen - (srloc - siloc)))
                                      : 0;
      Word il = pptset::int_words(nt), rl = nt, copy = 0, iloc = 0, rloc = 0, third = 0;
      MKR_ALLOCM(&il, &rl, &copy, &iloc, &rloc, &third);
      plex_i(iloc) = nt;
      for (Word t = 1; t <= nt; ++t) {
        MKR_LOCATM(&tset, &siloc, &srloc, &slen);
        MKR_LOCATM(&copy, &iloc, &rloc, &third);
        copy_group(siloc + pptset::word(t, pptset::kLength) - 1, iloc + pptset::word(t, pptset::kLength) - 1, klow);
        MKR_LOCATM(&copy, &iloc, &rloc, &third);
        plex_r(rloc + t - 1) = plex_r(srloc + t - 1);
      }
      plex_i(locate_int(dst) + ppvtab::word(k, ppvtab::kTemperatures) - 1) = copy;
    } else {
      copy_group(sloc + ppvtab::word(k, ppvtab::kLength) - 1, dloc + ppvtab::word(k, ppvtab::kLength) - 1, klow);
    }
    Word own = 0;
    if (nuser > 0 && has_block(user)) {
      const Word n = std::min(nuser, block_length(user));
      const Word loc = alloc_real(std::max<Word>(nuser, 1), own), from = locate_real(user);
      for (Word i = 0; i < nuser; ++i) plex_r(loc + i) = i < n ? plex_r(from + i) : rmiss();
    }
    plex_i(locate_int(dst) + ppvtab::word(k, ppvtab::kUserValues) - 1) = own;
  }
}

// Empties stream-owned entry e for a new set: its table goes with its value arrays, PPTSETs and the private
// user-pseudocomponent blocks (a block that an input-time set names stays).
void clear_entry(Word asyidt, Word e) {
  const int ei = static_cast<int>(e);
  Word table = IntBlock{asyidt}(asyidt::table(ei));
  if (has_block(table)) {
    const Word inputs = input_time_entries(asyidt);
    const Word r =
        std::clamp<Word>(IntBlock{table}(ppvtab::kCount), 0, (block_length(table) - 1) / ppvtab::kRecordWords);
    for (Word k = 1; k <= r; ++k) {
      Word user = IntBlock{table}(ppvtab::word(k, ppvtab::kUserValues));
      if (!has_block(user)) continue;
      bool shared = false;
      for (Word i = 1; i <= inputs && !shared; ++i) {
        const Word other = IntBlock{asyidt}(asyidt::table(static_cast<int>(i)));
        if (!has_block(other)) continue;
        const IntBlock o(other);
        const Word n = std::clamp<Word>(o(ppvtab::kCount), 0, (block_length(other) - 1) / ppvtab::kRecordWords);
        for (Word j = 1; j <= n && !shared; ++j) shared = o(ppvtab::word(j, ppvtab::kUserValues)) == user;
      }
      if (!shared) free_block(user);
    }
    free_value_table(table);
  }
  IntBlock{asyidt}(asyidt::records(ei)) = 0;
  IntBlock{asyidt}(asyidt::table(ei)) = 0;
}

void cpassy(Word mode, const Word* src, const Word* dst, double flow, Word klow) {
  if (master_block() == 0) return;
  const Word pplist = master_word(asyblk::kPplist);
  if (!has_block(pplist) || IntBlock(pplist)(1) < 1) return;
  Word asyidt = master_word(asyblk::kAsyidt);
  if (!has_block(asyidt)) return;
  const Word c = IntBlock(asyidt)(asyidt::kIds);
  const StreamRecord d = find_stream(dst);
  if (!d) return;  // no destination: nothing to give a set to
  if (flow <= zero_tolerance()) {
    d.property_set() = -(c + 1);
    return;
  }
  if (mode != kBorrow && mode != kCopy && mode != kNew) return;  // an unknown mode changes nothing
  Word s = 0;
  if (mode != kNew) {
    const StreamRecord from = find_stream(src);
    if (!from) return;  // no source: the destination keeps what it had
    s = from.property_set();
  }
  const Word own = d.property_set();
  d.property_set() = 0;
  if (mode == kBorrow) {
    d.property_set() = -(s < 0 ? -s : s);
    return;
  }
  // Modes 2 and 3: a set of the stream's own. A stream that already owns an entry added during the simulation
  // takes it again, emptied, so that repeated passes do not grow the store; a new entry otherwise (and when the
  // copy's source is that very entry).
  const Word sa = s < 0 ? -s : s;
  Word e = 0;
  if (own > input_time_entries(asyidt) && own <= all_entries(asyidt) && !(mode == kCopy && sa == own)) {
    e = own;
    clear_entry(asyidt, e);
  } else {
    Word n = all_entries(asyidt), loc = locate_int(asyidt);
    WXLO_GENAID(&n, &asyidt, &loc, &e);
    if (e < 1 || block_length(asyidt) < asyidt::words(static_cast<int>(e))) return;
    IntBlock{asyidt}(asyidt::records(static_cast<int>(e))) = 0;
    IntBlock{asyidt}(asyidt::table(static_cast<int>(e))) = 0;
  }
  d.property_set() = e;
  if (mode == kNew) return;
  // A source without a set gives an empty set of its own.
  if (sa < 1 || sa > all_entries(asyidt) || sa == e) return;
  copy_set(asyidt, pplist, sa, e, klow);
}

}  // namespace

}  // namespace vok

extern "C" void VOK_CPASSY(const vok::Word* mode, const vok::Word* src, const vok::Word* /*x3*/,
                           const vok::Word* /*x4*/, const vok::Word* dst, const double* flow,
                           const vok::Word* klow) try {
  vok::AreaScope scope(vok::area::kPersistent);
  try {
    vok::cpassy(*mode, src, dst, *flow, *klow);
  } catch (...) {
  }
} catch (...) {
  vok::entry_failed("VOK_CPASSY");
}

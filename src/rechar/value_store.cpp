// The petroleum-property value store: values per stream set, component and temperature (SETP, GETP), the covered
// range of a value array (CHKRNG), and the scaling of a property's values (UDASSY).
#include "rechar/value_store.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/common_block.h"
#include "common/entry_guard.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/pc_input.h"
#include "common/records/property_values.h"
#include "common/records/streams.h"
#include "exports/store.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "rechar/alloc_area.h"
#include "rechar/store_access.h"

namespace vok {

namespace {

namespace st = store_status;
namespace cl = store_class;

// Stores, reads and rescales property values kept in pool blocks by set, property, temperature and
// component. SETP and GETP open a request, look up the record and temperature, and sort the
// components into two classes: class 1 values lie in one array over a range of component numbers,
// class 2 values at positions given by the property's pair list. SETP makes the missing table,
// record, temperature or array; GETP makes none of them. UDASSY multiplies the values of both
// classes. The entry points set the allocation area first and turn exceptions into a status.
constexpr int kMarkerVector = ipoff1::kPseudo;  // present only for petroleum pseudocomponents

// The set, its table and the property as one request finds them.
struct Request {
  Word asyidt = 0;
  Word pplist = 0;
  Word entry = 0;     // ASYIDT entry of the set
  Word property = 0;  // PPLIST entry number
  // True when the values are kept per temperature in a PPTSET; false when the record itself holds
  // the one range.
  bool dependent = false;
  Word users = 0;       // PPLIST word 11
  Word pairs = 0;       // PPLIST word 12 block
  Word user_temps = 0;  // PPLIST word 13 block
  // 0 while the set has no table: SETP may then make one, GETP reports no values.
  Word table = 0;       // PPVTAB
  Word record = 0;      // record of PID, 0 none
  Word tset = 0;        // PPTSET of the record
  Word t = 0;           // matching temperature, 0 none
  Word pcclst = 0;      // the pseudocomponent list (user pseudocomponents)
  // Locations and lengths fetched once per request; no call in between grows these blocks.
  Word pp_loc = 0, pp_len = 0;
  Word table_loc = 0, table_len = 0;
};

// The view of a block whose location and length are fetched once.
IntBlock int_view(Word handle, Word& loc, Word& len) {
  loc = locate_int(handle);
  len = block_length(handle);
  return IntBlock::at(loc, len);
}

// Class words of the request, kept between calls (the store's entries do not overlap).
std::vector<Word>& class_list(Word n) {
  static std::vector<Word> v;
  // The list only grows and keeps old class words, so classify must write the first n before they
  // are read.
  if (static_cast<Word>(v.size()) < n) v.resize(static_cast<std::size_t>(n));
  return v;
}

// PCCLST user entries: their component numbers are word 3 of entries g + 1 .. g + u.
struct UserEntries {
  Word loc = 0, first = 0, count = 0;
  bool has(Word c) const {
    for (Word k = first; k < first + count; ++k)
      if (plex_i(loc + pcclst::entry(k) + pcclst::kSequence - 2) == c) return true;
    return false;
  }
};
UserEntries user_entries(Word h) {
  UserEntries u;
  if (!has_block(h)) return u;
  const Word len = block_length(h);
  if (len < 2) return u;
  u.loc = locate_int(h);
  // The first word counts the entries that come before the user entries, the second the user
  // entries themselves.
  const Word g = plex_i(u.loc), users = plex_i(u.loc + 1);
  if (g < 0 || users < 1) return u;
  u.first = g + 1;
  // Only entries that lie in the block.
  const Word fit = (len - pcclst::kFirst + 1) / pcclst::kEntryWords - g;
  // With 5 entries before them, 4 users and room for 7 entries, fit is 2, so entries 6 and 7 are
  // used. A negative fit gives 0.
  u.count = std::max<Word>(std::min(users, fit), 0);
  return u;
}

// Classes of comp(1..n); counts of class 1 and class 2.
void classify(Word pcclst, Word n, const Word* comp, Word* cls, Word& q1, Word& q2) {
  q1 = q2 = 0;
  const Word nc = common_block(MKR_NCOMP)(ncomp::kComponents);
  const Word base = common_block(MKR_IPOFF1)(kMarkerVector);
  const double miss = rmiss();
  const UserEntries users = user_entries(pcclst);
  for (Word j = 0; j < n; ++j) {
    const Word c = comp[j];
    cls[j] = cl::kDropped;
    // Numbers outside 1 to nc stay dropped, which also keeps the marker vector from being read
    // outside its components.
    if (c < 1 || c > nc) continue;
    // Tested before the marker vector, so a listed user pseudocomponent is class 2 even when its
    // marker is present.
    if (users.count > 0 && users.has(c)) {
      cls[j] = cl::kUser;
      ++q2;
    } else if (base > 0 && plex_r(base + c) < miss) {
      cls[j] = cl::kRange;
      ++q1;
    }
  }
}

// PPLIST entry of `pid`, 0 when none.
Word find_property(const Request& r, const Word* pid) {
  const IntBlock p = IntBlock::at(r.pp_loc, r.pp_len);
  // One leading count word, then the entries; the count is cut to what the block holds.
  const Word n = std::min<Word>(p(1), (r.pp_len - 1) / pplist::kEntryWords);
  for (Word j = 1; j <= n; ++j) {
    const Word w = pplist::entry(static_cast<int>(j));
    if (p(w + ppentry::kName - 1) == pid[0] && p(w + ppentry::kName) == pid[1]) return j;
  }
  return 0;
}

void take_property(Request& r) {
  const IntBlock p = IntBlock::at(r.pp_loc, r.pp_len);
  const Word w = pplist::entry(static_cast<int>(r.property));
  r.dependent = p(w + ppentry::kDependent - 1) > 0;
  r.users = p(w + ppentry::kGroups - 1);
  r.pairs = p(w + ppentry::kGroupBlock - 1);
  r.user_temps = p(w + ppentry::kTempBlock - 1);
}

// Records of a table that lie in its block.
Word record_count(Word table) {
  return std::clamp<Word>(IntBlock(table)(ppvtab::kCount), 0, (block_length(table) - 1) / ppvtab::kRecordWords);
}

Word find_record(Word table, const Word* pid) {
  Word loc = 0, len = 0;
  const IntBlock t = int_view(table, loc, len);
  // Same limit as record_count, worked out here from the view at hand. The first record with the
  // name wins.
  const Word r = std::clamp<Word>(t(ppvtab::kCount), 0, (len - 1) / ppvtab::kRecordWords);
  for (Word k = 1; k <= r; ++k)
    if (t(ppvtab::word(k, ppvtab::kName)) == pid[0] && t(ppvtab::word(k, ppvtab::kName) + 1) == pid[1]) return k;
  return 0;
}

// Temperatures of a PPTSET that lie in its block.
Word temperature_count(Word tset) {
  Word iloc = 0, rloc = 0, len = 0;
  MKR_LOCATM(&tset, &iloc, &rloc, &len);
  // The integer part comes first and the real part follows it. With rloc 13 words past iloc and a
  // total of 15, there is room for 2 temperatures at most, whatever the count word says.
  const Word ilen = rloc - iloc, rlen = len - ilen;
  return std::clamp<Word>(plex_i(iloc), 0, std::min((ilen - 1) / pptset::kGroupWords, rlen));
}

// First stored temperature within the match of tk, 0 when none.
Word find_temperature(Word tset, double tk) {
  Word iloc = 0, rloc = 0, len = 0;
  MKR_LOCATM(&tset, &iloc, &rloc, &len);
  const Word ilen = rloc - iloc;
  const Word n = std::clamp<Word>(plex_i(iloc), 0, std::min((ilen - 1) / pptset::kGroupWords, len - ilen));
  // The match is 0.01 K wide: a request for 300.004 finds a stored 300.0, one for 300.02 does not.
  // The first match wins, not the nearest.
  for (Word t = 1; t <= n; ++t)
    if (std::fabs(tk - plex_r(rloc + t - 1)) <= kTemperatureMatch) return t;
  return 0;
}

// Pool location of the group words (LEN, word 6, FIRST, handle) of one range: temperature t of the PPTSET, or
// record words 5 to 8.
Word group_location(const Request& r) {
  // Needs a record, and for a temperature-dependent property also tset and t. The result is a pool
  // location, so it must be fetched again after any allocation.
  if (r.dependent) {
    Word iloc = 0, rloc = 0, third = 0;
    MKR_LOCATM(&r.tset, &iloc, &rloc, &third);
    return iloc + pptset::word(r.t, pptset::kLength) - 1;
  }
  return locate_int(r.table) + ppvtab::word(r.record, ppvtab::kLength) - 1;
}
// Offsets from group_location; offset 1 is word 6, which the range code here does not use.
constexpr int kGroupLength = 0, kGroupFirst = 2, kGroupValues = 3;

// The user-pseudocomponent pairs of the property: u pairs (m, component number) and, temperature-dependent, their
// temperatures; the number of values they describe (sum of m, or u), clipped to the blocks.
struct UserPairs {
  Word loc = 0, count = 0;
  Word temps = 0, ntemps = 0;
  Word values = 0;
  // Pair a takes words 2a - 1 (how many values) and 2a (component number).
  Word m(Word a) const { return plex_i(loc + 2 * a - 2); }
  Word component(Word a) const { return plex_i(loc + 2 * a - 1); }
};
bool user_pairs(const Request& r, UserPairs& p) {
  if (r.users < 1 || !has_block(r.pairs)) return false;
  p.loc = locate_int(r.pairs);
  p.count = std::min<Word>(r.users, block_length(r.pairs) / 2);
  if (r.dependent) {
    // Without the temperatures the positions cannot be matched, so the property counts as having
    // no user pairs.
    if (!has_block(r.user_temps)) return false;
    p.temps = locate_real(r.user_temps);
    p.ntemps = block_length(r.user_temps);
    Word sum = 0;
    for (Word a = 1; a <= p.count; ++a) sum += std::max<Word>(p.m(a), 0);
    // Pairs with m = 3 and 2 describe 5 values; with a temperature block of 4 words only the first
    // 4 are used. A negative m adds nothing.
    p.values = std::min(sum, p.ntemps);
  } else {
    p.values = p.count;
  }
  return true;
}

// Walks the value positions of the pairs that match tk (every position for a temperature-independent property):
// fn(position, component number).
template <class Fn>
void each_user_value(const Request& r, const UserPairs& p, double tk, Fn fn) {
  if (!r.dependent) {
    // One value per pair, so the position is the pair number and tk plays no part.
    for (Word a = 1; a <= p.count; ++a) fn(a, p.component(a));
    return;
  }
  Word pos = 0;
  // Positions run on through the pairs: with (2, 7) and (3, 9), positions 1 and 2 belong to
  // component 7 and positions 3 to 5 to component 9. A match at the fourth temperature calls fn(4,
  // 9). Several positions may match, and fn is called for each.
  for (Word a = 1; a <= p.count; ++a) {
    for (Word i = 0; i < p.m(a); ++i) {
      ++pos;
      if (pos > p.values) return;
      if (std::fabs(plex_r(p.temps + pos - 1) - tk) <= kTemperatureMatch) fn(pos, p.component(a));
    }
  }
}

// Word 3 of the first input-time record named pid whose word 3 is positive, 0 when none.
Word shared_user_block(Word asyidt, const Word* pid) {
  // Gives a new record the user values entered at input time. The block is then shared, which is
  // why a write goes through private_user_values.
  const Word n = input_time_entries(asyidt);
  for (Word e = 1; e <= n; ++e) {
    const Word table = IntBlock(asyidt)(asyidt::table(static_cast<int>(e)));
    if (!has_block(table)) continue;
    const IntBlock t(table);
    const Word r = record_count(table);
    for (Word k = 1; k <= r; ++k)
      if (t(ppvtab::word(k, ppvtab::kName)) == pid[0] && t(ppvtab::word(k, ppvtab::kName) + 1) == pid[1] &&
          t(ppvtab::word(k, ppvtab::kUserValues)) > 0)
        return t(ppvtab::word(k, ppvtab::kUserValues));
  }
  return 0;
}

// A set entry of the ID table; beyond the entries there is no set.
bool valid_entry(Word asyidt, Word e) {
  return e >= 1 && e <= all_entries(asyidt) && block_length(asyidt) >= asyidt::words(static_cast<int>(e));
}

// The common first checks of SETP and GETP, in their order; the status (0 when all passed).
Word open_request(const Word* sid, const Word* pid, bool own, Request& r) {
  const StreamRecord s = find_stream(sid);
  if (!s) return st::kNoStream;
  const Word set = s.property_set();
  // A negative set number may be read but not written: SETP passes own = true and needs a positive
  // one, GETP takes either sign and uses its absolute value as the entry.
  if (own ? set <= 0 : set == 0) return st::kNoSet;
  const Word master = master_block();
  if (master == 0) return st::kNoMaster;
  Word mloc = 0, mlen = 0;
  const IntBlock m = int_view(master, mloc, mlen);
  // Words beyond the end of the master block read as 0, so a short block looks like one without
  // the handle.
  const auto word = [&](int k) { return k <= mlen ? m(k) : 0; };
  r.asyidt = word(asyblk::kAsyidt);
  if (!has_block(r.asyidt)) return st::kNoTable;
  r.pplist = word(asyblk::kPplist);
  r.pcclst = word(asyblk::kPcComponents);
  if (!has_block(r.pplist)) return st::kNoValues;
  int_view(r.pplist, r.pp_loc, r.pp_len);
  if (r.pp_len < 1 || plex_i(r.pp_loc) < 1) return st::kNoValues;
  r.property = find_property(r, pid);
  if (r.property == 0) return st::kNotListed;
  take_property(r);
  r.entry = set > 0 ? set : -set;
  Word iloc = 0, ilen = 0;
  const IntBlock idt = int_view(r.asyidt, iloc, ilen);
  const Word entries = idt(asyidt::kIds) + idt(asyidt::kSets) + idt(asyidt_sim::kAdded);
  // The entry must be within the counts and its words must also lie in the block.
  if (r.entry < 1 || r.entry > entries || ilen < asyidt::words(static_cast<int>(r.entry))) return st::kNoSet;
  r.table = idt(asyidt::table(static_cast<int>(r.entry)));
  // A missing table is no error at this point; setp and getp each decide what it means.
  if (!has_block(r.table)) r.table = 0;
  return st::kOk;
}

// Whatever is not found stays 0. For a temperature-independent property tset and t are left at 0
// and tk is not used.
void find_record_and_temperature(Request& r, const Word* pid, double tk) {
  r.record = r.table > 0 ? find_record(r.table, pid) : 0;
  if (r.record > 0 && r.dependent) {
    r.tset = IntBlock(r.table)(ppvtab::word(r.record, ppvtab::kTemperatures));
    if (!has_block(r.tset)) r.tset = 0;
    r.t = r.tset > 0 ? find_temperature(r.tset, tk) : 0;
  }
}

// A new record of PID in the set (the table grown; entry and table counts raised).
void add_record(Request& r, const Word* pid) {
  const int e = static_cast<int>(r.entry);
  const Word c = IntBlock(r.asyidt)(asyidt::records(e)) + 1;
  const Word share = shared_user_block(r.asyidt, pid);
  ensure_length(r.table, ppvtab::words(c), 1);
  // Stored again after the growth, so that the ID table names the block ensure_length left in
  // r.table. The count in the ID table and the one in the table must both become c.
  IntBlock(r.asyidt)(asyidt::table(e)) = r.table;
  IntBlock(r.asyidt)(asyidt::records(e)) = c;
  // The view is opened only after the growth, since the block may have moved.
  const IntBlock t(r.table);
  t(ppvtab::kCount) = c;
  // Clears the whole record first, so that no leftover word is taken for a handle or a length.
  for (int w = 1; w <= ppvtab::kRecordWords; ++w) t(ppvtab::word(c, w)) = 0;
  t(ppvtab::word(c, ppvtab::kName)) = pid[0];
  t(ppvtab::word(c, ppvtab::kName) + 1) = pid[1];
  t(ppvtab::word(c, ppvtab::kProperty)) = r.property;
  t(ppvtab::word(c, ppvtab::kUserValues)) = share;
  r.record = c;
}

// The temperature tk in the record's PPTSET (made or grown when it is not stored yet).
void add_temperature(Request& r, double tk) {
  // Three cases: no PPTSET yet makes one with a single temperature, an unmatched temperature is
  // added at the end, and a matched one (t > 0) changes nothing. Temperatures are therefore in
  // order of arrival, not sorted.
  if (r.tset == 0) {
    Word il = pptset::int_words(1), rl = 1, iloc = 0, rloc = 0, third = 0;
    MKR_ALLOCM(&il, &rl, &r.tset, &iloc, &rloc, &third);
    plex_i(iloc) = 1;
    plex_r(rloc) = tk;
    r.t = 1;
  } else if (r.t == 0) {
    const Word n = temperature_count(r.tset) + 1;
    Word il = pptset::int_words(n), rl = n, iloc = 0, rloc = 0, third = 0;
    MKR_RALOCM(&r.tset, &il, &rl, &iloc, &rloc, &third);
    // A cleared group has first 0, length 0 and no value block, which store_range_values treats as
    // a range still to be made.
    for (int g = 0; g < pptset::kGroupWords; ++g) plex_i(iloc + pptset::word(n, g) - 1) = 0;
    plex_i(iloc) = n;
    plex_r(rloc + n - 1) = tk;
    r.t = n;
  }
  IntBlock(r.table)(ppvtab::word(r.record, ppvtab::kTemperatures)) = r.tset;
}

void store_range_values(Request& r, Word n, const Word* comp, const double* val, const Word* cls) {
  Word g = group_location(r);
  const Word first = plex_i(g + kGroupFirst), len = plex_i(g + kGroupLength);
  Word values = plex_i(g + kGroupValues);
  Word newfirst = first, newlen = len;
  const Word want = cl::kRange;
  // The range only widens. With first 10 and length 3 (10 to 12), storing components 8 and 14
  // gives newfirst 8 and newlen 7.
  VOK_CHKRNG(&first, &len, &n, comp, cls, &want, &newfirst, &newlen);
  // A range that moves its start down also gets longer, so testing the length is enough to see any
  // change of an existing range.
  if (newlen > len || !has_block(values)) {
    Word fresh = 0;
    const Word loc = alloc_real(newlen, fresh);
    // Components that the wider range covers but nobody has stored must read as missing.
    for (Word k = 0; k < newlen; ++k) plex_r(loc + k) = rmiss();
    if (has_block(values)) {
      // Old values shift by the drop in the first number: from 10 to 8, at is 2 and the old three
      // values land at offsets 2 to 4.
      const Word from = locate_real(values), at = first - newfirst;
      const Word keep = std::min(len, block_length(values));
      for (Word k = 0; k < keep; ++k)
        if (at + k >= 0 && at + k < newlen) plex_r(loc + at + k) = plex_r(from + k);
    }
    g = group_location(r);  // the allocation may have moved the group's own block
    plex_i(g + kGroupLength) = newlen;
    plex_i(g + kGroupFirst) = newfirst;
    plex_i(g + kGroupValues) = fresh;
    // Released only now, after its values were copied and the group points to the new block.
    free_block(values);
    values = fresh;
  }
  const Word f = plex_i(g + kGroupFirst), l = std::min(plex_i(g + kGroupLength), block_length(values));
  const Word loc = locate_real(values);
  for (Word j = 0; j < n; ++j) {
    const Word k = comp[j] - f;
    // Dropped and user components are skipped. If a component is given twice, the later value
    // stays.
    if (cls[j] == cl::kRange && k >= 0 && k < l) plex_r(loc + k) = val[j];
  }
}

void store_user_values(Request& r, Word n, const Word* comp, const double* val, double tk) {
  UserPairs p;
  if (!user_pairs(r, p)) return;
  // A record without a user block has nowhere to put these values; they are left out and setp
  // still returns kOk.
  if (IntBlock(r.table)(ppvtab::word(r.record, ppvtab::kUserValues)) <= 0) return;
  const Word block = private_user_values(r.asyidt, r.entry, r.table, r.record);
  if (block == 0) return;
  // Located after private_user_values, which may have allocated a copy.
  const Word loc = locate_real(block), len = block_length(block);
  // Writes only to positions that already exist: a tk that matches none of the property's user
  // temperatures stores nothing for these components.
  each_user_value(r, p, tk, [&](Word pos, Word c) {
    if (pos > len) return;
    for (Word j = 0; j < n; ++j)
      if (comp[j] == c) plex_r(loc + pos - 1) = val[j];
  });
}

Word setp(const Word* sid, const Word* pid, Word n, const Word* comp, const double* val, double tk) {
  Request r;
  if (const Word s = open_request(sid, pid, true, r); s != st::kOk) return s;
  find_record_and_temperature(r, pid, tk);
  // A negative count is handled as 0.
  const Word nn = std::max<Word>(n, 0);
  Word* cls = class_list(nn).data();
  Word q1 = 0, q2 = 0;
  classify(r.pcclst, nn, comp, cls, q1, q2);
  if (r.table == 0) {
    // Only class 1 components justify a new table; a request with user components alone stops here
    // before anything is allocated.
    if (q1 == 0) return st::kNothingToStore;
    const Word loc = alloc_int(1, r.table);
    plex_i(loc) = 0;
    IntBlock(r.asyidt)(asyidt::table(static_cast<int>(r.entry))) = r.table;
    // Starts the count at 0, so add_record makes record 1.
    IntBlock(r.asyidt)(asyidt::records(static_cast<int>(r.entry))) = 0;
  } else if (r.record == 0 && (q1 == 0 || nn < 1)) {
    return st::kNothingToStore;
  }
  if (r.record == 0) add_record(r, pid);
  if (q1 > 0) {
    // Must come before store_range_values, which reaches its group through r.tset and r.t.
    if (r.dependent) add_temperature(r, tk);
    store_range_values(r, nn, comp, val, cls);
  }
  if (q2 > 0) store_user_values(r, nn, comp, val, tk);
  return st::kOk;
}

Word getp(const Word* sid, const Word* pid, Word n, const Word* comp, double* val, double tk) {
  Request r;
  if (const Word s = open_request(sid, pid, false, r); s != st::kOk) return s;
  if (r.table == 0) return st::kNoValues;
  find_record_and_temperature(r, pid, tk);
  if (r.record == 0) return st::kNoValues;
  // Up to here val is untouched, so the caller must look at the status first. A temperature
  // without a stored group ends the request even if the user temperatures contain it.
  if (r.dependent && r.t == 0) return st::kNoValues;
  const Word nn = std::max<Word>(n, 0);
  Word* cls = class_list(nn).data();
  Word q1 = 0, q2 = 0;
  classify(r.pcclst, nn, comp, cls, q1, q2);
  // Every value starts missing; class-1 components inside the covered range take theirs, in the same pass.
  const double miss = rmiss();
  const double* arr = nullptr;
  Word f = 0, l = 0;
  if (q1 > 0) {
    const Word g = group_location(r);
    const Word values = plex_i(g + kGroupValues);
    if (has_block(values)) {
      f = plex_i(g + kGroupFirst);
      l = std::min(plex_i(g + kGroupLength), block_length(values));
      arr = &plex_r(locate_real(values));
    }
  }
  for (Word j = 0; j < nn; ++j) {
    double v = miss;
    if (arr != nullptr && cls[j] == cl::kRange) {
      // For a range that starts at 8, component 11 is at offset 3. Numbers outside the range stay
      // missing.
      const Word k = comp[j] - f;
      if (k >= 0 && k < l) v = arr[k];
    }
    val[j] = v;
  }
  // Returned after val has been filled with missing values. A temperature-independent property
  // without an array goes on and can still return kOk.
  if (q1 > 0 && r.dependent && arr == nullptr) return st::kNoValues;
  const Word status = st::kOk;
  if (q2 > 0) {
    UserPairs p;
    const Word block = IntBlock(r.table)(ppvtab::word(r.record, ppvtab::kUserValues));
    if (user_pairs(r, p) && has_block(block)) {
      const Word loc = locate_real(block), len = block_length(block);
      each_user_value(r, p, tk, [&](Word pos, Word c) {
        if (pos > len) return;
        for (Word j = 0; j < nn; ++j)
          if (cls[j] == cl::kUser && comp[j] == c) val[j] = plex_r(loc + pos - 1);
      });
    }
  }
  return status;
}

// Missing values are skipped, because multiplying the missing marker would make it look like an
// ordinary number.
void scale_present(Word block, Word count, double factor) {
  if (!has_block(block)) return;
  const Word loc = locate_real(block), n = std::min(count, block_length(block));
  for (Word k = 0; k < n; ++k)
    if (rpresent(plex_r(loc + k))) plex_r(loc + k) *= factor;
}

Word udassy(const Word* sid, const Word* pid, double factor) {
  if (master_block() == 0) return st::kNoMaster;
  Request r;
  r.pplist = master_word(asyblk::kPplist);
  if (!has_block(r.pplist)) return st::kNoTable;
  int_view(r.pplist, r.pp_loc, r.pp_len);
  if (r.pp_len < 1 || plex_i(r.pp_loc) < 1) return st::kNoTable;
  const StreamRecord s = find_stream(sid);
  if (!s) return st::kNoStream;
  const Word set = s.property_set();
  // Only a positive set number may be scaled, as in setp.
  if (set <= 0) return st::kNoSet;
  r.asyidt = master_word(asyblk::kAsyidt);
  if (!has_block(r.asyidt)) return st::kNoValues;  // without the ID table the set has no value table
  if (!valid_entry(r.asyidt, set)) return st::kNoSet;
  r.entry = set;
  r.table = IntBlock(r.asyidt)(asyidt::table(static_cast<int>(r.entry)));
  if (!has_block(r.table)) return st::kNoValues;
  if (record_count(r.table) < 1) return st::kNoTable;
  r.record = find_record(r.table, pid);
  if (r.record == 0) return st::kNoTable;
  const IntBlock t(r.table);
  r.property = t(ppvtab::word(r.record, ppvtab::kProperty));
  const Word np = std::min<Word>(plex_i(r.pp_loc), (r.pp_len - 1) / pplist::kEntryWords);
  // With a property number outside the list, dependent stays false and users 0, so only the
  // record's own array is scaled.
  if (r.property >= 1 && r.property <= np) take_property(r);
  const Word tset = t(ppvtab::word(r.record, ppvtab::kTemperatures));
  if (r.dependent) {
    if (has_block(tset)) {
      Word iloc = 0, rloc = 0, third = 0;
      MKR_LOCATM(&tset, &iloc, &rloc, &third);
      const Word n = temperature_count(tset);
      // Every stored temperature is scaled, since the caller gives a factor but no temperature.
      for (Word k = 1; k <= n; ++k)
        scale_present(plex_i(iloc + pptset::word(k, pptset::kValues) - 1),
                      plex_i(iloc + pptset::word(k, pptset::kLength) - 1), factor);
    }
  } else {
    scale_present(t(ppvtab::word(r.record, ppvtab::kValues)), t(ppvtab::word(r.record, ppvtab::kLength)), factor);
  }
  UserPairs p;
  // For an entry added after input time the factor goes to a private copy, so other sets keep
  // their values. An input-time entry has its own block scaled, and records that still share it
  // see the change.
  if (user_pairs(r, p) && IntBlock(r.table)(ppvtab::word(r.record, ppvtab::kUserValues)) > 0)
    scale_present(private_user_values(r.asyidt, r.entry, r.table, r.record), p.values, factor);
  return st::kOk;
}

}  // namespace

}  // namespace vok

using vok::Word;

extern "C" {

void VOK_SETP(const Word* sid, const Word* pid, const Word* n, const Word* comp, const double* val, const double* t,
              const Word* tunit, Word* ierr) try {
  // Blocks made by setp stay in the store after the call, hence the persistent area.
  vok::AreaScope scope(vok::area::kPersistent);
  *ierr = 0;
  // The inner try turns a failure in setp into a status while the scope is still in force; the
  // outer one covers the scope itself and also reports the entry.
  try {
    *ierr = vok::setp(sid, pid, *n, comp, val, vok::kelvin(*t, *tunit));
  } catch (...) {
    *ierr = vok::store_status::kNoValues;
  }
} catch (...) {
  vok::entry_failed("VOK_SETP");
  *ierr = vok::store_status::kNoValues;
}

void VOK_GETP(const Word* sid, const Word* pid, const Word* n, const Word* comp, double* val, const double* t,
              const Word* tunit, Word* ierr) try {
  // Reading adds nothing to the store, so the work area is enough.
  vok::AreaScope scope(vok::area::kWork);
  *ierr = 0;
  try {
    *ierr = vok::getp(sid, pid, *n, comp, val, vok::kelvin(*t, *tunit));
  } catch (...) {
    *ierr = vok::store_status::kNoValues;
  }
} catch (...) {
  vok::entry_failed("VOK_GETP");
  *ierr = vok::store_status::kNoValues;
}

void VOK_CHKRNG(const Word* first, const Word* len, const Word* n, const Word* comp, const Word* cls, const Word* want,
                Word* newfirst, Word* newlen) try {
  Word lo = 0, hi = 0;
  // A first of 0 means there is no range yet; it then starts at the first component of the wanted
  // class.
  if (*first == 0) {
    Word j0 = -1;
    for (Word j = 0; j < *n && j0 < 0; ++j)
      if (cls[j] == *want) j0 = j;
    // The outputs are not written here, so the caller sets them beforehand, as store_range_values
    // does with the old range.
    if (j0 < 0) return;
    lo = hi = comp[j0];
  } else {
    lo = *first;
    hi = *first + *len - 1;
    if (*n < 1) {
      *newfirst = *first;
      *newlen = *len;
      return;
    }
  }
  // Components of other classes do not widen the range. Wanted components 14, 8 and 9 with no
  // range yet give 8 to 14, so length 7.
  for (Word j = 0; j < *n; ++j) {
    if (cls[j] != *want) continue;
    lo = std::min(lo, comp[j]);
    hi = std::max(hi, comp[j]);
  }
  *newfirst = lo;
  *newlen = hi - lo + 1;
} catch (...) {
  vok::entry_failed("VOK_CHKRNG");
}

void VOK_UDASSY(const Word* sid, const Word* pid, const double* factor, Word* ierr) try {
  // Scaling may copy a shared user block and put the copy's handle in the record, so the copy must
  // outlive the call.
  vok::AreaScope scope(vok::area::kPersistent);
  *ierr = 0;
  try {
    *ierr = vok::udassy(sid, pid, *factor);
  } catch (...) {
    *ierr = vok::store_status::kNoValues;
  }
} catch (...) {
  vok::entry_failed("VOK_UDASSY");
  *ierr = vok::store_status::kNoValues;
}

}  // extern "C"

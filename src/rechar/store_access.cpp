// Shared steps of the simulation-time accessors.
#include "rechar/store_access.h"

#include <algorithm>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/property_values.h"
#include "common/records/streams.h"
#include "platform/mekora.h"
#include "platform/streams.h"

namespace vok {

// Finds the blocks and records the accessors start from: the master block named in the run block,
// the entry counts of the ID table, a stream's record and the user-value block of a table record.
// What is absent comes back as 0, so a caller tests for 0 before it opens a view. Only
// private_user_values allocates; the others look things up.
Word master_block() {
  const Word h = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  return has_block(h) ? h : 0;
}

Word master_word(int word) {
  const Word m = master_block();
  if (m == 0 || block_length(m) < word) return 0;
  return IntBlock(m)(word);
}

Word input_time_entries(Word asyidt) {
  const IntBlock t(asyidt);
  return t(asyidt::kAssays) + t(asyidt::kBlends) + t(asyidt::kSets);
}

Word all_entries(Word asyidt) {
  const IntBlock t(asyidt);
  return t(asyidt::kIds) + t(asyidt::kSets) + t(asyidt_sim::kAdded);
}

Word& StreamRecord::property_set() const { return plex_i(iloc + stream::kPropertySet - 1); }

StreamRecord find_stream(const Word* id) {
  StreamRecord s;
  s.handle = MKR_FISTRM(id);
  if (s.handle <= 0) {
    s.handle = 0;
    return s;
  }
  Word third = 0;
  MKR_LOCATM(&s.handle, &s.iloc, &s.rloc, &third);
  return s;
}

// Compares only the low 32 bits of the unit word. 212 F gives 180 * 5 / 9 + 273.15 = 373.15 K.
double kelvin(double t, Word unit) {
  const Word u = low32(unit);
  if (u == pack4("F")) return (t - 32.0) * 5.0 / 9.0 + 273.15;
  if (u == pack4("C")) return t + 273.15;
  if (u == pack4("R")) return 5.0 * t / 9.0;
  return t;
}

Word private_user_values(Word asyidt, Word entry, Word table, Word k) {
  const Word h = IntBlock(table)(ppvtab::word(k, ppvtab::kUserValues));
  if (!has_block(h)) return 0;
  const Word inputs = input_time_entries(asyidt);
  if (entry <= inputs) return h;
  bool shared = false;
  for (Word e = 1; e <= inputs && !shared; ++e) {
    const IntBlock t(asyidt);
    const Word other = t(asyidt::table(static_cast<int>(e)));
    if (!has_block(other)) continue;
    const IntBlock o(other);
    const Word r = std::min<Word>(o(ppvtab::kCount), (block_length(other) - 1) / ppvtab::kRecordWords);
    for (Word j = 1; j <= r && !shared; ++j) shared = o(ppvtab::word(j, ppvtab::kUserValues)) == h;
  }
  // A copy made by an earlier call is named by no input-time record, so it is returned here and
  // not copied again.
  if (!shared) return h;
  const Word n = block_length(h);
  Word copy = 0;
  const Word loc = alloc_real(n, copy);
  // Located only after alloc_real, because an allocation may move blocks.
  const Word from = locate_real(h);
  for (Word i = 0; i < n; ++i) plex_r(loc + i) = plex_r(from + i);
  IntBlock{table}(ppvtab::word(k, ppvtab::kUserValues)) = copy;
  return copy;
}

}  // namespace vok

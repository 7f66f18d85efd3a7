// Engine bookkeeping: the flowsheet stream registry (by ID, chained from RUNBLK), named engine areas, and the
// generated IDs and light-end property values of the petroleum-property library.
#include "streams/streams.h"

#include <map>
#include <string>

#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/streams.h"
#include "mekora/host.h"
#include "platform/mekora.h"
#include "platform/streams.h"

namespace host::streams {
namespace {

// Streams live as pool blocks linked through their kNext words from the run block: add builds a
// block, fills its flows and hangs it on the tail, and lookups walk that chain. Named areas,
// light-end values and the generated-ID counter sit in this one shared state, which the reset hook
// replaces as a whole. Area and property names lose trailing blanks on storing and on lookup, so
// blank-padded names match.
struct State {
  struct Area {
    Word base = 0, words = 0;
  };
  std::map<std::string, Area> areas;                         // name (trimmed) -> base and length
  std::map<std::string, std::map<Word, double>> light_ends;  // property -> sequence -> value
  Word generated = 0;                                        // IDs handed out by WXLO_GENAID
};
State& state() {
  static State s;
  return s;
}
void reset_state() { state() = State{}; }
const host::ResetHook hook{reset_state};

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string words_text(const Word* w, Word n) { return trimmed(vok::unpack_words(w, static_cast<int>(n))); }

}  // namespace

Word add(const std::string& id, const std::vector<double>& flows, bool feed) {
  const Word nc = static_cast<Word>(flows.size());
  Word il = vok::stream::kIntWords, rl = nc + 1, h = 0, iloc = 0, rloc = 0, third = 0;
  MKR_ALLOCM(&il, &rl, &h, &iloc, &rloc, &third);
  vok::plex_i(iloc + vok::stream::kKind - 1) = feed ? vok::stream::kFeed : 1;
  vok::pack_name(id, &vok::plex_i(iloc + vok::stream::kId - 1));
  set_flows(h, flows);
  // Append to the chain.
  vok::IntBlock run(vok::runblk::kHandle);
  // A reference into the run block, taken after the allocation because an allocation can move pool
  // blocks; assigning it below stores the new head of the chain.
  Word& first = run(vok::runblk_streams::kFirstStream);
  if (first <= 0) {
    first = h;
  } else {
    Word s = first;
    for (;;) {
      vok::MixedBlock b(s);
      // A kNext of 0 or less marks the tail, where the new handle goes, so the chain keeps the
      // order of adding.
      if (b.i(vok::stream::kNext) <= 0) {
        b.i(vok::stream::kNext) = h;
        break;
      }
      s = b.i(vok::stream::kNext);
    }
  }
  return h;
}

void set_flows(Word handle, const std::vector<double>& flows) {
  vok::MixedBlock b(handle);
  double total = 0.0;
  for (std::size_t c = 0; c < flows.size(); ++c) {
    vok::plex_r(b.real_location() + static_cast<Word>(c)) = flows[c];
    total += flows[c];
  }
  // The total follows the last component: flows 2 and 3 put 5 in the third real word. Its place
  // comes from flows.size(), so a vector of another length would misplace it.
  vok::plex_r(b.real_location() + static_cast<Word>(flows.size())) = total;
}

Word find(const std::string& id) {
  Word w[2];
  vok::pack_name(id, w);
  return MKR_FISTRM(w);
}

Word property_set(Word handle) { return vok::MixedBlock(handle).i(vok::stream::kPropertySet); }
void set_property_set(Word handle, Word value) { vok::MixedBlock(handle).i(vok::stream::kPropertySet) = value; }
Word flow_location(Word handle) { return vok::MixedBlock(handle).real_location(); }

void define_area(const std::string& name, Word base, Word words) { state().areas[trimmed(name)] = {base, words}; }

void set_light_end_value(const std::string& property, Word sequence, double value) {
  state().light_ends[trimmed(property)][sequence] = value;
}

const std::map<Word, double>* light_end_values(const std::string& property) {
  // The pointer returned leads into the shared state, so it must not be kept across a reset.
  const auto it = state().light_ends.find(trimmed(property));
  return it == state().light_ends.end() ? nullptr : &it->second;
}

}  // namespace host::streams

using host::streams::state;
using vok::Word;

extern "C" {

Word MKR_FISTRM(const Word* id) {
  vok::IntBlock run(vok::runblk::kHandle);
  for (Word s = run(vok::runblk_streams::kFirstStream); s > 0;) {
    vok::MixedBlock b(s);
    // IDs are compared as two packed words, so id must be packed as pack_name does; of duplicates
    // the earliest added is returned.
    if (b.i(vok::stream::kId) == id[0] && b.i(vok::stream::kId + 1) == id[1]) return s;
    s = b.i(vok::stream::kNext);
  }
  return 0;
}

void TLB_LOCATS(const Word* stream, Word* out) {
  // Clearing first means a stream handle of 0 or less gives zeros instead of stale words.
  for (int k = 0; k < vok::stream::kLocateWords; ++k) out[k] = 0;
  if (*stream <= 0) return;
  out[vok::stream::kFlowLocation - 1] = host::streams::flow_location(*stream);
}

Word MKR_IFCMNC(const Word* name, const Word* n) {
  const auto& a = state().areas;
  const auto it = a.find(host::streams::words_text(name, *n));
  return it == a.end() ? 0 : it->second.base;
}

Word MKR_IFCLEN(const Word* name, const Word* n) {
  const auto& a = state().areas;
  const auto it = a.find(host::streams::words_text(name, *n));
  return it == a.end() ? 0 : it->second.words;
}

Word MKR_IFCMN(const Word* name, const Word* n, const Word* /*offsets*/, Word* /*values*/) {
  // Names of areas are 16 characters in four words.
  const Word four = 4;
  (void)n;
  return MKR_IFCMNC(name, &four);
}

void WXLO_GENAID(const Word* n, const Word* handle, Word* location, Word* entry) {
  namespace a = vok::asyidt;
  // Entries count from 1, so with n = 2 the new one is 3. The table is lengthened to hold it
  // before the block is located for writing.
  const Word e = *n + 1;
  *location = vok::ensure_length(*handle, a::words(static_cast<int>(e)), 1);
  vok::IntBlock t(*handle);
  // The counter is independent of the entry number and shared by all tables, so after a reset the
  // IDs run SA1, SA2 whichever handle is passed.
  ++state().generated;
  const std::string id = "SA" + std::to_string(state().generated);
  vok::pack_name(id, &t(a::id(static_cast<int>(e))));
  t(a::records(static_cast<int>(e))) = 0;
  t(a::table(static_cast<int>(e))) = 0;
  t(vok::asyidt_sim::kAdded) += 1;
  *entry = e;
}

}  // extern "C"

// Engine bookkeeping: descriptors of the RKS and BK10 parameters (element counts, kinds) and their value counts.
#include "cildo/estimation_names.h"

#include <set>

#include "common/names.h"
#include "common/records/estimation.h"
#include "mekora/host.h"
#include "platform/cildo_descriptors.h"
#include "platform/databanks.h"

namespace host::cildo {

namespace {
// Both containers last until the engine reset, when the hook below empties them so that one test's
// names do not reach the next.
std::set<std::string> g_forgotten;
std::vector<std::string> g_registered;
void clear() {
  g_forgotten.clear();
  g_registered.clear();
}
const host::ResetHook hook{clear};
}  // namespace

const std::vector<Descriptor>& estimation_descriptors() {
  // The order matters: CLDO_LCOM hands out position + 1 as the descriptor's number, so TCRKS is 1
  // and RKSCI is 14. Inserting a row renumbers those after it.
  static const std::vector<Descriptor> table = {
      {"TCRKS", 1, 1},  {"PCRKS", 1, 1},  {"OMGRKS", 1, 1}, {"RKSB0", 1, 1},   {"RKSC0", 1, 1},
      {"RKSD0", 1, 1},  {"RKSKIJ", 1, 2}, {"BK10Q", 1, 1},  {"BK10EQ", 12, 1}, {"BK10BP", 1, 1},
      {"RKSZRA", 1, 1}, {"ZC", 1, 1},     {"RKTZRA", 1, 1}, {"RKSCI", 1, 1},
  };
  return table;
}

void forget_descriptor(std::string_view name) { g_forgotten.insert(std::string(name)); }
const std::vector<std::string>& registered() { return g_registered; }

}  // namespace host::cildo

using vok::Word;

extern "C" {

// Status 2 is set first and becomes 0 only on a match. For an unknown or forgotten name, results
// and result12 keep what the caller had in them.
void CLDO_LCOM(const Word* name, Word* results, Word* status, Word* result12, const Word* /*one*/) {
  const std::string n = vok::name_trimmed(name);
  *status = 2;
  const auto& table = host::cildo::estimation_descriptors();
  if (host::cildo::g_forgotten.count(n)) return;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (n == table[i].name) {
      *status = 0;
      results[0] = table[i].elements;
      results[1] = table[i].kind;
      results[2] = static_cast<Word>(i + 1);  // the databank's own words
      // The caller's array must have room for nine words.
      for (int k = 3; k < 9; ++k) results[k] = 0;
      *result12 = static_cast<Word>(i + 1);
      return;
    }
}

// Only logs the name, repeats included; the other arguments are unused.
void CLDO_PHCACM(const Word* entry, const Word* /*result12*/, const Word* /*one*/, const Word* /*elements*/) {
  host::cildo::g_registered.push_back(vok::name_trimmed(entry));
}

void CLDO_NDV(const Word* /*one*/, const Word* elements, const Word* kind, Word* count) {
  // With 3 components, BK10EQ needs 12 x 3 = 36 values and the pair parameter RKSKIJ 1 x 3 x 3 =
  // 9, since ordered pairs include both directions and the diagonal.
  const Word nc = MKR_NCOMP[vok::ncomp::kComponents - 1];
  *count = *elements * (*kind == vok::parlist::kPairKind ? nc * nc : nc);
}

}  // extern "C"

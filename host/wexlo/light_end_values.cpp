// Engine bookkeeping: WXLO_LDPPDT, the light-end values of a temperature-independent petroleum property taken from
// the light-end property list LEPLST (the values the input gave per LELIST light end), then any values a test set
// for the property (host::streams::set_light_end_value); no databank values.
#include <algorithm>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "platform/databanks.h"
#include "platform/pool_lengths.h"
#include "platform/wexlo.h"
#include "streams/streams.h"

extern "C" void WXLO_LDPPDT(const vok::Word* nle, const vok::Word* sequence, vok::Word* /*work*/, double* values,
                            const vok::Word* ppvtab_record, const vok::Word* pplist_entry, const vok::Word* /*word6*/) {
  using namespace vok;
  const Word ncomp = MKR_NCOMP[0];
  for (Word i = 0; i < *nle; ++i)
    if (sequence[i] >= 1 && sequence[i] <= ncomp) values[sequence[i] - 1] = rmiss();
  const auto set_by_test = [&] {
    if (const auto* t = host::streams::light_end_values(name_trimmed(ppvtab_record)))
      for (Word i = 0; i < *nle; ++i)
        if (auto v = t->find(sequence[i]); v != t->end() && sequence[i] >= 1) values[sequence[i] - 1] = v->second;
  };
  const Word asy = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (!has_block(asy)) return set_by_test();
  const Word list = IntBlock(asy)(asyblk::kLeplst);
  if (!has_block(list)) return set_by_test();
  const IntBlock l(list);
  const Word entries = l(1);
  for (Word e = 1; e <= entries; ++e) {
    const int k = leplst::entry(static_cast<int>(e));
    if (l(k) != pplist_entry[0] || l(k + 1) != pplist_entry[1]) continue;
    const Word vh = l(k + leplst::kValues - 1);
    if (!has_block(vh)) return set_by_test();
    const Word nv = block_length(vh);
    const Word vloc = locate_real(vh);
    // value i of the block belongs to the i-th light end of LELIST, the order the caller lists them in
    for (Word i = 0; i < std::min(*nle, nv); ++i)
      if (sequence[i] >= 1 && sequence[i] <= ncomp) values[sequence[i] - 1] = plex_r(vloc + i);
    return set_by_test();
  }
  set_by_test();
}

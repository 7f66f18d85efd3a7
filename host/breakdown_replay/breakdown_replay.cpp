// The report pass of the deferred pseudocomponent breakdowns.
#include "breakdown_replay/breakdown_replay.h"

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/breakdown_store.h"
#include "mekora/assay_library.h"
#include "mekora/option_store.h"
#include "platform/pool_lengths.h"

namespace host::breakdown {

// Walks the stored breakdowns in order and hands each to the report routine, returning how many
// were printed. Two cursors move together, k through the integer words and r through the reals,
// each advanced by the size the entry's own counts imply. The run type is switched for the walk
// and put back after it.
int replay_breakdowns() {
  using namespace vok;
  const host::OptionStore st = host::option_store(optblk::kPcgsav);
  if (st.handle <= 0) return 0;
  const Word store = st.handle, ilen = st.ilength, rlen = st.rlength;
  Word iloc = st.ilocation, rloc = st.rlocation, third = 0;  // located again after an allocation
  // The member count of the opening pair is 0 while nothing is stored.
  if (ilen < pcgsav::kPairWords || plex_i(iloc + 1) <= 0) return 0;

  const Word saved_run_type = global_word(glob::kRunType);
  global_word(glob::kRunType) = glob::kReportPass;
  const Word mark = imiss();
  Word k = pcgsav::kPairWords, r = 0;
  int printed = 0;
  while (k + pcgsav::kPairWords <= ilen) {
    const Word a = plex_i(iloc + k), b = plex_i(iloc + k + 1);
    // A marked first word is no entry: with both words marked the walk ends, otherwise the pair is
    // skipped and r stays, as it has no reals.
    if (a == mark) {
      if (b == mark) break;     // the closing words
      k += pcgsav::kPairWords;  // a leading pair
      continue;
    }
    const Word npc = a, nle = b;
    // Checked before any pointer is formed, so an entry reaching past either length ends the walk,
    // keeping the count so far.
    if (npc < 0 || nle < 0 || k + pcgsav::entry_ints(npc, nle) > ilen || r + pcgsav::entry_reals(npc, nle) > rlen)
      break;
    const Word* counts = &plex_i(iloc + k);
    const Word* blend = counts + 2;
    const Word* le_index = counts + pcgsav::kEntryHead;
    const Word* pc_entries = le_index + nle;
    const Word* le_ids = pc_entries + pcgsav::kPcEntryWords * npc;
    const Word* id = le_ids + 2 * nle;
    // With 50 pseudocomponents and 3 light ends, percents start at real 53 and light ends at 153.
    double* mole = &plex_r(rloc + r);
    double* percents = mole + (nle + npc);
    double* light_ends = percents + 2 * npc;
    double* work = light_ends + pcgsav::light_end_reals(nle);
    host::assay_library().VOK_PCGRPT(le_index, mole, percents, counts, counts + 1, pc_entries, le_ids, id, light_ends,
                                     work, blend);
    ++printed;
    k += pcgsav::entry_ints(npc, nle);
    r += pcgsav::entry_reals(npc, nle);
    // The report call may move the store; k and r are offsets and stay valid, but the base
    // locations must be fetched again.
    MKR_LOCATM(&store, &iloc, &rloc, &third);
  }
  global_word(glob::kRunType) = saved_run_type;
  return printed;
}

}  // namespace host::breakdown

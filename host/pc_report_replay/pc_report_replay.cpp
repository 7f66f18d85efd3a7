// The report pass of the deferred pseudocomponent property report.
#include "pc_report_replay/pc_report_replay.h"

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/pc_report_store.h"
#include "mekora/assay_library.h"
#include "mekora/option_store.h"
#include "platform/pool_lengths.h"

namespace host::pc_report {

int replay_pc_report() {
  using namespace vok;
  const host::OptionStore st = host::option_store(pclsav::kOptblkWord);
  if (st.handle <= 0) return 0;
  const Word store = st.handle, ilen = st.ilength, rlen = st.rlength;
  Word iloc = st.ilocation, rloc = st.rlocation, third = 0;  // located again after an allocation
  if (ilen < 1) return 0;
  const Word n = plex_i(iloc);
  if (n <= 0 || pclsav::store_words(n) > ilen || pclsav::store_words(n) > rlen) return 0;

  // the identity list: the stored records are already in listing order
  Word list = 0;
  const Word lloc = alloc_int(n, list);
  for (Word k = 1; k <= n; ++k) plex_i(lloc + k - 1) = k;
  MKR_LOCATM(&store, &iloc, &rloc, &third);

  const Word saved_run_type = global_word(glob::kRunType);
  global_word(glob::kRunType) = glob::kReportPass;
  Word count = n, vloc = rloc, listloc = locate_int(list);
  host::assay_library().VOK_PCRPT1(&count, &plex_i(iloc + pclsav::record(1) - 1), &vloc, &listloc);
  global_word(glob::kRunType) = saved_run_type;
  MKR_ATFREE(&list);
  return 1;
}

}  // namespace host::pc_report

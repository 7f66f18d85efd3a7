// The report pass of the deferred assay reports (layout: common/records/report_store.h).
#include "vantry/report_pass.h"

#include <vector>

#include "common/records/report_store.h"
#include "mekora/assay_library.h"
#include "platform/mekora.h"
#include "platform/vantry.h"

namespace host::vantry {

int replay_assay_reports() {
  using namespace vok;
  Word run = 2;
  Word runloc = MKR_LOCATI(&run);
  if (runloc <= 0) return 0;
  Word opt = MKR_PLEX[runloc + 200 - 1].i;
  if (opt <= 0) return 0;
  Word optloc = MKR_LOCATI(&opt);
  Word store = MKR_PLEX[optloc + 49 - 1].i;
  if (store <= 0) return 0;
  Word iloc = 0, rloc = 0, total = 0;
  MKR_LOCATM(&store, &iloc, &rloc, &total);
  const Word ilen = rloc - iloc, rlen = total - ilen;
  if (ilen < 2) return 0;
  auto ints = [&](Word k) -> Word* { return &MKR_PLEX[iloc + k - 1].i; };
  auto reals = [&](Word k) -> double* { return &MKR_PLEX[rloc + k - 1].r; };

  Word na = *ints(rptsav::kAssays), nb = *ints(rptsav::kBlends);
  if (na < 0 || nb < 0) return 0;
  const Word n = na + nb;
  if (rptsav::header_words(n) + 1 > ilen) return 0;
  const Word* idt = ints(rptsav::kIdTable);
  const Word imiss = MKR_GLOBAL[8 - 1];

  const Word saved_run_type = MKR_GLOBAL[30 - 1];
  MKR_GLOBAL[30 - 1] = 10000;
  std::vector<double> work(rptsav::kCurveReals);
  const double no_light_ends[4] = {0, 0, 0, 0};
  int printed = 0;
  Word i = rptsav::header_words(n) + 1, r = 1;
  while (i <= ilen) {
    const Word index = *ints(i);
    if (index <= 0) break;
    if (i + rptsav::record_ints(n, 0) > ilen) break;
    const Word* asyrec = ints(i + 1);
    const Word c = asyrec[9 - 1] > 0 ? asyrec[9 - 1] : 0;
    if (i + rptsav::record_ints(n, c) > ilen || r - 1 + rptsav::record_reals(n, c) > rlen) break;
    const Word* bldrec = asyrec + rptsav::kAsyrecWords;
    const Word* members = bldrec + rptsav::kBldrecWords;
    const Word* le_ids = members + n;
    const Word* le_index = le_ids + 2 * c;
    Word blend = 0;
    for (Word k = 0; k < rptsav::kBldrecWords; ++k)
      if (bldrec[k] != imiss) blend = 1;

    const double* curves = reals(r);
    const double* light_ends = c > 0 ? curves + rptsav::kCurveReals : no_light_ends;
    const double* bulrec = curves + rptsav::kCurveReals + rptsav::light_end_reals(c);
    const double* stored_work = bulrec + rptsav::kBulrecReals;
    const double* fractions = stored_work + rptsav::kCurveReals;
    work.assign(stored_work, stored_work + rptsav::kCurveReals);

    if (printed == 0) VNTR_APREPT();
    host::assay_library().VOK_ASARPT(curves, light_ends, bulrec, asyrec, idt, &blend, work.data(), &index, le_ids,
                                     le_index, bldrec, fractions, members, &na, &nb);
    ++printed;
    i += rptsav::record_ints(n, c);
    r += rptsav::record_reals(n, c);
  }
  MKR_GLOBAL[30 - 1] = saved_run_type;
  return printed;
}

}  // namespace host::vantry

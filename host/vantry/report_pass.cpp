// The report pass of the deferred assay reports (layout: common/records/report_store.h).
#include "vantry/report_pass.h"

#include <vector>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/report_store.h"
#include "common/span1.h"
#include "mekora/assay_library.h"
#include "platform/mekora.h"
#include "platform/vantry.h"

namespace host::vantry {

namespace {

using vok::Span1;
using vok::Word;

// The store's integer and real parts, 1-based and bounds-checked.
struct StoreParts {
  Span1<Word> ints;
  Span1<double> reals;
};

// RPTSAV as RUNBLK's option block names it; empty parts when there is none.
StoreParts locate_store() {
  using namespace vok;
  Word run = runblk::kHandle;
  const Word runloc = MKR_LOCATI(&run);
  if (runloc <= 0) return {};
  Word opt = IntBlock::at(runloc, MKR_LENTHI(&run))(runblk::kOptblk);
  if (opt <= 0) return {};
  Word store = IntBlock::at(MKR_LOCATI(&opt), MKR_LENTHI(&opt))(optblk::kRptsav);
  if (store <= 0) return {};
  Word iloc = 0, rloc = 0, total = 0;
  MKR_LOCATM(&store, &iloc, &rloc, &total);
  const Word ilen = rloc - iloc;
  return {Span1<Word>(&MKR_PLEX[iloc].i, ilen), Span1<double>(&MKR_PLEX[rloc].r, total - ilen)};
}

}  // namespace

int replay_assay_reports() {
  using namespace vok;
  const StoreParts store = locate_store();
  const Word ilen = store.ints.size(), rlen = store.reals.size();
  if (ilen < 2) return 0;
  Word na = store.ints(rptsav::kAssays), nb = store.ints(rptsav::kBlends);
  if (na < 0 || nb < 0) return 0;
  const Word n = na + nb;
  if (rptsav::header_words(n) + 1 > ilen) return 0;
  const Word* idt = &store.ints(rptsav::kIdTable);
  const Word im = imiss();

  const Word saved_run_type = global_word(glob::kRunType);
  global_word(glob::kRunType) = glob::kReportPass;
  std::vector<double> work(rptsav::kCurveReals);
  const double no_light_ends[4] = {0, 0, 0, 0};
  int printed = 0;
  Word i = rptsav::header_words(n) + 1, r = 1;
  while (i <= ilen) {
    const Word index = store.ints(i);
    if (index <= 0) break;
    if (i + rptsav::record_ints(n, 0) > ilen) break;
    const Span1<const Word> asyrec(&store.ints(i + 1), asyrec::kWords);
    const Span1<const Word> bldrec(&store.ints(i + 1 + asyrec::kWords), bldrec::kWords);
    const Word c = asyrec(asyrec::kLightEnds) > 0 ? asyrec(asyrec::kLightEnds) : 0;
    Word blend = 0;
    for (Word k = 1; k <= bldrec::kWords; ++k)
      if (bldrec(k) != im) blend = 1;
    if (i + rptsav::record_ints(n, c) > ilen || r - 1 + rptsav::record_reals(n, c) > rlen) break;
    // Integers after BLDREC: the members, the light-end IDs, the light-end index list.
    const Word members = i + 1 + asyrec::kWords + bldrec::kWords;
    const Word le_ids = members + n, le_index = le_ids + 2 * c;
    // Reals: the curves in K, the light-end analysis, BULREC, the curves in report units, the member fractions.
    const Word curves = r, light_ends = curves + rptsav::kCurveReals;
    const Word bulrec = light_ends + rptsav::light_end_reals(c);
    const Word stored_work = bulrec + rptsav::kBulrecReals, fractions = stored_work + rptsav::kCurveReals;
    for (Word k = 1; k <= rptsav::kCurveReals; ++k) work[k - 1] = store.reals(stored_work + k - 1);

    // A pointer one past the integer part stands for an empty list at the store's end.
    auto int_list = [&](Word at) { return at <= ilen ? &store.ints(at) : store.ints.data() + ilen; };
    auto real_list = [&](Word at) { return at <= rlen ? &store.reals(at) : store.reals.data() + rlen; };
    if (printed == 0) VNTR_APREPT();
    host::assay_library().VOK_ASARPT(&store.reals(curves), c > 0 ? &store.reals(light_ends) : no_light_ends,
                                     &store.reals(bulrec), asyrec.data(), idt, &blend, work.data(), &index,
                                     int_list(le_ids), int_list(le_index), bldrec.data(), real_list(fractions),
                                     int_list(members), &na, &nb);
    ++printed;
    i += rptsav::record_ints(n, c);
    r += rptsav::record_reals(n, c);
  }
  global_word(glob::kRunType) = saved_run_type;
  return printed;
}

}  // namespace host::vantry

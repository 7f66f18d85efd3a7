// The flowsheet objects of the assays and blends: made at the start of the run, their statuses posted at its end.
#include "analysis/run_driver.h"
#include "common/globals.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "platform/mekora.h"
#include "platform/objects.h"

namespace vok {

namespace {
Word option_block() { return IntBlock(runblk::kHandle)(runblk::kOptblk); }
}  // namespace

// Records are numbered with the assays first: with na = 2 and nb = 1, records 1 and 2 become assay
// objects and record 3 a blend object. Without an option block nothing is made, and ASYSTS then
// returns early too.
void make_objects(Word na, Word nb, Word idt) {
  const Word opt = option_block();
  if (opt <= 0) return;
  Word list = 0;
  alloc_int(asyobj::words(na + nb), list);
  // The list of an earlier run is replaced; its objects stay the engine's.
  Word& held = IntBlock(opt)(optblk_run::kObjects);
  free_block(held);
  held = list;
  IntBlock objects(list);
  objects(asyobj::kAssays) = na;
  objects(asyobj::kBlends) = nb;
  for (Word r = 1; r <= na + nb; ++r) {
    const Word kind = r <= na ? asyobj::kAssayObject : asyobj::kBlendObject;
    Word handle = 0;
    MKR_PSOBJI(&kind, &handle);
    objects(asyobj::object(r)) = handle;
    // The non-positive handle stays in its slot, so later slots still match their record numbers
    // and ASYSTS skips this one.
    if (handle <= 0) continue;
    IntBlock ob(handle);
    IntBlock t(idt);
    ob(asyobj::kIdWord) = t(asyidt::id(static_cast<int>(r)));
    ob(asyobj::kIdWord + 1) = t(asyidt::id(static_cast<int>(r)) + 1);
  }
}

void ASYSTS(Word na, Word nb, Word n, Span1<Word> asyrec) {
  const Word opt = option_block();
  if (opt <= 0) return;
  const Word list = IntBlock(opt)(optblk_run::kObjects);
  if (list <= 0) return;
  const Span1<const Word> objects(&plex_i(locate_int(list)), block_length(list));
  // Takes the smaller count, so neither the object list nor the caller's n is overrun.
  const Word records = na + nb < n ? na + nb : n;
  for (Word r = 1; r <= records; ++r) {
    if (asyobj::object(r) > objects.size()) break;
    const Word handle = objects(asyobj::object(r));
    if (handle <= 0) continue;
    // A record that does not lie wholly inside asyrec counts as outcome 0 and is posted with
    // status 0.
    const Word outcome = asyrec::kWords * r <= asyrec.size() ? asyrec(asyrec::kWords * (r - 1) + asyrec::kLeBasis) : 0;
    // When prepass finds an assay without usable gravity it sets -1 in every record, so each
    // object gets status 1.
    const Word status = outcome == -1 ? 1 : (outcome == -3 ? 2 : 0);
    const Word one = 1;
    const double marker = rmiss();
    MKR_MSTAS(&handle, &status, &one, &marker);
  }
}

}  // namespace vok

// RPTSTO: the assay report's fifteen arguments appended to RPTSAV for the engine's report pass; its sizing for a
// run; and BLDRHK, the empty blend hook.
#include "reports/assay_report_store.h"

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/report_store.h"
#include "common/span1.h"
#include "exports/commons.h"
#include "platform/mekora.h"

namespace vok {

namespace {

// Saved positions of the store between calls of one run.
struct StoreState {
  bool started = false;
  Word handle = 0;      // the store the positions belong to
  Word objects = 0;     // the run's object list when the run began
  Word last_index = 0;  // record index of the last stored record
  Word next_int = 0;    // next integer word
  Word next_real = 0;   // next real
};
StoreState g_store;

Word option_block() { return IntBlock(runblk::kHandle)(runblk::kOptblk); }

// Integer and real parts of the mixed store block.
struct Parts {
  IntBlock ints;
  RealBlock reals;
  Word ilen = 0, rlen = 0;
};

Parts locate(Word handle) {
  Word iloc = 0, rloc = 0, total = 0;
  MKR_LOCATM(&handle, &iloc, &rloc, &total);
  Parts p;
  p.ilen = rloc - iloc;
  p.rlen = total - p.ilen;
  p.ints = IntBlock::at(iloc, p.ilen);
  p.reals = RealBlock::at(rloc, p.rlen);
  return p;
}

// The parts with at least ilen integers and rlen reals; a short store grows to what is asked.
Parts reserve(Word handle, Word ilen, Word rlen) {
  Parts p = locate(handle);
  if (p.ilen >= ilen && p.rlen >= rlen) return p;
  Word ni = p.ilen > ilen ? p.ilen : ilen, nr = p.rlen > rlen ? p.rlen : rlen;
  Word iloc = 0, rloc = 0, third = 0;
  MKR_RALOCM(&handle, &ni, &nr, &iloc, &rloc, &third);
  return locate(handle);
}

}  // namespace

void report_store_new_run() { g_store.started = false; }

Word prepare_report_store(Word na, Word nb, Word nl) {
  if (report_pass()) return 0;
  const Word n = (na > 0 ? na : 0) + (nb > 0 ? nb : 0);
  const Word u = nl > 0 ? nl : 0;
  // room for the run's records with all its light ends: a store grown while it holds the records would be
  // held twice over while it is copied
  const Word ilen = rptsav::run_ints(n, u), rlen = rptsav::run_reals(n, u);
  const Word opt = option_block();
  Word handle = IntBlock(opt)(optblk::kRptsav);
  if (handle <= 0) {
    Word iloc = 0, rloc = 0, third = 0;
    MKR_ALLOCM(&ilen, &rlen, &handle, &iloc, &rloc, &third);
    IntBlock block(opt);
    block(optblk::kRptsav) = handle;
    // a new store is a new run of the engine: a count left from an earlier one would size the breakdown
    // store's growth for records this run does not have
    VOK_VOKTOT[0] = n;
  } else {
    reserve(handle, ilen, rlen);
  }
  if (VOK_VOKTOT[0] < n) VOK_VOKTOT[0] = n;
  report_store_new_run();
  return handle;
}

void RPTSTO(const double* curves, const double* light_ends, const double* bulrec, const Word* asyrec, const Word* idt,
            const Word* blend_flag, const double* work, const Word* index, const Word* le_ids, const Word* le_index,
            const Word* bldrec, const double* fractions, const Word* members, const Word* nassays,
            const Word* nblends) {
  const Word opt = option_block();
  if (opt <= 0) return;
  IntBlock ob(opt);
  const Word handle = ob(optblk::kRptsav);
  if (handle <= 0) return;
  const Word objects = ob(optblk_report::kObjects);
  const Word na = *nassays > 0 ? *nassays : 0, nb = *nblends > 0 ? *nblends : 0, n = na + nb;
  const Word idx = *index;
  const bool blend = *blend_flag >= 1;
  const Span1<const Word> asr(asyrec, asyrec::kWords);
  const Word c = asr(asyrec::kLightEnds) > 0 ? asr(asyrec::kLightEnds) : 0;
  // an assay's blend words are not read: its BLDREC argument may be a single engine word
  const Span1<const Word> blend_words(bldrec, blend ? bldrec::kWords : 0);
  Word nm = blend ? blend_words(bldrec::kMembers) : 0;
  if (nm < 0) nm = 0;
  if (nm > n) nm = n;

  Parts p = locate(handle);
  const bool header_differs = p.ilen < 2 || p.ints(rptsav::kAssays) != na || p.ints(rptsav::kBlends) != nb;
  if (!g_store.started || g_store.handle != handle || g_store.objects != objects || idx <= g_store.last_index ||
      header_differs) {
    p = reserve(handle, rptsav::header_words(n) + 1, 0);
    p.ints(rptsav::kAssays) = na;
    p.ints(rptsav::kBlends) = nb;
    const Span1<const Word> ids(idt, rptsav::kIdEntryWords * n);
    for (Word k = 1; k <= ids.size(); ++k) p.ints(rptsav::kIdTable + k - 1) = ids(k);
    g_store = {true, handle, objects, 0, rptsav::header_words(n) + 1, 1};
    p.ints(g_store.next_int) = 0;
  }

  // Room for the record and the closing index word after it.
  p = reserve(handle, g_store.next_int + rptsav::record_ints(n, c), g_store.next_real - 1 + rptsav::record_reals(n, c));
  Word i = g_store.next_int;
  const Word im = imiss();
  p.ints(i++) = idx;
  for (Word k = 1; k <= asyrec::kWords; ++k) p.ints(i++) = asr(k);
  for (Word k = 1; k <= rptsav::kBldrecWords; ++k) p.ints(i++) = blend ? blend_words(k) : im;
  const Span1<const Word> member_list(members, nm);
  for (Word k = 1; k <= n; ++k) p.ints(i++) = k <= nm ? member_list(k) : im;
  // The light-end IDs in the order of the record's index list; the list then reads 1..c.
  const Span1<const Word> order(le_index, c);
  for (Word k = 1; k <= c; ++k) {
    const Word* id = order(k) >= 1 ? le_ids + 2 * (order(k) - 1) : nmiss();
    p.ints(i++) = id[0];
    p.ints(i++) = id[1];
  }
  for (Word k = 1; k <= c; ++k) p.ints(i++) = k;
  p.ints(i) = 0;

  Word r = g_store.next_real;
  auto append = [&](const double* from, Word count) {
    const Span1<const double> src(from, count);
    for (Word k = 1; k <= count; ++k) p.reals(r++) = src(k);
  };
  append(curves, rptsav::kCurveReals);
  append(light_ends, rptsav::light_end_reals(c));
  append(bulrec, rptsav::kBulrecReals);
  append(work, rptsav::kCurveReals);
  append(fractions, nm);
  const double rm = rmiss();
  for (Word k = nm + 1; k <= n; ++k) p.reals(r++) = rm;

  g_store.last_index = idx;
  g_store.next_int = i;
  g_store.next_real = r;
}

void BLDRHK(...) {}

}  // namespace vok

// The engine's entry into the assay paragraph group: routing by paragraph code, and the set-up of the input areas.
#include "common/entry_guard.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "exports/input.h"
#include "input/handlers.h"
#include "input/method_sets.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {
Word present(Word code) { return HB_ICKPKW(&code); }
Word& bds(int k) { return HB_VOKBDS[k - 1]; }
Word& pcc(int k) { return HB_PCCBDS[k - 1]; }
Span1<Word> bds_span(int first, int last) { return Span1<Word>(&HB_VOKBDS[first - 1], last - first + 1); }
Span1<Word> pcc_span(int first, int last) { return Span1<Word>(&HB_PCCBDS[first - 1], last - first + 1); }

void new_int(int k, Word n) { alloc_int(n, bds(k)); }
void new_real(int k, Word n) { alloc_real(n, bds(k)); }

const char* const kDefaultProperties[33] = {
    "ANILPT",   "AROMATIC", "BASIC-N2", "CARBON",  "CLOUDPT", "FLASHPT",  "FREEZEPT", "HYDROGEN", "IRON",
    "KNOCKIDX", "LUMI-NO",  "MERCAPTA", "METAL",   "MOC-NO",  "NAPHTHEN", "NICKEL",   "OLEFIN",   "OXYGEN",
    "PARAFFIN", "POURPT",   "REFINDEX", "ROC-NO",  "RVP",     "SMOKEPT",  "SULFUR",   "TOTAL-N2", "VANADIUM",
    "VLOCKIDX", "WARMIDX",  "ASPHALTE", "BROMINE", "CETANE",  "COCARBON"};
}  // namespace

DispatchState& dispatch_state() {
  static DispatchState s;
  return s;
}

void ALCBLK(Word& handle, Word& location) { location = alloc_int(asyblk::kWords, handle); }

void ASYINI(Word pass) {
  using namespace vokbds;
  if (pass == 4) return;
  bds(kIdCount) = 0;
  new_int(kAsyidt, 7);
  new_int(kAsyaux, 7);
  new_real(kBulrec, 5);
  new_int(kAsyrec, 10);
  new_real(kDistPercents, 4);
  new_real(kDistTemps, 4);
  bds(kDistCount) = 0;
  new_real(kGravPercents, 1);
  new_real(kGravValues, 1);
  bds(kGravCount) = 0;
  new_real(kMwPercents, 1);
  new_real(kMwValues, 1);
  bds(kMwCount) = 0;
  new_int(kLelist, 1);
  new_int(kLePositions, 1);
  new_real(kLeFractions, 1);
  bds(kLeCount) = 0;
  new_real(kLeGravity, 1);
  new_real(kLeMw, 1);
  new_real(kLeTb, 1);
  new_int(kAssayFlags, 1);
  new_int(kIdWords, 1);
  new_real(kExtReals, 8);
  new_int(kExtTable, 1);
  bds(kExtCount) = 0;
  plex_i(locate_int(bds(kExtTable))) = 0;
  new_int(kExt40, 1);
  new_real(kExt41, 1);
  bds(kExt42) = 0;
  new_int(kExt43, 1);
  new_real(kExt44, 1);
  bds(kExt45) = 0;
  new_int(kExt46, 1);
  new_real(kExt47, 1);
  bds(kExt48) = 0;
  new_real(kExt49, 1);
  new_int(kBldrec, 1);
  new_int(kBlendMembers, 1);
  new_real(kBlendFractions, 1);
  bds(kBlendCount) = 0;
  PCMLOD(bds(kPcmset));
  bds(kSetCount) = 0;
  new_int(kSetMemberTable, 1);
  new_real(kSetWeightTable, 1);
  bds(kCutChainFirst) = 0;
  bds(kCutChainLast) = 0;
  new_int(kPcsrec, 3);
  new_int(kSetMembers, 1);
  new_real(kSetWeights, 1);
  bds(kSetMemberCount) = 0;
  new_real(kCutTemps, 1);
  bds(kCutCount) = 0;
  new_int(kAsyppc, 11);
  Word a = 0, b = 0;
  alloc_real(1, a);
  alloc_real(1, b);
  IntBlock(bds(kAsyidt))(asyidt::kHeader) = 0;
  new_int(kPplist, 13);
  IntBlock ppc(bds(kAsyppc));
  ppc(2) = a;
  ppc(3) = b;
  ppc(4) = 0;
  bds(kErrors) = 0;
  Word h = 0, loc = 0;
  ALCBLK(h, loc);
  IntBlock(runblk::kHandle)(runblk::kAsyblk) = h;
  IntBlock m = IntBlock::at(loc, asyblk::kWords);
  m(asyblk::kPcmset) = bds(kPcmset);
  m(asyblk::kAsyidt) = bds(kAsyidt);
  m(asyblk::kLelist) = bds(kLelist);
  m(asyblk::kPplist) = bds(kPplist);
  m(asyblk::kZero11) = 0;
  m(asyblk::kAsyaux) = bds(kAsyaux);
  for (int k = 0; k < 33; ++k) pack_name(kDefaultProperties[k], &MKR_DEFPP[2 * k]);
  pcc(pccbds::kPropertyValues) = 0;
}

void PCGINI(Word pass, Word& master) {
  using namespace pccbds;
  if (pass == 4) return;
  master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  bool ready = master > 0 && IntBlock(master)(asyblk::kHasSets) > 0;
  if (!ready) {
    bool user = present(3058) != 0, data = present(3059) != 0;
    if (!user && !data) return;
    if (master <= 0) {
      Word loc = 0;
      ALCBLK(master, loc);
      IntBlock(runblk::kHandle)(runblk::kAsyblk) = master;
      PCMLOD(pcc(kPcmset));
      IntBlock::at(loc, asyblk::kWords)(asyblk::kPcmset) = pcc(kPcmset);
    }
  }
  alloc_int(3, pcc(kUserEntries));
  alloc_real(1, pcc(kUserValues));
  alloc_int(1, pcc(kDataRecords));
  pcc(kDataRecordCount) = 0;
  alloc_real(2, pcc(kValues4));
  pcc(kValues4Count) = 0;
  alloc_real(2, pcc(kValues6));
  pcc(kValues6Count) = 0;
  alloc_real(2, pcc(kValues11));
  pcc(kValues11Count) = 0;
  Word loc = alloc_int(1, pcc(kDataBlock));
  plex_i(loc) = 0;
  pcc(kErrors) = 0;
}

}  // namespace vok

using namespace vok;

extern "C" void VOK_VOKSEM(Word* code, Word* pass, Word* translator, Word* chain, Word* /*work*/, Word* status) try {
  DispatchState& st = dispatch_state();
  if (*pass == 5) {
    *status = 5;
    return;
  }
  st.errors = 0;
  if (*pass != 3) {
    Word four = 4;
    MKR_BNDOPT(&four, pass, translator, chain);
  }
  if (*code < 3052 || *code > 3062) return;
  switch (*code) {
    case 3052: {
      // all six are asked, whatever the first answers
      Word any = 0;
      for (Word c : {3053, 3054, 3055, 3056, 3061, 3062}) any |= present(c);
      if (any)
        ASYINI(*pass);
      else
        bds(vokbds::kIdCount) = 0;
      return;
    }
    case 3053:
      ASSAYS(*pass, *chain, *status, bds_span(1, 19), st.errors, bds_span(37, 50), st.ptpblk, bds_span(51, 55));
      bds(vokbds::kErrors) += st.errors;
      return;
    case 3054:
      BLENDS(*pass, *chain, *status, bds(1), bds(2), bds_span(20, 23), bds(53), bds(55), st.errors);
      bds(vokbds::kErrors) += st.errors;
      return;
    case 3055:
      PCMSEM(*pass, *chain, *status, bds(24), st.errors);
      bds(vokbds::kErrors) += st.errors;
      return;
    case 3056:
      PCCSET(*pass, *chain, *status, bds(1), bds_span(24, 35), st.errors, bds(38), bds(55));
      bds(vokbds::kErrors) += st.errors;
      return;
    case 3057: {
      Word user = present(3058), data = present(3059);
      if (bds(vokbds::kIdCount) != 0 || user || data) PCGINI(*pass, st.master);
      return;
    }
    case 3058:
      PCUSR1(*pass, *chain, *status, pcc(14), pcc(15), st.errors);
      pcc(pccbds::kErrors) += st.errors;
      return;
    case 3059:
      PCDATA(*pass, *chain, *status, pcc(14), pcc_span(2, 7), pcc(11), pcc(12), pcc(13), st.master, pcc(16), st.errors);
      pcc(pccbds::kErrors) += st.errors;
      return;
    case 3060:
      return;
    case 3061:
      LEPROP(*pass, *chain, st.ptpblk, pcc(16), pcc(16));
      return;
    case 3062: {
      Word any = 0;
      for (Word c : {3053, 3054, 3056}) any |= present(c);
      if (any) VOKEND(*pass);
      return;
    }
    default:
      return;
  }
} catch (...) {
  vok::entry_failed("VOK_VOKSEM");
  *status = vok::kEntryStopped;
}

// The engine's entry into the assay paragraph group: routing by paragraph code, and the set-up of the input areas.
#include <iterator>

#include "common/entry_guard.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/paragraph_codes.h"
#include "exports/input.h"
#include "input/handlers.h"
#include "input/method_sets.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {
Word present(Word code) { return HB_ICKPKW(&code); }
// The two input areas, 1-based and bounds-checked; a run of consecutive words is handed on as its own view.
Span1<Word> bds_area() { return Span1<Word>(HB_VOKBDS, vokbds::kWords); }
// The PCC words sit in a second area with its own error total, so the assay and pseudocomponent
// paragraphs add their errors to different words.
Span1<Word> pcc_area() { return Span1<Word>(HB_PCCBDS, pccbds::kWords); }
Word& bds(int k) { return bds_area()(k); }
Word& pcc(int k) { return pcc_area()(k); }
// Both ends are inclusive and pass through the bounds check before their addresses are taken:
// first 5 and last 8 give a view of 8 - 5 + 1 = 4 words, whose word 1 is area word 5.
Span1<Word> bds_span(int first, int last) { return Span1<Word>(&bds(first), &bds(last) - &bds(first) + 1); }
Span1<Word> pcc_span(int first, int last) { return Span1<Word>(&pcc(first), &pcc(last) - &pcc(first) + 1); }

// The allocator writes the new handle straight into area word k, replacing whatever handle stood
// there.
void new_int(int k, Word n) { alloc_int(n, bds(k)); }
void new_real(int k, Word n) { alloc_real(n, bds(k)); }

// The order matters: a name's position here fixes its place in MKR_DEFPP, two words per name.
const char* const kDefaultProperties[33] = {
    "ANILPT",   "AROMATIC", "BASIC-N2", "CARBON",  "CLOUDPT", "FLASHPT",  "FREEZEPT", "HYDROGEN", "IRON",
    "KNOCKIDX", "LUMI-NO",  "MERCAPTA", "METAL",   "MOC-NO",  "NAPHTHEN", "NICKEL",   "OLEFIN",   "OXYGEN",
    "PARAFFIN", "POURPT",   "REFINDEX", "ROC-NO",  "RVP",     "SMOKEPT",  "SULFUR",   "TOTAL-N2", "VANADIUM",
    "VLOCKIDX", "WARMIDX",  "ASPHALTE", "BROMINE", "CETANE",  "COCARBON"};
}  // namespace

// The function-local static is built at the first call and lives on, so the PTPBLK and master
// handles stay available from one paragraph to the next.
DispatchState& dispatch_state() {
  static DispatchState s;
  return s;
}

void ALCBLK(Word& handle, Word& location) { location = alloc_int(asyblk::kWords, handle); }

// Blocks start at a minimal size because the paragraph handlers lengthen them as they append. Pass
// 4 returns at once, since it works on what the earlier pass stored and a new set-up would discard
// it.
void ASYINI(Word pass) {
  using namespace vokbds;
  if (pass == 4) return;
  bds(kIdCount) = 0;
  new_int(kAsyidt, asyidt::kHeader);
  new_int(kAsyaux, asyaux::kHeader);
  new_real(kBulrec, bulrec::kWords);
  new_int(kAsyrec, 10);
  new_real(kDistPercents, assay::kMinCurvePoints);
  new_real(kDistTemps, assay::kMinCurvePoints);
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
  // The first word is the table's entry count, so the empty table must say 0.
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
  new_int(kAsyppc, asyppc::kRecordWords);
  // These two real blocks hold the bulk values and curve points of ASYPPC. Their handles go into
  // its header below, where the property-curve code looks them up before it can grow either block.
  Word a = 0, b = 0;
  alloc_real(1, a);
  alloc_real(1, b);
  IntBlock(bds(kAsyidt))(asyidt::kHeader) = 0;
  new_int(kPplist, pplist::kEntryWords);
  IntBlock ppc(bds(kAsyppc));
  ppc(asyppc::kValues) = a;
  ppc(asyppc::kPoints) = b;
  ppc(asyppc::kInUse) = 0;
  bds(kErrors) = 0;
  Word h = 0, loc = 0;
  ALCBLK(h, loc);
  // Registering the master block in RUNBLK lets PCGINI and pass 4 of ASSAYS find it later without
  // being handed it.
  IntBlock(runblk::kHandle)(runblk::kAsyblk) = h;
  IntBlock m = IntBlock::at(loc, asyblk::kWords);
  // The master block receives copies of the handles, so these lines must follow the allocations
  // and PCMLOD, which set the area words.
  m(asyblk::kPcmset) = bds(kPcmset);
  m(asyblk::kAsyidt) = bds(kAsyidt);
  m(asyblk::kLelist) = bds(kLelist);
  m(asyblk::kPplist) = bds(kPplist);
  m(asyblk::kZero11) = 0;
  m(asyblk::kAsyaux) = bds(kAsyaux);
  // Names are packed into two words each, 66 in all: k = 0 fills words 1 and 2, k = 32 fills words
  // 65 and 66.
  const Span1<Word> defaults(MKR_DEFPP, 2 * std::size(kDefaultProperties));
  for (std::size_t k = 0; k < std::size(kDefaultProperties); ++k)
    pack_name(kDefaultProperties[k], &defaults(2 * static_cast<Word>(k) + 1));
  pcc(pccbds::kPropertyValues) = 0;
}

void PCGINI(Word pass, Word& master) {
  using namespace pccbds;
  if (pass == 4) return;
  master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  // The test on master comes first because a handle of 0 has no block to read.
  bool ready = master > 0 && IntBlock(master)(asyblk::kHasSets) > 0;
  if (!ready) {
    bool user = present(paragraph::kPcUser) != 0, data = present(paragraph::kPcPropData) != 0;
    if (!user && !data) return;
    // A master block made by ASYINI is kept. Only when there is none is one made here, and of its
    // handles just PCMSET is filled in.
    if (master <= 0) {
      Word loc = 0;
      ALCBLK(master, loc);
      IntBlock(runblk::kHandle)(runblk::kAsyblk) = master;
      PCMLOD(pcc(kPcmset));
      IntBlock::at(loc, asyblk::kWords)(asyblk::kPcmset) = pcc(kPcmset);
    }
  }
  alloc_int(pcuser::kCount, pcc(kUserEntries));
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

// The function try block keeps C++ exceptions from crossing the C interface; its handler can still
// set *status because parameters remain in scope there.
extern "C" void VOK_VOKSEM(Word* code, Word* pass, Word* translator, Word* chain, Word* /*work*/, Word* status) try {
  DispatchState& st = dispatch_state();
  if (*pass == 5) {
    *status = 5;
    return;
  }
  // The count is per paragraph: ASSAYS and BLENDS refuse their paragraph when it is above 0, so a
  // count left from the previous one would reject a good one. Totals are kept in the areas
  // instead.
  st.errors = 0;
  if (*pass != 3) {
    Word four = 4;
    MKR_BNDOPT(&four, pass, translator, chain);
  }
  if (*code < paragraph::kFirst || *code > paragraph::kLast) return;
  using namespace vokbds;
  switch (*code) {
    case paragraph::kOpenGroup: {
      // all six are asked, whatever the first answers
      Word any = 0;
      for (Word c : {paragraph::kAssay, paragraph::kBlend, paragraph::kMethodSet, paragraph::kPcCalc,
                     paragraph::kLePropData, paragraph::kEndGroup})
        any |= present(c);
      if (any)
        ASYINI(*pass);
      else
        bds(kIdCount) = 0;
      return;
    }
    case paragraph::kAssay:
      // ASSAYS finds area word k by subtracting 36 or 50 in the later views, so these must start
      // at words 37 and 51; word 40, for example, is word 4 of the second view.
      ASSAYS(*pass, *chain, *status, bds_span(kIdCount, kLeMw), st.errors, bds_span(kExtReals, kAsyppc), st.ptpblk,
             bds_span(kPplist, kAsyaux));
      bds(kErrors) += st.errors;
      return;
    case paragraph::kBlend:
      // The ID count is passed by reference because blends continue the assays' numbering: after
      // three assays the first blend becomes ID 4 and leaves the count at 4.
      BLENDS(*pass, *chain, *status,
             {.id_count = bds(kIdCount),
              .asyidt = bds(kAsyidt),
              .blend = bds_span(kBldrec, kBlendCount),
              .id_words = bds(kIdWords),
              .asyaux = bds(kAsyaux)},
             st.errors);
      bds(kErrors) += st.errors;
      return;
    case paragraph::kMethodSet:
      PCMSEM(*pass, *chain, *status, bds(kPcmset), st.errors);
      bds(kErrors) += st.errors;
      return;
    case paragraph::kPcCalc:
      PCCSET(*pass, *chain, *status, bds(kIdCount), bds_span(kPcmset, kCutCount), st.errors, bds(kExtTable),
             bds(kAsyaux));
      bds(kErrors) += st.errors;
      return;
    case paragraph::kOpenPc: {
      Word user = present(paragraph::kPcUser), data = present(paragraph::kPcPropData);
      // A nonzero ID count means an assay or blend was entered. PCGINI then decides for itself
      // whether the PCC blocks are needed, and may only refresh st.master.
      if (bds(kIdCount) != 0 || user || data) PCGINI(*pass, st.master);
      return;
    }
    case paragraph::kPcUser:
      PCUSR1(*pass, *chain, *status, pcc(pccbds::kUserEntries), pcc(pccbds::kUserValues), st.errors);
      pcc(pccbds::kErrors) += st.errors;
      return;
    case paragraph::kPcPropData:
      PCDATA(*pass, *chain, *status,
             {.user_entries = pcc(pccbds::kUserEntries),
              .records = pcc_span(pccbds::kDataRecords, pccbds::kValues6Count),
              .third = pcc(pccbds::kValues11),
              .third_count = pcc(pccbds::kValues11Count),
              .work_list = pcc(pccbds::kDataBlock),
              .master = st.master,
              .property_map = pcc(pccbds::kPropertyValues)},
             st.errors);
      pcc(pccbds::kErrors) += st.errors;
      return;
    case paragraph::kNoAction:
      return;
    case paragraph::kLePropData:
      LEPROP(*pass, *chain, st.ptpblk, pcc(pccbds::kPropertyValues), pcc(pccbds::kPropertyValues));
      return;
    case paragraph::kEndGroup: {
      Word any = 0;
      for (Word c : {paragraph::kAssay, paragraph::kBlend, paragraph::kPcCalc}) any |= present(c);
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

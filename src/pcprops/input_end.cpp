// End of the pseudocomponent input: PCCLST from the generated and PC-USER pseudocomponents, the PC-PROP-DATA value
// blocks onto the property records, the PCS object, the input-time estimation and the "VOK STATUS" section.
#include "pcprops/input_end.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/common_block.h"
#include "common/entry_guard.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/pc_input.h"
#include "common/records/property_values.h"
#include "common/records/pseudocomponent_set.h"
#include "common/records/report_store.h"
#include "exports/pcprops_input.h"
#include "pcprops/estimation_driver.h"
#include "platform/estimation_engine.h"
#include "platform/hunbel.h"
#include "platform/objects.h"
#include "platform/report_text.h"
#include "platform/text_units.h"
#include "platform/vantry.h"

namespace vok {

namespace {

// Finishes the pseudocomponent input and starts the property estimation. VOK_PCCSEM calls PCCINI
// to set up the component list, PCCAPP to append user entries, PCCMAP to attach user property
// values and PCCEND to estimate, free the input blocks and store the results. The steps share the
// handles in HB_PCCBDS and the kept g_asyblk, and their order is fixed: PCCAPP writes behind the
// generated entries, PCCMAP acts only once PCCAPP has recorded user entries, and PCCEND frees
// blocks the others read.
constexpr Word kPcUser = 3058, kPcPropData = 3059;
constexpr Word kPcsObject = -18;
constexpr int kFirstCode = 3160;
constexpr Word kActingCode = 4;  // (code - 3160) / 2 of codes 3168 and 3169
constexpr Word kQueryPass = 5, kFinalPass = 4;
constexpr Word kBatchRun = 1;  // run type without a report of its own
constexpr Word kGases = 7;
constexpr Word kGasWorkPerEntry = 7;
constexpr Word kMinScratch = 70;

// VOK_PCCSEM's ASYBLK handle between its calls, and PCCEND's count of the last estimation.
Word g_asyblk = 0;
Word g_count = 0;
// Page switch of the status section: a kept word that starts at 0.
Word g_page_switch = 0;

bool present(Word code) { return HB_ICKPKW(&code) != 0; }
// Returns a reference to the shared word itself, so assigning to pcc(k), or passing it as an
// output handle, updates the common block.
Word& pcc(int k) { return common_block(HB_PCCBDS)(k); }
Word runblk_word(int k) { return IntBlock{runblk::kHandle}(k); }
Word option_block() { return runblk_word(runblk::kOptblk); }

// An absent block gives an empty span, so callers can test size() instead of the handle. The
// length is the one at the time of the call: take the span after ensure_length, not before.
Span1<Word> int_span(Word handle) {
  if (!has_block(handle)) return {};
  return Span1<Word>(&plex_i(locate_int(handle)), block_length(handle));
}
Span1<double> real_span(Word handle) {
  if (!has_block(handle)) return {};
  return Span1<double>(&plex_r(locate_real(handle)), block_length(handle));
}

// Sequence number of a two-word ID.
Word sequence_of(const Word* id) {
  const Word one = 1;
  Word seq = 0;
  MKR_NSQCC(id, &seq, &one);
  return seq;
}

// The PCS object's handle in ASYOBJ (0 when none).
Word pcs_object() {
  const Word opt = option_block();
  if (!has_block(opt)) return 0;
  const Word objects = IntBlock{opt}(optblk_run::kObjects);
  if (!has_block(objects)) return 0;
  const IntBlock o(objects);
  const Word len = block_length(objects);
  if (len < 2) return 0;
  // The list holds two counts, then one handle per assay and blend, then the PCS object. With 2
  // assays and 1 blend the object sits in word 6. PCCINI stores it by the same formula, so the two
  // must change together.
  const Word slot = o(asyobj::kAssays) + o(asyobj::kBlends) + 3;
  return slot >= 1 && slot <= len ? o(slot) : 0;
}

void input_errors() {
  Message m("PCCEND", 1, 1, glob::kPrintSim);
  m.line("        ERRORS ENCOUNTERED IN INPUT LANGUAGE");
  m.line("             PSEUDOCOMPONENT PROPERTIES WILL NOT BE CALCULATED");
}

}  // namespace

void PCCINI(Word& asyblk) {
  asyblk = runblk_word(runblk::kAsyblk);
  bool generated = false;
  if (asyblk != 0 && has_block(asyblk)) {
    const IntBlock m(asyblk);
    pcc(pccbds::kPcmset) = m(asyblk::kPcmset);
    generated = m(asyblk::kHasSets) > 0;
    if (generated) PCCSEQ(asyblk, pcc(pccbds::kPcmset), pcc(pccbds::kComponents), pcc(pccbds::kOutside));
  }
  if (!generated) {
    // With neither generated sets nor user keywords there is nothing to list, and the PCS object
    // is not created either.
    if (!present(kPcUser) && !present(kPcPropData)) return;
    Word& list = pcc(pccbds::kComponents);
    // Starts an empty list for a run that has only user input. The three counts must be zero
    // because PCCAPP takes the generated count as its offset and PCCEND reads the total.
    const IntBlock l = IntBlock::at(alloc_int(pcclst::words(0), list), pcclst::words(0));
    l(pcclst::kGenerated) = l(pcclst::kUser) = l(pcclst::kCount) = 0;
    alloc_real(1, pcc(pccbds::kOutside));
    // PCCEND estimates only when this word is nonzero, so a user-only run has to set it here.
    if (has_block(asyblk)) IntBlock{asyblk}(asyblk::kHasSets) = 1;
    if (global_word(glob::kRunType) != kBatchRun) VNTR_APREPT();
  }
  Word object = 0;
  MKR_PSOBJI(&kPcsObject, &object);
  if (object <= 0) return;
  pack_name("PCS", &IntBlock{object}(1));
  const Word opt = option_block();
  Word& objects = IntBlock{opt}(optblk_run::kObjects);
  // No object list yet: three words hold two zero counts and the PCS handle, which is slot 0 + 0 +
  // 3.
  if (!has_block(objects)) {
    const IntBlock o = IntBlock::at(alloc_int(3, objects), 3);
    o(asyobj::kAssays) = o(asyobj::kBlends) = 0;
    o(3) = object;
    return;
  }
  const Word slot = IntBlock{objects}(asyobj::kAssays) + IntBlock{objects}(asyobj::kBlends) + 3;
  if (slot < 3) return;
  // The list may end before the PCS slot, so it is lengthened before the handle is stored.
  ensure_length(objects, slot, 1);
  IntBlock{objects}(slot) = object;
}

void PCCSEQ(const Word& asyblk, Word& methods, Word& list, Word& companion) {
  const IntBlock m(asyblk);
  methods = m(asyblk::kPcmset);
  list = m(asyblk::kResult5);
  companion = m(asyblk::kResult6);
  const Word lelist = m(asyblk::kLelist);
  if (!has_block(list)) return;
  const Word len = block_length(list);
  if (len < pcclst::kCount) return;
  Span1<Word> l = int_span(list);
  // The total starts as the generated count; PCCAPP raises it when it adds user entries.
  l(pcclst::kCount) = l(pcclst::kGenerated);
  // entries that lie inside the block
  const Word count = std::clamp<Word>(l(pcclst::kGenerated), 0, (len - pcclst::kFirst + 1) / pcclst::kEntryWords);
  if (l(pcclst::kGenerated) == 0) return;
  for (Word i = 1; i <= count; ++i) {
    const Word e = pcclst::entry(i);
    l(e + pcclst::kSequence - 1) = sequence_of(&l(e));
  }

  // The first word is the count and two-word IDs follow, so a block of 9 words holds at most 4 IDs
  // whatever its count says.
  const Span1<Word> le = int_span(lelist);
  const Word nle = le.size() >= 1 ? std::clamp<Word>(le(1), 0, (le.size() - 1) / 2) : 0;
  Word node = m(asyblk::kAscFirst);
  // Walks the chain of records through their next handles. The guard ends the walk if the chain
  // loops back on itself.
  for (Word guard = 0; has_block(node) && guard < 1000000; ++guard) {
    const MixedBlock b(node);
    const Word words = block_length(node);
    const Word n1 = b.i(ascrec::kLightEnds), n2 = b.i(ascrec::kPseudos);
    for (Word k = 0; k < n1 + n2 && ascrec::kFirst + k <= words; ++k) {
      // Each word enters as a position and leaves as a sequence number: the first n1 words index
      // the light-ends list, the others the component list. A position outside its list becomes 0.
      // The replacement is made in place, so a record must go through here once; a second pass
      // would take sequence numbers for positions.
      Word& w = b.i(ascrec::kFirst + k);
      const Word p = w;
      if (k < n1) {
        w = p >= 1 && p <= nle ? sequence_of(&le(lelist::id(static_cast<int>(p)))) : 0;
      } else {
        w = p >= 1 && p <= count ? sequence_of(&l(pcclst::entry(p))) : 0;
      }
    }
    node = b.i(ascrec::kNext);
  }
}

void PCCAPP(Word& scratch_int, const Word& scratch_real, Word& list, Word& companion) {
  if (!has_block(scratch_int)) return;
  Word m = block_length(scratch_int) >= pcusr::kRecorded ? IntBlock{scratch_int}(pcusr::kRecorded) : 0;
  // With nothing to append the integer scratch block is still released, so it is freed on each
  // path that found it.
  if (!has_block(scratch_real) || m <= 0 || !has_block(list)) {
    free_block(scratch_int);
    return;
  }
  // a count larger than what the scratch blocks hold is cut to what they hold
  m = std::min<Word>(
      {m, (block_length(scratch_int) - 3) / pcclst::kEntryWords, block_length(scratch_real) / pccreal::kWords});
  // User entries go directly behind the generated ones. Example: 5 generated and 2 user entries
  // fill places 6 and 7 and give a total of 7, while the generated count stays 5.
  const Word n = IntBlock{list}(pcclst::kGenerated);
  ensure_length(list, pcclst::words(n + m), 1);
  if (has_block(companion)) {
    // The companion holds a fixed number of reals per entry in the same order as the list, so both
    // must grow together to keep entry and values aligned.
    ensure_length(companion, std::max<Word>(pccreal::kWords * (n + m), 1), 2);
  } else {
    alloc_real(std::max<Word>(pccreal::kWords * (n + m), 1), companion);
  }
  const Span1<Word> from = int_span(scratch_int), to = int_span(list);
  for (Word k = 0; k < pcclst::kEntryWords * m; ++k) to(pcclst::entry(n + 1) + k) = from(pcusr::id(1) + k);
  const Span1<double> rfrom = real_span(scratch_real), rto = real_span(companion);
  for (Word k = 1; k <= pccreal::kWords * m; ++k) rto(pccreal::kWords * n + k) = rfrom(k);
  // PCCMAP tests this count and does nothing while it is 0.
  to(pcclst::kUser) = m;
  to(pcclst::kCount) = n + m;
  free_block(scratch_int);
}

void PCCMAP(const Word& list, const Word& asyblk, const Word& map) {
  if (!has_block(map) || !has_block(list) || !has_block(asyblk)) return;
  if (IntBlock{list}(pcclst::kUser) == 0) return;
  const Word idt = IntBlock{asyblk}(asyblk::kAsyidt);
  const Word pp = IntBlock{asyblk}(asyblk::kPplist);
  if (!has_block(idt) || !has_block(pp) || IntBlock{pp}(1) <= 0) return;
  const Span1<Word> ids = int_span(idt), maps = int_span(map);
  const Word entries = ids(asyidt::kAssays) + ids(asyidt::kBlends) + ids(asyidt::kSets);
  // Covers assays, blends and sets in one sequence, and stops where the ID block ends even if the
  // counts promise more.
  for (Word e = 1; e <= entries && asyidt::table(static_cast<int>(e)) <= ids.size(); ++e) {
    const Word records = ids(asyidt::records(static_cast<int>(e)));
    const Word table = ids(asyidt::table(static_cast<int>(e)));
    if (records <= 0 || !has_block(table)) continue;
    const Span1<Word> t = int_span(table);
    for (Word r = 1; r <= records && ppvtab::word(r, ppvtab::kTemperatures) <= t.size(); ++r) {
      // v is a position in the map. Only a nonzero map word is copied, so a record without user
      // values keeps what it had; a position outside the map is skipped.
      const Word v = t(ppvtab::word(r, ppvtab::kProperty));
      if (v >= 1 && v <= maps.size() && maps(v) != 0) t(ppvtab::word(r, ppvtab::kUserValues)) = maps(v);
    }
  }
}

void PCEHK(const Word&, const Word&, Word&) {}

void write_vok_status() {
  Word title[20];
  pack_words("VOK STATUS", title, 20);
  const Word lines = 6, kind = -2;
  VNTR_RPTHDR(&lines, &g_page_switch, &kind, title);
  Word counts[16] = {};
  MKR_GETERRORS(counts);
  // Errors are the sum of three words of the count array and warnings a fourth. Errors win: a run
  // with both is reported as completed with errors.
  const bool errors = counts[0] + counts[4] + counts[8] > 0;
  const bool warnings = counts[12] > 0;
  const std::string text = errors     ? "Assay Data Analysis was completed with errors"
                           : warnings ? "Assay Data Analysis was completed with warnings"
                                      : "Assay Data Analysis was completed normally";
  const Word unit = common_block(MKR_FLES)(fles::kReportUnit);
  fmt::Line line(80);
  // Writes the line and clears it, so the steps below can reuse one buffer. A put without the
  // clear would repeat the earlier text.
  auto put = [&] {
    const Word n = static_cast<Word>(line.str().size());
    MKR_WRTLIN(&unit, line.str().data(), &n);
    line.clear();
  };
  const std::string stars(76, '*');
  line.x(1);
  put();
  line.x(1).a(stars);
  put();
  line.x(1).a("*").x(74).a("*");
  put();
  // The tab puts the closing star in column 77 whatever the length of the text, in line with the 1
  // + 76 columns of the star rows.
  line.x(1).a("*").x(1).a(text).t(77).a("*");
  put();
  line.x(1).a("*").x(74).a("*");
  put();
  line.x(1).a(stars);
  put();
}

void PCCEND(const Word& pass) {
  if (pass == kFinalPass) return;
  const Word asyblk = runblk_word(runblk::kAsyblk);
  if (asyblk == 0 || !has_block(asyblk)) return;
  Word saved_buffer = 0;
  Word hook = 0;
  bool estimate = false;
  if (IntBlock{asyblk}(asyblk::kHasSets) != 0) {
    // Input errors skip the estimation, but the input blocks are still freed below and the results
    // still stored.
    if (pcc(pccbds::kErrors) != 0) {
      input_errors();
    } else {
      g_count = has_block(pcc(pccbds::kComponents)) ? IntBlock{pcc(pccbds::kComponents)}(pcclst::kCount) : 0;
      // without the run's parameter list the engine has nowhere to keep an estimate
      estimate = g_count > 0 && has_block(common_block(HB_PPINTR)(ppintr_est::kParameters));
    }
    if (estimate) {
      const Word n = g_count;
      Word gas_work = 0, scratch = 0;
      alloc_real(kGasWorkPerEntry * n, gas_work);
      // room for the method routines' data pairs: vapour pressure, viscosity and water solubility
      const Word vapour = pcc(pccbds::kVapourPressureCount), viscosity = pcc(pccbds::kViscosityCount),
                 solubility = pcc(pccbds::kWaterSolubilityCount);
      // The floors of 3, 3 and 5 pairs give 5 x 6 + 7 x 5 + 5 = 70 words, which equals
      // kMinScratch. With 4 solubility, 3 viscosity and 6 vapour-pressure entries it is 5 x 7 + 42
      // + 5 = 82.
      const Word words = std::max<Word>(
          5 * (std::max<Word>(solubility, 3) + std::max<Word>(viscosity, 3)) + 7 * std::max<Word>(vapour, 5) + 5,
          kMinScratch);
      alloc_real(words, scratch);
      if (const Word object = pcs_object(); object > 0) {
        // The current buffer is remembered before messages are switched to the PCS object. Without
        // such an object it stays 0, and the restore at the end is skipped.
        saved_buffer = common_block(MKR_ERRTWO)(errtwo::kMessageBuffer);
        MKR_MBUFL(&plex_i(locate_int(object) + asyobj::kMessageWord - 1));
      }
      Word status = 0;
      Word& list = pcc(pccbds::kComponents);
      {
        // Absent data blocks arrive as empty spans. The entries start behind the header words, and
        // a list too short to hold one gives an empty span as well.
        const Span1<Word> l = int_span(list);
        PccorrArgs args{
            .generated = l(pcclst::kGenerated),
            .count = l(pcclst::kCount),
            .entries = l.size() >= pcclst::kFirst ? l.from(pcclst::kFirst) : Span1<Word>{},
            .data_records = int_span(pcc(pccbds::kDataRecords)),
            .vapour_pressure_data = real_span(pcc(pccbds::kVapourPressureData)),
            .viscosity_data = real_span(pcc(pccbds::kViscosityData)),
            .water_solubility_data = real_span(pcc(pccbds::kWaterSolubilityData)),
            .companion = real_span(pcc(pccbds::kOutside)),
            .gas_work = real_span(gas_work),
            .scratch = real_span(scratch),
            .status = &status,
            .gases = kGases,
        };
        PCCORR(args);
      }
      {
        const Span1<Word> l = int_span(list);
        PCEHK(l(pcclst::kCount), l(pcclst::kFirst), hook);
      }
      if (const Word object = pcs_object(); object > 0) {
        // Status -3 is posted as 2, -1 as 1 and anything else as 0.
        const Word post = status == -3 ? 2 : status == -1 ? 1 : 0;
        const Word one = 1;
        const double miss = rmiss();
        MKR_MSTAS(&object, &post, &one, &miss);
      }
      free_block(gas_work);
      free_block(scratch);
    }
    // The input blocks go whether or not an estimation ran. The component list is not among them,
    // because its handle is stored in the ASYBLK block below.
    for (int k : {pccbds::kDataRecords, pccbds::kVapourPressureData, pccbds::kViscosityData,
                  pccbds::kWaterSolubilityData, pccbds::kOutside})
      free_block(pcc(k));
    free_block(pcc(pccbds::kPropertyValues));
  }
  const IntBlock m(asyblk);
  // The word PCCINI read as the method set now holds the component count. If this call skipped the
  // sets, it is the count kept from an earlier one.
  m(asyblk::kPcmset) = g_count;
  m(asyblk::kResult5) = hook;
  m(asyblk::kPcComponents) = pcc(pccbds::kComponents);
  if (report_pass()) write_vok_status();
  // Restored last, so the status section above is still written with the PCS buffer in place.
  if (saved_buffer != 0) MKR_MBUFL(&saved_buffer);
}

}  // namespace vok

using vok::Word;

extern "C" void VOK_PCCSEM(Word* code, Word* pass, Word* /*translator*/, Word* /*chain*/, Word* /*work*/,
                           Word* status) try {
  try {
    // The query pass is answered before the code is looked at, so it gets the same reply for each
    // code.
    if (*pass == vok::kQueryPass) {
      *status = 5;
      return;
    }
    // Integer division maps both codes of a pair to one number: 8 / 2 and 9 / 2 are both 4.
    const Word k = (*code - vok::kFirstCode) / 2;
    if (k != vok::kActingCode) return;
    if (*pass == vok::kFinalPass) {
      vok::PCCEND(*pass);
      return;
    }
    // Returns before PCCINI when there are no IDs and neither keyword was given, so the shared
    // blocks stay untouched.
    if (vok::common_block(HB_VOKBDS)(vok::vokbds::kIdCount) == 0 && !vok::present(vok::kPcUser) &&
        !vok::present(vok::kPcPropData))
      return;
    vok::PCCINI(vok::g_asyblk);
    if (vok::present(vok::kPcUser))
      vok::PCCAPP(vok::pcc(vok::pccbds::kUserEntries), vok::pcc(vok::pccbds::kUserValues),
                  vok::pcc(vok::pccbds::kComponents), vok::pcc(vok::pccbds::kOutside));
    if (vok::present(vok::kPcPropData))
      vok::PCCMAP(vok::pcc(vok::pccbds::kComponents), vok::g_asyblk, vok::pcc(vok::pccbds::kPropertyValues));
    vok::PCCEND(*pass);
  } catch (const std::exception& e) {
    // A failure inside the steps becomes a message and leaves status as it was. Only an exception
    // thrown while reporting reaches the outer handler, which sets status to kEntryStopped.
    vok::Message m("PCCSEM", 1, 99, vok::glob::kPrintSim);
    m.line(std::string("      PSEUDOCOMPONENT INPUT STOPPED: ") + e.what());
  } catch (...) {
    vok::Message m("PCCSEM", 1, 99, vok::glob::kPrintSim);
    m.line("      PSEUDOCOMPONENT INPUT STOPPED");
  }
} catch (...) {
  vok::entry_failed("VOK_PCCSEM");
  *status = vok::kEntryStopped;
}

// The pseudocomponent property report: the unit-23 component listing, "PSEUDOCOMPONENT PROPERTY SUMMARY" under
// the page title "PSEUDOCOMPONENT PHYSICAL PROPERTIES", the PCSUM record through PCSWRK and the
// petroleum-properties report; and PCLSTO, which keeps the same arguments in PCLSAV for the engine's report pass.
#include "reports/pc_property_report.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "common/entry_guard.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/breakdown_store.h"
#include "common/records/estimation.h"
#include "common/records/pc_report_store.h"
#include "common/span1.h"
#include "exports/pc_reports.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "platform/pool_lengths.h"
#include "platform/vantry.h"
#include "reports/pc_summary.h"
#include "reports/petroleum_properties_report.h"
#include "reports/report_lines.h"

namespace vok {

namespace {

constexpr std::string_view kTitle = "PSEUDOCOMPONENT PHYSICAL PROPERTIES";
constexpr std::string_view kSummaryTitle = "PSEUDOCOMPONENT PROPERTY SUMMARY";
constexpr Word kSectionKind = 10;
// Line counter before the second row, and after a page start.
constexpr Word kCounterStart = 12, kCounterPage = 10;
// Property vectors of MKR_IPOFF1 and the component-ID base of MKR_IPOFF4.
enum : int { kVecMw = 306, kVecPetroleum = 361, kVecSg = 400, kVecNbp = 414, kIdBase = 2 };
constexpr Word kTemperature = 22, kPressure = 20;

// The OPTBLK word k (0 without OPTBLK).
Word& optblk_word(int k) {
  static Word none = 0;
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  if (!has_block(opt)) {
    none = 0;
    return none;
  }
  return IntBlock(opt)(k);
}

// The number of entries of PCCLST (its word 3) when ASYBLK holds it, else 0.
Word pcclst_entries() {
  const Word asy = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (!has_block(asy)) return 0;
  const Word list = IntBlock(asy)(asyblk::kResult5);
  if (!has_block(list) || block_length(list) < pcclst::kCount) return 0;
  return IntBlock(list)(pcclst::kCount);
}

double component_vector(int k, Word c) { return plex_r(MKR_IPOFF1[k - 1] + c); }

void page_start(report::Unit& rep, const report::Title& title) {
  const Word lines = 2, sw = 1, kind = kSectionKind;
  VNTR_RPTHDR(&lines, &sw, &kind, title.w);
  rep.blank();
  rep.line().x(26).a(kSummaryTitle);
  rep.put();
  rep.line()
      .x(1)
      .a("COMPONENT")
      .x(4)
      .a(report::left("NBP", 8))
      .x(4)
      .a(report::left("API", 8))
      .x(4)
      .a(report::left("SG", 8))
      .x(1)
      .a(report::left("MW", 8))
      .x(2)
      .a(report::left("TC", 8))
      .x(3)
      .a(report::left("PC", 8));
  rep.put();
}

void units_line(report::Unit& rep, std::string_view t, std::string_view p) {
  rep.line().t(15).a(t, 8).t(58).a(t, 8).t(69).a(p, 8);
  rep.put();
}

// The report of the n listed pseudocomponents whose positions `list` names in `records` (five words each),
// with their six values in listing order. A position outside the records leaves its row out.
void property_report(Word n, Span1<const Word> records, const double* values, const Word* list) {
  const Word nrec = records.size() / pclsav::kRecordWords;
  const bool unit23_listing = report::unit23_on();
  report::Unit unit23(vok::listing::kUnit);
  report::Unit rep(report::report_unit());

  unit23.blank();
  unit23.line().x(1).a(kTitle);
  unit23.put();
  unit23.blank();
  unit23.line()
      .x(1)
      .a("COMPONENT")
      .x(6)
      .a(report::left("SG", 8))
      .x(3)
      .a(report::left("MW", 8))
      .x(3)
      .a(report::left("TB", 8));
  unit23.put();
  if (unit23_listing) {
    // the run's components that are not petroleum pseudocomponents, as the engine's vectors hold them
    const Word ncomp = MKR_NCOMP[0];
    for (Word c = 1; c <= ncomp; ++c) {
      if (rpresent(component_vector(kVecPetroleum, c))) continue;
      const Word* id = &plex_i(area_word(MKR_IPOFF4, kIdBase) + 2 * c - 1);
      unit23.line().x(1).a(report::name8(id).sv()).x(7).g(10, 4, component_vector(kVecSg, c));
      unit23.line_ref().g(10, 4, component_vector(kVecMw, c)).x(1).g(10, 4, component_vector(kVecNbp, c));
      unit23.put();
    }
  }

  const report::Title title = report::title(kTitle);
  page_start(rep, title);

  // the compacted listed records for the petroleum-properties report
  std::vector<Word> listed;
  listed.reserve(static_cast<std::size_t>(pclsav::kRecordWords * std::max<Word>(n, 0)));

  Word handle = 0;
  Word iloc = 0, rloc = 0;
  if (n > 0) {
    const Word ilen = 2 * n, rlen = pcswrk::kValues * n;
    Word spare = 0;
    MKR_ALLOCM(&ilen, &rlen, &handle, &iloc, &rloc, &spare);
  }
  char tlabel[8], plabel[8];
  Word k_out = 0;  // rows written (PCSWRK entries)
  Word c = kCounterStart;
  for (Word k = 1; k <= n; ++k) {
    const Word p = list[k - 1];
    if (p < 1 || p > nrec) continue;
    const Word* rec = &records(pclsav::kRecordWords * (p - 1) + 1);
    ++k_out;
    if (k_out > 1 && c > report::lines_per_page()) {
      page_start(rep, title);
      units_line(rep, std::string_view(tlabel, 8), std::string_view(plabel, 8));
      c = kCounterPage;
    }
    const Span1<const double> v(values + pcswrk::kValues * (k - 1), pcswrk::kValues);
    const report::Converted nbp = report::convert(kTemperature, v(pcswrk::kNbp));
    const report::Converted tc = report::convert(kTemperature, v(pcswrk::kTc));
    const report::Converted pc = report::convert(kPressure, v(pcswrk::kPc));
    if (k_out == 1) {
      std::copy(nbp.label, nbp.label + 8, tlabel);
      std::copy(pc.label, pc.label + 8, plabel);
      units_line(rep, std::string_view(tlabel, 8), std::string_view(plabel, 8));
    }
    plex_i(iloc + pcswrk::id(k_out) - 1) = rec[0];
    plex_i(iloc + pcswrk::id(k_out)) = rec[1];
    const Span1<double> w(&plex_r(rloc + pcswrk::value(k_out, 1) - 1), pcswrk::kValues);
    w(pcswrk::kNbp) = nbp.value;
    w(pcswrk::kApi) = v(pcswrk::kApi);
    w(pcswrk::kSg) = v(pcswrk::kSg);
    w(pcswrk::kMw) = v(pcswrk::kMw);
    w(pcswrk::kTc) = tc.value;
    w(pcswrk::kPc) = pc.value;
    const report::Text api = report::number(v(pcswrk::kApi), 9);
    const report::Text sg = report::number(v(pcswrk::kSg), 9);
    const report::Text mw = report::number(v(pcswrk::kMw), 9);
    const report::Name8 id = report::name8(rec);
    rep.line().x(1).a(id.sv()).x(3).a(nbp.text.ten()).x(1).a(api.ten()).x(1).a(sg.ten()).x(1).a(mw.ten()).x(1);
    rep.line_ref().a(tc.text.ten()).x(1).a(pc.text.ten()).x(1);
    rep.put();
    if (unit23_listing) {
      unit23.line().x(1).a(id.sv()).x(3).a(sg.ten()).x(2).a(mw.ten()).x(2).a(nbp.text.ten()).x(2);
      unit23.put();
    }
    if (k_out > 1) ++c;
    listed.insert(listed.end(), rec, rec + pclsav::kRecordWords);
  }
  const Word shown = k_out;
  if (handle > 0) {
    PCSUMO(shown, handle);
    MKR_ATFREE(&handle);
  }
  PPSRPT(shown, Span1<const Word>(listed.data(), static_cast<Word>(listed.size())));
}

}  // namespace

void PCLSTO(Word count, Span1<const Word> records, Word value_location, Word list_location) {
  if (count <= 0) return;
  Word& holder = optblk_word(pclsav::kOptblkWord);
  const Word words = pclsav::store_words(count);
  Word iloc = 0, rloc = 0, third = 0;
  if (holder <= 0) {
    if (report_pass() || !has_block(IntBlock(runblk::kHandle)(runblk::kOptblk))) return;
    Word handle = 0;
    MKR_ALLOCM(&words, &words, &handle, &iloc, &rloc, &third);
    optblk_word(pclsav::kOptblkWord) = handle;
  } else {
    Word ilen = 0, rlen = 0;
    const Word handle = holder;
    MKR_LENTHM(&handle, &ilen, &rlen);
    if (ilen < words || rlen < words)
      MKR_RALOCM(&handle, &words, &words, &iloc, &rloc, &third);
    else
      MKR_LOCATM(&handle, &iloc, &rloc, &third);
  }
  IntBlock ints = IntBlock::at(iloc, words);
  RealBlock reals = RealBlock::at(rloc, words);
  ints(pclsav::kCount) = count;
  const Word nrec = records.size() / pclsav::kRecordWords;
  const Word* list = &plex_i(list_location);
  const double* values = &plex_r(value_location);
  for (Word k = 1; k <= count; ++k) {
    const Word p = list[k - 1];
    for (Word w = 0; w < pclsav::kRecordWords; ++w)
      ints(pclsav::record(k) + w) = (p >= 1 && p <= nrec) ? records(pclsav::kRecordWords * (p - 1) + 1 + w) : 0;
    ints(pclsav::list_entry(count, k)) = p;
  }
  for (Word r = 1; r <= pclsav::kValuesPerPc * count; ++r) reals(r) = values[r - 1];
}

// The report from the arguments as the engine hands them: directly, where the records are the PCCLST entries and
// the list names PCCLST positions, or replayed from PCLSAV, where they are the compacted records and the list
// 1 .. n.
void pc_property_report(Word n, const Word* records, Word value_location, Word list_location) {
  const Word nrec = std::max(n, pcclst_entries());
  const Word* list = n > 0 ? &plex_i(list_location) : nullptr;
  const double* values = n > 0 ? &plex_r(value_location) : nullptr;
  property_report(n, Span1<const Word>(records, pclsav::kRecordWords * nrec), values, list);
}

}  // namespace vok

extern "C" void VOK_PCRPT1(const vok::Word* count, const vok::Word* records, const vok::Word* value_location,
                           const vok::Word* list_location) try {
  try {
    vok::pc_property_report(*count, records, *value_location, *list_location);
  } catch (const std::exception&) {
    vok::report::report_fault("PCRPT1");  // nothing crosses into the engine
  }
} catch (...) {
  vok::entry_failed("VOK_PCRPT1");
}

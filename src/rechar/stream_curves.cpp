// Messages, PPLIST lookups, raw curve blocks, curve lists and the assay-use check of the PETRO-CHAR set-up and run.
#include "rechar/stream_curves.h"

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/curves.h"
#include "common/records/streams.h"
#include "exports/rechar.h"
#include "exports/store.h"
#include "platform/ostran.h"

namespace vok {

// Builds, extends and releases the pool blocks behind an outlet stream's curves and reports a
// refused assay. A block from new_curve_block takes the raw points first; extend_tbp then writes
// the extended curve behind them in the same block. A curve list owns the data blocks it names, so
// free_curve_list releases both. check_assay_use turns a status of RCHASY into text that goes out
// through rechar_message.
void rechar_message(const char* routine, int number, int cls, std::initializer_list<std::string> lines) {
  Message m(routine, cls, number, glob::kPrintSim);
  if (!m) return;
  for (const std::string& s : lines) m.line(fmt::Line().x(6).a(s).str());
}

std::string id_text(const Word* id) { return name_text(id); }
std::string quoted_id(const Word* id) { return "\"" + name_text(id) + "\""; }

// The list counts only when the master block also has an ID table and the list's own count word is
// positive; otherwise the answer is 0, as for no list.
Word run_pplist() {
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (master <= 0) return 0;
  IntBlock m(master);
  if (m(asyblk::kAsyidt) <= 0) return 0;
  const Word h = m(asyblk::kPplist);
  return h > 0 && IntBlock(h)(1) > 0 ? h : 0;
}

bool pplist_has(const Word* name) {
  const Word h = run_pplist();
  if (h <= 0) return false;
  const Span1<const Word> p(&plex_i(locate_int(h)), block_length(h));
  // The second bound keeps both words of the name inside the block, even if the count word claims
  // more entries than fit.
  for (Word j = 1; j <= p(1) && pplist::entry(static_cast<int>(j)) + 1 <= p.size(); ++j)
    if (same_name(&p(pplist::entry(static_cast<int>(j))), name)) return true;
  return false;
}

ViscosityKind::ViscosityKind(Word kind) {
  pack_name(kind == 1 ? "VISC" : "KVISC", name);
  keyword = kind == 1 ? "VISC-CURVE" : "KVISC-CURVE";
  keyword.resize(12, ' ');
  keyword = "\"" + keyword + "\"";
}

NewCurveList::NewCurveList() {
  // The one word is the count, so an empty list has length 1.
  location = alloc_int(1, handle);
  plex_i(location) = 0;
}
Word NewCurveList::count() const { return plex_i(location); }

void free_curve_list(Word& handle, bool properties) {
  if (handle > 0) {
    const Span1<const Word> l(&plex_i(locate_int(handle)), block_length(handle));
    for (Word k = 1; k <= l(1); ++k) {
      const Word w = properties ? ppclst::word(k, ppclst::kData) : vsclst::word(k, vsclst::kData);
      // Stops at the first curve whose data word would lie past the block, whatever the count
      // says.
      if (w > l.size()) break;
      Word d = l(w);
      if (d > 0) free_block(d);
    }
  }
  free_block(handle);
}

Span1<double> new_curve_block(Word kind, Word n, Word& handle) {
  Word loc = 0;
  handle = 0;
  VOK_ALOTGM(&kind, &n, &handle, &loc);
  if (handle <= 0) return {};
  const Span1<double> b(&plex_r(locate_real(handle)), block_length(handle));
  b(tgmcrv::kCount) = static_cast<double>(n);
  return b;
}

void extend_tbp(Span1<double> b, Word n, Word* iwork, Word ext, Word smooth, Word& status) {
  Word iw = 0;
  if (iwork == nullptr) iwork = &plex_i(alloc_int(2 * n, iw));
  Word m = 0;
  status = 0;
  // For n = 4 the percents are words 3 to 6, the temperatures words 7 to 10, and the extended
  // points start at word 11.
  OSTRAN_DSTEXT(&b(3), &b(3 + n), &n, &status, crvstd::kPercents, iwork, &b(2 * n + 3), &m, &ext, &smooth);
  free_block(iw);
  b(tgmcrv::kExtended) = static_cast<double>(m);
}

Word check_assay_use(const AssayUseCheck& c) {
  // RCHASY gets a copy, so the caller's ID stays as it was. Statuses other than 5 and 6 are
  // returned without a message.
  Word id[2] = {c.id[0], c.id[1]};
  Word status = 0;
  RCHASY(id, status);
  const std::string s = id_text(c.stream_id);
  if (status == 5) {
    rechar_message(c.routine, c.unknown_number, c.cls,
                   {"UNKNOWN ASSAY/BLEND ID (" + id_text(id) + ") ENCOUNTERED FOR \"PETRO-CHAR\"",
                    "SENTENCE FOR OUTLET STREAM (" + s + ")."});
  } else if (status == 6) {
    rechar_message(c.routine, c.used_number, c.cls,
                   {"FOR \"PETRO-CHAR\" SENTENCE FOR OUTLET STREAM (" + s + "), SPECIFIED",
                    "ASSAY/BLEND (" + id_text(id) +
                        (c.cannot_be_used ? ") CANNOT BE USED FOR OIL CHARACTERIZATION"
                                          : ") CANNOT USED FOR OIL CHARACTERIZATION"),
                    "SINCE ITSELF OR ASSOCIATED ASSAY/BLEND IS USED IN SOME FLOWSHEET FEED STREAM(S).",
                    "ASSAYS/BLENDS ARE CONSIDERED AS ASSOCIATED IF THEY APPEAR IN THE", "SAME PC-CALC PARAGRAPH."});
  }
  return status;
}

}  // namespace vok

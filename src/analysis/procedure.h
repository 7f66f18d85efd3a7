// The two analysis procedures, twins with the same stages: VOKNAL (PRE-REL9, every curve on the nine standard
// percents) and VOKNR9 (current: curves also on the 101-point grid, Watson K gravity curves, light-ends matching).
// What the stages share lives here: the procedure's saved words, the record position table, the report step.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "analysis/light_ends.h"
#include "analysis/work_space.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// The procedures, on the work space the driver hands them.
void VOKNAL(ProcedureArgs& args);
void VOKNR9(ProcedureArgs& args);

enum class Twin { PreRel9, Current };

// Running positions, reset at the procedure's entry (1-based words, or counts of preceding words where said).
struct RunningPositions {
  Word rptcrv = 1;                       // next word of the report-curve block
  Word fine = 1;                         // next word of the fine curve store
  Word fit = 1;                          // next word of the fit store
  Word real_work = 1;                    // next word of the real work block
  LightEndCursor le;                     // next light-end entry and next light-end result word
  Word dist = 1, grav = 1, mw = 1;       // next input points
  Word ppc_pos = ppcstore::kAssayStart;  // property-curve store: words before the next curve
  Word ppc_len = 0;                      // packed length of the store
  Word record = 0;                       // the record in hand
};

// Scratch of the procedure: grown to the largest need and kept, so that later assays and runs allocate nothing.
struct ProcedureScratch {
  std::vector<double> real1, real2, real3, slices;
  std::vector<Word> ints;
  LightEndMatchWork match;
  Span1<double> reals(std::vector<double>& v, Word n) {
    if (static_cast<Word>(v.size()) < n) v.resize(static_cast<std::size_t>(n));
    return Span1<double>(v.data(), n);
  }
  Span1<Word> integers(Word n) {
    if (static_cast<Word>(ints.size()) < n) ints.resize(static_cast<std::size_t>(n));
    return Span1<Word>(ints.data(), n);
  }
};

// The curve grid of a procedure, chosen when it is set up: PRE-REL9 keeps every curve on the nine standard percents
// and fits on them; the current procedure keeps the curves also on the 101-point grid and fits on that grid.
struct CurveGrid {
  bool fine = false;                            // curves kept also on the 101-point grid, in the fine store
  Word nodes = curve_grid::kStd;                // nodes of the fits and of the curves computed from them
  Span1<const double> percents;                 // their percents
  Word fit_words = fit_store::kFit9;            // one fit of the fit store
  Word computed_words = fit_store::kComputed9;  // one curve computed from the TBP curve
  Word fine_curve_words = 0;                    // one curve of the fine store (0: no fine store)

  static CurveGrid nine_point();
  static CurveGrid fine_grid();
};

// The saved words of one procedure call.
struct Procedure {
  Procedure(Twin t, ProcedureArgs& args);

  Twin twin;
  ProcedureArgs& a;
  WorkBlocks& work;
  CurveGrid grid;
  std::string_view name;  // message routine name
  // VOK-SETUP words: D86, D1160 and D2887 method codes, extension option, smoothing option, smallest MW step.
  Word d86 = 0, d1160 = 0, d2887 = 0, ext_option = 0, spline = 0;
  double mw_step = 0;
  Word extension = 1;                   // the extension option of the laboratory curves (PRE-REL9: always 1)
  bool report = false, curves = false;  // VOK-REPORT REPORT and CURVES
  Word objects = 0;                     // ASYOBJ
  Word record_list = 0;                 // the record list (records/pseudocomponent_set.h reclist), made at the first
                                        // report step
  Word dmo_d86 = 0, dmo_d1160 = 0;      // call-by-name handles, looked up at the first use
  Word saved_buffer = 0;                // the message-buffer setting at entry
  Word cut_start = 0;                   // cut-start word of the ready-made pseudocomponents
  Word ready_index = 1;                 // index word of the ready-made pseudocomponents
  Word set_values = 0;                  // the set stage's property-value block (freed at the exit)
  RunningPositions pos;
  ProcedureScratch& scratch;

  bool current() const { return twin == Twin::Current; }
  // Word of one table of the record position table.
  Word& table(int t, Word record) const { return work.positions(postab::word(a.n, t, record)); }
  // The N words of one table of the record position table.
  Span1<Word> table(int t) const { return Span1<Word>(&work.positions(postab::word(a.n, t, 1)), a.n); }
  // Flag-table word of a column.
  Word& flag(int column, Word record) const { return work.flags(flagtab::word(a.n, column, record)); }
  Span1<double> bul(Word record) const { return a.bulrec.from(bulrec::kWords * (record - 1) + 1); }
  Span1<Word> rec(Word record) const { return a.asyrec.from(asyrec::kWords * (record - 1) + 1); }
  const Word* id(Word record) const { return &a.idt(asyidt::kEntryWords * (record - 1) + 1); }
  // Words of property-curve record r (ASYPPC record words); empty when the block does not hold the whole record.
  Span1<Word> ppc_record(Word r) const {
    const Word first = asyppc::kRecordWords * (r - 1) + 1;
    if (r < 1 || first + asyppc::kRecordWords - 1 > a.ppc.size()) return {};
    return Span1<Word>(&a.ppc(first), asyppc::kRecordWords);
  }
  // The messages of the engine go to the record's flowsheet object (when it has one).
  void direct_messages(Word record) const;
};

// Read-only views of a view or of a work block.
template <class T>
Span1<const T> cv(Span1<T> s) {
  return Span1<const T>(s.data(), s.size());
}
template <class T>
Span1<const T> cv(const WorkBlock<T>& b) {
  return b;
}

// The standard percents, the 7-point grid and the 101-point grid.
extern const std::array<double, 9> kStdPercents;
extern const std::array<double, 7> kGrid7;
extern const std::array<double, 101> kFineGrid;
inline Span1<const double> std9() { return Span1<const double>(kStdPercents.data(), 9); }
inline Span1<const double> grid7() { return Span1<const double>(kGrid7.data(), 7); }
inline Span1<const double> grid101() { return Span1<const double>(kFineGrid.data(), 101); }

// The cracking flag of a record: the units digit of its flag word (the tens digit is MATCH-LTENDS).
inline bool cracking(Span1<Word> rec) { return rec(asyrec::kFlags) % 10 != 0; }

// Stages.
void assay_stage(Procedure& p);
void blend_stage(Procedure& p);
void set_stage(Procedure& p);

// The report step of one analysed record (assay or blend): the report curves appended to its RPTCRV entry after
// its TBP curve, the report or its store, the record-list entry. `made_d86` is the D86 curve that the conversion
// made from a D2887 or EFV curve (nullptr when none). Returns the number of curves of the entry (2 to 8).
struct ReportRecord {
  Word record = 0;  // ID index
  Word type = 0;    // curve type (3 for a blend)
  Word kind = 0;    // 0 assay, 1 blend
  const double* made_d86 = nullptr;
  Word le_result = 1;  // its light-end results
  Word le_entry = 1;   // its light-end entries
  Word member = 1;     // a blend's first member
};
Word report_curves(Procedure& p, const ReportRecord& r);

// Empty hook of the ready-made pseudocomponents.
void PCSTHK();

}  // namespace vok

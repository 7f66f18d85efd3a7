// The work space of one analysis run: its counts, the work blocks the driver makes (each held by one owner that
// grows it), and what it hands to the analysis procedure.
#pragma once
#include <algorithm>
#include <type_traits>

#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Counts of one run, read from the input blocks at its start (the driver's symbols).
struct RunCounts {
  Word na = 0, nb = 0, n = 0;  // assays, blends, both
  Word nl = 0;                 // light-end components (LELIST)
  Word ns = 0;                 // pseudocomponent sets
  Word mpc = run_size::kMinCuts;
  Word ne = 0;                  // light-end entries after the growth for the blends
  Word nd = 0, ng = 0, nm = 0;  // distillation, gravity and molecular-weight points of all assays
  Word nr0 = 0, nr = 0;         // ASYPPC records before and after the blends' records
  Word npp = 0;                 // PPLIST entries
  Word npt = run_size::kMinPoints;
  Word mra = 0;  // most ASYPPC records of one assay
};

// Views of a block from its word 1 (empty when there is no block).
inline Span1<Word> int_view(Word handle) {
  if (handle <= 0) return {};
  return Span1<Word>(&plex_i(locate_int(handle)), block_length(handle));
}
inline Span1<double> real_view(Word handle) {
  if (handle <= 0) return {};
  return Span1<double>(&plex_r(locate_real(handle)), block_length(handle));
}

// A work block of integers (T = Word) or reals (T = double), held by its handle. It is the one place that grows the
// block, and its view is taken afresh whenever the block is made or grown, so that a holder reading through it
// never sees the block's old place. Views taken from it (from(), view()) are for one call at a time: none is kept
// across a growth of the same block.
template <class T>
class WorkBlock {
 public:
  // One holder at a time: a copy could grow the block behind the original's view.
  WorkBlock() = default;
  WorkBlock(const WorkBlock&) = delete;
  WorkBlock& operator=(const WorkBlock&) = delete;
  WorkBlock(WorkBlock&& other) noexcept { take(other); }
  WorkBlock& operator=(WorkBlock&& other) noexcept {
    if (this != &other) take(other);
    return *this;
  }

  // Makes the block with `length` words, all 0.
  void make(Word length) {
    if constexpr (kInts)
      alloc_int(length, handle_);
    else
      alloc_real(length, handle_);
    refresh();
  }
  // Grows the block to at least `length` words; it never shrinks. A real store grown record by record grows by
  // half again at least, so that a run of many records costs a few growths, not one copy each.
  void grow(Word length) {
    const Word have = view_.size();
    if (length <= have) return;
    ensure_length(handle_, kInts ? length : std::max(length, have + have / 2), kInts ? 1 : 2);
    refresh();
  }
  void release() {
    free_block(handle_);
    view_ = {};
  }

  Word handle() const { return handle_; }
  T& operator()(Word k) const { return view_(k); }
  Span1<T> view() const { return view_; }
  Span1<T> from(Word k) const { return view_.from(k); }
  T* data() const { return view_.data(); }
  Word size() const { return view_.size(); }
  operator Span1<T>() const { return view_; }
  operator Span1<const T>() const { return Span1<const T>(view_.data(), view_.size()); }

 private:
  static constexpr bool kInts = std::is_same_v<T, Word>;
  void take(WorkBlock& other) {
    handle_ = other.handle_;
    view_ = other.view_;
    other.handle_ = 0;
    other.view_ = {};
  }
  void refresh() {
    if constexpr (kInts)
      view_ = int_view(handle_);
    else
      view_ = real_view(handle_);
  }
  Word handle_ = 0;
  Span1<T> view_;
};
using IntWork = WorkBlock<Word>;
using RealWork = WorkBlock<double>;

// The work blocks of one run, by role. The driver makes them, the property-curve pass and the procedure grow them,
// the driver frees them at the end of the run.
struct WorkBlocks {
  // The procedure's work space.
  RealWork le_results;     // light-end results of every record, 3 m + 4 reals each (records/light_end_results.h)
  RealWork report_curves;  // RPTCRV: per record up to nine curves of nine points (the input, its TBP, reports)
  RealWork fine_curves;    // the same curves on the 101-point grid (current procedure)
  RealWork breakdown;      // work of the set builder's breakdowns: 2 reals per cut
  RealWork fit_store;      // per record its fits and its gravity and molecular-weight curves
  RealWork real_work;      // cut data, cut tables and the routines' real work, from a running position
  IntWork positions;       // the record position table (records/analysis.h postab), integer scratch behind it
  // The blends' property-curve tables (records/analysis.h), filled by the property-curve pass.
  IntWork ppbnod, pprown, ppblnd, ppbprp;
  // The property-curve tables of the procedure.
  RealWork listing;      // per property-curve record its fitted curve at nine points
  RealWork cut_values;   // the cut routines' property values of the cuts
  RealWork spare;        // sized with the others, not used
  IntWork flags;         // the flag table (records/analysis.h flagtab) and its scratch
  RealWork curve_store;  // the fitted property curves (records/analysis.h ppcstore)
  RealWork ranges;       // per property-curve record the range its curve covers (slice_table.h pprange)
};

// Results of the pseudocomponent stage, handed to ASYBLK by the driver.
struct ProcedureResults {
  Word int_block = 0;   // integer block of the pseudocomponent entries -> ASYBLK kResult5
  Word real_block = 0;  // real block of the pseudocomponent records -> ASYBLK kResult6
  Word asc_first = 0;   // the ASCREC chain -> ASYBLK kAscFirst, kAscLast, kAscCount
  Word asc_last = 0;
  Word asc_count = 0;
};

// The extension area of the input (HB_VOKBDS words 37 to 49 without the ready-made table and the count words):
// kept by the input phase for its hooks; the analysis hands it on and reads none of it.
struct ExtensionArea {
  Word reals = 0;  // eight reals
  struct Pair {
    Word ints = 0, reals = 0;
  };
  Pair lists[3];
  Word last = 0;  // one real
};

// What the driver hands to the procedure: the counts, views of the input blocks (each from its word 1 unless said),
// the work blocks by role, and the results word. No input block grows during the procedure; the work blocks grow
// through their owners only.
struct ProcedureArgs {
  Word na = 0, nb = 0, n = 0;
  Span1<Word> idt;                    // ASYIDT from its first entry, 4 words per entry
  Span1<double> bulrec;               // BULREC, 5 reals per record
  Span1<Word> asyrec;                 // ASYREC, 13 words per record
  Span1<double> dist_pct, dist_temp;  // distillation points of all assays
  Span1<double> grav_pct, grav_val;   // gravity points
  Span1<double> mw_pct, mw_val;       // molecular-weight points
  Word nl = 0;
  Span1<Word> le_ids;               // LELIST after its count word
  Span1<Word> le_comp;              // light-end entries: LELIST positions
  Span1<double> le_frac;            // and fractions
  Span1<double> le_vm, le_mw;       // per LELIST component
  Span1<Word> bldrec;               // BLDREC, 7 words per blend
  Span1<Word> blend_members;        // the blends' members one after another
  Span1<double> blend_fractions;    // and their fractions
  Word pcmset = 0;                  // PCMSET handle (not read)
  Word ns = 0;                      // pseudocomponent sets
  Span1<Word> pcsrec, set_members;  // PCSREC, the sets' members
  Span1<double> set_weights;        // the members' weights
  Span1<double> cut_temps;          // the sets' cut temperatures
  WorkBlocks* work = nullptr;       // the work blocks by role
  ProcedureResults* results = nullptr;
  Span1<Word> ready;           // the ready-made pseudocomponent table
  ExtensionArea extension;     // handed on, not read
  Word nr = 0, nr0 = 0;        // ASYPPC records after and before the blends' records
  Word asyppc = 0;             // ASYPPC handle (not read)
  Span1<Word> ppc;             // ASYPPC from its first record
  Span1<double> ppc_values;    // the per-record value block of ASYPPC
  Span1<Word> pplist;          // PPLIST (from its count word)
  Span1<double> ppc_points;    // the curve-point block of ASYPPC
  Word* idt_handle = nullptr;  // the ASYIDT handle word (not read)
  Span1<double> le_tb;         // normal boiling point per LELIST component (current procedure)
};

}  // namespace vok

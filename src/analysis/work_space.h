// The work space of one analysis run: its counts, the blocks the driver allocates, and the argument list it hands
// to the analysis procedure (the driver's argument table, one named field per argument).
#pragma once
#include <algorithm>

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

// Handles of the work blocks; 0 when not made. W3 is made whatever the procedure.
struct WorkBlocks {
  Word w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0, w6 = 0, w7 = 0;
  Word ppbnod = 0, pprown = 0, ppblnd = 0, ppbprp = 0;  // B1 to B4
  Word b5 = 0, b6 = 0, b7 = 0, b8 = 0, b9 = 0, b10 = 0;
};

// Results of the pseudocomponent stage (procedure arguments 35 to 39), handed to ASYBLK by the driver.
struct ProcedureResults {
  Word int_block = 0;   // 35 -> ASYBLK word 5
  Word real_block = 0;  // 36 -> ASYBLK word 6
  Word asc_first = 0;   // 37 -> ASYBLK word 2
  Word asc_last = 0;    // 38 -> ASYBLK word 3
  Word asc_count = 0;   // 39 -> ASYBLK word 1
};

// Views of a block from its word 1, refreshed after the block itself grows.
inline Span1<Word> int_view(Word handle) {
  if (handle <= 0) return {};
  return Span1<Word>(&plex_i(locate_int(handle)), block_length(handle));
}
inline Span1<double> real_view(Word handle) {
  if (handle <= 0) return {};
  return Span1<double>(&plex_r(locate_real(handle)), block_length(handle));
}
// Grows a block to at least `length` words (never shrinks it) and returns the fresh view. A store grown record by
// record grows by half again at least, so that a run of many records costs a few growths, not one copy each.
inline Span1<double> grow_real(Word handle, Word length) {
  const Word have = block_length(handle);
  if (length > have) ensure_length(handle, std::max(length, have + have / 2), 2);
  return real_view(handle);
}
inline Span1<Word> grow_int(Word handle, Word length) {
  if (length > block_length(handle)) ensure_length(handle, length, 1);
  return int_view(handle);
}

// The procedure's arguments (numbers of the driver's table in the comments). A view covers its whole block (or
// the block after its first words where the table says so); blocks the procedure may grow keep their handle in
// `blocks` or in the handle fields.
struct ProcedureArgs {
  Word na = 0, nb = 0, n = 0;                  // 1-3
  Span1<Word> idt;                             // 4: ASYIDT from its first entry, 4 words per entry
  Span1<double> bulrec;                        // 5: 5 per record
  Span1<Word> asyrec;                          // 6: 13 per record
  Span1<double> dist_pct, dist_temp;           // 7, 8: distillation points of all assays
  Span1<double> grav_pct, grav_val;            // 9, 10: gravity points
  Span1<double> mw_pct, mw_val;                // 11, 12: molecular-weight points
  Word nl = 0;                                 // 13
  Span1<Word> le_ids;                          // 14: LELIST after its count word
  Span1<Word> le_comp;                         // 15: light-end entries, LELIST positions
  Span1<double> le_frac;                       // 16: their fractions
  Span1<double> le_vm, le_mw;                  // 17, 18: per LELIST component
  Span1<Word> bldrec;                          // 19: 7 per blend
  Span1<Word> blend_members;                   // 20
  Span1<double> blend_fractions;               // 21
  Word pcmset = 0;                             // 22, 23 (not read)
  Word ns = 0;                                 // 24
  Span1<Word> pcsrec, set_members;             // 25, 26
  Span1<double> set_weights, cut_temps;        // 27, 28
  Span1<double> w1, w2, w4, w5, w6;            // 29-33: light-end results, RPTCRV, breakdown work, fit store, real work
  Span1<Word> w7;                              // 34: record position table
  ProcedureResults* results = nullptr;         // 35-39
  Span1<Word> ready;                           // 40 (41 is the same after word 1)
  Word ext[8] = {};                            // 42-49: HB_VOKBDS words 37, 40, 41, 43, 44, 46, 47, 49
  Word nr = 0, nr0 = 0;                        // 50, 51
  Word asyppc = 0;                             // 52 (not read)
  Span1<Word> ppc;                             // 53: ASYPPC from its first record
  Span1<double> ppc_values;                    // 54: per-record value block
  Span1<Word> pplist;                          // 55 (56 is the same after word 1)
  Span1<double> ppc_points;                    // 57
  Span1<Word> pprown, ppblnd, ppbprp, ppbnod;  // 58-61
  Span1<double> b10, b5, b6, b7;               // 62-65: range table, listing table, cut values, unused
  Span1<Word> b8;                              // 66: flag table
  Span1<double> b9;                            // 67: property-curve store
  Word* idt_handle = nullptr;                  // 68 (not read)
  Span1<double> w3;                            // 71: fine curve store (current procedure)
  Span1<double> le_tb;                         // 72: normal boiling points (current procedure)
  WorkBlocks* blocks = nullptr;                // the work blocks, for growth
};

}  // namespace vok

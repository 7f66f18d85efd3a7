// The deferred assay report: outside the engine's report pass the analysis stores the fifteen arguments of
// VOK_ASARPT in RPTSAV (OPTBLK word 49) for the engine to replay in its report pass. Layout:
// common/records/report_store.h.
#pragma once
#include "common/word.h"

namespace vok {

// Stores one record's report arguments, in the argument order of VOK_ASARPT. The first call of a run writes the
// store's header (numbers of assays and blends, the ID table) and starts at its first record, whatever the record
// index; each record keeps its own index. The store grows when a record does not fit. Without a store (OPTBLK
// word 49 not positive) nothing is written.
void RPTSTO(const double* curves, const double* light_ends, const double* bulrec, const Word* asyrec, const Word* idt,
            const Word* blend_flag, const double* work, const Word* index, const Word* le_ids, const Word* le_index,
            const Word* bldrec, const double* fractions, const Word* members, const Word* nassays, const Word* nblends);

// The next RPTSTO call starts a new run: header first, records from the start. The analysis run calls it when it
// makes or reuses the store; RPTSTO also starts a new run by itself when the store, the run's object list or the
// numbers of assays and blends change, or when the record index does not rise.
void report_store_new_run();

// The report store for a run of na assays and nb blends with nl light ends, outside the report pass: RPTSAV made
// when absent with room for the header and the run's records with up to nl light ends each, grown to that when
// smaller (never shrunk; RPTSTO grows a store still too short); VOKTOT at least na + nb; a new run begun.
// Returns the store's handle (0 in the report pass).
Word prepare_report_store(Word na, Word nb, Word nl);

// The hook the analysis calls for each blend with the report arguments: it writes and changes nothing.
void BLDRHK(...);

}  // namespace vok

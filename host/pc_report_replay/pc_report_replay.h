// Engine bookkeeping: the engine's report pass over the deferred pseudocomponent property report: PCLSAV (its OPTBLK
// word; layout in common/records/pc_report_store.h) turned back into the four arguments of VOK_PCRPT1 and printed.
#pragma once

namespace host::pc_report {

// Replays the stored report with the run-type word at the report pass (10000) for the pass: the stored records
// (compacted, in listing order) with the identity list 1 .. n and the stored values. Returns 1 when a report was
// printed, 0 without a store, with a count of 0 or less, or with a count that the block cannot hold.
int replay_pc_report();

}  // namespace host::pc_report

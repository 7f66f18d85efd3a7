// The engine's report pass over the deferred pseudocomponent breakdowns: each entry of PCGSAV (OPTBLK word 50)
// turned back into the eleven arguments of VOK_PCGRPT and printed (layout: common/records/breakdown_store.h).
#pragma once

namespace host::breakdown {

// Replays every stored entry in store order, with the run-type word at the report pass (10000) for the pass;
// returns the number of entries printed. A store without entries prints nothing; an entry whose counts do not fit
// in the block ends the pass at the last whole entry.
int replay_breakdowns();

}  // namespace host::breakdown

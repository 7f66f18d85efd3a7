// The engine's report pass over the deferred assay reports: each record of RPTSAV (OPTBLK word 49) turned back into
// the fifteen arguments of VOK_ASARPT and printed.
#pragma once
#include "common/word.h"

namespace host::vantry {

// Replays every stored record in store order, with the run-type word at the report pass (10000) for the pass and
// VNTR_APREPT before the first record; returns the number of records printed. A store that ends early or holds
// counts that do not fit in it ends the pass at the last whole record.
int replay_assay_reports();

}  // namespace host::vantry

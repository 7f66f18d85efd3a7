// The pseudocomponent property report (VOK_PCRPT1, declared in exports/pc_reports.h) and the store of its
// arguments for the engine's report pass (PCLSTO; layout in common/records/pc_report_store.h).
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Keeps the arguments of VOK_PCRPT1 in the PCLSAV store on OPTBLK for the engine's report pass: count = n;
// records = the PCCLST entries, five words each, indexed by list position (records.size() = 5 x the number of
// entries); value_location = pool location of the 6n reals (NBP K, API, SG, MW, TC K, PC Pa per listed
// pseudocomponent); list_location = pool location of the n PCCLST positions. The store holds the listed records
// compacted in listing order, the n positions, and the 6n reals. Count 0 keeps nothing. A store too small for n
// (a later run with more pseudocomponents) is grown. A list position outside the records is not stored (the
// record words are left 0).
void PCLSTO(Word count, Span1<const Word> records, Word value_location, Word list_location);

}  // namespace vok

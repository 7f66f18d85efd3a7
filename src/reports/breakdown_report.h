// The pseudocomponent breakdown of one assay or blend in one pseudocomponent set: the report (VOK_PCGRPT and
// VOK_VOKPB, declared in exports/breakdown.h) and the store of its arguments for the engine's report pass (PCGSTO;
// layout in common/records/breakdown_store.h).
#pragma once
#include "common/word.h"

namespace vok {

// Appends the eleven arguments of VOK_PCGRPT (same order and meaning) to the PCGSAV store (OPTBLK word 50):
// members = the set's number of members, j = the member's position in the set (a leading pair with the member
// count goes ahead of the entry when j is 1, and ahead of the first entry of the store), ipos and rpos = the
// integer and real words of the store already used (0 at the first call of a run), advanced past the entry.
// The store grows when an entry has more than 49 pseudocomponents, and whenever an entry would not fit.
void PCGSTO(const Word* le_index, const double* mole, const double* percents, Word npc, Word nle,
            const Word* pc_entries, const Word* le_ids, const Word* id, const double* light_ends, const double* work,
            Word blend, Word members, Word j, Word& ipos, Word& rpos);

// Rows per page of a section of `rows` rows with `lines_per_page` lines: all when rows + 8 fits in
// lines_per_page - 4 or the writer has no page length (0 or less), else lines_per_page - 12, and never less than
// one.
Word breakdown_rows_per_page(Word rows, Word lines_per_page);

}  // namespace vok

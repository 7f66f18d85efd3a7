// Exported report entries of the assay analysis.
#pragma once
#include "common/word.h"

extern "C" {
// The "ASSAY DATA ANALYSIS" section of one assay or blend and its ASSAY-BLEND summary record:
// curves (RPTCRV entry, K), light-end analysis, BULREC, ASYREC, the ID table, the blend flag (1 blend, 0 assay),
// a work array of 81 reals (receives the curves in report units), the record index, the light-end ID table, the
// record's light-end index list, then for a blend its BLDREC, member fractions (percent) and member indexes (for an
// assay three words that are not read), the number of assays and the number of blends.
void VOK_ASARPT(const double* curves, const double* light_ends, const double* bulrec, const vok::Word* asyrec,
                const vok::Word* idt, const vok::Word* blend_flag, double* work, const vok::Word* index,
                const vok::Word* le_ids, const vok::Word* le_index, const vok::Word* bldrec, const double* fractions,
                const vok::Word* members, const vok::Word* nassays, const vok::Word* nblends);
}

// EFV (equilibrium flash vaporization) to ASTM D86 through the curve library's point correlation.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// EFV curve (9 points, K) to the D86 curve (9 points, K). bul: the assay's BULREC record (handed to the curve
// library); list: the range list (room for three parts of 7 points: 45 reals); rpt handed to the range report.
void EFVCRV(Span1<const double> tefv, Span1<double> td86, Word unused, const double* bul, const Word* id, Word unused2,
            Span1<double> list, const Word& rpt);

}  // namespace vok

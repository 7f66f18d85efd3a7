// The BK10 chart for one component: its chart coefficients loaded from the chart table, and its K-value.
#pragma once
#include "common/word.h"

namespace vok {

// Engine property vectors (words of MKR_IPOFF1) that the BK10 chart reads per component.
namespace bk10vec {
enum : int {
  kMatchedNbp = 4,    // boiling point of the matched chart entry, F
  kClass = 5,         // BK10 class, a real; 6: no chart entry matched
  kCoefficients = 6,  // 12 chart coefficients per component
  kNbp = 414,         // normal boiling point, K
};
inline constexpr double kNoEntryClass = 6.0;
}  // namespace bk10vec

// lnk := ln K of the BK10 chart for component n (its position in the engine's property vectors) at t (K) and
// p (Pa), for mode 1 or 3; any other mode returns at once with lnk untouched. Loads the component's chart entry
// first (BK10FN); a5 and a6 are handed to the chart unchanged. The caller has set the chart up (OSTRAN_BK10IN).
void PCBK10(const double& t, const double& p, const Word& n, const Word& mode, const Word& a5, const Word& a6,
            double& lnk);

// Matches component n's normal boiling point (vector 414, K) to the first chart entry within 0.005 F and copies
// that entry's 12 coefficients, boiling point (F) and class into the component's vectors 6, 4 and 5; with no
// match it writes class 6 only.
void BK10FN(const Word& n);

}  // namespace vok

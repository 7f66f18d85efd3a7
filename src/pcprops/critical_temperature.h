// Critical temperature of a petroleum pseudocomponent by the method its critical-temperature code selects.
#pragma once
#include "common/word.h"

namespace vok {

// Writes tc (K) from tb (K), the API gravity api, the specific gravity sg and mw by method `code` (read as a
// 32-bit integer; outside 1..14 method 1). Methods 13 and 14 above Tb 1000 K write 141.5/SG - 131.5 into api.
// Method 7 leaves tc unchanged when its inputs fail the API procedure's checks; id (two words) names the
// component in its range report.
void PCTCE(const double& tb, double& api, const double& sg, const double& mw, double& tc, const Word& code,
           const Word* id);

// API procedure for Tc with the extended Riazi-Daubert fall-back outside its range; tc in K, no floor.
void PCTCRZ(const double& tb, const double& api, const double& sg, double& tc, const Word* id);

// Extended Riazi-Daubert (1987) Tc in F from t (F) and sg, clamped to the API procedure's range with a first-order
// extrapolation beyond it. record: the 7-word range record (records/api_range.h); works only when its word 1
// is set. Never returns 0 F or below.
void PCTCRD(const double& t, const double& sg, double& tc_f, const Word* record);

}  // namespace vok

// Critical pressure of a petroleum pseudocomponent by the method its critical-pressure code selects.
#pragma once
#include "common/word.h"

namespace vok {

// Writes pc (Pa) from tb (K), api, sg and mw by method `code` (read as a 32-bit integer; outside 1..12 method 1).
// Methods 10 and 12 above Tb 1000 K write 141.5/SG - 131.5 into api. Method 8 reads the PNA split of VOK_PCPNAC.
// Method 6 leaves pc unchanged when its inputs fail the API procedure's checks; id names the component in its
// range report.
void PCPCE(const double& tb, double& api, const double& sg, const double& mw, double& pc, const Word& code,
           const Word* id);

// API procedure for Pc with the extended Riazi-Daubert fall-back outside its range; pc in Pa.
void PCPCRZ(const double& tb, const double& api, const double& sg, double& pc, const Word* id);

// Extended Riazi-Daubert (1987) Pc in psia from t (F) and sg with the clamps of PCTCRD; works only when word 1
// of the 7-word range record is set. Never returns 0 or below.
void PCPCRD(const double& t, const double& sg, double& pc_psia, const Word* record);

}  // namespace vok

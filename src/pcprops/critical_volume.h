// Critical volume of a petroleum pseudocomponent by the method its critical-volume code selects.
#pragma once
#include "common/word.h"

namespace vok {

// Writes vc (m3/kmol) from tb (K), sg, mw, the acentric factor omega, tc (K) and pc (Pa) by method `code` (read
// as a 32-bit integer; outside 1..8 method 1).
void PCVCE(const double& tb, const double& sg, const double& mw, const double& omega, const double& tc,
           const double& pc, const Word& code, double& vc);

}  // namespace vok

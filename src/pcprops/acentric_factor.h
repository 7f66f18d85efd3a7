// Acentric factor of a petroleum pseudocomponent by the method its acentric-factor code selects.
#pragma once
#include "common/word.h"

namespace vok {

// Writes omega from tc (K), pc (Pa), the seven vapour-pressure coefficients of the component (ln P(Pa) =
// c1 + c2/(T + c3) + c4 T + c5 ln T + c6 T^c7, T in K; read by method 1 and handed to the user routine), tb (K),
// sg and mw by method `code` (read as a 32-bit integer; outside 1..10 method 1). n is the component's position
// in the engine's property vectors, used by method 5 (PCOMGH) only. Method 4 reads the PNA split of VOK_PCPNAC.
void PCOMGE(const Word& n, const double& tc, const double& pc, const double* coefficients, const double& tb,
            const double& sg, const double& mw, const Word& code, double& omega);

// Heavy-cut acentric factor: the Lee-Kesler/Kesler-Lee value, refined for Tb above 727.5944444 K (850 F) until
// the equation of state's vapour pressure at 0.64 Tc equals the BK10 chart's. Writes omega; for heavy cuts it
// also writes the component's boiling point, Tc, Pc and omega into the engine's property vectors (on failure
// the omega vectors hold the value returned). coefficients are not read.
void PCOMGH(const Word& n, const double& tb, const double& sg, const double& tc, const double& pc,
            const double* coefficients, double& omega);

}  // namespace vok

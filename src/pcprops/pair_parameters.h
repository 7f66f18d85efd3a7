// Pair parameters of a pseudocomponent: RKS kij with the light gases, and the NRTL and UNIQUAC parameters of the
// pair water/pseudocomponent from the two mutual solubilities at 298.15 K.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Light-gas list order (positions in the gas list and the kij array).
namespace lightgas {
enum : int { kH2S = 1, kN2 = 2, kCO2 = 3, kCO = 4, kH2 = 5, kCH4 = 6, kWater = 7 };
}

// The sentinel the drivers place in the methane kij before PCRKI6 so that the methane value is computed.
inline constexpr double kMethaneKijSentinel = 9.9999e-6;

// Inputs and results of PCRKIE and PCRKI6. A stored value goes to the pair (gas, pc) and (pc, gas) of the
// parameter: word offset + 1 + per_pair (NCOMP (j - 1) + i - 1) of the real block `block`, its status (-5) to
// the same word counted from `status_location` (a pool location).
struct RksGasArgs {
  double tb = 0, api = 0, sg = 0, mw = 0;  // read by PCRKIE's user routines only
  Word offset = 0;                         // offset of RKSKBV in the parameter block; negative: nothing is stored
  Word per_pair = 1;                       // values per pair
  double delta = 0;                        // solubility parameter, (J/m3)^0.5
  Word pc = 0;                             // the pseudocomponent's position in the component list
  Span1<Word> gases;         // gas list: component position, or 0 or less when absent (water may be set -1)
  Span1<double> kij;         // kij per gas (in/out)
  Word block = 0;            // handle of the real parameter block
  Word code = 1;             // RKSKIJ method code (PCRKIE)
  Word ngas = 0;             // number of gas-list entries
  Word overwrite = 0;        // lowest bit set: replace values already present
  Word status_location = 0;  // pool location of the status area
};

// RKSKIJ codes other than 2: 1 built in (H2S, CO2, N2; with N2 present the water entry of the gas list := -1),
// 4 FENDRI_PCRKIU2, any other the user routine PCRKIU; then the store.
void PCRKIE(const RksGasArgs& a);
// RKSKIJ code 2: the built-in set for H2S, N2, CO2, CO, H2 and (when the sentinel is present) methane; the pair
// (1, 1) := 1 when missing; stores gases 1..min(6, ngas).
void PCRKI6(const RksGasArgs& a);

// NRTL parameters of the pair (pseudocomponent, water) from x1, the solubility of water in the pseudocomponent,
// and x2, that of the pseudocomponent in water (mole fractions), at 298.15 K: params (2 reals).
void PCNRTE(const double& x1, const double& x2, Span1<double> params);
// UNIQUAC parameters of the same pair from x1, x2 and the pseudocomponent's r and q: params (2 reals).
void PCUNQE(const double& x1, const double& x2, const double& r, const double& q, Span1<double> params);

// Non-randomness of the water pairs: 0.2, or 0.1 when the engine's debug switch (MKR_DBGOUT word 72) is set.
double water_pair_alpha();

}  // namespace vok

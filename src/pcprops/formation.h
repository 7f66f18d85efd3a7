// Heats and Gibbs energies of formation of a pseudocomponent as an ideal gas at 298.15 K, in J/kmol.
// The estimation drivers call PCDHFE and PCDGFE when DHFORM or DGFORM is missing.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Method codes of PCDHFE (read as 32-bit integers; any code outside 1..6 gives 0).
namespace dhfcode {
enum : int {
  kZero = 1,             // 0
  kGroupsViscosity = 2,  // PNA split (viscosity method 1, Saybolt option 1), then group contributions
  kCombustion = 3,       // from the estimated heat of combustion
  kUser = 4,             // the user routine PCDHFU
  kGroupsAlternate = 5,  // PNA split (viscosity method 2, Saybolt option 2), then group contributions
  kScaled = 6,           // n-octane's value scaled by molecular weight
};
}

// Method codes of PCDGFE (any code other than 2, 3, 4 gives 0).
namespace dgfcode {
enum : int {
  kZero = 1,
  kUser = 2,             // the user routine PCDGFU
  kGroupsViscosity = 3,  // PNA split (1, 1), then group contributions
  kGroupsAlternate = 4,  // PNA split (2, 2), then group contributions
};
}

// Heat of formation DHFORM (J/kmol) by method `code` from the normal boiling point tb (K), the API gravity, the
// specific gravity sg and the molecular weight mw; n is the component's index in the engine's component list
// (0: none) for the messages of the PNA split; id (two words) enters no result. Always writes dhform (the user
// routine's answer, the real missing marker when it cannot be found).
void PCDHFE(const double& tb, const double& api, const double& sg, const double& mw, const Word& code, const Word* id,
            double& dhform, const Word& n);

// Gibbs energy of formation DGFORM (J/kmol) by method `code`, arguments as PCDHFE.
void PCDGFE(const double& tb, const double& api, const double& sg, const double& mw, const Word& code, const Word* id,
            double& dgform, const Word& n);

// Group-contribution formation properties of the split `fractions` (paraffinic, naphthenic, aromatic mole
// fractions; at least 3 elements), through PFFORM, converted to J/kmol. tb and id enter no result.
void PCFRMC(const double& tb, const double& api, const double& mw, const Word* id, Span1<const double> fractions,
            double& dhf, double& dgf);

// Group contributions of paraffins, naphthenes and aromatics with an ideal-mixing term over the neighbouring
// carbon and ring numbers: dgf and dhf in Btu/lbmol. Leaves the carbon number, the naphthene ring count and the
// aromatic ring count in words 5, 6 and 7 of the exported common VOK_RECHAR.
void PFFORM(const double& api, const double& mw, Span1<const double> fractions, double& dgf, double& dhf);

// Heat of formation (J/kmol) from the net heat of combustion against API gravity, the carbon-to-hydrogen ratio
// from the Watson K and a sulfur content against API gravity.
void PCHCMB(const double& tb, const double& sg, const double& api, const double& mw, double& dhform);

}  // namespace vok

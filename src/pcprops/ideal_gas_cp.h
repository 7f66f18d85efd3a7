// Ideal-gas heat capacity CPIG of a pseudocomponent and its BWR characteristic parameters. SI throughout:
// temperatures in K, pressures in Pa, heat capacities in J/(kmol K), volumes in m3/kmol.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Method codes of CPIG (read as 32-bit integers; any code outside 2..9 takes method 1).
namespace cpigcode {
enum : int {
  kLeeKesler = 1,       // Lee-Kesler form with the acentric factor
  kTbApi = 2,           // polynomial in Tb and API
  kStarlingBrule = 3,   // Starling-Brule, Watson K up to 10.5 (else method 1 with a message)
  kWatsonApi = 4,       // polynomial in Watson K and API
  kKeslerLeeCubic = 5,  // Kesler-Lee, a cubic below Watson K 10
  kUser = 6,            // the user routine PCCPGU (C1 to C3)
  kTwoRange = 7,        // two-range Watson-K form
  kKeslerLee = 8,       // Kesler-Lee, per-pound form with the N correction
  kFirstPositive = 9,   // the first of three forms positive over 298-568 K, else method 4
};
}

inline constexpr int kCpigWords = 11;

// CPIG (11 reals, all written) by method `code`: C1..C4 of Cp = C1 + C2 T + C3 T^2 + C4 T^3, C5 = C6 = 0, the
// range C7..C8 (K), and the low-temperature extension Cp = C9 + C10 T^C11 below C7. tc and pc are read by
// methods 1 and 6 only; id (two words) names the component in the method-3 range message.
void PCCPIG(const double& tb, const double& api, const double& sg, const double& mw, const double& tc, const double& pc,
            const Word& code, Span1<double> cpig, const Word* id);

// Method-1 coefficients (J/(kmol K)) for an acentric factor below 0.2: the Lee-Kesler form at omega 0.2 with its
// correction for every Watson K, times mw. omega itself enters no result.
void PCCPLK(const double& omega, const double& watson_k, const double& mw, double& c1, double& c2, double& c3);

// BWR characteristic parameters. The method used is the largest of the three codes: 0 leaves the real missing
// marker in all three; 2 the user routine PCBWRU (after the markers); any other the built-in correlation.
struct BwrArgs {
  double tb = 0, api = 0, sg = 0, mw = 0;
  double& bwrgma;  // out: BWR gamma
  double& tcbwr;   // out: BWR characteristic temperature, K
  double& vcbwr;   // out: BWR characteristic volume, m3/kmol
  Word code_bwrgma = 0, code_tcbwr = 0, code_vcbwr = 0;
};
void PCBWRE(const BwrArgs& a);

}  // namespace vok

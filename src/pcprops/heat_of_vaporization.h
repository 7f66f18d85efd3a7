// Heat of vaporization at the normal boiling point, its Watson set DHVLWT, the liquid-enthalpy parameter DHLCVT
// and the solubility parameter DELTA at 298.15 K. Heats in J/kmol, temperatures in K, volumes in m3/kmol.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Method codes of PCDHVL (read as a 32-bit integer; any code other than 2 and 3 takes the correlation).
namespace dhvcode {
enum : int {
  kCorrelation = 1,  // in Tb and MW
  kUser = 2,         // PCDHVU
  kKistiakowsky = 3,
};
}

inline constexpr int kDhvlwtWords = 5;

// dhvl := the heat of vaporization at Tb by the method code. id: two words, for the range message.
void PCDHVL(const double& tb, const double& api, const double& sg, const double& mw, const double& tc, const double& pc,
            const Word& code, double& dhvl, const Word* id);

// DHVLWT := (dhvl, tb, 0.38, 0, 0.4 tb); tc is not used.
void PCDHVW(const double& tb, const double& dhvl, const double& tc, Span1<double> dhvlwt);

// dhlcvt := the x in [0.1, 0.5] at which the liquid-enthalpy form matches dhvl/(4186.8 Tc); it holds the last x
// tried in every case. status := -1 when no root is found (else untouched).
void PCDHCV(const double& dhvl, const double& tb, const double& tc, double& dhlcvt, const Word* id, Word& status);

// delta := the solubility parameter at 298.15 K, (J/m3)^0.5, from the Watson set, the extended-Antoine vector and
// the liquid molar volume v298; 0 when Tc < 298.15 K or when the energy term is negative (warning).
void PCDLT(const double& tc, const double& v298, Span1<const double> dhvlwt, Span1<const double> plxant, double& delta,
           const Word* id);

}  // namespace vok

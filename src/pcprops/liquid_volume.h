// Liquid molar volume of a petroleum pseudocomponent (Rackett and corresponding states), its water solubility
// WATSOL, and the carbon-to-hydrogen weight ratio. Temperatures in K, pressures in Pa, volumes in m3/kmol.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Method codes of PCVLE (read as a 32-bit integer).
namespace vlcode {
enum : int {
  kRackett = 1,  // and every code below 1
  kCorresponding = 2,
  kUser = 3,  // the user routine PCVOLU
};
}

// Arguments of PCVLE; both flags are tested on bit 0.
struct PcvleArgs {
  const double& tb;
  const double& api;
  const double& sg;
  const double& mw;
  const double& tc;
  const double& pc;
  const double& vc;
  const double& zc;
  const Word& code;
  double& rktzra;  // Rackett ZRA; computed and stored when missing and the Rackett part runs
  double& vlcvt2;  // corresponding-states parameter; computed and stored when missing and that part runs
  double& v298;    // out: V at 298.15 K (only where 298.15/Tc <= 1)
  double& vtb;     // out: V at Tb (only where Tb/Tc <= 1)
  const Word& rackett_flag;
  const Word& corresponding_flag;
};

// Liquid molar volumes at 298.15 K and Tb by the method code, anchored to V60 = MW/(997.4806 SG) at 288.7 K.
// Volumes above Tc and for codes above 3 are left untouched.
void PCVLE(const PcvleArgs& a);

// Method codes of PCWSLE (read as a 32-bit integer; any code outside 2..5 takes the Watson-K estimate).
namespace wscode {
enum : int {
  kWatson = 1,
  kFixed = 2,
  kUser = 3,            // PCWSLU
  kCarbonHydrogen = 4,  // PCWSCH
  kUser2 = 5,           // FENDRI_PCWSLU2
};
}

inline constexpr int kWatsolWords = 5;

// Arguments of PCWSLE. The work array: column 1 ln x, column 2 T (leading dimension `lead`), then scratch
// (3 reals per point and 3 x 3 + 3 + 3 for the fit). `data`: n (mole fraction, temperature K) pairs.
struct PcwsleArgs {
  const double& tb;
  const double& api;
  const double& sg;
  const double& tc;
  const double& mw;
  const Word& code;
  const Word& n;
  Span1<const double> data;
  Span1<double> work;
  Span1<double> watsol;  // out, 5 reals: ln x = C1 + C2/T + C3 T for C4 <= T <= C5
  const Word& lead;
  const Word* id;        // two words
  const Word& selector;  // 0 from every caller
};

// Water-solubility coefficients WATSOL from two or more data pairs (fitted over their temperature range; a
// repeated temperature dropped with a warning, a solubility not above 0 refused with a message; with one usable
// pair left it anchors the estimate, with none the method estimates alone) or by the method code.
void PCWSLE(const PcwsleArgs& a);

// WATSOL from the carbon-to-hydrogen weight ratio: C2 = -2.30258509 (4200/r + 1050), C1 = -0.0016 C2, C3 = 0,
// C4 = 273, C5 = 477.5944445. level_word: the MKR_GLOBAL word of the print level for PCCTOH's messages.
void PCWSCH(const int& level_word, const double& tb, const double& sg, Span1<double> watsol);

// ch := the carbon-to-hydrogen weight ratio of a fraction of normal boiling point tb (K) and gravity sg, the
// inputs held within 80..1200 F and 0.65..1.08. status := -1 when the Newton solve fails (else untouched).
// level_word: the MKR_GLOBAL word of the print level that governs its messages.
void PCCTOH(const int& level_word, const double& tb, const double& sg, double& ch, Word& status);

}  // namespace vok

// OSTRAN_MEABP: mean average boiling point of a D86 curve, API procedure 2B1.1 (after Smith and Watson) in the
// analytic form given by Riazi (2005): MeABP = VABP - exp(-1.53181 - 0.0128 VABP^0.6667 + 3.646064 SL^0.3333),
// VABP in C and SL the 10-90 % slope in C per percent.
#include <cmath>

#include "platform/mekora.h"
#include "platform/ostran.h"

extern "C" void OSTRAN_MEABP(const double* d86, double* meabp) {
  const double marker = MKR_RGLOB[0];
  double sum = 0.0;
  for (int k = 2; k <= 6; ++k) {
    if (!(d86[k] < marker)) {
      *meabp = marker;
      return;
    }
    sum += d86[k];
  }
  const double vabp = sum / 5.0;  // K
  const double vabp_c = vabp - 273.15 > 0.0 ? vabp - 273.15 : 0.0;
  const double slope = (d86[6] - d86[2]) / 80.0 > 0.0 ? (d86[6] - d86[2]) / 80.0 : 0.0;
  const double shift = std::exp(-1.53181 - 0.0128 * std::pow(vabp_c, 0.6667) + 3.646064 * std::pow(slope, 0.3333));
  *meabp = vabp - shift;
}

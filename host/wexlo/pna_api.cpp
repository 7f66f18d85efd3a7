// Stand-in of the property library's molecular-type analysis: ASTM D2161 Saybolt viscosity, the Riazi-Daubert
// (1980) refractive index, and the Riazi-Daubert molecular-type split of API procedure 2B4.1 from the
// refractivity intercept with the viscosity-gravity constant (heavy fractions) or function (MW 200 and below).
#include <cmath>

#include "platform/petroleum_api.h"

using vok::Word;

extern "C" {

void WXLO_SUVISC(const double* nu, const double* t_f, double* sus) {
  const double v = *nu;
  const double sus100 =
      4.6324 * v + (1.0 + 0.03264 * v) / ((3930.2 + 262.7 * v + 23.97 * v * v + 1.646 * v * v * v) * 1e-5);
  *sus = sus100 * (1.0 + 0.000061 * (*t_f - 100.0));
}

// Both methods use the 1980 form here (its range reaches the heavy cuts the library sends to method 2).
void WXLO_RFNDX1(const Word*, const double* sg, const double* tb_f, double* ri) {
  const double t = *tb_f + 459.67, s = *sg;
  const double i =
      2.266e-2 * std::exp(3.905e-4 * t + 2.468 * s - 5.704e-4 * t * s) * std::pow(t, 0.0572) * std::pow(s, -0.720);
  *ri = std::sqrt((1.0 + 2.0 * i) / (1.0 - i));
}

void WXLO_PNA1(const double* mw, const double* ri, const double* density, const double* sus1, const double* sus2,
               const double* nu1, const double* nu2, const double* sg, double* xp, double* xn, double* xa, Word* status,
               const Word*) {
  *xp = *xn = *xa = 0.0;
  *status = 0;
  if (*mw <= 0.0 || *ri <= 0.0 || *density <= 0.0 || *sg <= 0.0) {
    *status = 1;
    return;
  }
  const double r = *ri - *density / 2.0;  // refractivity intercept
  if (*mw > 200.0 && (*sus1 > 38.0 || *sus2 > 35.5)) {
    const double vgc = *sus1 > 38.0
                           ? (10.0 * *sg - 1.0752 * std::log10(*sus1 - 38.0)) / (10.0 - std::log10(*sus1 - 38.0))
                           : (*sg - 0.24 - 0.022 * std::log10(*sus2 - 35.5)) / 0.755;
    *xp = 2.5737 + 1.0133 * r - 3.573 * vgc;
    *xn = 2.464 - 3.6701 * r + 1.96734 * vgc;
    *xa = -4.0377 + 2.6568 * r + 1.60583 * vgc;
    return;
  }
  double vgf = 0.0;
  if (*nu1 > 0.0) {
    vgf = -1.816 + 3.484 * *sg - 0.1156 * std::log(*nu1);
  } else if (*nu2 > 0.0) {
    vgf = -1.948 + 3.535 * *sg - 0.1613 * std::log(*nu2);
  } else {
    *status = 1;
    return;
  }
  *xp = -23.94 + 24.21 * r - 1.092 * vgf;
  *xn = 41.14 - 39.43 * r + 0.627 * vgf;
  *xa = -16.2 + 15.22 * r + 0.465 * vgf;
}

}  // extern "C"

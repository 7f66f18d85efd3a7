// Stand-in of the API procedures for petroleum-fraction Tc and Pc: the Riazi-Daubert (1987) forms in R and psia,
// so that they meet the library's extended fall-back continuously at the range bounds.
#include <cmath>

#include "platform/wexlo_critical.h"

extern "C" {

void WXLO_TPCAPI(const double* t, const double* sg, double* tc_f, const vok::Word*) {
  const double tr = *t + 459.67, s = *sg;
  *tc_f = 10.6443 * std::exp(-5.1747e-4 * tr - 0.54444 * s + 3.5995e-4 * tr * s) * std::pow(tr, 0.81067) *
              std::pow(s, 0.53691) -
          459.67;
}

void WXLO_PPCAPI(const double* t, const double* sg, double* pc_psia, const vok::Word*) {
  const double tr = *t + 459.67, s = *sg;
  *pc_psia = 6.162e6 * std::exp(-4.725e-3 * tr - 4.8014 * s + 3.1939e-3 * tr * s) * std::pow(tr, -0.4844) *
             std::pow(s, 4.0846);
}

}  // extern "C"

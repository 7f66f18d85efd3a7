// KBRX_SMCRV and KBRX_SPLINE: the fits that the assay library stores and evaluates.
#include "kobrix/fits.h"
#include "platform/kobrix.h"

using vok::Word;

extern "C" {

// Option 1 or lower gives the monotone fit through the points. A higher option smooths, so option
// 3 gives stiffness 10^(3 - 4) = 0.1. With fewer than two points `fit` stays untouched.
void KBRX_SMCRV(const Word* n, const double* ordinates, const double* abscissas, double* fit, const Word* option) {
  if (*n < 2) return;
  if (*option > 1) {
    kbrx::write_fit(*n, ordinates, abscissas, fit, kbrx::FitKind::kSmoothing, kbrx::stiffness_of_option(*option));
  } else {
    kbrx::write_fit(*n, ordinates, abscissas, fit, kbrx::FitKind::kMonotone, 0.0);
  }
}

// Here only option 1 selects the monotone fit; every other value gives the natural spline.
void KBRX_SPLINE(const Word* n, const double* ordinates, const double* abscissas, double* fit, const Word* option) {
  if (*n < 2) return;
  kbrx::write_fit(*n, ordinates, abscissas, fit, *option == 1 ? kbrx::FitKind::kMonotone : kbrx::FitKind::kNatural,
                  0.0);
}

}  // extern "C"

// Saturated-liquid reduced density stand-in: Yen & Woods (1966) a(Tr, Zc), and c = tau^(1/3), the leading
// Yen-Woods term, so that the fitted parameter corrects the first coefficient.
#include <algorithm>
#include <cmath>

#include "platform/ymk.h"

extern "C" {

void YMK_VL002(const double* tr, const double* zc, const vok::Word*, double* first, double* second) {
  const double z = *zc;
  const double tau = std::max(0.0, 1.0 - *tr);
  const double a = 17.4425 - 214.578 * z + 989.625 * z * z - 1522.06 * z * z * z;
  const double b = z <= 0.26 ? -3.28257 + 13.6377 * z + 107.4844 * z * z - 384.211 * z * z * z
                             : 60.2091 - 402.063 * z + 501.0 * z * z + 641.0 * z * z * z;
  const double d = 0.93 - b;
  const double t3 = std::cbrt(tau);
  *first = 1.0 + a * t3 + b * t3 * t3 + d * tau * t3;
  // d/dTr = -d/dtau
  *second = tau > 0.0 ? -(a / (3.0 * t3 * t3) + 2.0 * b / (3.0 * t3) + 4.0 * d * t3 / 3.0) : 0.0;
}

void YMK_VL003(const double* tr, const vok::Word*, double* first, double* second) {
  const double tau = std::max(0.0, 1.0 - *tr);
  const double t3 = std::cbrt(tau);
  *first = t3;
  *second = tau > 0.0 ? -1.0 / (3.0 * t3 * t3) : 0.0;
}

}  // extern "C"

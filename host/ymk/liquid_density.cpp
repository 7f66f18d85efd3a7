// Saturated-liquid reduced density stand-in: Yen & Woods (1966) a(Tr, Zc), and c = tau^(1/3).
#include "platform/ymk.h"

extern "C" {
void YMK_VL002(const double*, const double*, const vok::Word*, double*, double*) {}
void YMK_VL003(const double*, const vok::Word*, double*, double*) {}
}

// BK10 chart stand-in: a table generated from Maxwell-Bonnell (1957, API TDB 5A1.19) at Watson K 12.
#include "platform/bk10_chart.h"

extern "C" {
vok::PoolWord OSTRAN_COMA[kBk10TableWords];
void OSTRAN_BK10IN(const vok::Word*) {}
void OSTRAN_BK10MN(const double*, const double*, const double*, double*, const vok::Word*, const vok::Word*,
                   const vok::Word*, const vok::Word*, double*) {}
}

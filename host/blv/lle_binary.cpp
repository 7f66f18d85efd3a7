// Stand-in of the engine's liquid-liquid binary regression (NRTL, UNIQUAC isoactivity from two solubilities).
#include "platform/blv.h"

extern "C" {
void BLV_PCRENB(double*, double*, vok::Word*, double*, double*, double*) {}
void BLV_PCUNQB(double*, double*, vok::Word*, vok::Word*, double*, double*, double*, double*, double*,
                vok::Word* status) {
  *status = 1;
}
}

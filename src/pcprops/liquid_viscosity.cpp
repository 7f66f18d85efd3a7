#include "pcprops/liquid_viscosity.h"

namespace vok {
void PCMUL(const PcmulArgs&) {}
}  // namespace vok

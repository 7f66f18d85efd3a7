// PCOMGH: the acentric factor of heavy cuts refined against the BK10 chart.
#include "pcprops/acentric_factor.h"
#include "pcprops/acentric_internal.h"

namespace vok {

void PCOMGH(const Word&, const double& tb, const double& sg, const double& tc, const double& pc, const double*,
            double& omega) {
  omega = omega_lee_kesler(tb, sg, tc, pc);
}

}  // namespace vok

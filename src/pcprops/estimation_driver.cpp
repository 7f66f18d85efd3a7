// Input-time estimation driver PCCORR.
#include "pcprops/estimation_driver.h"

namespace vok {
void PCCORR(const PccorrArgs&) {}
}  // namespace vok

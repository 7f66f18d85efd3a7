// Simulation-time re-estimation entries: VOK_PCORUP/VOK_PCORU2 and VOK_PCORP3/PCORU3.
#include "exports/pcprops.h"
#include "pcprops/estimation_driver.h"

namespace vok {
void PCORU3(const SimulationDriverArgs&) {}
}  // namespace vok

extern "C" {
void VOK_PCORUP(const vok::Word*, const vok::Word*, const double*, const vok::Word*) {}
void VOK_PCORP3(const vok::Word*, const vok::Word*, const double*, const vok::Word*) {}
void VOK_PCORU2(const vok::Word*, const vok::Word*, const double*, const vok::Word*, vok::Word*, const vok::Word*,
                const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*,
                const vok::Word*, const vok::Word*, const vok::Word*, vok::Word*, double*, vok::Word*, double*,
                double*, const vok::Word*, const vok::Word*, vok::Word*, const vok::Word*, const vok::Word*) {}
}

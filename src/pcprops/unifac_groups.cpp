#include "pcprops/unifac_groups.h"

namespace vok {
void PCUFGE(const UnifacGroupArgs&) {}
void PCUFGD(const UnifacStoreArgs&) {}
}  // namespace vok

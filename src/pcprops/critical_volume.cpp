#include "pcprops/critical_volume.h"
namespace vok {
void PCVCE(const double&, const double&, const double&, const double&, const double&, const double&, const Word&,
           double&) {}
}  // namespace vok

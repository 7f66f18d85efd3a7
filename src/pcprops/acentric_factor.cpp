#include "pcprops/acentric_factor.h"
namespace vok {
void PCOMGE(const Word&, const double&, const double&, const double*, const double&, const double&, const double&,
            const Word&, double&) {}
void PCOMGH(const Word&, const double&, const double&, const double&, const double&, const double*, double&) {}
}  // namespace vok

#include "pcprops/critical_pressure.h"
namespace vok {
void PCPCE(const double&, double&, const double&, const double&, double&, const Word&, const Word*) {}
void PCPCRZ(const double&, const double&, const double&, double&, const Word*) {}
void PCPCRD(const double&, const double&, double&, const Word*) {}
}  // namespace vok

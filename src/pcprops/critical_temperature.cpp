#include "pcprops/critical_temperature.h"
namespace vok {
void PCTCE(const double&, double&, const double&, const double&, double&, const Word&, const Word*) {}
void PCTCRZ(const double&, const double&, const double&, double&, const Word*) {}
void PCTCRD(const double&, const double&, double&, const Word*) {}
}  // namespace vok

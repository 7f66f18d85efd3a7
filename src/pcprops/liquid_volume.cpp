#include "pcprops/liquid_volume.h"

namespace vok {
void PCVLE(const PcvleArgs&) {}
void PCWSLE(const PcwsleArgs&) {}
void PCWSCH(const int&, const double&, const double&, Span1<double>) {}
void PCCTOH(const int&, const double&, const double&, double&, Word&) {}
}  // namespace vok

#include "pcprops/pair_parameters.h"

namespace vok {
void PCRKIE(const RksGasArgs&) {}
void PCRKI6(const RksGasArgs&) {}
void PCNRTE(const double&, const double&, Span1<double>) {}
void PCUNQE(const double&, const double&, const double&, const double&, Span1<double>) {}
double water_pair_alpha() { return 0.2; }
}  // namespace vok

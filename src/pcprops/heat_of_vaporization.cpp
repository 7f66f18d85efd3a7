#include "pcprops/heat_of_vaporization.h"

namespace vok {
void PCDHVL(const double&, const double&, const double&, const double&, const double&, const double&, const Word&,
            double&, const Word*) {}
void PCDHVW(const double&, const double&, const double&, Span1<double>) {}
void PCDHCV(const double&, const double&, const double&, double&, const Word*, Word&) {}
void PCDLT(const double&, const double&, Span1<const double>, Span1<const double>, double&, const Word*) {}
}  // namespace vok

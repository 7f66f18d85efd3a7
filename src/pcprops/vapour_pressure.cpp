#include "pcprops/vapour_pressure.h"

namespace vok {
void PCPL(const PcplArgs&) {}
void PCPLBK(const Word&, const double&, const double&, double&) {}
void PCPLRF(Span1<const double>, Span1<const double>, const Word&, const double&, const double&, Span1<double>,
            Span1<double>) {}
void PCPLFT(Span1<const double>, Span1<const double>, const Word&, const double&, const double&, Span1<double>,
            Span1<double>) {}
double antoine_ln_p(Span1<const double>, double) { return 0.0; }
}  // namespace vok

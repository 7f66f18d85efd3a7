#include "pcprops/hc_solubility.h"

namespace vok {
void PCHSLE(const Word&, Span1<const double>, const double&, const double&, const double&, const double&,
            const Word&, Span1<double>) {}
void PCHWSL(const Word&, Span1<const double>, Span1<const double>, double&, double&) {}
void PCSLEV(const double&, Span1<const double>, double&) {}
void PCSLKT(const Word&, const double&, double&) {}
}  // namespace vok

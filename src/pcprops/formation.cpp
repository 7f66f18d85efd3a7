#include "pcprops/formation.h"

namespace vok {
void PCDHFE(const double&, const double&, const double&, const double&, const Word&, const Word*, double&,
            const Word&) {}
void PCDGFE(const double&, const double&, const double&, const double&, const Word&, const Word*, double&,
            const Word&) {}
void PCFRMC(const double&, const double&, const double&, const Word*, Span1<const double>, double&, double&) {}
void PFFORM(const double&, const double&, Span1<const double>, double&, double&) {}
void PCHCMB(const double&, const double&, const double&, const double&, double&) {}
}  // namespace vok

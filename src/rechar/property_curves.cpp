// Property and viscosity curves of an outlet stream onto its components.
#include "rechar/property_curves.h"

namespace vok {

void PPRECH(const Word*, const Word*, Word, Span1<const double>, Span1<const double>, Span1<const double>, double,
            const Word*) {}

}  // namespace vok

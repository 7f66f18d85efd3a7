// The physical-property table and the RKS binary-interaction table.
#include "reports/property_tables.h"

namespace vok {

void PCPRTB(Span1<const double>, Span1<const Word>, Span1<const Word>, Word, Word, Span1<const Word>,
            Span1<const Word>) {}

void RKSRPT(Span1<const double>, Span1<const Word>, Word, Span1<const Word>, Word, Word, Word) {}

}  // namespace vok

// The petroleum-properties report of the light ends and pseudocomponents.
#include "reports/petroleum_properties_report.h"

namespace vok {

void PPSRPT(Word, Span1<const Word>) {}

ViscosityTable VISTTB(Word, Span1<const Word>, const Word*) { return {}; }

void TMPADD(Word&, double, Word) {}

void TMPFND(Word, double, Span1<const Word>, Span1<const double>, Word& position, Word& not_found) {
  position = 0;
  not_found = 1;
}

}  // namespace vok

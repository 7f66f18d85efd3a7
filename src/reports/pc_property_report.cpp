// The pseudocomponent property report and its deferred store.
#include "reports/pc_property_report.h"

#include "exports/pc_reports.h"

namespace vok {

void PCLSTO(Word, Span1<const Word>, Word, Word) {}

}  // namespace vok

extern "C" void VOK_PCRPT1(const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*) {}

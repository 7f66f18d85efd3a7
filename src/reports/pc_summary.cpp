// The PC-PROP PCSUM summary record and the RUN-STATUS statements.
#include "reports/pc_summary.h"

#include "common/globals.h"

namespace vok {

void PCSUMO(Word, Word) {}

double watson_k(Word, double, double) { return rmiss(); }

}  // namespace vok

// The PC-PROP PCPPS summary record.
#include "reports/pcpps_summary.h"

namespace vok {

void PCPPSO(const PcppsTables&) {}

}  // namespace vok

// ASTM D2887 (simulated distillation) to TBP by the API94 interval power laws.
#pragma once
#include "common/span1.h"

namespace vok {

// D2887 curve (9 points, K) to the TBP curve (9 points, K); no range check, no warning.
void SIMTBP(Span1<const double> tsd, Span1<double> ttbp);

}  // namespace vok

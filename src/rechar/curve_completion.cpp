// Stream curve completion.
#include "rechar/curve_completion.h"

namespace vok {

void TGMEXT(const CurveCompletion& c) {
  c.work_block = 0;
  c.status = 0;
}

}  // namespace vok

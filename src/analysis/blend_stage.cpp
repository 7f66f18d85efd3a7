// The blend stage of both procedures: each blend formed from its member assays, its light ends, property curves,
// report curves and report. Blends are formed by a later stage of the work; until then no blend is analysed and
// the running positions pass unchanged to the set stage.
#include "analysis/procedure.h"

namespace vok {

void blend_stage(Procedure& /*p*/) {}

}  // namespace vok

// The pseudocomponent stage of both procedures: every set cut into pseudocomponents on its members' TBP curves.
// Sets are cut by a later stage of the work; until then the stage makes no pseudocomponent and the procedure's
// results stay 0.
#include "analysis/procedure.h"
#include "analysis/procedure_frame.h"

namespace vok {

void set_stage(Procedure& /*p*/) {}

void free_set_stage_blocks(Procedure& /*p*/) {}

}  // namespace vok

// VOKNR9, the current procedure: curves also on the 101-point grid, Watson K gravity curves and light-ends matching.
#include "analysis/procedure.h"
#include "analysis/procedure_frame.h"

namespace vok {

void VOKNR9(ProcedureArgs& args) {
  Procedure p(Twin::Current, args);
  run_procedure(p);
}

}  // namespace vok

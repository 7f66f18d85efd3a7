// VOKNAL, the PRE-REL9 procedure: every curve on the nine standard percents.
#include "analysis/procedure.h"
#include "analysis/procedure_frame.h"

namespace vok {

void VOKNAL(ProcedureArgs& args) {
  Procedure p(Twin::PreRel9, args);
  run_procedure(p);
}

}  // namespace vok

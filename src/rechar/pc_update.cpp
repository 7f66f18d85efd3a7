// Pseudocomponent update to completed curves.
#include "rechar/pc_update.h"

namespace vok {

void PCRECH(const CurveUpdate&) {}
void PCRCH2(const SinglePassUpdate&) {}

}  // namespace vok

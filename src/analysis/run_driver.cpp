// The analysis run at the end of the assay input.
#include "input/handlers.h"

namespace vok {

void VOKEND(Word) {}

}  // namespace vok

// The LE-PROP-DATA paragraph.
#include "input/handlers.h"

namespace vok {

void LEPROP(Word, Word, Word&, Word&, Word&) {}

}  // namespace vok

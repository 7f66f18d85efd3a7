// The PC-USER paragraph.
#include "input/handlers.h"

namespace vok {

void PCUSR1(Word, Word, Word&, Word&, Word&, Word&) {}

}  // namespace vok

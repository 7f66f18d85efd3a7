// The PC-CALC paragraph.
#include "input/handlers.h"

namespace vok {

void PCCSET(Word, Word, Word&, Word&, Span1<Word>, Word&, Word&, Word&) {}

}  // namespace vok

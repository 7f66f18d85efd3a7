// The PC-PROP-DATA paragraph.
#include "input/handlers.h"

namespace vok {

void PCDATA(Word, Word, Word&, Word&, Span1<Word>, Word&, Word&, Word&, Word&, Word&, Word&) {}

}  // namespace vok

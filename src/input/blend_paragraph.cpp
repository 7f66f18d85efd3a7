// The BLEND paragraph.
#include "input/handlers.h"

namespace vok {

void BLENDS(Word, Word, Word&, Word&, Word&, Span1<Word>, Word&, Word&, Word&) {}

}  // namespace vok

// The ASSAY paragraph.
#include "input/handlers.h"

namespace vok {

void ASSAYS(Word, Word, Word&, Span1<Word>, Word&, Span1<Word>, Word&, Span1<Word>) {}

}  // namespace vok

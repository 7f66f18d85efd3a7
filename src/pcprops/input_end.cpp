// End of the pseudocomponent input.
#include "pcprops/input_end.h"

namespace vok {

void PCCINI(Word&) {}
void PCCSEQ(const Word&, Word&, Word&, Word&) {}
void PCCAPP(Word&, const Word&, Word&, Word&) {}
void PCCMAP(const Word&, const Word&, const Word&) {}
void PCCEND(const Word&) {}
void PCEHK(const Word&, const Word&, Word& result) { (void)result; }
void write_vok_status() {}

}  // namespace vok

#include "exports/pcprops_input.h"

extern "C" void VOK_PCCSEM(vok::Word*, vok::Word* pass, vok::Word*, vok::Word*, vok::Word*, vok::Word* status) {
  if (*pass == 5) *status = 5;
}

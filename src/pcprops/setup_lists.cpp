// Set-up lists of the estimation drivers.
#include "pcprops/setup_lists.h"

namespace vok {

void PCULST(const Word&, Span1<const Word>, const Word&, std::span<const std::string_view>,
            std::span<const UserRoutineEntry>, Word&) {}
void FNDGAS(Span1<Word>, Word&, const Word&, const Word&) {}
void PCRKSP(Word&, Word&, Word&) {}
void PCLDOF(Word&, Word&) {}

}  // namespace vok

// PETRO-CHAR positions by block model, the outlet stream's curve lists and the feed checks.
#include "rechar/descriptor.h"

namespace vok {

void RCHOFF(Word /*model*/, RchOffsets& /*o*/, Word& /*iflag*/) {}
void ADDPPC(Word, Span1<const double>, Span1<const double>, const Word*, Word, const CurveList&, Word&) {}
void ADDVSC(Word, Span1<const double>, Span1<const double>, double, Word, const CurveList&, Word&) {}
void MRKFED() {}
void RCHASY(const Word*, Word&) {}

}  // namespace vok

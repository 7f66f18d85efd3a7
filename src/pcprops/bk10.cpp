#include "pcprops/bk10.h"

namespace vok {
void PCBK10(const double&, const double&, const Word&, const Word&, const Word&, const Word&, double&) {}
void BK10FN(const Word&) {}
}  // namespace vok

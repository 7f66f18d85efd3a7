#include "pcprops/pna_split.h"
namespace vok {
void PCPNA(const PnaSplitArgs&) {}
void PCPNA_common(const double&, const double&, const double&, Word&, const double&, Word&) {}
void PCXPNA(const PnaApiArgs&) {}
}  // namespace vok

// A petroleum-property or viscosity curve of an outlet stream mapped onto the stream's components.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Every component of stream `sid` with a flow of at least 1e-8 of the total receives the curve's value at its
// normal boiling point (K): y(1) at or below x(1), y(n) above x(n), the fitted cubic c (4 per interval, KBRX_SMCRV
// form) between; the values go to the stream's own set through VOK_SETP under property `pname` at temperature t
// (unit word `tunit`), whose status is not examined. A total flow below the negligible-flow threshold stores
// nothing: message 1 and recharacterization code 12 on the petroleum-property side.
void PPRECH(const Word* sid, const Word* pname, Word n, Span1<const double> x, Span1<const double> y,
            Span1<const double> c, double t, const Word* tunit);

}  // namespace vok

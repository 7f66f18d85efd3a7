// Conversion of a fine-grid (101-point) curve through the 9-point reference conversion.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// mode 1 (D86 route): each fine point maps linearly through its interval of the reference pair refin -> refout
// (9 points at the standard percents, R), after the cracking correction when crack is 1 or more (p handed to its
// callbacks). Any other mode (D1160 route): the same for the points up to 50 percent in the D1160 transform,
// the points above copied. Points above 100 percent (D86 route) leave tout as it was.
void CNV101(Word mode, Word n, Span1<const double> pct, Span1<const double> tin, Span1<double> tout,
            Span1<const double> refin, Span1<const double> refout, Word crack, const double& p);

}  // namespace vok

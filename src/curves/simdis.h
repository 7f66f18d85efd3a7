// ASTM D2887 (simulated distillation) to ASTM D86 by the API87 point correlation.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// D2887 curve (9 points, K) to the equivalent D86 curve (9 points, K). list: the range list for the range report
// (room for four parts of 7 points: 60 reals). When the correlation reports a point at or below absolute zero, or
// the 10 or 50 percent point not given, no D86 curve exists: every point is the real missing marker.
void SIMDIS(Span1<const double> tsd, Span1<double> td86, Word unused, const Word* id, Span1<double> list);

// The correlation at 0, 10, 30, 50, 70, 90, 100 percent in F; a point of -450 is not given and left unset.
// status (5 words): 1 any problem, 2 a point at or below absolute zero, 3 a point outside the range, 4 the 10 or
// 50 percent point not given. With a problem nothing is converted.
void DIST2(Span1<const double> tsd7, Span1<double> td86_7, Span1<Word> status);

// The correlation continued along its tangent beyond its range limits (after a range problem of DIST2).
void DIST2X(Span1<const double> tsd7, Span1<double> td86_7, Span1<Word> status);

}  // namespace vok

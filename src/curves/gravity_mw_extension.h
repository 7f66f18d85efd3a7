// Completion of a gravity or molecular-weight curve over the whole TBP curve: the given points are sorted, points
// are added below the first and above the last at the TBP curve's percents, by a correlation fitted through the
// two nearest given points, and a spline is fitted through the result.
//
// The TBP curve comes as its smoothed fit (fit A: temperature over percent, 4(nt - 1) reals, the 9-point pair on
// the standard percents); a gravity curve given to the molecular-weight pair is a completed curve (node percents,
// then their fit: 5 ng - 4 reals). The completed curve `out` is the nc node percents followed by the spline's fit
// (5 nc - 4 reals; nc is at most n + 9, or n + nt). iwork: 2n integers; rwork: n + 9 (or n + nt) reals.
// The given arrays come back sorted by percent. Percents are liquid-volume percents, temperatures K.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Molecular weight, new points by ln(M / (219.059 Tb^0.118 SG^1.88)) = a Tb + b SG through the two nearest points,
// Tb on the TBP curve and SG on the completed gravity curve (ng nodes). Where that fit has no solution (equal
// boiling points, a zero denominator, a molecular weight or gravity that is not positive) the new points take the
// nearer given point's value. 9-point member: candidates at the standard percents std9.
void MWCEXT(Span1<double> pct, Span1<double> mw, Word n, Span1<const double> tbp_fit, Span1<const double> sg_curve,
            Span1<double> out, Word ng, Word& nc, Span1<const double> std9, Span1<Word> iwork, Span1<double> rwork,
            Word splopt);
// N-point member: candidates at the nt percents of the TBP curve.
void MWCXN9(Span1<double> pct, Span1<double> mw, Word n, Span1<const double> tbp_fit, Word nt,
            Span1<const double> sg_curve, Span1<double> out, Word ng, Word& nc, Span1<const double> tbp_pct,
            Span1<Word> iwork, Span1<double> rwork, Word splopt);

// Specific gravity, new points by a Watson factor interpolated linearly in the boiling point between the two
// nearest points (equal boiling points or a gravity that is not positive: the nearer point's value).
void SGCEXT(Span1<double> pct, Span1<double> sg, Word n, Span1<const double> tbp_fit, Span1<double> out, Word& nc,
            Span1<const double> std9, Span1<Word> iwork, Span1<double> rwork, Word splopt);
void SGCXN9(Span1<double> pct, Span1<double> sg, Word n, Span1<const double> tbp_fit, Word nt, Span1<double> out,
            Word& nc, Span1<const double> tbp_pct, Span1<Word> iwork, Span1<double> rwork, Word splopt);

}  // namespace vok

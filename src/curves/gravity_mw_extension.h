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

// The given points and where their completion goes: pct, val the n given points (sorted by percent on return);
// tbp_fit the TBP curve's fit A; out the completed curve, nc its node count; iwork, rwork the work above; splopt
// handed to the spline fit.
struct GivenPoints {
  Span1<double> pct, val;
  Word n = 0;
  Span1<const double> tbp_fit;
  Span1<double> out;
  Word& nc;
  Span1<Word> iwork;
  Span1<double> rwork;
  Word splopt = 0;
};

// A completed gravity curve (node percents, then their fit) of ng nodes.
struct CompletedGravity {
  Span1<const double> curve;
  Word ng = 0;
};

// The N-point TBP curve: its nt percents (the candidates of the new points).
struct TbpPoints {
  Word nt = 0;
  Span1<const double> pct;
};

// Molecular weight, new points by ln(M / (219.059 Tb^0.118 SG^1.88)) = a Tb + b SG through the two nearest points,
// Tb on the TBP curve and SG on the completed gravity curve. Where that fit has no solution (equal boiling points, a
// zero denominator, a molecular weight or gravity that is not positive) the new points take the nearer given
// point's value. 9-point member: candidates at the standard percents std9.
void MWCEXT(const GivenPoints& c, const CompletedGravity& sg, Span1<const double> std9);
// N-point member: candidates at the nt percents of the TBP curve.
void MWCXN9(const GivenPoints& c, const CompletedGravity& sg, const TbpPoints& tbp);

// Specific gravity, new points by a Watson factor interpolated linearly in the boiling point between the two
// nearest points (equal boiling points or a gravity that is not positive: the nearer point's value).
void SGCEXT(const GivenPoints& c, Span1<const double> std9);
void SGCXN9(const GivenPoints& c, const TbpPoints& tbp);

}  // namespace vok

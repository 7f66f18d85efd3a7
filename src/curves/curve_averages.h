// Averages over distillation and property curves by adaptive integration: the volume-average boiling point of a
// slice, the average molecular weight and the average specific gravity.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Volume-average boiling point (K) of the slice p1..p2 of the fitted curve of temperature against percent
// (abscissas pct(n), fit t_fit of 4(n - 1) words): the integral of T over the slice divided by its width. A slice
// of zero width gives the curve's value there. kind 0 names an assay in the warning, otherwise a stream.
void VABP(Span1<const double> pct, Span1<const double> t_fit, const double& p1, const double& p2, double& avg, Word n,
          const Word* id, Word kind);

// The points of a molecular-weight or gravity curve and the work of their average: pct, y the n points, both
// returned sorted by percent; wx room for the n + 2 work percents and their spline (5(n + 2) - 4 reals); avg the
// average; iwork 2n integers; wy n + 2 reals; id, kind name the assay (kind 0) or stream in the warning; splopt is
// handed to the spline fit.
struct CurveAverageArgs {
  Span1<double> pct, y;
  Word& n;
  Span1<double> wx;
  double& avg;
  Span1<Word> iwork;
  Span1<double> wy;
  const Word* id = nullptr;
  Word splopt = 0;
  Word kind = 0;
};

// Average molecular weight over 0..100 percent of the curve; hmin is the smallest integration step.
void MWTCAL(const CurveAverageArgs& a, double hmin);

// Average specific gravity, as MWTCAL; for a weight-basis curve type ctype (TBPWT, VACWT, D2887) the harmonic
// (weight-basis) mean 100 / integral of 1/SG.
void SGTCAL(const CurveAverageArgs& a, Word ctype);

}  // namespace vok

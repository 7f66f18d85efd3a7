// ASTM D1160 (10 mmHg) to TBP (10 mmHg) conversions of a 9-point standard curve.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// API63 (K): the points from 50 percent on are kept; below, cubic correlations of the differences.
void D1160(Span1<const double> td, Span1<double> ttbp, Word unused, const Word* id);

// TRG (R): the differences below 50 percent in the D1160 transform, inverted by Newton's method. p is handed to the
// Newton callbacks.
void D1160P(Span1<const double> td, Span1<double> ttbp, const double& p);

// Newton callbacks of D1160P: x the transformed TBP difference whose transformed D1160 difference is d, by
// correlation k (1 for 0-10, 2 for the others).
void D16FN(const double& d, const double& x, const Word& k, const double& p, double& f);
void D16DF(const double& x, const Word& k, const double& p, double& d);

// The D1160 transform of a temperature (R) and its inverse.
inline double d1160_transform(double t) { return t / (1.4632761 - 0.0001328598 * t); }
inline double d1160_untransform(double t) { return 1.4632761 * t / (1.0 + 0.0001328598 * t); }

}  // namespace vok

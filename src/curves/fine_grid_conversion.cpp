// CNV101: the fine-grid curve mapped interval by interval through the 9-point reference conversion (R).
#include "curves/fine_grid_conversion.h"

#include "common/records/curves.h"
#include "curves/d1160_to_tbp.h"
#include "curves/d86_to_tbp.h"

namespace vok {

namespace {

// Reference intervals by percent: upper percent bound and the CRVSTD points of the interval's ends.
struct Interval {
  double upto;
  int lo, hi;
};
constexpr Interval kIntervals[6] = {
    {10.0, crvstd::k0, crvstd::k10},  {30.0, crvstd::k10, crvstd::k30}, {50.0, crvstd::k30, crvstd::k50},
    {70.0, crvstd::k50, crvstd::k70}, {90.0, crvstd::k70, crvstd::k90}, {100.0, crvstd::k90, crvstd::k100},
};

double map_linear(double t, double in_lo, double in_hi, double out_lo, double out_hi) {
  const double span = in_hi - in_lo;
  if (!(span > 0.0)) return out_lo;
  return out_lo + (t - in_lo) * (out_hi - out_lo) / span;
}

// The interval of percent p (p at most 100).
const Interval& interval_of(double p) {
  for (const Interval& iv : kIntervals)
    if (p <= iv.upto) return iv;
  return kIntervals[5];
}

}  // namespace

void CNV101(Word mode, Word n, Span1<const double> pct, Span1<const double> tin, Span1<double> tout,
            Span1<const double> refin, Span1<const double> refout, Word crack, const double& p) {
  if (mode == 1) {
    const bool correct = crack >= 1;
    double in[crvstd::kPoints];
    for (int k = 1; k <= crvstd::kPoints; ++k) in[k - 1] = correct ? cracking_corrected_r(refin(k), p) : refin(k);
    for (Word i = 1; i <= n; ++i) {
      const double pi = pct(i);
      if (pi > 100.0) continue;
      const double t = correct ? cracking_corrected_r(tin(i), p) : tin(i);
      const Interval& iv = interval_of(pi);
      tout(i) = map_linear(t, in[iv.lo - 1], in[iv.hi - 1], refout(iv.lo), refout(iv.hi));
    }
    return;
  }
  // in the D1160 transform; the 50 percent point of refout bounds both curves in 30-50
  double in[crvstd::kPoints] = {}, out[crvstd::kPoints] = {};
  for (int k = crvstd::k0; k <= crvstd::k50; ++k) {
    in[k - 1] = d1160_transform(refin(k));
    out[k - 1] = d1160_transform(refout(k));
  }
  in[crvstd::k50 - 1] = out[crvstd::k50 - 1];
  for (Word i = 1; i <= n; ++i) {
    const double pi = pct(i);
    if (pi > 50.0) {
      tout(i) = tin(i);
      continue;
    }
    const Interval& iv = interval_of(pi);
    const double t = d1160_transform(tin(i));
    tout(i) = d1160_untransform(map_linear(t, in[iv.lo - 1], in[iv.hi - 1], out[iv.lo - 1], out[iv.hi - 1]));
  }
}

}  // namespace vok

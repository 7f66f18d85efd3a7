// Petroleum-property curves over the percent distilled: evaluation of a fitted curve with its end and sign guards,
// the fit of the given points (completed to 0 and 100 percent for a whole-range curve), and the bulk value that a
// fitted curve implies, by 99 boiling slices blended with the property's blending rule.
//
// A fitted curve of n nodes (PPCREC) is 5n - 4 reals: the node percents X(1..n), then four coefficients per
// interval, C1..C4 of C1 + C2 t + C3 t^2 + C4 t^3 in t = (P - X(i))/(X(i+1) - X(i)); C1 is the value at node i.
#pragma once
#include "common/records/slice_table.h"
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Value of the fitted curve (nodes x(1..n), coefficients c(1..4(n - 1))) at the percent p, in [low, high].
// Outside the nodes the end interval's cubic is continued; in the two end intervals the chord to the partner node
// stands where the cubic turns against it; a negative value is replaced by the straight line through the
// interval's node and its neighbour, and by the real missing marker when that is negative too. A curve of two
// nodes is the straight line of its one interval; one of a single node has no value (the marker, within bounds).
void PPCEVL(Span1<const double> x, Span1<const double> c, const double& p, double& result, Word n, const double& low,
            const double& high);

// What the fit of n property points reads and writes: pct, val the points (sorted ascending in place, values moved
// with them); range the property's range attribute; tbp9 the TBP at the standard percents; curve room for n + 2
// nodes (5n + 6 reals); nout the node count; range_entry the property's range entry (4 reals); iwork 2n integers;
// yc n + 2 reals; smooth the smoothing setting.
struct PropertyFitArgs {
  Word n = 0, range = 0;
  Span1<double> pct, val;
  Span1<const double> tbp9;
  Span1<double> curve;
  Word& nout;
  Span1<double> range_entry;
  Span1<Word> iwork;
  Span1<double> yc;
  Word smooth = 0;
};

// Fits the points into curve with KBRX_SMCRV and the smoothing setting. range below 2 (whole range): the curve is
// completed to 0 and 100 percent with the first fit's values there, and the range entry receives 0 / 100 and the
// TBP's first / last temperature (tbp9 words 1 and 9) for each end added. range 2 or more: the entry gives the
// covered percents (words 1, 2) and both ends are extended to them the same way.
void PPCFIT(const PropertyFitArgs& a);

// What the bulk value of a fitted property curve reads and writes. n: the curve's node count (curve in/out);
// range, index, method, option1, option2: the property's range attribute, index, blending method and blending-option
// words; tbp9: the TBP at the standard percents; fit_a / fit_b: temperature over percent and percent over
// temperature; sg_curve / mw_curve: node percents followed by their fit (ng, nm nodes), read when the blending
// method is above 1 / 2; std9: the standard percents; lower, upper: the covered percents of a range-limited curve.
// bulk: the given bulk value, or the real missing marker; with none it receives the blended value, with one the
// curve is scaled to it and refitted. slices: the slice table (slicetab::words(n) reals; built when prepared is
// below 1, which is then set to 1); iwork: the blend's integer work. id, property: the names in the warning;
// extrap 1 warns when the blend met slices without a value.
struct BulkCurveArgs {
  Word n = 0, range = 0, index = 0, method = 0;
  const Word* option1 = nullptr;
  const Word* option2 = nullptr;
  Span1<const double> tbp9, fit_a, fit_b, sg_curve, mw_curve;
  Span1<double> curve;
  Span1<const double> std9;
  Word ng = 0, nm = 0;
  double lower = 0.0, upper = 0.0;
  double& bulk;
  Span1<double> slices;
  Word& prepared;
  Span1<Word> iwork;
  const Word* id = nullptr;
  const Word* property = nullptr;
  Word extrap = 0, smooth = 0;
};

// The N-point TBP curve: nf points at the percents pct with temperatures tbp.
struct FineTbp {
  Word nf = 0;
  Span1<const double> pct, tbp;
};

// Bulk value of the fitted property curve on the 9-point TBP curve (fit_a and fit_b of 32 reals), by the 99 slices
// of the slice table blended through WXLO_BLDPP. A blend that gives no value (not below the marker) or about 0
// leaves curve and bulk as they are.
void PPBULK(const BulkCurveArgs& a);

// The same on the N-point TBP curve (fit_a and fit_b of 4(nf - 1) reals). std9 is not read. A range-limited curve
// (range above 1) is refitted through its own node values without scaling.
void PPBLKH(const BulkCurveArgs& a, const FineTbp& fine);

}  // namespace vok

// PPCEVL, PPCFIT, PPBULK, PPBLKH: property curves over the percent distilled and their bulk values.
#include "curves/property_curves.h"

#include <cmath>
#include <string_view>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "curves/fitted_value.h"
#include "curves/percent_distilled.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"
#include "platform/wexlo.h"

namespace vok {

namespace {

// Points within this much of an end already reach it.
constexpr double kEndGap = 0.01;

// Coefficient k (1..4) of interval i.
inline double coef(Span1<const double> c, Word i, int k) { return c(4 * (i - 1) + k); }

// The fitted curve held as nodes followed by their fit, read at x (0 and the marker as bounds).
double curve_value(const double* curve, Word nodes, double x) { return fitted::at(curve, curve + nodes, nodes, x); }

// Views of a stored curve of n nodes: its percents and its coefficient words.
Span1<const double> nodes_of(Span1<double> curve, Word n) { return Span1<const double>(curve.data(), n); }
Span1<const double> coefs_of(Span1<double> curve, Word n) {
  return Span1<const double>(curve.data() + n, n > 1 ? 4 * (n - 1) : 0);
}

double evaluate(Span1<double> curve, Word n, double p) {
  double v = 0.0;
  const double low = 0.0, high = rmiss();
  PPCEVL(nodes_of(curve, n), coefs_of(curve, n), p, v, n, low, high);
  return v;
}

// The straight line of a two-node curve: its one interval from the value at node 1 to the value at node 2.
double two_node_value(Span1<const double> x, Span1<const double> c, double p) {
  const double y1 = coef(c, 1, 1);
  const double y2 = y1 + coef(c, 1, 2) + coef(c, 1, 3) + coef(c, 1, 4);
  const double width = x(2) - x(1);
  const double t = width != 0.0 ? (p - x(1)) / width : 0.0;
  return y1 + (y2 - y1) * t;
}

double guarded_value(Span1<const double> x, Span1<const double> c, double p, Word n) {
  Word a = n - 1;
  for (Word i = 1; i <= n - 1; ++i) {
    if (p <= x(i + 1)) {
      a = i;
      break;
    }
  }
  const double xa = x(a), ya = coef(c, a, 1);
  const double width = x(a + 1) - xa;
  const double t = width != 0.0 ? (p - xa) / width : 0.0;
  double v = ((coef(c, a, 4) * t + coef(c, a, 3)) * t + coef(c, a, 2)) * t + ya;

  // End intervals: the cubic stands only where the slopes from node a and from the partner node r to (p, v) have
  // the sign of the chord between the two nodes. The last node has no stored value, so the last interval is
  // judged against the chord of the interval before it.
  if (a == 1 || a == n - 1) {
    const Word r = a == 1 ? 2 : n - 2;
    const double eps = zero_tolerance();
    const double xr = x(r), yr = coef(c, r, 1);
    if (std::fabs(p - xa) > eps && std::fabs(p - xr) > eps && xr != xa) {
      const double s = (yr - ya) / (xr - xa);
      const double u = (v - ya) / (p - xa);
      const double w = (v - yr) / (p - xr);
      const bool chord = s != 0.0 ? (u * s <= 0.0 || s * w <= 0.0) : (u != 0.0 || w != 0.0);
      if (chord) v = ya + s * (p - xa);
    }
  }

  if (v < 0.0) {
    const Word b = a == n - 1 ? n - 2 : a + 1;
    const double dx = x(b) - xa;
    v = dx != 0.0 ? ya + (coef(c, b, 1) - ya) * (p - xa) / dx : ya;
    if (v < 0.0) v = rmiss();
  }
  return v;
}

void incomplete_curve_warning(std::string_view routine, const Word* property, const Word* id) {
  Message m(routine, 3, 1, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line()
             .x(6)
             .a("PROPERTY CURVE (")
             .a(name_text(property))
             .a(") FOR ASSAY (")
             .a(name_text(id))
             .a(") DOES ")
             .a("NOT ENCOMPASS ")
             .str());
  m.line(fmt::Line().x(6).a("THE ENTIRE RANGE FROM 0 TO 100%.  FOR EXTRAP=").a("NO, MISSING VALUES").str());
  m.line(fmt::Line().x(6).a("ARE ASSUMED ZERO.  CALCULATED STREAM PROPERTY MAY ").a("BE INACCURATE.").str());
  m.line(fmt::Line().x(6).a("PLEASE ENTER COMPLETE CURVE, OR USE EXTRAP=YES IF ").a("APPROPRIATE.").str());
}

// Word k of a slice-table column.
struct Slices {
  Span1<double> s;
  double& operator()(int column, Word k) const { return s(column + k); }
};

// Fractions of the 99 slices: volume from the boundaries; mass and mole from the gravities and molecular
// weights. A mass or mole basis whose sum is no more than the tolerance has no meaning: it takes the volume
// fractions instead.
void slice_fractions(const Slices& t, Word method) {
  const double tol = zero_tolerance();
  double volume = 0.0;
  for (Word j = 1; j <= slicetab::kSlices; ++j) volume += t(slicetab::kVolume, j);
  const double to_volume = volume > 0.0 ? 1.0 / volume : 0.0;
  if (method > 1) {
    double sum = 0.0;
    for (Word j = 1; j <= slicetab::kSlices; ++j) sum += t(slicetab::kVolume, j) * t(slicetab::kSg, j);
    for (Word j = 1; j <= slicetab::kSlices; ++j)
      t(slicetab::kMass, j) =
          sum > tol ? t(slicetab::kVolume, j) * t(slicetab::kSg, j) / sum : t(slicetab::kVolume, j) * to_volume;
  }
  if (method > 2) {
    auto moles = [&](Word j) {
      const double mw = t(slicetab::kMw, j);
      return mw > 0.0 ? t(slicetab::kMass, j) / mw : 0.0;
    };
    double sum = 0.0;
    for (Word j = 1; j <= slicetab::kSlices; ++j) sum += moles(j);
    for (Word j = 1; j <= slicetab::kSlices; ++j)
      t(slicetab::kMole, j) = sum > tol ? moles(j) / sum : t(slicetab::kVolume, j) * to_volume;
  }
  for (Word j = 1; j <= slicetab::kSlices; ++j) t(slicetab::kVolume, j) *= to_volume;
}

template <class PercentAt>
// fine: the N-point member, where a range-limited curve is refitted, not scaled.
void bulk_value(const BulkCurveArgs& a, std::string_view routine, bool fine, PercentAt&& percent_at) {
  double& bulk = a.bulk;
  Word& prepared = a.prepared;
  VOK_CHECK_INDEX("slice table", slicetab::words(a.n), a.slices.size());
  const Slices t{a.slices};
  const double miss = rmiss();
  WXLO_IBLDER = 0;

  if (prepared < 1) {
    const double t0 = a.tbp9(1), t100 = a.tbp9(9);
    const double dt = (t100 - t0) / 99.0;
    double temp = t0;
    t(slicetab::kBounds, 1) = 0.0;
    for (Word k = 2; k <= slicetab::kSlices + 1; ++k) {
      temp += dt;
      double p = 0.0;
      percent_at(temp, p);
      t(slicetab::kBounds, k) = p;
      const Word j = k - 1;
      const double p0 = t(slicetab::kBounds, k - 1);
      t(slicetab::kVolume, j) = p - p0;
      const double mid = (p0 + p) * 0.5;
      t(slicetab::kMid, j) = mid;
      if (a.method > 1) t(slicetab::kSg, j) = curve_value(a.sg_curve.data(), a.ng, mid);
      if (a.method > 2) t(slicetab::kMw, j) = curve_value(a.mw_curve.data(), a.nm, mid);
    }
    slice_fractions(t, a.method);
    prepared = 1;
  }

  for (Word j = 1; j <= slicetab::kSlices; ++j) {
    const double top = t(slicetab::kBounds, j + 1);
    t(slicetab::kValue, j) =
        a.range > 1 && (top < a.lower || top > a.upper) ? miss : evaluate(a.curve, a.n, t(slicetab::kMid, j));
    t(slicetab::kWeights, j) = 1.0;
  }

  const Word count = slicetab::kSlices;
  double result = miss;
  WXLO_BLDPP(&count, a.iwork.data(), &a.range, &a.index, &a.method, a.option1, a.option2, &t(slicetab::kValue, 1),
             &t(slicetab::kVolume, 1), &t(slicetab::kMass, 1), &t(slicetab::kMole, 1), &t(slicetab::kSg, 1),
             &t(slicetab::kMw, 1), &result, &t(slicetab::kWeights, 1));
  if (WXLO_IBLDER == 1 && a.extrap == 1) incomplete_curve_warning(routine, a.property, a.id);

  // No value from the blend (none, or about zero): curve and bulk value stay as they are.
  if (!(result < miss) || std::fabs(result) <= zero_tolerance()) return;
  if (!(bulk < miss)) {
    bulk = result;
    return;
  }
  const double f = fine && a.range > 1 ? 1.0 : bulk / result;
  for (Word k = 1; k <= a.n; ++k) {
    const double v = evaluate(a.curve, a.n, a.curve(k));
    t(slicetab::kWeights, k) = v < miss ? f * v : v;
  }
  Word n = a.n, smooth = a.smooth;
  KBRX_SMCRV(&n, &t(slicetab::kWeights, 1), a.curve.data(), a.curve.data() + n, &smooth);
}

}  // namespace

void PPCEVL(Span1<const double> x, Span1<const double> c, const double& p, double& result, Word n, const double& low,
            const double& high) {
  double v = rmiss();
  if (n == 2) {
    v = two_node_value(x, c, p);
    if (v < 0.0) v = rmiss();
  } else if (n > 2) {
    v = guarded_value(x, c, p, n);
  }
  if (std::isnan(v)) v = rmiss();
  result = v > high ? high : v;
  if (result < low) result = low;
}

void PPCFIT(const PropertyFitArgs& a) {
  const auto& [n, range, pct, val, tbp9, curve, nout, range_entry, iwork, yc, smooth_in] = a;
  Word smooth = smooth_in;
  nout = n > 0 ? n : 0;
  if (n < 1) return;
  VOK_CHECK_INDEX("property curve", 5 * n + 6, curve.size());
  VOK_CHECK_INDEX("property curve values", n + 2, yc.size());
  VOK_CHECK_INDEX("property curve sort work", 2 * n, iwork.size());

  Word count = n;
  OSTRAN_PCSORT(pct.data(), &count, &count, iwork.data(), iwork.data() + n);
  for (Word i = 1; i <= n; ++i) yc(i) = val(i);
  for (Word i = 1; i <= n; ++i) {
    curve(i) = pct(i);
    const Word from = iwork(i);
    if (from >= 1 && from <= n) val(i) = yc(from);
  }
  for (Word i = 1; i <= n; ++i) yc(i) = val(i);
  KBRX_SMCRV(&count, yc.data(), curve.data(), curve.data() + n, &smooth);

  // The end values come from the first fit, before a node in front moves the coefficients.
  const double miss = rmiss();
  double lo_pct = 0.0, hi_pct = 100.0;
  bool front = false, back = false;
  if (range < 2) {
    front = pct(1) > kEndGap;
    back = pct(n) < 100.0 - kEndGap;
  } else {
    lo_pct = range_entry(pprange::kLowPercent);
    hi_pct = range_entry(pprange::kHighPercent);
    front = pct(1) - lo_pct >= kEndGap;
    back = hi_pct - pct(n) >= kEndGap;
    if (!front && !back) return;
  }
  const double v_front = front ? evaluate(curve, n, lo_pct) : miss;
  const double v_back = back ? evaluate(curve, n, hi_pct) : miss;

  const bool add_front = front && v_front < miss;
  if (add_front) {
    for (Word i = n; i >= 1; --i) {
      curve(i + 1) = curve(i);
      yc(i + 1) = yc(i);
    }
    curve(1) = lo_pct;
    yc(1) = v_front;
    nout = n + 1;
    if (range < 2) {
      range_entry(pprange::kLowPercent) = 0.0;
      range_entry(pprange::kLowTemperature) = tbp9(1);
    }
  }
  if (back) {
    if (v_back < miss) {
      curve(nout + 1) = hi_pct;
      yc(nout + 1) = v_back;
      ++nout;
      if (range < 2) {
        range_entry(pprange::kHighPercent) = 100.0;
        range_entry(pprange::kHighTemperature) = tbp9(9);
      }
    } else if (range < 2 && !add_front) {
      return;  // the first fit stands
    }
  }
  count = nout;
  KBRX_SMCRV(&count, yc.data(), curve.data(), curve.data() + nout, &smooth);
}

void PPBULK(const BulkCurveArgs& a) {
  bulk_value(a, "PPBULK", false, [&](double temp, double& p) { TCALVP(temp, a.tbp9, a.fit_b, a.std9, a.fit_a, p); });
}

void PPBLKH(const BulkCurveArgs& a, const FineTbp& fine) {
  bulk_value(a, "PPBLKH", true,
             [&](double temp, double& p) { TCALVH(fine.nf, temp, fine.tbp, a.fit_b, fine.pct, a.fit_a, p); });
}

}  // namespace vok

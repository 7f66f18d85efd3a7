// MWCEXT, MWCXN9, SGCEXT, SGCXN9: gravity and molecular-weight curves completed to 0 and 100 percent.
#include "curves/gravity_mw_extension.h"

#include <cmath>

#include "common/globals.h"
#include "curves/fitted_value.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"

namespace vok {

namespace {

// In percent: a new point must lie at least this far from the nearest given point, which keeps
// almost coinciding nodes out of the spline.
constexpr double kEndGap = 0.01;

// Single-precision 1.8 and the cube-root exponents, where the Watson factors use them.
constexpr double kF18Single = 1.7999999523162842;
constexpr double kThird8 = 0.33333333;  // eight threes
constexpr double kThird7 = 0.3333333;   // seven threes

enum class Kind { kMw, kSg };
enum class End { kLower, kUpper };

using fitted::at;

// The view of the curves that a fit reads. For kSg the gravity curve is empty, so sg() may be
// called for kMw alone. nt must match both tbp_pct and tbp_fit.
struct Frame {
  Kind kind;
  bool fine;  // the N-point member
  Span1<const double> tbp_fit, tbp_pct;
  Word nt;
  Span1<const double> sg_curve;
  Word ng;

  double tb(double p) const { return at(tbp_pct.data(), tbp_fit.data(), nt, p); }
  // The gravity curve is one array: ng node percents with their fit directly behind, hence the
  // offset ng.
  double sg(double p) const { return at(sg_curve.data(), sg_curve.data() + ng, ng, p); }
};

// NaN fails the comparison, so it is rejected along with zero, negative and infinite values.
bool positive_finite(double v) { return v > 0.0 && std::isfinite(v); }

// A two-point fit; where it has no solution the new points take the nearer point's value.
class EndFit {
 public:
  // (pa, va) the nearer given point, (pb, vb) the other one, when there is one (has_b).
  EndFit(const Frame& f, End end, double pa, double va, double pb, double vb, bool has_b) : f_(f), fallback_(va) {
    // With a single given point there is nothing to fit; defined_ stays false and value() returns
    // that point's value throughout.
    if (!has_b) return;
    tba_ = f.tb(pa);
    tbb_ = f.tb(pb);
    if (!positive_finite(tba_) || !positive_finite(tbb_) || tba_ == tbb_) return;
    if (f.kind == Kind::kMw) {
      const double sga = f.sg(pa), sgb = f.sg(pb);
      if (!positive_finite(sga) || !positive_finite(sgb) || !positive_finite(va) || !positive_finite(vb)) return;
      const double ya = std::log(va / base_mw(tba_, sga));
      const double yb = std::log(vb / base_mw(tbb_, sgb));
      // a denominator at the rounding level of its terms is zero: no solution
      const double den = sga * tbb_ / tba_ - sgb;
      if (std::fabs(den) <= 1e-12 * sgb) return;
      // Eliminates a from ya = a tba + b sga and yb = a tbb + b sgb. With boiling points 400 and
      // 500, gravities 0.8 and 0.85, ya = 0.1 and yb = 0.11, den is 0.8 * 1.25 - 0.85 = 0.15, b =
      // 0.015 / 0.15 = 0.1 and a = 0.02 / 400 = 0.00005.
      b_ = (ya * tbb_ / tba_ - yb) / den;
      a_ = (ya - b_ * sga) / tba_;
      defined_ = std::isfinite(a_) && std::isfinite(b_);
    } else {
      if (!positive_finite(va) || !positive_finite(vb)) return;
      // fit points: factor 1.8 at both, except the single-precision value at the last point of the upper end
      const double fa = end == End::kUpper ? kF18Single : 1.8;
      const double fb = 1.8;
      // The Watson factor is the cube root of the boiling point in Rankine over the gravity;
      // value() turns this round to get a gravity back.
      ka_ = std::pow(fa * tba_, kThird8) / va;
      kb_ = std::pow(fb * tbb_, kThird8) / vb;
      // g_ and h_ are the factor and exponent for the new points. They differ slightly by end and
      // member, so they are chosen here once and not shared with the fit points.
      if (end == End::kLower) {
        g_ = f.fine ? 1.8 : kF18Single;
        h_ = kThird8;
      } else {
        g_ = 1.8;
        h_ = kThird7;
      }
      defined_ = std::isfinite(ka_) && std::isfinite(kb_);
    }
  }

  // The fallback is decided point by point: a bad boiling point or gravity at one percent does not
  // affect the others.
  double value(double p) const {
    if (!defined_) return fallback_;
    const double tb = f_.tb(p);
    double v = fallback_;
    if (f_.kind == Kind::kMw) {
      const double sg = f_.sg(p);
      if (positive_finite(tb) && positive_finite(sg)) v = std::exp(a_ * tb + b_ * sg) * base_mw(tb, sg);
    } else if (positive_finite(tb)) {
      // New points lie outside the two fit points, so this extrapolates: factors 12.0 at 400 K and
      // 11.8 at 450 K give 12.1 at 375 K.
      const double k = ka_ + (kb_ - ka_) * (tb - tba_) / (tbb_ - tba_);
      v = std::pow(g_ * tb, h_) / k;
    }
    return positive_finite(v) ? v : fallback_;
  }

 private:
  static double base_mw(double tb, double sg) { return 219.059 * std::pow(tb, 0.118) * std::pow(sg, 1.88); }

  // Held by reference, so the Frame must outlive the fit.
  const Frame& f_;
  double fallback_;
  bool defined_ = false;
  double tba_ = 0.0, tbb_ = 0.0;
  double a_ = 0.0, b_ = 0.0;    // molecular-weight fit
  double ka_ = 0.0, kb_ = 0.0;  // Watson factors at the fit points
  double g_ = 1.8, h_ = kThird8;
};

void complete(const Frame& f, const GivenPoints& given) {
  const Span1<double> pct = given.pct, val = given.val, out = given.out, rwork = given.rwork;
  const Span1<Word> iwork = given.iwork;
  const Word n = given.n;
  Word& nc = given.nc;
  Word splopt = given.splopt;
  // Set before the early return, so without given points the caller sees a curve of zero nodes.
  nc = 0;
  if (n < 1) return;
  VOK_CHECK_INDEX("curve sort work", 2 * n, iwork.size());
  Word count = n;
  OSTRAN_PCSORT(pct.data(), &count, &count, iwork.data(), iwork.data() + n);
  // The sort reorders pct and leaves the source positions in iwork; val is rearranged to match
  // from this copy, because writing in place would overwrite values still to be moved.
  for (Word i = 1; i <= n; ++i) rwork(i) = val(i);
  for (Word i = 1; i <= n; ++i) {
    const Word from = iwork(i);
    if (from >= 1 && from <= n) val(i) = rwork(from);
  }
  // from here rwork holds the completed values, out the completed percents
  const Span1<const double> cand = f.tbp_pct;
  const Word ncand = f.nt;
  // m counts the nodes written. c walks the candidates once across both ends, so they must be in
  // ascending order.
  Word m = 0, c = 1;
  const double x1 = pct(1), xn = pct(n);
  // With a first point at 7 percent and the standard percents, 0 and 5 are added and the loop
  // stops at 10. A first point below 0.01 already counts as the start of the curve.
  if (!(x1 < kEndGap)) {
    const EndFit fit(f, End::kLower, x1, val(1), n > 1 ? pct(2) : 0.0, n > 1 ? val(2) : 0.0, n > 1);
    for (; c <= ncand; ++c) {
      const double p = cand(c);
      if (!(p < x1 && x1 - p >= kEndGap)) break;
      ++m;
      out(m) = p;
      rwork(m) = fit.value(p);
    }
  }
  for (Word i = 1; i <= n; ++i) {
    ++m;
    out(m) = pct(i);
    rwork(m) = val(i);
  }
  // The upper end takes the last point as the nearer one. After a last point at 93 percent,
  // candidates up to 90 are skipped, then 95 and 100 are added.
  if (!(std::fabs(100.0 - xn) < kEndGap)) {
    const EndFit fit(f, End::kUpper, xn, val(n), n > 1 ? pct(n - 1) : 0.0, n > 1 ? val(n - 1) : 0.0, n > 1);
    while (c <= ncand && !(cand(c) > xn && cand(c) - xn >= kEndGap)) ++c;
    for (; c <= ncand; ++c) {
      ++m;
      out(m) = cand(c);
      rwork(m) = fit.value(cand(c));
    }
  }
  nc = m;
  // m percents plus 4(m - 1) fit words: 108 nodes need 536.
  VOK_CHECK_INDEX("completed curve", 5 * m - 4, out.size());
  KBRX_SPLINE(&m, rwork.data(), out.data(), out.data() + m, &splopt);
}

}  // namespace

void MWCEXT(const GivenPoints& c, const CompletedGravity& sg, Span1<const double> std9) {
  complete(Frame{.kind = Kind::kMw,
                 .fine = false,
                 .tbp_fit = c.tbp_fit,
                 .tbp_pct = std9,
                 .nt = 9,
                 .sg_curve = sg.curve,
                 .ng = sg.ng},
           c);
}

void MWCXN9(const GivenPoints& c, const CompletedGravity& sg, const TbpPoints& tbp) {
  complete(Frame{.kind = Kind::kMw,
                 .fine = true,
                 .tbp_fit = c.tbp_fit,
                 .tbp_pct = tbp.pct,
                 .nt = tbp.nt,
                 .sg_curve = sg.curve,
                 .ng = sg.ng},
           c);
}

void SGCEXT(const GivenPoints& c, Span1<const double> std9) {
  complete(Frame{.kind = Kind::kSg,
                 .fine = false,
                 .tbp_fit = c.tbp_fit,
                 .tbp_pct = std9,
                 .nt = 9,
                 .sg_curve = Span1<const double>(),
                 .ng = 0},
           c);
}

// fine affects the gravity fit at the lower end alone, where it selects the factor 1.8 in place of
// its single-precision value.
void SGCXN9(const GivenPoints& c, const TbpPoints& tbp) {
  complete(Frame{.kind = Kind::kSg,
                 .fine = true,
                 .tbp_fit = c.tbp_fit,
                 .tbp_pct = tbp.pct,
                 .nt = tbp.nt,
                 .sg_curve = Span1<const double>(),
                 .ng = 0},
           c);
}

}  // namespace vok
